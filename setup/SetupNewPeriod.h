#pragma once
// The arithmetic of the setup dialog's first tab without any widget: the
// limits of the recording interval, durations and periods as texts, record
// counts, and the start and stop summary with its warnings, the transfer's
// enabling and the status line (the battery warning). SetupNew feeds it the
// controls' values and shows what it gives.
#include "link/QZLogDecode.h"
#include "platform/DateTime.h"

#include <QString>

#include <cstdint>

namespace setup {

// The recording interval in seconds: at most one day; at least 10 s on the
// Elvik kind outside expert mode, else at least 1 s.
inline constexpr int32_t kLongestInterval = 86400;
int32_t ShortestInterval(qzlink::TLoggerModel model, bool expertMode);
int32_t LimitInterval(int32_t seconds, qzlink::TLoggerModel model, bool expertMode);

// "hh:mm:ss" of the three parts, two digits each.
QString PartsText(int hours, int minutes, int seconds);

// A date-time as the summary shows it ("dd.mm.yyyy hh:nn:ss").
QString SummaryDateTimeText(platform::TDateTime value);
// The duration of d days: "hh:nn:ss" of its fraction, after "n Tage, " or
// "1 Tag, "; "00:00:00" for a negative fraction. wholeDays := trunc(d).
QString DurationText(long double days, int32_t &wholeDays);
// A period of D days (a text) and S seconds: "hh:nn:ss" of S, after "D Tage "
// or "1 Tag "; wholeDays := D, 0 when D is no integer.
QString PeriodText(const QString &daysText, int32_t seconds, int32_t &wholeDays);
// Records a period takes at the interval (0 for an interval of 0 or less).
long long RecordsForPeriod(int32_t interval, const QString &daysText, int32_t periodSeconds);
// Records from the start to the stop time at the interval, at least 0.
long long RecordsFromStartToStop(int32_t interval, platform::TDateTime start, platform::TDateTime stop);

// What the first tab's summary is computed from.
struct SummaryInput {
    int32_t startMode = 0;              // 0 manual, 1 at the transfer, 2 at the start time
    int32_t stopMode = 0;               // 0 ring, 1 memory full, 2 stop time, 3 period, 4 record count
    // Which start button is ticked, for the start text of modes 0 and 1
    // (neither: "--").
    bool startLaterTicked = false;
    bool startImmediateTicked = false;
    int32_t interval = 1;               // seconds
    platform::TDateTime loggerNow = 0;
    platform::TDateTime start = 0;      // the start pickers
    platform::TDateTime stop = 0;       // the stop pickers
    long long memorySize = 0;           // records the logger holds
    QString recordsText;                // EditRecordsCount
    QString daysText;                   // EditPeriodDaysCount
    int32_t periodSeconds = 0;
};

struct StartSummary {
    QString startText;
    QString warning;                    // empty: the start warning is hidden
    int32_t daysUntilStart = 0;
};
StartSummary ComputeStartSummary(const SummaryInput &in);

struct StopSummary {
    QString stopText;
    bool linesShown = false;            // the duration and records lines
    QString durationText;               // while the lines are shown
    QString recordsText;
    QString warning;                    // empty: the stop warning is hidden
    int32_t recordingDays = 0;
};
StopSummary ComputeStopSummary(const SummaryInput &in);

// The transfer is allowed exactly while no warning shows; then the status
// line warns of a wait or a recording of more than a year (the battery),
// else it refuses in bold.
struct SummaryStatus {
    bool transferEnabled = true;
    bool bold = false;
    QString text;
};
SummaryStatus ComputeSummaryStatus(bool startWarning, bool stopWarning, int32_t daysUntilStart, int32_t recordingDays);
inline constexpr int32_t kBatteryWarningDays = 365;

} // namespace setup
