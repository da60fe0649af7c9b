// The first tab of the display-logger setup dialog: the summary's
// arithmetic, the interval and period fields with their up-downs, the period
// days and the record count, and the two summaries.
#include "setup/SetupNewPeriod.h"

#include "setup/SetupNew.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using namespace qzlink;

namespace setup {

namespace {
constexpr long double kSecondsPerDay = 86400.0L;
// 23:59:59, the most that the time part of a period holds when it is stepped, since whole days
// have an edit of their own.
constexpr int32_t kLastPeriodSecond = 86399;

// The mask edits' tags: the character position of the part selected.
constexpr int kHoursTag = 0;
// The minutes start at character 3 of "hh:mm:ss", so a tag serves as the start of a selection too.
constexpr int kMinutesTag = 3;
constexpr int kSecondsTag = 6;
constexpr int kPartLength = 2;

// Pads with a leading zero but cuts nothing, so 7 gives "07" and 100 keeps its three digits.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The integer of a text, 0 when it is none.
long long integerOr0(const QString &text)
{
    int value = 0;
    return platform::TryStrToInt(text, value) ? value : 0;
}

// Shows only the time within a day. Callers that need the whole days must put them in front
// themselves.
QString timeOfDayText(long double days)
{
    return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), static_cast<platform::TDateTime>(days));
}

// The part of "hh:mm:ss" a tag selects: 0 hours, 1 minutes, 2 seconds.
int partIndex(int tag)
{
    return tag == kSecondsTag ? 2 : tag == kMinutesTag ? 1 : 0;
}

// The part of a mask edit that a character position lies in.
int tagAtCharacter(int position)
{
    // A separator belongs to the part before it: positions 0 to 2 are hours, 3 to 5 minutes,
    // everything from 6 on seconds.
    return position > 5 ? kSecondsTag : position > 2 ? kMinutesTag : kHoursTag;
}

// The hours are not wrapped at 24; 3725 seconds come out as 1, 2, 5.
void split(int32_t seconds, int16_t parts[3])
{
    parts[0] = static_cast<int16_t>(seconds / 3600);
    parts[1] = static_cast<int16_t>(seconds % 3600 / 60);
    parts[2] = static_cast<int16_t>(seconds % 60);
}

// The inverse of split, but it also takes parts above 59: 99, 99, 99 gives 362439 seconds.
int32_t total(const int16_t parts[3])
{
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}
} // namespace

// --- The arithmetic ---

int32_t ShortestInterval(TLoggerModel model, bool expertMode)
{
    return model == TLoggerModel::Elvik && !expertMode ? 10 : 1;
}

// Brings 0 and negative totals up to the shortest interval, so that an interval limited here can
// serve as a divisor in the record counts.
int32_t LimitInterval(int32_t seconds, TLoggerModel model, bool expertMode)
{
    return std::clamp(seconds, ShortestInterval(model, expertMode), kLongestInterval);
}

QString PartsText(int hours, int minutes, int seconds)
{
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString SummaryDateTimeText(platform::TDateTime value)
{
    return platform::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), value);
}

// Splits a span in days into whole days and a time of day: 2.5 days give wholeDays 2 and a text
// with the day count in front of 12:00:00. Below one day there is no prefix.
QString DurationText(long double days, int32_t &wholeDays)
{
    const long double n = std::trunc(days);
    const long double fraction = days - n;
    wholeDays = static_cast<int32_t>(n);
    // Truncation goes towards zero, so a negative span leaves a negative fraction. It is shown as
    // zero time, while wholeDays keeps its value: -1.5 days leave -1 there.
    if (fraction < 0)
        return QStringLiteral("00:00:00");
    QString prefix;
    if (n > 1)
        prefix = platform::IntToStr(static_cast<long long>(n)) + QLatin1Char(' ') + msgFewDaysText + QStringLiteral(", ");
    else if (n == 1)
        prefix = msgOneDayText + QStringLiteral(", ");
    return prefix + timeOfDayText(fraction);
}

// The days come from the typed text and the time from the seconds. A text that is no integer
// counts as 0 days and gets no prefix; nor does 0 or a negative number, though wholeDays then
// takes that number.
QString PeriodText(const QString &daysText, int32_t seconds, int32_t &wholeDays)
{
    int days = 0;
    const bool isInteger = platform::TryStrToInt(daysText, days);
    wholeDays = isInteger ? days : 0;
    QString prefix;
    if (isInteger && days > 1)
        prefix = daysText.trimmed() + QLatin1Char(' ') + msgFewDaysText + QLatin1Char(' ');
    else if (isInteger && days == 1)
        prefix = msgOneDayText + QLatin1Char(' ');
    return prefix + timeOfDayText(seconds / kSecondsPerDay);
}

// Counts a record at both ends of the period, hence the 1 added: one day at an interval of 60 s
// gives 86400 / 60 + 1 = 1441 records. A remainder shorter than the interval adds none.
long long RecordsForPeriod(int32_t interval, const QString &daysText, int32_t periodSeconds)
{
    if (interval <= 0)
        return 0;
    const long double seconds = integerOr0(daysText) * kSecondsPerDay + periodSeconds + 0.1L / kSecondsPerDay;
    return static_cast<long long>(std::trunc(seconds / interval + 1.0L));
}

// The same count from two points in time. The difference of two day fractions is seldom exact, so
// half a second is added before truncating: without it, an hour that comes out as 3599.9999 s
// would give 60 records at 60 s instead of 61. Equal times give one record, and a negative result
// becomes 0.
long long RecordsFromStartToStop(int32_t interval, platform::TDateTime start, platform::TDateTime stop)
{
    if (interval == 0)
        return 0;
    const long double records =
        std::trunc(((static_cast<long double>(stop) - start) * kSecondsPerDay + 0.5L) / interval + 1.0L);
    return records < 0 ? 0 : static_cast<long long>(records);
}

StartSummary ComputeStartSummary(const SummaryInput &in)
{
    StartSummary out;
    // Start mode 2 is the start at a set time, the one mode that can be checked against the
    // logger's clock.
    if (in.startMode == 2) {
        out.startText = SummaryDateTimeText(in.start);
        const long double ahead = static_cast<long double>(in.start) - in.loggerNow;
        // A start equal to the logger's time already counts as too late.
        if (ahead <= 0)
            out.warning = msgStartLessThenLogTime;
        // Part days are dropped, so a start 1.9 days ahead gives 1.
        out.daysUntilStart = static_cast<int32_t>(std::trunc(ahead));
        return out;
    }
    // With both boxes ticked, the later start wins.
    out.startText = in.startLaterTicked ? msgStartManually
        : in.startImmediateTicked       ? msgStartOnTransmission
                                        : QStringLiteral("--");
    return out;
}

// Fills the stop text, the duration and count lines and at most one warning for the chosen stop
// mode. It touches no control, so everything it depends on must be in the input.
StopSummary ComputeStopSummary(const SummaryInput &in)
{
    StopSummary out;
    const long double interval = in.interval;
    const long long memory = in.memorySize;
    const long long typedRecords = integerOr0(in.recordsText);
    const bool atTime = in.startMode == 2;
    // n records span n - 1 intervals: 61 records at 60 s last 3600 s, or one hour. The call also
    // sets out.recordingDays through DurationText. For 0 records the span is negative and shows as
    // 00:00:00.
    auto forRecords = [&](long long n) { return DurationText(interval * (n - 1) / kSecondsPerDay, out.recordingDays); };
    auto stopAfterRecords = [&](long long n) {
        return SummaryDateTimeText(static_cast<platform::TDateTime>(in.start + interval * (n - 1) / kSecondsPerDay));
    };
    // The records shown are checked against the memory and against none.
    auto checkRecords = [&](long long shown, const QString &noneText) {
        // A count equal to the memory size still fits.
        if (shown > memory)
            out.warning = msgExceedsMemory;
        else if (shown <= 0)
            out.warning = noneText;
    };

    switch (in.stopMode) {
    case 0:   // ring memory
        out.stopText = msgEndlessRing;
        // The ring has no end, so the days are those of one pass through the memory: 1440 records
        // at 60 s give 1. The duration and count lines are not switched on here.
        out.recordingDays = static_cast<int32_t>(std::trunc(interval * memory / kSecondsPerDay));
        break;
    case 1:   // memory full
        out.stopText = atTime ? stopAfterRecords(memory) : msgIfMemoryFull;
        out.linesShown = true;
        out.durationText = forRecords(memory);
        out.recordsText = platform::IntToStr(memory);
        break;
    case 2: {   // stop time
        out.stopText = SummaryDateTimeText(in.stop);
        const long double fromNow = static_cast<long double>(in.stop) - in.loggerNow;
        // Without a set start time there is no span to show, so the days are counted from the
        // logger's time to the stop.
        if (!atTime) {
            out.recordingDays = static_cast<int32_t>(std::trunc(fromNow));
            if (fromNow <= 0)
                out.warning = msgStoppLessThenLogTime;
            break;
        }
        out.linesShown = true;
        out.durationText = DurationText(static_cast<long double>(in.stop) - in.start, out.recordingDays);
        const long long records = RecordsFromStartToStop(in.interval, in.start, in.stop);
        out.recordsText = platform::IntToStr(records);
        // The order decides which warning is seen: a stop already past comes first, then a stop
        // not after the start, and the record count is checked only when both are in order.
        if (fromNow <= 0)
            out.warning = msgStoppLessThenLogTime;
        else if (static_cast<long double>(in.stop) - in.start <= 0)
            out.warning = msgStoppLessThenStart;
        else
            checkRecords(records, msgPeriodLessThenInterval);
        break;
    }
    case 3: {   // period
        int days = 0;
        const long double wholeDays = platform::TryStrToInt(in.daysText, days) ? days : 0;
        // Date values count days, so whole days are added as they are and the seconds as a
        // fraction of a day.
        out.stopText = atTime ? SummaryDateTimeText(static_cast<platform::TDateTime>(
                                    in.start + wholeDays + in.periodSeconds / kSecondsPerDay))
                              : msgWillResultOf;
        out.linesShown = true;
        out.durationText = PeriodText(in.daysText, in.periodSeconds, out.recordingDays);
        const long long records = RecordsForPeriod(in.interval, in.daysText, in.periodSeconds);
        out.recordsText = platform::IntToStr(records);
        // A negative day count can make the number of records negative, which this check reports
        // as it does 0.
        checkRecords(records, msgPeriodLessThenInterval);
        break;
    }
    case 4:   // record count
        out.stopText = atTime ? stopAfterRecords(typedRecords) : msgWillResultOf;
        out.linesShown = true;
        out.durationText = forRecords(typedRecords);
        // The text is shown as typed, even if it is no number; it then counts as 0 records and
        // brings the warning.
        out.recordsText = in.recordsText;
        checkRecords(typedRecords, msgNoRecordsFound);
        break;
    default:
        break;
    }
    return out;
}

// Only a warning blocks the transfer. The battery messages leave it enabled, and when both times
// are above the limit, the one for the start is shown.
SummaryStatus ComputeSummaryStatus(bool startWarning, bool stopWarning, int32_t daysUntilStart, int32_t recordingDays)
{
    SummaryStatus out;
    out.transferEnabled = !startWarning && !stopWarning;
    if (!out.transferEnabled) {
        out.bold = true;
        out.text = msgInvalidEntry;
    } else if (daysUntilStart > kBatteryWarningDays) {
        out.text = platform::FormatText(msgMayExceedBatteryLife, msgStartTime);
    } else if (recordingDays > kBatteryWarningDays) {
        out.text = platform::FormatText(msgMayExceedBatteryLife, msgRecordingPeriod);
    }
    return out;
}

// --- The summaries ---

SummaryInput SetupNew::summaryInput() const
{
    SummaryInput in;
    in.startMode = StartMode;
    in.stopMode = StopMode;
    in.startLaterTicked = checked(SetupControl::RadioButtonStartLater);
    in.startImmediateTicked = checked(SetupControl::RadioButtonStartImmediate);
    in.interval = Interval;
    in.loggerNow = Link().LoggerNow();
    in.start = StartDateTime();
    in.stop = StopDateTime();
    in.memorySize = LoggerMemorySize;
    in.recordsText = m_view.Text(SetupControl::EditRecordsCount);
    in.daysText = m_view.Text(SetupControl::EditPeriodDaysCount);
    in.periodSeconds = PeriodSeconds;
    return in;
}

void SetupNew::UpdateStartSummary()
{
    // A recording logger's start is its own.
    if (GetFlag(Image().ReadImage, "ISLOG"))
        return;
    const StartSummary start = ComputeStartSummary(summaryInput());
    m_view.SetText(SetupControl::EditStartCalculated, start.startText);
    // Without a warning the label keeps its old text and is only hidden.
    if (!start.warning.isEmpty())
        m_view.SetText(SetupControl::LabelDateTimeStartWarning, start.warning);
    // The label's visibility is what enableTransferByWarnings reads as the warning state, so it
    // and DaysUntilStart must be set before that call.
    m_view.SetVisible(SetupControl::LabelDateTimeStartWarning, !start.warning.isEmpty());
    DaysUntilStart = start.daysUntilStart;
    // The status returned is not used here; this updates the button but not the status text.
    enableTransferByWarnings();
}

void SetupNew::UpdateSummary()
{
    const StopSummary stop = ComputeStopSummary(summaryInput());
    m_view.SetText(SetupControl::EditStoppCalculated, stop.stopText);
    for (SetupControl c : {SetupControl::LabelPeriodCalculated, SetupControl::EditPeriodCalculated,
                           SetupControl::LabelRecordsCountCalculated, SetupControl::EditRecordsCountCalculated})
        m_view.SetVisible(c, stop.linesShown);
    if (stop.linesShown) {
        m_view.SetText(SetupControl::EditPeriodCalculated, stop.durationText);
        m_view.SetText(SetupControl::EditRecordsCountCalculated, stop.recordsText);
    }
    if (!stop.warning.isEmpty())
        m_view.SetText(SetupControl::LabelDateTimeStoppWarning, stop.warning);
    m_view.SetVisible(SetupControl::LabelDateTimeStoppWarning, !stop.warning.isEmpty());
    // Must be stored before the status is computed, which compares it with the battery limit.
    RecordingDays = stop.recordingDays;

    const SummaryStatus status = enableTransferByWarnings();
    m_view.SetStatusBold(status.bold);
    m_view.SetStatusText(status.text);
}

// Combines the last results of both summaries, so that a start warning still blocks the transfer
// when only the stop side was computed anew.
SummaryStatus SetupNew::enableTransferByWarnings()
{
    const SummaryStatus status = ComputeSummaryStatus(m_view.IsVisible(SetupControl::LabelDateTimeStartWarning),
                                                      m_view.IsVisible(SetupControl::LabelDateTimeStoppWarning),
                                                      DaysUntilStart, RecordingDays);
    m_view.SetEnabled(SetupControl::ButtonExecuteTransmission, status.transferEnabled);
    return status;
}

long long SetupNew::RecordsForPeriod(const QString &daysText, int32_t periodSeconds) const
{
    // The qualifier is needed because this method hides the free function of the same name.
    return setup::RecordsForPeriod(Interval, daysText, periodSeconds);
}

// --- Interval ---

void SetupNew::SetIntervalParts(int hours, int minutes, int seconds)
{
    // The total is limited, not the single parts, which is what makes the carry work: 0, 1, -1 is
    // 59 s and becomes 00:00:59. Interval itself is left to the caller.
    const int32_t t = LimitInterval(hours * 3600 + minutes * 60 + seconds, LoggerModelCode, platform::App().ExpertMode);
    split(t, IntervalParts);
}

void SetupNew::showIntervalParts()
{
    const QString text = PartsText(IntervalParts[0], IntervalParts[1], IntervalParts[2]);
    m_view.SetText(SetupControl::MaskEditInterval, text);
}

void SetupNew::selectPart(SetupControl maskEdit, int tag)
{
    m_view.SetSelection(maskEdit, tag, kPartLength);
}

// Turns the click's x into a character and that into a part: character 4 gives tag 3, the minutes.
// The tag is stored so that a later up-down click knows which part to step, and the up-down starts
// from that part's value.
void SetupNew::partClicked(SetupControl maskEdit, SetupControl upDown, const int16_t parts[3], int x)
{
    const int tag = tagAtCharacter(m_view.CharacterAt(maskEdit, x));
    selectPart(maskEdit, tag);
    m_view.SetTag(maskEdit, tag);
    m_view.SetPosition(upDown, parts[partIndex(tag)]);
}

void SetupNew::MaskEditIntervalMouseUp(int x)
{
    partClicked(SetupControl::MaskEditInterval, SetupControl::UpDownInterval, IntervalParts, x);
}

void SetupNew::UpDownIntervalClick()
{
    const int tag = m_view.Tag(SetupControl::MaskEditInterval);
    const int part = partIndex(tag);
    setUpDownMaximum(SetupControl::UpDownInterval, part);
    // A copy, because SetIntervalParts replaces all three fields with the limited result.
    int16_t parts[3] = {IntervalParts[0], IntervalParts[1], IntervalParts[2]};
    // -1 and 60 borrow from or carry into the next part.
    parts[part] = static_cast<int16_t>(m_view.Position(SetupControl::UpDownInterval));
    SetIntervalParts(parts[0], parts[1], parts[2]);
    // Takes the up-down back to the part after the carry: minutes stepped from 00:59:00 to 60 give
    // 01:00:00, and the position returns to 0.
    m_view.SetPosition(SetupControl::UpDownInterval, IntervalParts[part]);
    showIntervalParts();
    // Must come before UpdateSummary, which works with Interval.
    Interval = total(IntervalParts);
    UpdateSummary();
    m_view.SetText(SetupControl::Labelhhmmss, m_view.Text(SetupControl::MaskEditInterval));
    // The part is selected again after the text was rewritten, so that further steps visibly act
    // on it.
    selectPart(SetupControl::MaskEditInterval, tag);
    m_view.SetFocus(SetupControl::MaskEditInterval);
}

void SetupNew::MaskEditIntervalKeyUp()
{
    readParts(SetupControl::MaskEditInterval, IntervalParts);
    const int32_t before = Interval;
    Interval = total(IntervalParts);
    // The edit is rewritten only when the total has changed. With an interval of 60 s, a typed
    // 00:00:60 stays as it is, whereas 00:00:90 becomes 00:01:30.
    if (Interval != before) {
        Interval = LimitInterval(Interval, LoggerModelCode, platform::App().ExpertMode);
        split(Interval, IntervalParts);
        showIntervalParts();
        m_view.SetPosition(SetupControl::UpDownInterval,
                           IntervalParts[partIndex(m_view.Tag(SetupControl::MaskEditInterval))]);
    }
    UpdateSummary();
    m_view.SetText(SetupControl::Labelhhmmss, m_view.Text(SetupControl::MaskEditInterval));
}

// Characters 1-2, 4-5 and 7-8 of a mask edit as hours, minutes and seconds;
// a part that is no integer keeps its value.
void SetupNew::readParts(SetupControl maskEdit, int16_t parts[3]) const
{
    const QString text = m_view.Text(maskEdit);
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // Each part takes two digits and a separator, so they start at 0, 3 and 6.
        if (platform::TryStrToInt(text.mid(i * 3, kPartLength), value))
            parts[i] = static_cast<int16_t>(value);
    }
}

// Hours step up to 24, minutes and seconds to 60 (a carry).
void SetupNew::setUpDownMaximum(SetupControl upDown, int part)
{
    m_view.SetMaximum(upDown, part == 0 ? 24 : 60);
}

// --- Period ---

void SetupNew::SetPeriodParts(int hours, int minutes, int seconds)
{
    // Unlike the interval, a period may be 0. Hours stepped up from 23:10:00 give 24:10:00, which
    // is held at 23:59:59 and does not carry into the days.
    const int32_t t = std::clamp<int32_t>(hours * 3600 + minutes * 60 + seconds, 0, kLastPeriodSecond);
    split(t, PeriodParts);
}

void SetupNew::MaskEditPeriodMouseUp(int x)
{
    partClicked(SetupControl::MaskEditPeriod, SetupControl::UpDownPeriod, PeriodParts, x);
}

void SetupNew::UpDownPeriodClick()
{
    const int tag = m_view.Tag(SetupControl::MaskEditPeriod);
    const int part = partIndex(tag);
    selectPart(SetupControl::MaskEditPeriod, tag);
    setUpDownMaximum(SetupControl::UpDownPeriod, part);
    int16_t parts[3] = {PeriodParts[0], PeriodParts[1], PeriodParts[2]};
    // As for the interval, -1 and 60 are resolved by the total in SetPeriodParts, and the up-down
    // then gets the resulting part.
    parts[part] = static_cast<int16_t>(m_view.Position(SetupControl::UpDownPeriod));
    SetPeriodParts(parts[0], parts[1], parts[2]);
    m_view.SetPosition(SetupControl::UpDownPeriod, PeriodParts[part]);
    m_view.SetText(SetupControl::MaskEditPeriod, PartsText(PeriodParts[0], PeriodParts[1], PeriodParts[2]));
    PeriodSeconds = total(PeriodParts);
    UpdateSummary();
    selectPart(SetupControl::MaskEditPeriod, tag);
    m_view.SetFocus(SetupControl::MaskEditPeriod);
}

void SetupNew::MaskEditPeriodKeyUp()
{
    readParts(SetupControl::MaskEditPeriod, PeriodParts);
    // The tag follows the cursor here, so the up-down steps the part last typed in; the interval's
    // tag changes only on a click.
    const int tag = tagAtCharacter(m_view.CursorPosition(SetupControl::MaskEditPeriod));
    m_view.SetTag(SetupControl::MaskEditPeriod, tag);
    m_view.SetPosition(SetupControl::UpDownPeriod, PeriodParts[partIndex(tag)]);
    // Typed, the period is taken as it stands (the mask allows 99:99:99).
    PeriodSeconds = total(PeriodParts);
    UpdateSummary();
}

void SetupNew::EditPeriodDaysCountChange()
{
    // The days are not stored in a field; the summary reads their text each time.
    UpdateSummary();
}

// --- Record count ---

void SetupNew::UpDownRecordsCountClick()
{
    // The up-down counts in tens: position 12 gives "120". The LL factor makes the product 64 bits
    // wide.
    m_view.SetText(SetupControl::EditRecordsCount, platform::IntToStr(m_view.Position(SetupControl::UpDownRecordsCount) * 10LL));
}

void SetupNew::EditRecordsCountChange()
{
    int records = 0;
    if (platform::TryStrToInt(m_view.Text(SetupControl::EditRecordsCount), records)) {
        // Integer division drops the last digit: 125 gives position 12, and the next step up shows
        // 130.
        m_view.SetPosition(SetupControl::UpDownRecordsCount, records / 10);
    } else {
        // Should setting the text raise this handler again, "0" is a number and takes the other
        // branch, so it does not repeat.
        m_view.SetText(SetupControl::EditRecordsCount, QStringLiteral("0"));
        m_view.SetPosition(SetupControl::UpDownRecordsCount, 0);
    }
    UpdateSummary();
}

} // namespace setup
