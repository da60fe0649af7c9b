#pragma once
// What the controls of the program-settings dialog show, as plain values, and
// how they are made from the main window's program settings and taken back.
#include "shell/ShellSettings.h"

#include <QString>

namespace shell {

struct ProgramSettingsControls {
    // "Starteinstellungen"
    bool StartOnline = false;
    // "Grafik-/Tabellendarstellung"
    bool UseLimits = false;
    bool ShowStdAviation = false;
    bool ShowVariance = false;
    bool TabShowMKTResult = false;
    bool TabShowLifetime = false;
    // "MKT-Berechnung"
    int TempUnitIndex = -1;   // the unit list's item, -1 none
    QString TempUnitText;     // its text as shown (or typed)
    QString DeltaHMolK;
    QString StdRefTemp;
    bool MKTLowTemperature = false;
    QString RefTemp[3];
    QString RefDays[3];
    bool TabMKTShowLifetime = false;
    bool TabShowStorage = false;
    bool TabShowReduction = false;
    bool ShowRefMarks = false;
};

// Numbers as the dialog shows them: the system's general format ("83,144"
// with a German decimal comma); a typed text read with the system's decimal
// separator, 0 when it is no number.
QString SettingNumberText(double value);
double SettingNumberOf(const QString &text);

ProgramSettingsControls ControlsOfSettings(ProgramSettings stored, ProgramRunSettings run);
// The controls into the settings; the unit text keeps at most 15 characters.
void TakeControls(ProgramSettingsControls controls, ProgramSettings &stored, ProgramRunSettings &run);

} // namespace shell
