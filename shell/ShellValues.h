#pragma once
// The shell values: folders, file names and settings that the main window fixes
// at start and that every other window reads and writes directly. Folders end
// in '/'. The values that windows below the shell also need are kept in
// platform::App(); the names here refer to the same storage.
#include <QString>

namespace shell {

extern QString &ExeDir;          // program folder (platform::App().ExeDir)
extern QString &UserFolder;      // APPDATA + "/Quorvel/" (platform::App().UserDir)
extern QString AllUsersFolder;   // ALLUSERSPROFILE + profile suffix of APPDATA + "/Quorvel/"
extern QString &DataDir;         // data folder (platform::App().DataDir)
extern QString &UserIniFile;     // UserFolder + "ini/Quorvel.ini" (platform::App().UserIniFile)
extern QString AccessIniFile;    // ExeDir + "ini/Access.ini"
extern QString ApplicationHelpFile;  // ExeDir + "Help/Quorvel" + suffix + ".chm"
extern bool &PcSound;            // beeps and the pause after a failed query allowed
extern int LanguageIndex;        // 0 English, 1 German, 2 French
// DateColumnWidth and TimeColumnWidth, set by the main window when it is
// shown, live with the measurement tables (recordings/MeasurementColumns.h).

// Sets the data folder and points the missing-key log of the language texts
// at its ini folder. Every change of the data folder goes through here.
void SetDataDir(const QString &folder);

// Initialisation of the main window's unit, before any window exists: the
// program folder and the German defaults of the unit's texts. Tests run it
// again to start from a fresh program state.
void InitializeUnitPrgMain();

} // namespace shell
