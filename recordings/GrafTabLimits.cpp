/*
 * Formats the alarm limits for the dialog and turns its six edit texts back into numbers.
 */
#include "recordings/GrafTabLimits.h"
#include "platform/Format.h"

namespace recordings {

namespace UnitGrafTabLimits {
QString msgInvalidEntry = QStringLiteral("Prüfung fehlgeschlagen!");
QString msgInvalidEntryTitle = QStringLiteral("Ungültige Zahlen-Einträge");
} // namespace UnitGrafTabLimits

QString GrafTabLimits::TemperatureUnit() const
{
    return Fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
}

QString GrafTabLimits::LimitText(double limit) { return platform::FormatFloat(QStringLiteral("#0.0"), limit); }

// Stops at the first text that is no number: if the third fails, the first two values are already
// overwritten, so use them only after true.
bool GrafTabLimits::ReadLimits(const QString (&texts)[EditCount], double (&values)[EditCount])
{
    for (int i = 0; i < EditCount; ++i) {
        long double v = 0;
        if (!platform::TryStrToFloat(texts[i], v))
            return false;
        values[i] = double(v);
    }
    return true;
}

} // namespace recordings
