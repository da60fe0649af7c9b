/*
 * Carries the program settings into the dialog's plain control values and back again. Two tables
 * pair each switch and each number edit with its setting, and both directions walk the same
 * tables, so a new pair needs just one row. Numbers pass through text on the way, while the
 * temperature unit's index and caption are copied outside the tables.
 */
#include "shell/ProgramSettingsFields.h"

#include "platform/Format.h"

namespace shell {

QString SettingNumberText(double value)
{
    return platform::FloatToStr(value);
}

double SettingNumberOf(const QString &text)
{
    long double value = 0;
    return platform::TryStrToFloat(text, value) ? static_cast<double>(value) : 0.0;
}

namespace {
using C = ProgramSettingsControls;
using S = ProgramSettings;
using R = ProgramRunSettings;

// Each switch and the value it shows: a stored setting or a run-only one.
struct FlagLink {
    // Exactly one of stored and run is set in each row; the other is nullptr, and stored is tested
    // first to pick the struct.
    bool C::*control;
    bool S::*stored;
    bool R::*run;
};
const FlagLink kFlags[] = {
    {&C::StartOnline, &S::Online, nullptr},
    {&C::UseLimits, &S::UseLimits, nullptr},
    {&C::ShowStdAviation, &S::ShowStdAviation, nullptr},
    {&C::ShowVariance, &S::ShowVariance, nullptr},
    {&C::TabShowMKTResult, &S::ShowMKTResult, nullptr},
    {&C::TabMKTShowLifetime, &S::ShowLifetime, nullptr},
    {&C::ShowRefMarks, &S::ShowRefMarks, nullptr},
    {&C::TabShowLifetime, nullptr, &R::TabShowLifetime},
    {&C::MKTLowTemperature, nullptr, &R::MKTLowTemperature},
    {&C::TabShowStorage, nullptr, &R::TabShowStorage},
    {&C::TabShowReduction, nullptr, &R::TabShowReduction},
};

// Each number edit and its setting.
struct NumberLink {
    // Functions rather than member pointers, as a member pointer cannot name one array element
    // such as RefTemp[1].
    QString &(*control)(C &);
    double &(*stored)(S &);
};
const NumberLink kNumbers[] = {
    {[](C &c) -> QString & { return c.DeltaHMolK; }, [](S &s) -> double & { return s.DeltaHMolK; }},
    {[](C &c) -> QString & { return c.StdRefTemp; }, [](S &s) -> double & { return s.StdRefTemp; }},
    {[](C &c) -> QString & { return c.RefTemp[0]; }, [](S &s) -> double & { return s.RefTemp[0]; }},
    {[](C &c) -> QString & { return c.RefTemp[1]; }, [](S &s) -> double & { return s.RefTemp[1]; }},
    {[](C &c) -> QString & { return c.RefTemp[2]; }, [](S &s) -> double & { return s.RefTemp[2]; }},
    {[](C &c) -> QString & { return c.RefDays[0]; }, [](S &s) -> double & { return s.RefDays[0]; }},
    {[](C &c) -> QString & { return c.RefDays[1]; }, [](S &s) -> double & { return s.RefDays[1]; }},
    {[](C &c) -> QString & { return c.RefDays[2]; }, [](S &s) -> double & { return s.RefDays[2]; }},
};
} // namespace

// The settings arrive as a copy that the number accessors can bind to: they take a non-const
// reference even for reading.
ProgramSettingsControls ControlsOfSettings(ProgramSettings s, ProgramRunSettings run)
{
    C c;
    for (const FlagLink &f : kFlags)
        c.*f.control = f.stored ? s.*f.stored : run.*f.run;
    for (const NumberLink &n : kNumbers)
        n.control(c) = SettingNumberText(n.stored(s));
    c.TempUnitIndex = s.TempUnitIdx;
    c.TempUnitText = s.TempUnitCaption;
    return c;
}

// Overwrites all linked settings at once, run-only switches included; a number edit that does not
// parse puts 0 into its setting instead of keeping the old value.
void TakeControls(ProgramSettingsControls c, ProgramSettings &s, ProgramRunSettings &run)
{
    for (const FlagLink &f : kFlags)
        (f.stored ? s.*f.stored : run.*f.run) = c.*f.control;
    for (const NumberLink &n : kNumbers)
        n.stored(s) = SettingNumberOf(n.control(c));
    // A 16-bit field, like the stored one.
    s.TempUnitIdx = static_cast<short>(c.TempUnitIndex);
    s.TempUnitCaption = c.TempUnitText.left(kTempUnitCaptionMax);
}

} // namespace shell
