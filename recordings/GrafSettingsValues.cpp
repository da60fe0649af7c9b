/*
 * Formats axis values for the dialog at a fixed precision, reads that text back as a number, and
 * on acceptance copies the chosen time range in ascending order.
 */
#include "recordings/GrafSettingsValues.h"
#include "platform/Format.h"

#include <cmath>
#include <utility>

namespace recordings {

namespace UnitGrafSet {
QString msgSetStartTime = QStringLiteral("Zeitachse: Anfangszeit einstellen");
QString msgSetStoppTime = QStringLiteral("Zeitachse: Endzeit einstellen");
QString msgCurrentStartTime = QStringLiteral("Aktuelles Anfangsdatum und -uhrzeit");
QString msgCurrentStoppTime = QStringLiteral("Aktuelles Enddatum und -uhrzeit");
QString msgChangedStartTime = QStringLiteral("Neues Anfangsdatum und -uhrzeit");
QString msgChangedStoppTime = QStringLiteral("Neues Enddatum und -uhrzeit");
} // namespace UnitGrafSet

namespace {
constexpr int kSignificantDigits = 7;
}

QString GrafSettingsValues::ValueText(double value)
{
    if (!std::isfinite(value))
        return platform::FloatToStr(value);
    // Rounded to the significant digits first, then shown with three decimals;
    // a value with more integer digits than that is shown in the general form.
    long double v = value;
    if (v != 0) {
        // For 123.45678 the exponent is 2 and the scale 10^4, so the value becomes 123.4568 and is
        // shown as "123.457". Zero has no logarithm and skips this step.
        const int exponent = int(std::floor(std::log10(std::fabs(double(v)))));
        if (exponent >= kSignificantDigits)
            return platform::FloatToStr(v);
        const long double scale = std::pow(10.0L, kSignificantDigits - 1 - exponent);
        v = std::round(v * scale) / scale;
    }
    return platform::FormatFloat(QStringLiteral("0.000"), v);
}

double GrafSettingsValues::ShownValue(double value)
{
    // Goes through the text on purpose, so the result matches what parsing an unchanged edit
    // gives.
    long double shown = 0;
    return platform::TryStrToFloat(ValueText(value), shown) ? double(shown) : value;
}

void GrafSettingsValues::Accept()
{
    NewStartTime = StartTime;
    NewStopTime = StopTime;
    // Only the copies are swapped; StartTime and StopTime keep the order the user gave them.
    if (NewStartTime > NewStopTime)
        std::swap(NewStartTime, NewStopTime);
    Accepted = 1;
}

} // namespace recordings
