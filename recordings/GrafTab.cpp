/*
 * Opens a dBase measurement file and prepares what a window's table, statistics grid and chart
 * draw from. OpenFile checks the fields, reads the settings file beside the measurement file,
 * builds the column descriptors and column orders, loads the records into m_data and finally sets
 * up the statistics cells and the series. The order matters: the limits go into the descriptors,
 * and the table's columns decide which series are shown. TableReader is closed once the records
 * are read, while ChartReader normally stays open until FormCloseQuery.
 */
#include "recordings/GrafTab.h"
#include "recordings/DbfTexts.h"
#include "recordings/GrafTabHost.h"
#include "recordings/MeasurementColumns.h"
#include "link/SettingsFile.h"
#include "link/FormUlvra.h"
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

using namespace qzlink;

namespace recordings {

namespace UnitGrafTab {
// These defaults hold until LoadGrafTabTexts overwrites them. A text already copied elsewhere,
// such as the row titles in the statistics cells, changes only when the copying code runs again.
QString msgStatistic = QStringLiteral("Statistik");
QString msgStatisticSelection = QStringLiteral("Statistik (Auswahl)");
QString msgTemperature = QStringLiteral("Temperatur ");
QString msgHumidity = QStringLiteral("Feuchte");
QString msgAverage = QStringLiteral("Mittelwert");
QString msgStandardDeviation = QStringLiteral("Standard Deviation");
QString msgMeanKineticTemperature = QStringLiteral("MKT (Mean Kinetic Temp.)");
QString msgFileExtNotValid1 = QStringLiteral("Unzulässige Dateierweiterung ");
QString msgFileExtNotValid2 = QStringLiteral(" !");
QString msgNoFileEntries = QStringLiteral("Leere Datei");
QString msgNoDiagramEntries = QStringLiteral("Das Diagramm enthält keine Einträge.");
QString msgFileDate = QStringLiteral("Dateidatum: ");
QString msgPage = QStringLiteral("Seite ");
QString msgFixedTimeAxisSwitchedOff = QStringLiteral("Feste Zeitachse wurde ausgeschaltet");
QString msgFixedTimeAxisSwitchedOffTitle = QStringLiteral("Info: Feste Zeitachse");
QString msgDewpoint = QStringLiteral("Taupunkt");
QString msgChn1 = QStringLiteral("Ti");
QString msgChn2 = QStringLiteral("rF");
QString msgFileHasNoRecords = QStringLiteral("Die Datei enthält keine Datensätze.");
QString msgNoReadableRecord = QStringLiteral("Die Datei enthält keinen lesbaren Datensatz.");
QString msgUnitHumidity = QStringLiteral("%r.F.");
QString msgMinimum = QStringLiteral("Minimum");
QString msgMaximum = QStringLiteral("Maximum");
} // namespace UnitGrafTab

void LoadGrafTabTexts()
{
    using namespace UnitGrafTab;
    const QString s = QStringLiteral("UnitGrafTab");
    // Pairs each variable with its key, so a new message needs an entry in this table as well as
    // its definition above; otherwise it keeps its default.
    struct Entry { QString *text; const char *key; };
    const Entry entries[] = {
        {&msgStatistic, "msgStatistic"}, {&msgStatisticSelection, "msgStatisticSelection"},
        {&msgTemperature, "msgTemperature"}, {&msgHumidity, "msgHumidity"},
        {&msgAverage, "msgAverage"}, {&msgStandardDeviation, "msgStandardDeviation"},
        {&msgMeanKineticTemperature, "msgMeanKineticTemperature"},
        {&msgFileExtNotValid1, "msgFileExtNotValid1"}, {&msgFileExtNotValid2, "msgFileExtNotValid2"},
        {&msgNoFileEntries, "msgNoFileEntries"}, {&msgNoDiagramEntries, "msgNoDiagramEntries"},
        {&msgFileDate, "msgFileDate"}, {&msgPage, "msgPage"},
        {&msgFixedTimeAxisSwitchedOff, "msgFixedTimeAxisSwitchedOff"},
        {&msgFixedTimeAxisSwitchedOffTitle, "msgFixedTimeAxisSwitchedOffTitle"},
        {&msgDewpoint, "msgDewpoint"}, {&msgChn1, "msgChn1"}, {&msgChn2, "msgChn2"},
        {&msgFileHasNoRecords, "msgFileHasNoRecords"}, {&msgNoReadableRecord, "msgNoReadableRecord"},
        {&msgUnitHumidity, "msgUnitHumidity"}, {&msgMinimum, "msgMinimum"}, {&msgMaximum, "msgMaximum"},
    };
    for (const Entry &e : entries)
        *e.text = platform::ReadLanguageText(s, QLatin1String(e.key));
    // Has to follow the loop, so that the host receives the loaded texts and not the defaults.
    InstalledGrafTabHost().SetMainWindowTexts(msgUnitHumidity, msgMinimum, msgMaximum);
}

namespace {

// Has to match the list of titles in SetupStatsGrid. Valid rows are 0 to 5.
constexpr int kStatsRows = 6;
constexpr int kTableRowHeight = 17;

// Settings image: ByteS byte 12 bit 4 ISFAHR, byte 13 the six alarm enables;
// WordS words 0-2 the low limits, 3-5 the high limits (signed, hundredths, or
// tenths on the Elvik kind); the device name follows the 24-byte company name.
constexpr int kFlagsByte = 12;
constexpr uint8_t kIsFahrBit = 0x10;
constexpr int kAlarmEnableByte = 13;
// With the length below, the name occupies bytes 24 to 39 of the identification block.
constexpr int kDeviceNameOffset = 24;
constexpr int kDeviceNameLength = 16;
const QString kElvikDeviceName = QStringLiteral("Elvik");

// The result indexes LowLimits and HighLimits, and AlarmEnabled with 3 added for the high side.
// Celsius and Fahrenheit columns of one sensor share an index. Dew point columns fall to the
// default, so they carry no limits or alarms.
int SensorOfKind(int kind)
{
    switch (kind) {
    case ColumnTempCels:
    case ColumnTempFahr:
        return 0;
    case ColumnTextCels:
    case ColumnTextFahr:
        return 1;
    case ColumnHumidity:
        return 2;
    default:
        return kNoSensor;
    }
}

// The series a field feeds, by its key name, or -1.
int SeriesOfKey(const QString &key)
{
    // Either unit of a quantity feeds the same series. The comparison is exact, including upper
    // case.
    if (key == QLatin1String("TEMPCELS") || key == QLatin1String("TEMPFAHR"))
        return GrafTint;
    if (key == QLatin1String("HUMIDITY"))
        return GrafFint;
    if (key == QLatin1String("DEWCELS") || key == QLatin1String("DEWFAHR"))
        return GrafDint;
    if (key == QLatin1String("TEXTCELS") || key == QLatin1String("TEXTFAHR"))
        return GrafText;
    return -1;
}

QString ConversionErrorText(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// The class library's Format: each "%s" in turn takes the next argument.
QString formatted(const QString &text, std::initializer_list<QString> arguments)
{
    QString result;
    qsizetype from = 0;
    for (const QString &argument : arguments) {
        // The search goes on in the original text, behind the last placeholder, so a "%s" inside
        // an inserted file name is left alone. Surplus arguments are dropped, and surplus
        // placeholders stay in the result as they are.
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        result += text.mid(from, at - from) + argument;
        from = at + 2;
    }
    return result + text.mid(from);
}

// The fields the window reads by position: the record number and the time.
constexpr struct {
    const char *name;
    int index;
} kPlacedFields[] = {{"NUMBER", 0}, {"DATETIME", 1}};

} // namespace

// Returns an empty string when the placed fields are where they belong, otherwise the text for the
// first one that is not. Fields behind them are not examined.
QString MeasurementFieldsProblem(const QString &fileName, const std::vector<dbfIIIFieldDefs> &fields)
{
    for (const auto &placed : kPlacedFields) {
        const size_t at = size_t(placed.index);
        // The size is tested first, so a table with too few fields is reported without reading
        // past its end. The message counts from 1: a missing DATETIME at index 1 is reported as
        // field 2.
        if (at >= fields.size() || fields[at].Name != QLatin1String(placed.name))
            return NotMeasurementFileText(formatted(msgDbfFieldMissing,
                                                    {fileName, QString::fromLatin1(placed.name),
                                                     QString::number(placed.index + 1)}));
    }
    return {};
}

// The chart is held by reference and must outlive this object. The series are not attached to it
// yet; SetupSeries does that for those that have a column.
TGrafTab::TGrafTab(platform::chart::TChartModel &chart)
    : ChartReader(std::make_unique<TDBF>()), TableReader(std::make_unique<TDBF>()),
      SeriesTint(QStringLiteral("T int"), platform::chart::clRed),
      SeriesFint(QStringLiteral("F int"), platform::chart::clBlue),
      SeriesDint(QStringLiteral("D int"), platform::chart::clFuchsia),
      SeriesText(QStringLiteral("T ext"), platform::chart::clLime), m_chart(chart)
{
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText}) {
        s->SetVerticalAxis(platform::chart::VertAxis::Both);
        s->SetLineWidth(LineWidth);
    }
}

// The series and limit lines are destroyed with this object, but the chart is not. They are
// detached first so that the chart is not left holding series that no longer exist.
TGrafTab::~TGrafTab()
{
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText})
        s->SetParentChart(nullptr);
    for (auto &l : LimitLines)
        if (l)
            l->SetParentChart(nullptr);
}

// An unknown index yields SeriesTint, so a caller has to sort out the -1 of SeriesOfKey
// beforehand, as SetupSeries does.
TGrafTab::TLineSeries &TGrafTab::Series(int index)
{
    switch (index) {
    case GrafFint:
        return SeriesFint;
    case GrafDint:
        return SeriesDint;
    case GrafText:
        return SeriesText;
    default:
        return SeriesTint;
    }
}

// ---------------------------------------------------------------- creation

bool TGrafTab::OpenFile(const QString &path)
{
    // Becomes true once the table is open and its fields fit. A file without records therefore
    // returns false with m_opened still true: its columns are built, but the chart is not set up.
    m_opened = false;
    if (TableReader->Open(path) <= 0) {
        // A file that cannot be opened leaves the window empty without a word
        // (its opener has refused unreadable files already); a damaged one is
        // named, since nothing else would tell the user why the window is empty.
        if (TableReader->LastError() != DbfError::CannotOpen)
            platform::gui::MessageDlg(NotMeasurementFileText(TableReader->ErrorText()),
                                      platform::gui::MsgType::Warning, platform::gui::mbOK);
        return false;
    }
    // A table of other fields is no measurement file: the window would read
    // the time of every record from a field it does not have.
    const QString fieldsProblem = MeasurementFieldsProblem(path, TableReader->Fields);
    if (!fieldsProblem.isEmpty()) {
        TableReader->Close();
        platform::gui::MessageDlg(fieldsProblem, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return false;
    }
    // Only a warning: loading goes on with the records that can be read.
    if (TableReader->LastError() == DbfError::RecordCountBeyondFile)
        platform::gui::MessageDlg(TableReader->ErrorText(), platform::gui::MsgType::Warning, platform::gui::mbOK);
    m_opened = true;
    m_data.SetFields(TableReader->Fields);
    m_chartRow = 0;

    // Has to come before the descriptors, which copy the limits and alarm switches it reads.
    ReadSettingsFile(path);
    BuildColumnDescriptors();
    BuildTableColumnOrder();
    BuildStatsColumnOrder();
    const int32_t fields = TableReader->Structure.FieldCount;
    const int32_t records = TableReader->Structure.RecordCount;
    // The extra row is for row 0, from which SetupStatsGrid takes the column headings; the records
    // follow it.
    TableWorkGrid.Init(std::max(fields - 1, 0), records + 1);
    TimeFieldIndex = 1;
    // The first three table columns share one statistics column, hence the smaller count. A file
    // with only the two required fields would give -1, which the lower bound raises to 1.
    StatsWorkGrid.InitStats(std::max(fields - 3, 1), kStatsRows);
    // Stored by column, then row: m_statsCells[column][row].
    m_statsCells.assign(size_t(StatsWorkGrid.ColumnCount), std::vector<QString>(kStatsRows));
    m_statsWidths.assign(size_t(StatsWorkGrid.ColumnCount), 0);
    if (records == 0) {
        platform::gui::MessageDlg(UnitGrafTab::msgFileHasNoRecords, platform::gui::MsgType::Information, platform::gui::mbOK);
        TableReader->Close();
        View().TableChanged();
        return false;
    }
    // The records are read once, here, for the table, the chart and the statistics.
    m_data.ReadUpTo(*TableReader, records);
    // The record count comes from the file's header, so m_data can be empty even when that count
    // is not zero.
    if (m_data.Count() > 0)
        FillTable();
    TableReader->Close();

    // Reset on every opening, and before SetupSeries, which hands LineWidth to the series.
    LineWidth = 2;
    FixedAxisMinutes = 10;
    // Ten minutes as a fraction of a day, the unit of the time values: 10 / 1440 is about 0.0069.
    FixedAxisSpan = 10.0 / 1440.0;
    // If no record can be read, the user is told and this reader is closed, but the setup
    // continues and the file still counts as opened.
    if (ChartReader->Open(path) > 0) {
        if (ChartReader->Structure.RecordCount > 0 && !ChartReader->First()) {
            platform::gui::MessageDlg(UnitGrafTab::msgNoReadableRecord, platform::gui::MsgType::Warning, platform::gui::mbOK);
            ChartReader->Close();
        }
    }
    SetupStatsGrid();
    m_chart.BottomAxis().SetDateTimeFormat(QStringLiteral("hh:mm:ss\rdd.mm.yy"));
    m_chart.BottomAxis().SetLabelsMultiLine(true);
    SetBottomAxisToDateField(true);
    SetupSeries();
    return true;
}

void TGrafTab::ReadSettingsFile(const QString &measurementFile)
{
    const QFileInfo info(measurementFile);
    // Only the last extension is replaced: "/data/log.1.dbf" leads to "/data/log.1.set".
    const QString setFile = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".set");
    // The window's values come from this file alone: areas it does not reach
    // read as zero, so nothing of a file shown earlier survives in the limits.
    const std::optional<QByteArray> bytes = ReadSettingsFileBytes(setFile);
    if (!bytes)
        return;
    LoggerFileImage image;
    qzlink::ReadSettingsBytes(*bytes, image, true);
    // The image holder's FileImage takes the file as far as it goes.
    if (FormUlvra)
        qzlink::ReadSettingsBytes(*bytes, FormUlvra->FileImage, true);

    const QString device = QZLogDecode.StringFieldText(
        std::span<const uint8_t>(image.IDN.data() + kDeviceNameOffset, kDeviceNameLength));
    // The device name decides the scale of the raw limits: 2350 means 23.5 normally, but 235.0 on
    // the Elvik kind.
    const double divisor = device == kElvikDeviceName ? 10.0 : 100.0;
    // Joins two bytes, low byte first, and the cast restores the sign. The bytes 0x18 and 0xFC
    // give 0xFC18, which is -1000, or -10.00 in hundredths.
    auto word = [&](int index) {
        return int16_t(uint16_t(image.WordS[size_t(2 * index)]) | (uint16_t(image.WordS[size_t(2 * index + 1)]) << 8));
    };
    for (int c = 0; c < 3; ++c) {
        LowLimits[c] = word(c) / divisor;
        HighLimits[c] = word(c + 3) / divisor;
    }
    Fahrenheit = (image.ByteS[kFlagsByte] & kIsFahrBit) ? 1 : 0;
    if (Fahrenheit) {
        // Covers only the two temperature sensors; index 2 is humidity and must not be converted.
        // A limit of 20 becomes 68.
        for (int c = 0; c < 2; ++c) {
            LowLimits[c] = QZLogDecode.CelsiusToFahrenheit(LowLimits[c]);
            HighLimits[c] = QZLogDecode.CelsiusToFahrenheit(HighLimits[c]);
        }
    }
    const uint8_t enables = image.ByteS[kAlarmEnableByte];
    // Bits 0 to 2 switch the low alarms and bits 3 to 5 the high ones. A value of 0x09 turns on
    // both alarms of sensor 0.
    for (int i = 0; i < 6; ++i)
        AlarmEnabled[i] = (enables >> i) & 1;
}

// Makes one descriptor per field, in file order, so that ColumnIndex is also the position of the
// field in the record.
void TGrafTab::BuildColumnDescriptors()
{
    std::vector<_DTP> list;
    const std::vector<dbfIIIFieldDefs> &fields = TableReader->Fields;
    list.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const dbfIIIFieldDefs &f = fields[i];
        _DTP d;
        d.ColumnIndex = int32_t(i);
        d.KeyName = f.Name;
        d.ColumnKind = ColumnKindOfKey(f.Name);
        d.Sensor = uint8_t(SensorOfKind(d.ColumnKind));
        // Humidity, sensor 2, takes its low switch from AlarmEnabled[2] and its high switch from
        // AlarmEnabled[5]. Columns without a sensor must skip this, as their index lies outside
        // the arrays.
        if (d.Sensor != kNoSensor) {
            d.LowAlarmOn = AlarmEnabled[d.Sensor];
            d.HighAlarmOn = AlarmEnabled[d.Sensor + 3];
            d.HighLimit = HighLimits[d.Sensor];
            d.LowLimit = LowLimits[d.Sensor];
        }
        d.DbaseType = f.Type;
        // Increment and formats are set for numeric fields only; other types keep the descriptor's
        // defaults.
        if (f.Type == 'N') {
            d.Increment = ColumnScale(d.ColumnKind);
            d.DisplayFormat = ColumnFormat(d.ColumnKind);
            d.AxisFormat = ColumnFormat2(d.ColumnKind);
        }
        d.Title = ColumnCaption(d.ColumnKind);
        d.Unit = ColumnUnitText(d.ColumnKind);
        d.Width = ColumnWidth(d.ColumnKind);
        d.TitleStyle = 0;
        d.TitleAlignment = i == 0 ? 0 : 1;
        d.RowHeaderStyle = 0;
        d.RowHeaderAlignment = 1;
        list.push_back(d);
    }
    // The table takes its copy before the first entry is adjusted, so the changes below reach the
    // statistics grid alone. Of these, only the row header alignment differs from what the loop
    // set.
    TableWorkGrid.Descriptors = list;
    if (!list.empty()) {
        list[0].TitleAlignment = 0;
        list[0].RowHeaderAlignment = 0;
        list[0].TitleStyle = list[0].RowHeaderStyle = 0;
    }
    StatsWorkGrid.Descriptors = list;
}

// The order of the kinds here sets the order of the columns, whatever the order of the fields in
// the file. SetupSeries and SetupStatsGrid count on number, date and time taking positions 0 to 2.
void TGrafTab::BuildTableColumnOrder()
{
    TableWorkGrid.ColumnOrder.clear();
    for (int kind : {ColumnNumber, ColumnDate, ColumnTime, ColumnTempCels, ColumnTempFahr, ColumnHumidity,
                     ColumnDewCels, ColumnDewFahr, ColumnTextCels, ColumnTextFahr})
        TableWorkGrid.AddColumn(kind);
}

void TGrafTab::BuildStatsColumnOrder()
{
    StatsWorkGrid.ColumnOrder.clear();
    for (int kind : {ColumnTempCels, ColumnTempFahr, ColumnHumidity, ColumnDewCels, ColumnDewFahr,
                     ColumnTextCels, ColumnTextFahr})
        StatsWorkGrid.AddColumn(kind);
}

void TGrafTab::conversionError(int32_t row, int field)
{
    // Keeps one bad cell from being reported over and over. Only the last cell is remembered, so
    // an error in another cell in between makes the first one reportable again.
    if (row == m_reportedRow && field == m_reportedField)
        return;
    // Stored before the message is shown, so that a call for the same cell while it is open
    // returns at once.
    m_reportedRow = row;
    m_reportedField = field;
    platform::gui::ShowException(ConversionErrorText(m_data.Text(row, field).trimmed()));
}

void TGrafTab::SetupStatsGrid()
{
    using namespace UnitGrafTab;
    if (m_statsCells.empty())
        return;
    const QString titles[kStatsRows] = {msgStatistic, msgMinimum, msgAverage, msgMaximum,
                                        msgStandardDeviation, msgMeanKineticTemperature};
    for (int r = 0; r < kStatsRows; ++r)
        m_statsCells[0][size_t(r)] = titles[r];
    // The title column is as wide as the table's first three columns together, plus 2, so that the
    // value columns can line up with those of the table.
    m_statsWidths[0] = TableColumnWidth(0) + TableColumnWidth(1) + TableColumnWidth(2) + 2;
    for (int i = 3; i < TableColumnCount(); ++i) {
        // Table column 3 maps to statistics column 1, column 4 to 2, and so on. Width and heading
        // are both taken from the table.
        const size_t c = size_t(i - 2);
        if (c >= m_statsCells.size())
            break;
        m_statsWidths[c] = TableColumnWidth(i);
        m_statsCells[c][0] = TableCell(i, 0);
    }
    View().StatsChanged();
}

QString TGrafTab::StatsCell(int column, int row) const
{
    // A position outside the grid gives an empty text, so a view may ask for any cell.
    if (column < 0 || size_t(column) >= m_statsCells.size() || row < 0 || row >= kStatsRows)
        return QString();
    return m_statsCells[size_t(column)][size_t(row)];
}

int TGrafTab::StatsColumnWidth(int column) const
{
    return column >= 0 && size_t(column) < m_statsWidths.size() ? m_statsWidths[size_t(column)] : 0;
}

int TGrafTab::StatsWidthSum() const
{
    int sum = 0;
    for (int w : m_statsWidths)
        sum += w;
    return sum;
}

// Ignores a column that does not exist, but the row has to be 0 to 5. It does not notify the view.
void TGrafTab::setStatsCell(int column, int row, const QString &text)
{
    if (column < 0 || size_t(column) >= m_statsCells.size())
        return;
    m_statsCells[size_t(column)][size_t(row)] = text;
}

// Switches the series and the axis together, since both have to treat the x values alike.
void TGrafTab::SetBottomAxisToDateField(bool dateTime)
{
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText})
        s->SetXValuesDateTime(dateTime);
    m_chart.BottomAxis().SetDateTime(dateTime);
}

void TGrafTab::SetupSeries()
{
    using namespace UnitGrafTab;
    platform::chart::TChartAxis &left = m_chart.LeftAxis();
    platform::chart::TChartAxis &right = m_chart.RightAxis();
    // Starts from nothing: each series is detached and switched off, and only those with a column
    // are attached again below.
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText}) {
        s->SetParentChart(nullptr);
        s->SetActive(false);
    }
    // The old line is detached before the assignment destroys it. The new lines belong to the left
    // axis but are not yet part of the chart.
    for (auto &l : LimitLines) {
        if (l)
            l->SetParentChart(nullptr);
        l = std::make_unique<TLineSeries>();
        l->SetVerticalAxis(platform::chart::VertAxis::Left);
    }
    left.SetVisible(false);
    right.SetVisible(false);
    m_present = {};
    HasInternalTemp = HasExternalTemp = HasHumidity = 0;

    // Each axis ends up with the smallest increment among its columns, but never more than 1. The
    // format comes from that same column: increments of 0.1 and 0.01 give 0.01 with the second
    // column's format.
    double leftInc = 1, rightInc = 1;
    QString leftFormat = QStringLiteral("#0"), rightFormat = QStringLiteral("#0");
    QString tempUnit;
    const auto &order = TableWorkGrid.ColumnOrder;
    // Starts behind number, date and time, which have no series of their own.
    for (size_t pos = 3; pos < order.size(); ++pos) {
        const _DTP *d = TableWorkGrid.DescriptorOfField(order[pos].FieldIndex);
        if (!d)
            continue;
        const int index = SeriesOfKey(d->KeyName);
        if (index < 0)
            continue;
        TLineSeries &s = Series(index);
        s.SetYValuesName(d->KeyName);
        s.SetTitle(d->Title);
        s.SetParentChart(&m_chart);
        // Only humidity makes the right axis visible; the temperatures and the dew point use the
        // left one.
        const bool onRight = index == GrafFint;
        (onRight ? right : left).SetVisible(true);
        s.SetActive(true);
        // Keeps the field's index with the series, so its values can be traced back to their
        // column in the record.
        s.SetTag(d->ColumnIndex);
        m_present[size_t(index)] = true;
        if (index == GrafTint)
            HasInternalTemp = 1;
        else if (index == GrafText)
            HasExternalTemp = 1;
        else if (index == GrafFint)
            HasHumidity = 1;
        // The left axis has a single title, so the last column on that side provides its unit.
        if (!onRight)
            tempUnit = d->Unit;
        double &inc = onRight ? rightInc : leftInc;
        if (d->Increment < inc) {
            inc = d->Increment;
            (onRight ? rightFormat : leftFormat) = d->AxisFormat;
        }
    }
    m_chart.SetMarginLeft(left.Visible() ? 3 : 7);
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText})
        s->SetLineWidth(LineWidth);
    LeftIncrement = leftInc;
    RightIncrement = rightInc;
    // The loading counters start over along with the rebuilt series.
    LoadedCount = 0;
    m_chartRow = 0;
    m_chart.BottomAxis().SetIncrement(kOneSecond);
    if (left.Visible()) {
        // The left axis takes the colour of SeriesTint even when only other temperature series are
        // present.
        left.SetTitleFontColor(SeriesTint.SeriesColor());
        left.SetLabelsFontColor(SeriesTint.SeriesColor());
        left.SetTitle(msgTemperature + QLatin1Char('/') + tempUnit);
        left.SetIncrement(LeftIncrement);
        left.SetValueFormat(leftFormat);
    }
    if (right.Visible()) {
        right.SetTitleFontColor(SeriesFint.SeriesColor());
        right.SetLabelsFontColor(SeriesFint.SeriesColor());
        right.SetTitle(msgHumidity + QLatin1Char('/') + msgUnitHumidity);
        right.SetIncrement(RightIncrement);
        right.SetValueFormat(rightFormat);
    }
    // Set last, when the series and both axes are fully configured.
    m_seriesReady = true;
}

// ---------------------------------------------------------------- closing

void TGrafTab::FormCloseQuery()
{
    // Each window added its file once when it was opened; it takes one entry
    // away, so a second window on the same file keeps its own.
    QStringList &files = InstalledGrafTabHost().OpenDiagramFiles();
    const int at = files.indexOf(FileName);
    // A name that is not in the list gives -1 and nothing is removed.
    if (at >= 0)
        files.removeAt(at);
    // Ends the use of the file that OpenFile left open for the chart.
    ChartReader->Close();
}

} // namespace recordings
