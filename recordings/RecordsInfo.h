#pragma once
// The records-info dialog without its widgets: the counts, first and last
// times and missing values of the whole table and of the marked rows, as the
// measurement window hands them over, and the lines the dialog shows of them.
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>

namespace recordings {

// Texts of section "UnitFormRecordsInfo" (German until the dialog loads them).
namespace UnitFormRecordsInfo {
extern QString msgOriginEmptyLines;
extern QString msgMarkedEmptyLines;
extern QString msgOriginDataValid;
extern QString msgMarkedDataValid;
} // namespace UnitFormRecordsInfo

class RecordsInfo {
public:
    // Set by the caller before the dialog is shown. The missing counts are in
    // the order internal temperature, humidity, dew point, external temperature.
    int32_t TableCount = 0;
    int32_t MarkedCount = 0;
    platform::TDateTime TableStart = 0;
    platform::TDateTime TableStop = 0;
    platform::TDateTime MarkedStart = 0;
    platform::TDateTime MarkedStop = 0;
    int32_t MarkedMissing[4] = {};
    int32_t TableMissing[4] = {};

    // One missing-value line: its text, and whether it warns (red on yellow)
    // rather than telling that all values are there (black on the face colour).
    struct MissingLine {
        bool Shown = true;
        bool Warns = false;
        QString Text;
    };
    MissingLine TableMissingLine() const;
    // Hidden while the table misses nothing.
    MissingLine MarkedMissingLine() const;
    bool MarkedGroupShown() const { return MarkedCount > 0; }

    // "(Ti: 4)(Fi: 2)": each quantity with a count above 0, in order.
    static QString MissingParts(const int32_t counts[4]);
    static int64_t MissingSum(const int32_t counts[4]);

private:
    // The line of counts: the valid text, or the missing text with the parts.
    static MissingLine Line(const int32_t counts[4], const QString &missing, const QString &valid);
};

} // namespace recordings
