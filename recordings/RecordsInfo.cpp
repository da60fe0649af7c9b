/*
 * Turns missing-value counts into two lines of text, one for the whole table and one for the
 * marked rows. Both go through Line, which takes the valid text or appends the parts to the
 * missing text.
 */
#include "recordings/RecordsInfo.h"

namespace recordings {

namespace UnitFormRecordsInfo {
QString msgOriginEmptyLines = QStringLiteral("In der Tabelle fehlen Messwerte: ");
QString msgMarkedEmptyLines = QStringLiteral("Im markierten Bereich fehlen Messwerte: ");
QString msgOriginDataValid = QStringLiteral("alle Werte in der Tabelle sind gültig");
QString msgMarkedDataValid = QStringLiteral("alle Werte im markierten Bereich sind gültig");
} // namespace UnitFormRecordsInfo

int64_t RecordsInfo::MissingSum(const int32_t counts[4])
{
    // Summed in 64 bits, so four large 32-bit counts can't overflow.
    int64_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += counts[i];
    return sum;
}

QString RecordsInfo::MissingParts(const int32_t counts[4])
{
    // Same order as the counts: {4, 0, 2, 0} gives "(Ti: 4)(Di: 2)".
    static const char *const kPrefixes[4] = {"(Ti: ", "(Fi: ", "(Di: ", "(Te: "};
    QString text;
    for (int i = 0; i < 4; ++i)
        if (counts[i] > 0)
            text += QLatin1String(kPrefixes[i]) + QString::number(counts[i]) + QLatin1Char(')');
    return text;
}

RecordsInfo::MissingLine RecordsInfo::Line(const int32_t counts[4], const QString &missing, const QString &valid)
{
    MissingLine line;
    if (MissingSum(counts) <= 0) {
        line.Text = valid;
    } else {
        line.Warns = true;
        line.Text = missing + MissingParts(counts);
    }
    return line;
}

RecordsInfo::MissingLine RecordsInfo::TableMissingLine() const
{
    using namespace UnitFormRecordsInfo;
    return Line(TableMissing, msgOriginEmptyLines, msgOriginDataValid);
}

RecordsInfo::MissingLine RecordsInfo::MarkedMissingLine() const
{
    using namespace UnitFormRecordsInfo;
    MissingLine line = Line(MarkedMissing, msgMarkedEmptyLines, msgMarkedDataValid);
    // The table's sum decides, not the marked one: if only unmarked rows miss values, the line
    // still shows, with the valid text.
    line.Shown = MissingSum(TableMissing) > 0;
    return line;
}

} // namespace recordings
