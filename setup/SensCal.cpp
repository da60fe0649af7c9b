#include "setup/SensCal.h"

#include "setup/SettingsTransfer.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qzlink;

namespace setup {

namespace UnitFormSensCal {
#define QUORVEL_DEFINE_SENS_CAL_TEXT(key, german) QString key = QString::fromUtf8(german);
QUORVEL_SENS_CAL_TEXTS(QUORVEL_DEFINE_SENS_CAL_TEXT)
#undef QUORVEL_DEFINE_SENS_CAL_TEXT
} // namespace UnitFormSensCal

using namespace UnitFormSensCal;

// The WordS elements of one sensor: measured values and offsets of the three points.
struct SensCal::Words {
    const char *measured[kCalibrationPoints];
    const char *offsets[kCalibrationPoints];
};

namespace {
const char *const kSection = "UnitFormSensCal";

// The internal sensor's offsets are TDIOFS with the built-in humidity and
// temperature sensor (HASDS), TIOFS otherwise.
constexpr SensCal::Words kTempIntDs = {{"TIMEAS[0]", "TIMEAS[1]", "TIMEAS[2]"}, {"TDIOFS[0]", "TDIOFS[1]", "TDIOFS[2]"}};
constexpr SensCal::Words kTempIntNtc = {{"TIMEAS[0]", "TIMEAS[1]", "TIMEAS[2]"}, {"TIOFS[0]", "TIOFS[1]", "TIOFS[2]"}};
constexpr SensCal::Words kHumidity = {{"HUMMEAS[0]", "HUMMEAS[1]", "HUMMEAS[2]"}, {"HUMOFS[0]", "HUMOFS[1]", "HUMOFS[2]"}};
constexpr SensCal::Words kTempExt = {{"TEMEAS[0]", "TEMEAS[1]", "TEMEAS[2]"}, {"TEOFS[0]", "TEOFS[1]", "TEOFS[2]"}};

// The standard points of a reset (offsets 0 there); always with a comma,
// which the parse takes under any decimal separator.
const char *const kTemperatureStandard[kCalibrationPoints] = {"-20,00", "0,00", "60,00"};
const char *const kHumidityStandard[kCalibrationPoints] = {"20,00", "50,00", "80,00"};

struct CaptionKey {
    SensCalCaption caption;
    const char *key;
};
constexpr CaptionKey kCaptionKeys[] = {
    {SensCalCaption::Form, "FormSensCalCaption"},
    {SensCalCaption::Headline, "LabelSensCalHeadlineCaption"},
    {SensCalCaption::UseCalibration, "LabelUseCalibrationCaption"},
    {SensCalCaption::TempInt, "LabelCalTempIntCaption"},
    {SensCalCaption::Humidity, "LabelCalHumidityCaption"},
    {SensCalCaption::TempExt, "LabelCalTempExtCaption"},
    {SensCalCaption::ResetButtons, "Button2Caption"},   // one key for the three reset buttons
    {SensCalCaption::CalcAndSave, "ButtonCalcAndSaveCaption"},
    {SensCalCaption::Cancel, "ButtonCancelCaption"},
    {SensCalCaption::AdjustText, "LabelAdjustTextCaption"},
};

// A text far beyond any word, so that a huge number is refused as out of
// range rather than overflowing the conversion.
constexpr double kBeyondAnyWord = 1.0e15;
} // namespace

TQZLogCalls &SensCal::Link() const
{
    return m_link ? *m_link : *QZLogCalls;
}

TFormUlvra &SensCal::Image() const
{
    return m_image ? *m_image : *FormUlvra;
}

// --- Numbers ---

QString SensCal::HundredthsText(long long hundredths)
{
    return platform::FormatFloat(QStringLiteral("#0.00"), static_cast<long double>(hundredths) * 0.01L);
}

bool SensCal::TextToHundredths(const QString &text, long long &hundredths)
{
    long double value = 0;
    bool number = platform::TryStrToFloat(text, value);
    if (!number) {
        // A point or a comma, whichever comes first, is taken as the decimal separator.
        QString other = text;
        const qsizetype at = other.indexOf(QRegularExpression(QStringLiteral("[.,]")));
        if (at >= 0) {
            other[at] = platform::CurrentFormatSettings().DecimalSeparator;
            number = platform::TryStrToFloat(other, value);
        }
    }
    if (!number || !std::isfinite(value))
        return false;
    // The product taken to double precision first, so that a text with two
    // decimals gives exactly the hundredths typed; then to the nearest hundredth.
    const double product = static_cast<double>(value * 100.0L);
    hundredths = std::fabs(product) < kBeyondAnyWord ? std::llround(product)
                                                     : static_cast<long long>(std::copysign(kBeyondAnyWord, product));
    return true;
}

bool SensCal::fitsWord(long long hundredths)
{
    if (hundredths >= std::numeric_limits<int16_t>::min() && hundredths <= std::numeric_limits<int16_t>::max())
        return true;
    if (m_outOfRange.isEmpty())
        m_outOfRange = HundredthsText(hundredths);
    return false;
}

int16_t SensCal::ParseHundredths(const QString &text)
{
    long long hundredths = 0;
    if (!TextToHundredths(text, hundredths)) {
        InvalidEntries = 1;
        return 0;
    }
    return fitsWord(hundredths) ? static_cast<int16_t>(hundredths) : 0;
}

int16_t SensCal::OffsetHundredths(const QString &measured, const QString &setPoint)
{
    long long measuredHundredths = 0, setPointHundredths = 0;
    const bool measuredNumber = TextToHundredths(measured, measuredHundredths);
    const bool setPointNumber = TextToHundredths(setPoint, setPointHundredths);
    if (!measuredNumber || !setPointNumber)
        InvalidEntries = 1;
    if (InvalidEntries)
        return 0;
    const long long offset = measuredHundredths - setPointHundredths;
    return fitsWord(offset) ? static_cast<int16_t>(offset) : 0;
}

// --- Showing ---

void SensCal::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    const QString section = QString::fromLatin1(kSection);
    for (const CaptionKey &c : kCaptionKeys) {
        QString text = platform::ReadLanguageText(section, QString::fromLatin1(c.key));
        if (c.caption == SensCalCaption::Headline)
            text += LoggerModelSuffix;
        m_view.SetCaption(c.caption, text);
    }
#define QUORVEL_SENS_CAL_TEXT_ENTRY(key, german) {#key, &key},
    platform::ReadLanguageTexts(section, {QUORVEL_SENS_CAL_TEXTS(QUORVEL_SENS_CAL_TEXT_ENTRY)});
#undef QUORVEL_SENS_CAL_TEXT_ENTRY
}

// Headings, and for each point the current set point (measured value minus
// offset, not limited to a word) and measured value; the new columns start
// equal to the current ones.
void SensCal::fillGroup(SensorGroup group, const Words &words, bool newSetPoints)
{
    const LoggerParameterImage &read = Image().ReadImage;
    m_view.SetHeadings(group, msgGridCurrentSetting, msgGridNewSetting);
    m_view.SetCell(group, kCurrentSetPoint, 0, msgGridCalPoint);
    m_view.SetCell(group, kCurrentMeasured, 0, msgGridMeasure);
    m_view.SetCell(group, kNewSetPoint, 0, msgGridCalPoint);
    m_view.SetCell(group, kNewMeasured, 0, msgGridMeasure);
    for (int i = 0; i < kCalibrationPoints; ++i) {
        const long long measured = GetElement(read, words.measured[i]);
        const QString setPoint = HundredthsText(measured - GetElement(read, words.offsets[i]));
        m_view.SetCell(group, kCurrentMeasured, i + 1, HundredthsText(measured));
        m_view.SetCell(group, kNewMeasured, i + 1, HundredthsText(measured));
        m_view.SetCell(group, kCurrentSetPoint, i + 1, setPoint);
        if (newSetPoints)
            m_view.SetCell(group, kNewSetPoint, i + 1, setPoint);
    }
}

void SensCal::FormShow()
{
    const bool hasDs = GetFlag(Image().ReadImage, "HASDS");
    LoadLanguageTexts();
    m_view.SetGroupVisible(SensorGroup::TempExt, IsDisplayLogger != 0);
    // The Alvik kind has no humidity to calibrate, whatever its flag says.
    m_view.SetGroupVisible(SensorGroup::Humidity, hasDs && LoggerModelCode != TLoggerModel::Alvik);
    fillGroup(SensorGroup::TempInt, hasDs ? kTempIntDs : kTempIntNtc, true);
    // Without the humidity sensor its grid keeps what it showed.
    if (hasDs)
        fillGroup(SensorGroup::Humidity, kHumidity, true);
    // The external group is filled and computed also where it is hidden.
    fillGroup(SensorGroup::TempExt, kTempExt, true);
}

void SensCal::resetGroup(SensorGroup group, const char *const points[kCalibrationPoints])
{
    for (int i = 0; i < kCalibrationPoints; ++i) {
        m_view.SetCell(group, kNewSetPoint, i + 1, QString::fromLatin1(points[i]));
        m_view.SetCell(group, kNewMeasured, i + 1, QString::fromLatin1(points[i]));
    }
}

void SensCal::ButtonTintResetClick()
{
    resetGroup(SensorGroup::TempInt, kTemperatureStandard);
}

void SensCal::ButtonHumiResetClick()
{
    resetGroup(SensorGroup::Humidity, kHumidityStandard);
}

void SensCal::ButtonTextResetClick()
{
    resetGroup(SensorGroup::TempExt, kTemperatureStandard);
}

void SensCal::ButtonCancelClick()
{
    m_turn.Close([this] { m_view.CloseDialog(); });
}

// --- Calculating and writing ---

void SensCal::computeGroup(SensorGroup group, const Words &words, bool interleaved)
{
    LoggerEditImage &edit = Image().EditImage;
    auto measured = [&](int i) {
        SetElement(edit, words.measured[i], ParseHundredths(m_view.Cell(group, kNewMeasured, i + 1)));
    };
    auto offset = [&](int i) {
        SetElement(edit, words.offsets[i],
                   OffsetHundredths(m_view.Cell(group, kNewMeasured, i + 1), m_view.Cell(group, kNewSetPoint, i + 1)));
    };
    for (int i = 0; i < kCalibrationPoints; ++i) {
        measured(i);
        if (interleaved)
            offset(i);
    }
    if (!interleaved)
        for (int i = 0; i < kCalibrationPoints; ++i)
            offset(i);
}

void SensCal::ButtonCalcAndSaveClick()
{
    m_turn.Start([this] { calculateAndSave(); });
}

void SensCal::calculateAndSave()
{
    InvalidEntries = 0;
    m_outOfRange.clear();
    // Edits of a setup dialog that were not transferred are dropped here.
    CopyArea(Image().ReadImage, Image().EditImage, ImageArea::WordS);
    const bool hasDs = GetFlag(Image().ReadImage, "HASDS");
    computeGroup(SensorGroup::TempInt, hasDs ? kTempIntDs : kTempIntNtc, true);
    if (hasDs)
        computeGroup(SensorGroup::Humidity, kHumidity, false);
    computeGroup(SensorGroup::TempExt, kTempExt, false);

    if (InvalidEntries) {
        platform::gui::MessageRequest box;
        box.title = msgInvalidTableEntriesTitle;
        box.text = msgInvalidTableEntries;
        box.type = platform::gui::MsgType::Warning;
        platform::gui::ShowMessageBox(box);
        return;
    }
    if (OutOfRange()) {
        platform::gui::MessageRequest box;
        box.title = msgInvalidTableEntriesTitle;
        box.text = platform::FormatText(
            platform::FormatText(platform::FormatText(msgValueOutOfRange,
                                                      HundredthsText(std::numeric_limits<int16_t>::min())),
                                 HundredthsText(std::numeric_limits<int16_t>::max())),
            m_outOfRange);
        box.type = platform::gui::MsgType::Warning;
        platform::gui::ShowMessageBox(box);
        return;
    }
    writeChangedGroups();
}

namespace {
// The calibration's view of the group writes: each status line to the
// dialog; a group the logger took goes into ReadImage, one it did not is
// kept for the report.
class CalibrationWrites : public TransferView {
public:
    CalibrationWrites(SensCalView &view, LoggerParameterImage &read, int32_t address)
        : m_view(view), m_read(read), m_address(address)
    {
    }
    void SetStatusText(const QString &text) override { m_view.SetStatusText(text); }
    void GroupDone(int32_t address, uint32_t value, bool written) override
    {
        const int offset = address - m_address;
        if (written)
            qzlink::WriteGroup(m_read.WordS, offset, value);
        else
            Failed << SettingsTransfer::GroupText(m_address, offset, value) + kFailedSuffix;
    }

    static inline const QString kFailedSuffix = QStringLiteral(": Fehler");
    QStringList Failed;

private:
    SensCalView &m_view;
    LoggerParameterImage &m_read;
    int32_t m_address;
};

constexpr TransferArea kCalibrationArea = {ImageArea::WordS, "WordS", 2};
} // namespace

// Each changed group of WordS is written; a failed one does not stop the
// others. A group the logger took goes into ReadImage at once.
void SensCal::writeChangedGroups()
{
    CalibrationWrites writes(m_view, Image().ReadImage, Image().AreaAddresses[static_cast<size_t>(ImageArea::WordS)]);
    SettingsTransfer transfer(Link(), Image(), writes);
    SettingsTransfer::Options options;
    options.send = SettingsTransfer::Send::Plain;
    options.stopAtFailure = false;
    options.areaMessages = false;
    options.failedSuffix = CalibrationWrites::kFailedSuffix;
    options.stopWhenUnanswered = true;
    const SettingsTransfer::Outcome outcome = transfer.WriteChangedAreas({&kCalibrationArea, 1}, options);
    ValueBuffer = transfer.TransferValue;
    const bool anyChanged = outcome.anyChanged;
    const QStringList &failed = writes.Failed;

    platform::gui::MessageRequest box;
    if (!anyChanged) {
        box.title = msgNoNewEntriesTitle;
        box.text = msgNoNewEntries;
        box.type = platform::gui::MsgType::Confirmation;
        platform::gui::ShowMessageBox(box);
        return;
    }
    if (failed.isEmpty()) {
        box.title = msgAdjustSucessfullTitle;
        box.text = msgAdjustSucessfull;
        box.type = platform::gui::MsgType::Information;
        platform::gui::ShowMessageBox(box);
        m_view.CloseDialog();
        return;
    }
    // The dialog stays open and says which groups the logger did not take,
    // or that it did not answer, after which nothing more was sent.
    m_view.SetStatusText(failed.join(QStringLiteral("; ")));
    box.title = msgAdjustFailedTitle;
    box.text = outcome.unanswered ? msgLoggerDoesNotAnswer
                                  : msgAdjustFailed + QStringLiteral("\r\n") + failed.join(QStringLiteral("\r\n"));
    box.type = platform::gui::MsgType::Warning;
    platform::gui::ShowMessageBox(box);
}

} // namespace setup
