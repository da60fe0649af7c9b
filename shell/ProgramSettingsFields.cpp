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

ProgramSettingsControls ControlsOfSettings(const ProgramSettings &s, const ProgramRunSettings &run)
{
    ProgramSettingsControls c;
    c.StartOnline = s.Online;
    c.UseLimits = s.UseLimits;
    c.ShowStdAviation = s.ShowStdAviation;
    c.ShowVariance = s.ShowVariance;
    c.TabShowMKTResult = s.ShowMKTResult;
    c.TabShowLifetime = run.TabShowLifetime;
    c.TempUnitIndex = s.TempUnitIdx;
    c.TempUnitText = s.TempUnitCaption;
    c.DeltaHMolK = SettingNumberText(s.DeltaHMolK);
    c.StdRefTemp = SettingNumberText(s.StdRefTemp);
    c.MKTLowTemperature = run.MKTLowTemperature;
    for (int i = 0; i < 3; ++i) {
        c.RefTemp[i] = SettingNumberText(s.RefTemp[i]);
        c.RefDays[i] = SettingNumberText(s.RefDays[i]);
    }
    c.TabMKTShowLifetime = s.ShowLifetime;
    c.TabShowStorage = run.TabShowStorage;
    c.TabShowReduction = run.TabShowReduction;
    c.ShowRefMarks = s.ShowRefMarks;
    return c;
}

void TakeControls(const ProgramSettingsControls &c, ProgramSettings &s, ProgramRunSettings &run)
{
    s.Online = c.StartOnline;
    s.UseLimits = c.UseLimits;
    s.ShowStdAviation = c.ShowStdAviation;
    s.ShowVariance = c.ShowVariance;
    s.ShowMKTResult = c.TabShowMKTResult;
    run.TabShowLifetime = c.TabShowLifetime;
    s.DeltaHMolK = SettingNumberOf(c.DeltaHMolK);
    s.StdRefTemp = SettingNumberOf(c.StdRefTemp);
    run.MKTLowTemperature = c.MKTLowTemperature;
    for (int i = 0; i < 3; ++i) {
        s.RefTemp[i] = SettingNumberOf(c.RefTemp[i]);
        s.RefDays[i] = SettingNumberOf(c.RefDays[i]);
    }
    s.ShowLifetime = c.TabMKTShowLifetime;
    run.TabShowStorage = c.TabShowStorage;
    run.TabShowReduction = c.TabShowReduction;
    s.ShowRefMarks = c.ShowRefMarks;
    // A 16-bit field, like the stored one.
    s.TempUnitIdx = static_cast<short>(c.TempUnitIndex);
    s.TempUnitCaption = c.TempUnitText.left(kTempUnitCaptionMax);
}

} // namespace shell
