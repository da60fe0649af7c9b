#pragma once
// The shell's settings files without any window: the folders derived from the
// environment, the program-wide ini/Access.ini, the per-user ini/Quorvel.ini
// and the registry default of the language.
#include <QString>

namespace shell {

// The folder used for an unknown data-folder mode and for "FreeDataDir"
// without a path: the fixed folder at the root of the file system.
inline constexpr const char *kFixedDataFolder = "/Quorvel/";

struct ShellFolderSet {
    QString UserFolder;       // APPDATA + "/Quorvel/"
    QString AllUsersFolder;   // ALLUSERSPROFILE + profile suffix + "/Quorvel/"
};
// The profile suffix is the tail of APPDATA from its last '/' on, when that
// '/' stands after the first character; otherwise nothing.
ShellFolderSet ComputeShellFolders(const QString &appData, const QString &allUsersProfile);

// The program settings of sections Start and MKT of ini/Access.ini. Zero and
// empty until the file has been read.
struct ProgramSettings {
    bool Online = false;
    bool UseLimits = false;
    bool ShowStdAviation = false;
    bool ShowVariance = false;
    bool ShowLifetime = false;
    bool ShowRefMarks = false;
    bool ShowMKTResult = false;
    short TempUnitIdx = 0;
    QString TempUnitCaption;     // at most 15 characters
    double DeltaHMolK = 0;
    double StdRefTemp = 0;
    double RefTemp[3] = {0, 0, 0};
    double RefDays[3] = {0, 0, 0};
};
inline constexpr int kTempUnitCaptionMax = 15;

// The program settings that the program-settings dialog keeps for the rest of
// the run only, never stored; named after their check boxes.
struct ProgramRunSettings {
    bool TabShowLifetime = false;
    bool MKTLowTemperature = false;
    bool TabShowStorage = false;
    bool TabShowReduction = false;
};

struct AccessIniValues {
    bool PcSound = true;
    QString Mode;
    QString Path;
    ProgramSettings Settings;
};
// Reads ini/Access.ini with the defaults of every key.
AccessIniValues ReadAccessIniFile(const QString &path);
// Writes the mode (and, for "FreeDataDir", the path), Permission/Check = 1 and
// every program setting; PcSound is never written. Creates the file's folder
// when the file does not exist. The whole file is written at once under a
// temporary name and renamed, so a failed write leaves it as it was. Throws
// platform::IniWriteError.
void WriteAccessIniFile(const QString &path, const QString &mode, const QString &dataDir,
                        const ProgramSettings &settings);
// The rights probe: reads Permission/Check (false when missing), writes its
// negation the way a save writes the file and reads it back with a new
// reader. True when the negated value was written and reads back; the file
// keeps it until the next probe or save.
bool ProbeAccessIniRights(const QString &path);
// The data folder of a mode; "FreeDataDir" takes freePath.
QString DataFolderOfMode(const QString &mode, const QString &freePath, const QString &exeDir,
                         const QString &userFolder, const QString &allUsersFolder);

struct UserIniValues {
    int Language = 1;
    int Top = 10;
    int Left = 10;
    int Height = 480;
    int Width = 640;
    bool InitMax = false;
};
UserIniValues ReadUserIniFile(const QString &path);

struct UserIniWrite {
    bool Maximized = false;
    int Top = 0, Left = 0, Height = 0, Width = 0;   // written only when not maximised
    QString Caption;
    int Language = 0;
};
// Creates the file's folder when the file does not exist. Throws
// platform::IniWriteError at the first write that fails, the later ones unwritten.
void WriteUserIniFile(const QString &path, const UserIniWrite &values);

// The language of Application_LanguageID: 7 German (1), 12 French (2), any
// other value, a missing value or one that is no integer English (0).
int LanguageOfRegistry();

} // namespace shell
