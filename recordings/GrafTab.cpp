#include "recordings/GrafTab.h"
#include "recordings/DbfTexts.h"
#include "recordings/GrafTabHost.h"
#include "recordings/SettingsFile.h"
#include "link/FormUlvra.h"
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/GuardedApplication.h"
#include "platform/LanguageText.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

using platform::chart::ChartPoint;
using platform::chart::clNone;
using platform::chart::clTeeColor;
using platform::chart::TColor;

namespace recordings {

namespace UnitGrafTab {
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
    GrafTabHost().SetMainWindowTexts(msgUnitHumidity, msgMinimum, msgMaximum);
}

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;
// The second point of a file with one record, so that it shows as a short line.
constexpr double kSingleRecordSpan = 0.0000115;
constexpr int kStatsRows = 6;
constexpr int kTableRowHeight = 17;

// Settings image: ByteS byte 12 bit 4 ISFAHR, byte 13 the six alarm enables;
// WordS words 0-2 the low limits, 3-5 the high limits (signed, hundredths, or
// tenths on the Elvik kind); the device name follows the 24-byte company name.
constexpr int kFlagsByte = 12;
constexpr uint8_t kIsFahrBit = 0x10;
constexpr int kAlarmEnableByte = 13;
constexpr int kDeviceNameOffset = 24;
constexpr int kDeviceNameLength = 16;
const QString kElvikDeviceName = QStringLiteral("Elvik");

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

QString MeasurementFieldsProblem(const QString &fileName, const std::vector<dbfIIIFieldDefs> &fields)
{
    for (const auto &placed : kPlacedFields) {
        const size_t at = size_t(placed.index);
        if (at >= fields.size() || fields[at].Name != QLatin1String(placed.name))
            return NotMeasurementFileText(formatted(msgDbfFieldMissing,
                                                    {fileName, QString::fromLatin1(placed.name),
                                                     QString::number(placed.index + 1)}));
    }
    return {};
}

TGrafTab::TGrafTab(platform::chart::TChartModel &chart)
    : ChartReader(std::make_unique<TDBF>()), TableReader(std::make_unique<TDBF>()),
      SeriesTint(QStringLiteral("T int"), platform::chart::clRed),
      SeriesFint(QStringLiteral("F int"), platform::chart::clBlue),
      SeriesDint(QStringLiteral("D int"), platform::chart::clFuchsia),
      SeriesText(QStringLiteral("T ext"), platform::chart::clLime), chart_(chart)
{
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText}) {
        s->SetVerticalAxis(platform::chart::VertAxis::Both);
        s->SetLineWidth(LineWidth);
    }
}

TGrafTab::~TGrafTab()
{
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText})
        s->SetParentChart(nullptr);
    for (auto &l : LimitLines)
        if (l)
            l->SetParentChart(nullptr);
}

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
    opened_ = false;
    if (TableReader->Open(path) <= 0) {
        // A file that cannot be opened leaves the window empty without a word
        // (its opener has refused unreadable files already); a damaged one is
        // named, since nothing else would tell the user why the window is empty.
        if (TableReader->LastError() != DbfError::CannotOpen)
            platform::MessageDlg(NotMeasurementFileText(TableReader->ErrorText()), platform::MsgType::Warning,
                                 platform::mbOK);
        return false;
    }
    // A table of other fields is no measurement file: the window would read
    // the time of every record from a field it does not have.
    const QString fieldsProblem = MeasurementFieldsProblem(path, TableReader->Fields);
    if (!fieldsProblem.isEmpty()) {
        TableReader->Close();
        platform::MessageDlg(fieldsProblem, platform::MsgType::Warning, platform::mbOK);
        return false;
    }
    if (TableReader->LastError() == DbfError::RecordCountBeyondFile)
        platform::MessageDlg(TableReader->ErrorText(), platform::MsgType::Warning, platform::mbOK);
    opened_ = true;
    data_.SetFields(TableReader->Fields);
    chartRow_ = 0;

    ReadSettingsFile(path);
    BuildColumnDescriptors();
    BuildTableColumnOrder();
    BuildStatsColumnOrder();
    const int32_t fields = TableReader->Structure.FieldCount;
    const int32_t records = TableReader->Structure.RecordCount;
    TableWorkGrid.Init(std::max(fields - 1, 0), records + 1);
    TimeFieldIndex = 1;
    StatsWorkGrid.InitStats(std::max(fields - 3, 1), kStatsRows);
    statsCells_.assign(size_t(StatsWorkGrid.ColumnCount), std::vector<QString>(kStatsRows));
    statsWidths_.assign(size_t(StatsWorkGrid.ColumnCount), 0);
    if (records == 0) {
        platform::MessageDlg(UnitGrafTab::msgFileHasNoRecords, platform::MsgType::Information, platform::mbOK);
        TableReader->Close();
        if (OnTableChanged)
            OnTableChanged();
        return false;
    }
    // The records are read once, here, for the table, the chart and the statistics.
    data_.ReadUpTo(*TableReader, records);
    if (data_.Count() > 0)
        FillTable();
    TableReader->Close();

    LineWidth = 2;
    FixedAxisMinutes = 10;
    FixedAxisSpan = 10.0 / 1440.0;
    if (ChartReader->Open(path) > 0) {
        if (ChartReader->Structure.RecordCount > 0 && !ChartReader->First()) {
            platform::MessageDlg(UnitGrafTab::msgNoReadableRecord, platform::MsgType::Warning, platform::mbOK);
            ChartReader->Close();
        }
    }
    SetupStatsGrid();
    chart_.BottomAxis().SetDateTimeFormat(QStringLiteral("hh:mm:ss\rdd.mm.yy"));
    chart_.BottomAxis().SetLabelsMultiLine(true);
    SetBottomAxisToDateField(true);
    SetupSeries();
    return true;
}

void TGrafTab::ReadSettingsFile(const QString &measurementFile)
{
    const QFileInfo info(measurementFile);
    const QString setFile = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".set");
    // The window's values come from this file alone: areas it does not reach
    // read as zero, so nothing of a file shown earlier survives in the limits.
    const std::optional<QByteArray> bytes = ReadSettingsFileBytes(setFile);
    if (!bytes)
        return;
    LoggerFileImage image;
    recordings::ReadSettingsBytes(*bytes, image, true);
    // The image holder's FileImage takes the file as far as it goes.
    if (FormUlvra)
        recordings::ReadSettingsBytes(*bytes, FormUlvra->FileImage, true);

    const QString device = QZLogDecode.StringFieldText(
        std::span<const uint8_t>(image.IDN.data() + kDeviceNameOffset, kDeviceNameLength));
    const double divisor = device == kElvikDeviceName ? 10.0 : 100.0;
    auto word = [&](int index) {
        return int16_t(uint16_t(image.WordS[size_t(2 * index)]) | (uint16_t(image.WordS[size_t(2 * index + 1)]) << 8));
    };
    for (int c = 0; c < 3; ++c) {
        LowLimits[c] = word(c) / divisor;
        HighLimits[c] = word(c + 3) / divisor;
    }
    Fahrenheit = (image.ByteS[kFlagsByte] & kIsFahrBit) ? 1 : 0;
    if (Fahrenheit) {
        for (int c = 0; c < 2; ++c) {
            LowLimits[c] = QZLogDecode.CelsiusToFahrenheit(LowLimits[c]);
            HighLimits[c] = QZLogDecode.CelsiusToFahrenheit(HighLimits[c]);
        }
    }
    const uint8_t enables = image.ByteS[kAlarmEnableByte];
    for (int i = 0; i < 6; ++i)
        AlarmEnabled[i] = (enables >> i) & 1;
}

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
        d.ColumnKind = QZLogDecode.ColumnKindOfKey(f.Name);
        d.Sensor = uint8_t(SensorOfKind(d.ColumnKind));
        if (d.Sensor != kNoSensor) {
            d.LowAlarmOn = AlarmEnabled[d.Sensor];
            d.HighAlarmOn = AlarmEnabled[d.Sensor + 3];
            d.HighLimit = HighLimits[d.Sensor];
            d.LowLimit = LowLimits[d.Sensor];
        }
        d.DbaseType = f.Type;
        if (f.Type == 'N') {
            d.Increment = QZLogDecode.ColumnScale(d.ColumnKind);
            d.DisplayFormat = QZLogDecode.ColumnFormat(d.ColumnKind);
            d.AxisFormat = QZLogDecode.ColumnFormat2(d.ColumnKind);
        }
        d.Title = QZLogDecode.ColumnCaption(d.ColumnKind);
        d.Unit = QZLogDecode.ColumnUnitText(d.ColumnKind);
        d.Width = QZLogDecode.ColumnWidth(d.ColumnKind);
        d.TitleStyle = 0;
        d.TitleAlignment = i == 0 ? 0 : 1;
        d.RowHeaderStyle = 0;
        d.RowHeaderAlignment = 1;
        list.push_back(d);
    }
    TableWorkGrid.Descriptors = list;
    if (!list.empty()) {
        list[0].TitleAlignment = 0;
        list[0].RowHeaderAlignment = 0;
        list[0].TitleStyle = list[0].RowHeaderStyle = 0;
    }
    StatsWorkGrid.Descriptors = list;
}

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

void TGrafTab::FillTable()
{
    // The fill stops at the first value that is not a number, as the class
    // library's conversion would: that row keeps the cells before it. A stop
    // is reported once, when it is first met.
    const int32_t oldRow = fillStopRow_;
    const int oldField = fillStopField_;
    fillStopRow_ = -1;
    fillStopField_ = 0;
    const int fields = data_.FieldCount();
    for (int32_t row = 0; row < data_.Count() && fillStopRow_ < 0; ++row) {
        for (int q = 0; q < fields; ++q) {
            const ValueState st = data_.State(row, q);
            bool bad;
            if (q == TimeFieldIndex)
                bad = st != ValueState::Valid;
            else if (q == 2 || q == 3)
                bad = false;  // the date and time columns are made from the row time
            else
                bad = data_.Fields()[size_t(q)].Type == 'N' && st == ValueState::NotANumber;
            if (bad) {
                fillStopRow_ = row;
                fillStopField_ = q;
                break;
            }
        }
    }
    if (fillStopRow_ >= 0 && (fillStopRow_ != oldRow || fillStopField_ != oldField))
        conversionError(fillStopRow_, fillStopField_);
    for (RowPropStruct &r : TableWorkGrid.TableRows)
        r.Marked = 0;
    const int32_t timed = fillStopRow_ >= 0 ? fillStopRow_ + (fillStopField_ > TimeFieldIndex ? 1 : 0) : data_.Count();
    for (int32_t row = 0; row < timed && size_t(row + 1) < TableWorkGrid.TableRows.size(); ++row)
        TableWorkGrid.TableRows[size_t(row + 1)].RowTime = data_.Value(row, TimeFieldIndex);
    if (OnTableChanged)
        OnTableChanged();
}

void TGrafTab::conversionError(int32_t row, int field)
{
    if (row == m_reportedRow && field == m_reportedField)
        return;
    m_reportedRow = row;
    m_reportedField = field;
    platform::ShowException(ConversionErrorText(data_.Text(row, field).trimmed()));
}

QString TGrafTab::TableCell(int column, int row) const
{
    if (row < 0)
        return QString();
    if (row == 0) {
        const _DTP *d = columnDescriptor(column);
        return d ? d->Title : QString();
    }
    const int32_t record = row - 1;
    // Display column p shows field 0, the date and the time of the row time
    // (fields 2 and 3 stand for them in the fill order), then field p + 1.
    const int fillField = column == 0 ? 0 : column == 1 ? 2 : column == 2 ? 3 : column + 1;
    const int field = column == 1 || column == 2 ? TimeFieldIndex : fillField;
    const bool filled = record < data_.Count() &&
                        (fillStopRow_ < 0 || record < fillStopRow_ || (record == fillStopRow_ && fillField < fillStopField_));
    if (!filled)
        return column == 0 && row >= 2 ? QString::number(row - 1) : QString();
    if (field >= data_.FieldCount())
        return QString();
    if (column == 1 || column == 2) {
        const double t = data_.Value(record, TimeFieldIndex);
        // The system's short date and long time, as every date of the program.
        return column == 1 ? platform::DateToStr(t) : platform::TimeToStr(t);
    }
    const _DTP *d = TableWorkGrid.DescriptorOfField(field);
    if (data_.Fields()[size_t(field)].Type == 'N') {
        if (data_.State(record, field) != ValueState::Valid)
            return QString();
        if (d && !d->DisplayFormat.isEmpty())
            return platform::FormatFloat(d->DisplayFormat, data_.Value(record, field));
    }
    return data_.Text(record, field).trimmed();
}

int TGrafTab::TableColumnWidth(int column) const
{
    const _DTP *d = columnDescriptor(column);
    return d ? d->Width : 64;
}

const _DTP *TGrafTab::columnDescriptor(int column) const
{
    if (column < 0 || size_t(column) >= TableWorkGrid.ColumnOrder.size())
        return nullptr;
    return TableWorkGrid.DescriptorOfField(TableWorkGrid.ColumnOrder[size_t(column)].FieldIndex);
}

void TGrafTab::AppendTableRows(int32_t n)
{
    if (n + 1 <= TableWorkGrid.RowCount && fillStopRow_ < 0)
        return;
    TableWorkGrid.RowCount = std::max(TableWorkGrid.RowCount, n + 1);
    TableWorkGrid.TableRows.resize(size_t(TableWorkGrid.RowCount));
    FillTable();
}

void TGrafTab::SetupStatsGrid()
{
    using namespace UnitGrafTab;
    if (statsCells_.empty())
        return;
    const QString titles[kStatsRows] = {msgStatistic, msgMinimum, msgAverage, msgMaximum,
                                        msgStandardDeviation, msgMeanKineticTemperature};
    for (int r = 0; r < kStatsRows; ++r)
        statsCells_[0][size_t(r)] = titles[r];
    statsWidths_[0] = TableColumnWidth(0) + TableColumnWidth(1) + TableColumnWidth(2) + 2;
    for (int i = 3; i < TableColumnCount(); ++i) {
        const size_t c = size_t(i - 2);
        if (c >= statsCells_.size())
            break;
        statsWidths_[c] = TableColumnWidth(i);
        statsCells_[c][0] = TableCell(i, 0);
    }
    if (OnStatsChanged)
        OnStatsChanged();
}

QString TGrafTab::StatsCell(int column, int row) const
{
    if (column < 0 || size_t(column) >= statsCells_.size() || row < 0 || row >= kStatsRows)
        return QString();
    return statsCells_[size_t(column)][size_t(row)];
}

int TGrafTab::StatsColumnWidth(int column) const
{
    return column >= 0 && size_t(column) < statsWidths_.size() ? statsWidths_[size_t(column)] : 0;
}

int TGrafTab::StatsWidthSum() const
{
    int sum = 0;
    for (int w : statsWidths_)
        sum += w;
    return sum;
}

void TGrafTab::setStatsCell(int column, int row, const QString &text)
{
    if (column < 0 || size_t(column) >= statsCells_.size())
        return;
    statsCells_[size_t(column)][size_t(row)] = text;
}

void TGrafTab::SetBottomAxisToDateField(bool dateTime)
{
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText})
        s->SetXValuesDateTime(dateTime);
    chart_.BottomAxis().SetDateTime(dateTime);
}

void TGrafTab::SetupSeries()
{
    using namespace UnitGrafTab;
    platform::chart::TChartAxis &left = chart_.LeftAxis();
    platform::chart::TChartAxis &right = chart_.RightAxis();
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText}) {
        s->SetParentChart(nullptr);
        s->SetActive(false);
    }
    for (auto &l : LimitLines) {
        if (l)
            l->SetParentChart(nullptr);
        l = std::make_unique<TLineSeries>();
        l->SetVerticalAxis(platform::chart::VertAxis::Left);
    }
    left.SetVisible(false);
    right.SetVisible(false);
    present_ = {};
    HasInternalTemp = HasExternalTemp = HasHumidity = 0;

    double leftInc = 1, rightInc = 1;
    QString leftFormat = QStringLiteral("#0"), rightFormat = QStringLiteral("#0");
    QString tempUnit;
    const auto &order = TableWorkGrid.ColumnOrder;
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
        s.SetParentChart(&chart_);
        const bool onRight = index == GrafFint;
        (onRight ? right : left).SetVisible(true);
        s.SetActive(true);
        s.SetTag(d->ColumnIndex);
        present_[size_t(index)] = true;
        if (index == GrafTint)
            HasInternalTemp = 1;
        else if (index == GrafText)
            HasExternalTemp = 1;
        else if (index == GrafFint)
            HasHumidity = 1;
        if (!onRight)
            tempUnit = d->Unit;
        double &inc = onRight ? rightInc : leftInc;
        if (d->Increment < inc) {
            inc = d->Increment;
            (onRight ? rightFormat : leftFormat) = d->AxisFormat;
        }
    }
    chart_.SetMarginLeft(left.Visible() ? 3 : 7);
    for (TLineSeries *s : {&SeriesTint, &SeriesFint, &SeriesDint, &SeriesText})
        s->SetLineWidth(LineWidth);
    LeftIncrement = leftInc;
    RightIncrement = rightInc;
    LoadedCount = 0;
    chartRow_ = 0;
    chart_.BottomAxis().SetIncrement(kOneSecond);
    if (left.Visible()) {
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
    seriesReady_ = true;
}

// ---------------------------------------------------------------- loads

void TGrafTab::resetFileStatistics()
{
    ResetSums(FileStats, true);
}

void TGrafTab::FormActivate()
{
    // The whole-file statistics are built over all records at the first load
    // and kept after it, so that undo zoom and the records info always see
    // the whole file; later activations add only appended records.
    if (LoadedCount == 0)
        resetFileStatistics();
    MktExponent = MktExponentValue();
    for (uint8_t &p : PrevValid)
        p = 1;
    LoadNewRecords();
}

bool TGrafTab::ensureRecords(int32_t upTo)
{
    if (data_.PhysicalCount() >= upTo)
        return true;
    if (!ChartReader->IsOpen() && ChartReader->Reopen(LoadedCount) <= 0)
        return false;
    return data_.ReadUpTo(*ChartReader, upTo);
}

void TGrafTab::LoadNewRecords()
{
    if (!opened_ || !seriesReady_ || m_loading)
        return;
    m_loading = true;
    struct LoadingScope {
        bool &flag;
        ~LoadingScope() { flag = false; }
    } loading{m_loading};
    // The reader that the selection run may have closed is opened again here:
    // a load never reads through a closed reader.
    if (!ChartReader->IsOpen() && ChartReader->Reopen(LoadedCount) <= 0)
        return;
    if (!ChartReader->ReadRecordCount())
        return;
    const int32_t n = ChartReader->Structure.RecordCount;
    const int32_t L = LoadedCount;
    // AddRecordRange shows the whole-file statistics when it is done.
    if ((L > 0 || n == 1) && n > L) {
        AddRecordRange(n);
        AppendTableRows(n);
    }
    if (L == 0) {
        chartRow_ = 0;
        AddRecordRange(n);
        if (fillStopRow_ < 0 && data_.Count() > 0)
            FillTable();
    }
    // One record shows as a short flat line: it was added twice above and is
    // added once more a moment later; the statistics count it once. Only at
    // the load that brought it, so that later activations add nothing.
    if (n == 1 && L == 0) {
        ResetSums(FileStats, true);
        RepeatLastRecord();
        ShownStats = FileStats;
        ShowStatistics();
    }
    LoadedCount = std::max(n, L);
    chart_.Changed();

    platform::chart::TChartAxis &bottom = chart_.BottomAxis();
    const double maxX = chart_.MaxXValue();
    if (AutoTimeMaxDown) {
        bottom.SetAutomaticMaximum(maxX >= bottom.Maximum());
    } else if (maxX > bottom.Maximum()) {
        AutoTimeMaxDown = true;
        bottom.SetAutomaticMaximum(true);
    } else {
        bottom.SetAutomaticMaximum(false);
    }
    AutoRangeValueAxes();
    if (HasInternalTemp)
        DrawLimitLines(0, platform::chart::clRed);
    if (HasExternalTemp)
        DrawLimitLines(1, platform::chart::clLime);
    if (HasHumidity)
        DrawLimitLines(2, platform::chart::clBlue);
}

void TGrafTab::AddRecordRange(int32_t end)
{
    ensureRecords(end);
    // Rows of the store that lie among the first `end` records of the file.
    while (chartRow_ < data_.Count()) {
        currentRow_ = chartRow_;
        if (data_.State(chartRow_, TimeFieldIndex) != ValueState::Valid) {
            // The load stops at a time that is no number; the rest of the
            // file is not loaded again by later loads (set before the
            // message, whose box lets events run).
            flushPoints();
            const int32_t bad = chartRow_;
            chartRow_ = data_.Count();
            conversionError(bad, TimeFieldIndex);
            break;
        }
        AddRecordPoints(data_.Value(chartRow_, TimeFieldIndex));
        ++chartRow_;
    }
    flushPoints();
    ShownStats = FileStats;
    ShowStatistics();
}

void TGrafTab::AddRecordPoints(double x)
{
    if (currentRow_ < 0 || currentRow_ >= data_.Count())
        return;
    for (int s = 0; s < 4; ++s) {
        TLineSeries &series = Series(s);
        if (!series.Active() || !present_[size_t(s)])
            continue;
        const int field = series.Tag();
        auto &out = pending_[size_t(s)];
        if (hasValue(currentRow_, field)) {
            const double v = data_.Value(currentRow_, field);
            if (PrevValid[s]) {
                out.push_back(ChartPoint{x, v, clTeeColor});
            } else {
                // The curve starts again one second before the value, so the
                // restart shows as a step, not a line across the gap.
                out.push_back(ChartPoint{x, v, clNone});
                out.push_back(ChartPoint{x - kOneSecond, v, clTeeColor});
                out.push_back(ChartPoint{x, v, clTeeColor});
            }
            PrevValid[s] = 1;
            LastValue[s] = v;
            AccumulateValue(FileStats, s, v, Fahrenheit != 0, MktExponent);
        } else {
            if (FileStats.Count[s] > 0) {
                out.push_back(ChartPoint{x, LastValue[s], PrevValid[s] ? clTeeColor : clNone});
                PrevValid[s] = 0;
            }
            AccumulateMissing(FileStats, s);
        }
    }
}

bool TGrafTab::hasValue(int32_t row, int field) const
{
    return field >= 0 && field < data_.FieldCount() && data_.State(row, field) == ValueState::Valid;
}

void TGrafTab::flushPoints()
{
    for (int s = 0; s < 4; ++s) {
        if (pending_[size_t(s)].empty())
            continue;
        Series(s).AddPoints(pending_[size_t(s)]);
        pending_[size_t(s)].clear();
    }
}

void TGrafTab::RepeatLastRecord()
{
    if (data_.Count() == 0)
        return;
    currentRow_ = data_.Count() - 1;
    if (data_.State(currentRow_, TimeFieldIndex) != ValueState::Valid)
        return;
    AddRecordPoints(data_.Value(currentRow_, TimeFieldIndex) + kSingleRecordSpan);
    flushPoints();
}

void TGrafTab::DrawLimitLines(int sensor, TColor color)
{
    // The lines span the internal temperature's times; when that series has
    // no points they span the other curves, so that a line never reaches back
    // to day 0 and squeezes the time axis.
    double x0 = SeriesTint.MinXValue(), x1 = SeriesTint.MaxXValue();
    bool haveSpan = SeriesTint.Count() > 0;
    if (!haveSpan) {
        for (int s = 0; s < 4; ++s) {
            TLineSeries &series = Series(s);
            if (series.Count() == 0)
                continue;
            x0 = haveSpan ? std::min(x0, series.MinXValue()) : series.MinXValue();
            x1 = haveSpan ? std::max(x1, series.MaxXValue()) : series.MaxXValue();
            haveSpan = true;
        }
    }
    for (int high = 1; high >= 0; --high) {
        TLineSeries &line = *LimitLines[size_t(high ? sensor : sensor + 3)];
        line.SetParentChart(&chart_);
        line.SetShowInLegend(false);
        line.SetActive(AlarmEnabled[high ? sensor + 3 : sensor] != 0);
        line.Clear();
        line.SetSeriesColor(color);
        line.SetPenStyle(Qt::DashLine);
        line.SetLineWidth(2);
        if (haveSpan) {
            const double limit = high ? HighLimits[sensor] : LowLimits[sensor];
            line.AddPoints({ChartPoint{x0, limit, clTeeColor}, ChartPoint{x1, limit, clTeeColor}});
        }
    }
}

void TGrafTab::ChartMeasBeforeDrawSeries()
{
    const struct { int sensor; int series; } pairs[] = {{0, GrafTint}, {1, GrafText}, {2, GrafFint}};
    for (const auto &p : pairs) {
        TLineSeries *high = LimitLines[size_t(p.sensor)].get();
        TLineSeries *low = LimitLines[size_t(p.sensor + 3)].get();
        if (!high || !low)
            continue;
        if (Series(p.series).Active()) {
            if (AlarmEnabled[p.sensor + 3])
                high->SetActive(true);
            if (AlarmEnabled[p.sensor])
                low->SetActive(true);
        } else {
            high->SetActive(false);
            low->SetActive(false);
        }
    }
}

void TGrafTab::ChartMeasBeforeDrawAxes()
{
    platform::chart::TChartAxis &left = chart_.LeftAxis();
    platform::chart::TChartAxis &right = chart_.RightAxis();
    platform::chart::TChartAxis &bottom = chart_.BottomAxis();
    struct { platform::chart::TChartAxis *axis; double inc; } values[] = {{&left, LeftIncrement}, {&right, RightIncrement}};
    for (auto &v : values) {
        if (!v.axis->Visible())
            continue;
        if (v.axis->Maximum() - v.axis->Minimum() < 0.001) {
            const bool autoMin = v.axis->AutomaticMinimum(), autoMax = v.axis->AutomaticMaximum();
            const double lo = v.axis->Minimum() - 0.001, hi = v.axis->Maximum() + 0.001;
            v.axis->SetMinMax(lo, hi);
            v.axis->SetAutomaticMinimum(autoMin);
            v.axis->SetAutomaticMaximum(autoMax);
            v.axis->SetIncrement(v.inc);
        }
    }
    if (bottom.Maximum() - bottom.Minimum() < kSingleRecordSpan) {
        const bool autoMin = bottom.AutomaticMinimum(), autoMax = bottom.AutomaticMaximum();
        bottom.SetMinMax(bottom.Minimum() - kSingleRecordSpan, bottom.Maximum() + kSingleRecordSpan);
        bottom.SetAutomaticMinimum(autoMin);
        bottom.SetAutomaticMaximum(autoMax);
        bottom.SetIncrement(kSingleRecordSpan);
    }
    for (platform::chart::TChartAxis *a : {&left, &right}) {
        if (a->Minimum() < ValueAxisBottom) {
            const bool autoMin = a->AutomaticMinimum();
            a->SetMinimum(ValueAxisBottom);
            a->SetAutomaticMinimum(autoMin);
        }
        if (a->Maximum() > ValueAxisTop) {
            const bool autoMax = a->AutomaticMaximum();
            a->SetMaximum(ValueAxisTop);
            a->SetAutomaticMaximum(autoMax);
        }
    }
}

void TGrafTab::AutoRangeValueAxes()
{
    if (!AutoMaxDown && !AutoMinDown)
        return;
    platform::chart::TChartAxis &left = chart_.LeftAxis();
    platform::chart::TChartAxis &right = chart_.RightAxis();
    double low = AutoMinDown ? std::min(chart_.MinYValue(left), chart_.MinYValue(right))
                             : std::min(left.Minimum(), right.Minimum());
    double high = AutoMaxDown ? std::max(chart_.MaxYValue(left), chart_.MaxYValue(right))
                              : std::max(left.Maximum(), right.Maximum());
    if (high - low < 0.01) {
        high += 0.01;
        low -= 0.01;
    }
    const double margin = (high - low) * 0.1;
    for (platform::chart::TChartAxis *a : {&left, &right}) {
        if (AutoMinDown) {
            a->SetAutomatic(false);
            a->SetMinimum(low - margin);
        }
        if (AutoMaxDown) {
            a->SetAutomatic(false);
            a->SetMaximum(high + margin);
        }
    }
}

// ---------------------------------------------------------------- statistics

void TGrafTab::ShowStatistics()
{
    for (int s = 0; s < 4; ++s) {
        if (!present_[size_t(s)])
            continue;
        const int column = Series(s).Tag() - 3;
        const StatsCellTexts cells = StatisticsTexts(ShownStats, s, Fahrenheit != 0, MktExponent);
        if (cells.HasBasic) {
            setStatsCell(column, 1, cells.Minimum);
            setStatsCell(column, 2, cells.Mean);
            setStatsCell(column, 3, cells.Maximum);
        }
        if (cells.HasSpread)
            setStatsCell(column, 4, cells.StandardDeviation);
        if (cells.HasMkt)
            setStatsCell(column, 5, cells.Mkt);
    }
    if (OnStatsChanged)
        OnStatsChanged();
}

void TGrafTab::ShowStatisticsHeader(bool selection)
{
    if (!statsCells_.empty())
        statsCells_[0][0] = selection ? UnitGrafTab::msgStatisticSelection : UnitGrafTab::msgStatistic;
    for (size_t r = 1; r < StatsWorkGrid.StatsRows.size(); ++r)
        StatsWorkGrid.StatsRows[r].Marked = selection ? 1 : 0;
    if (OnStatsChanged)
        OnStatsChanged();
}

void TGrafTab::AccumulateSelectionRecord(int32_t row)
{
    for (int s = 0; s < 4; ++s) {
        TLineSeries &series = Series(s);
        if (!series.Active() || !present_[size_t(s)])
            continue;
        const int field = series.Tag();
        if (hasValue(row, field))
            AccumulateValue(SelectionStats, s, data_.Value(row, field), Fahrenheit != 0, MktExponent);
        else
            AccumulateMissing(SelectionStats, s);
    }
}

void TGrafTab::ComputeSelectionStatistics()
{
    ResetSums(SelectionStats, true);
    MktExponent = MktExponentValue();
    // Table row r shows record r - 1; the records come from the store, so the
    // chart reader is not touched.
    const int32_t end = std::min<int32_t>(SelEndRow, std::min<int32_t>(data_.Count(), std::max(LoadedCount, 0)));
    for (int32_t row = std::max(SelStartRow - 1, 0); row < end; ++row) {
        if (data_.State(row, TimeFieldIndex) != ValueState::Valid)
            break;
        AccumulateSelectionRecord(row);
    }
    ShownStats = SelectionStats;
    ShowStatistics();
}

// ---------------------------------------------------------------- closing

void TGrafTab::FormCloseQuery()
{
    // Each window added its file once when it was opened; it takes one entry
    // away, so a second window on the same file keeps its own.
    QStringList &files = GrafTabHost().OpenDiagramFiles();
    const int at = files.indexOf(FileName);
    if (at >= 0)
        files.removeAt(at);
    ChartReader->Close();
}

// ---------------------------------------------------------------- host

namespace {
class StandaloneHost : public IGrafTabHost {
public:
    QString CurrentFileName() const override { return current_; }
    void SetCurrentFileName(const QString &path) override { current_ = path; }
    QStringList &OpenDiagramFiles() override { return files_; }
    bool AskOpenDiagramAgain(const QString &path) override { return !files_.contains(path); }
    QString ShortenPath(const QString &path, int) const override { return path; }
    void DateiMesswerteLadenExecute() override {}
    bool TakeViewRefreshFlag(int) override { return false; }
    void SetMainWindowTexts(const QString &, const QString &, const QString &) override {}
    void FocusMainWindow() override {}

private:
    QString current_;
    QStringList files_;
};
StandaloneHost &Standalone()
{
    static StandaloneHost host;
    return host;
}
IGrafTabHost *g_host = nullptr;
NotesEditorFunction g_notes = nullptr;
} // namespace

IGrafTabHost &GrafTabHost() { return g_host ? *g_host : Standalone(); }
void SetGrafTabHost(IGrafTabHost *host) { g_host = host; }
void SetNotesEditor(NotesEditorFunction function) { g_notes = function; }
NotesEditorFunction NotesEditor() { return g_notes; }

} // namespace recordings
