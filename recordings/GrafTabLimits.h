#pragma once
// The alarm-limits dialog without its widgets: which sensor groups it shows,
// the unit of the temperature limits, and the check of its six edits.
#include <QString>
#include <cstdint>

namespace recordings {

// Texts of section "UnitGrafTabLimits" (German until the dialog loads them).
namespace UnitGrafTabLimits {
extern QString msgInvalidEntry;
extern QString msgInvalidEntryTitle;
} // namespace UnitGrafTabLimits

class GrafTabLimits {
public:
    // The six limits in the order of the window's arrays: the low limits of
    // internal temperature, external temperature and humidity, then the
    // high limits of the same.
    enum Edit { TintLo, TextLo, HumidityLo, TintHi, TextHi, HumidityHi, EditCount };

    uint8_t Accepted = 1;
    // Which sensor groups are shown.
    uint8_t ShowTint = 0;
    uint8_t ShowText = 0;
    uint8_t ShowHumidity = 0;
    // Set from the settings image of the file last opened.
    uint8_t Fahrenheit = 0;

    // "°F" or "°C" for the four temperature unit labels.
    QString TemperatureUnit() const;
    // An edit's text for a limit ("#0.0").
    static QString LimitText(double limit);
    // All six texts are numbers in the locale's format (the hidden ones too);
    // `values` takes them.
    static bool ReadLimits(const QString (&texts)[EditCount], double (&values)[EditCount]);
};

} // namespace recordings
