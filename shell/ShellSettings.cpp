/*
 * Reads and writes two ini files, one for data access and program options and one for language and
 * window placement, and works out the data folder. The readers give a default for each missing
 * key, so the values are complete even when a file lacks some. DataFolderOfMode turns a mode word,
 * as stored in the access file, into a folder, and ComputeShellFolders builds user and all-users
 * paths for it to choose from. ProbeAccessIniRights finds out by a real write whether the access
 * file can be saved.
 */
#include "shell/ShellSettings.h"

#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {
const QString kAccess = QStringLiteral("Access");
const QString kUse = QStringLiteral("Use");
const QString kPermission = QStringLiteral("Permission");
const QString kStart = QStringLiteral("Start");
const QString kMKT = QStringLiteral("MKT");
const QString kSettings = QStringLiteral("Settings");
const QString kForm = QStringLiteral("Form");

// A first write of a file whose folder does not exist yet would fail: the ini
// class creates the file but not its folder.
void makeFolderOf(const QString &path)
{
    // An existing file proves that its folder exists, so mkpath runs just for a missing one; it
    // also creates missing parent folders.
    if (!QFileInfo::exists(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
}

// Builds numbered keys: the stem RefTemp with i = 2 gives RefTemp2.
QString indexed(const char *stem, int i)
{
    return QString::fromLatin1(stem) + QString::number(i);
}
}

// The all-users path borrows the last component of appData: C:/Users/x/AppData/Roaming with
// C:/ProgramData gives C:/ProgramData/Roaming/Quorvel/. The search looks for forward slashes, so
// appData must use them.
ShellFolderSet ComputeShellFolders(const QString &appData, const QString &allUsersProfile)
{
    ShellFolderSet folders;
    folders.UserFolder = appData + QStringLiteral("/Quorvel/");
    QString suffix;
    const int slash = appData.lastIndexOf(QLatin1Char('/'));
    // No slash (-1) or one only at the very start (0) leaves the suffix empty, and the folder then
    // sits directly under the profile.
    if (slash >= 1)
        suffix = appData.mid(slash);
    folders.AllUsersFolder = allUsersProfile + suffix + QStringLiteral("/Quorvel/");
    return folders;
}

// Mode and Path are returned as stored, without checking one against the other. A stored unit
// index of 65537 comes back as 1.
AccessIniValues ReadAccessIniFile(const QString &path)
{
    const platform::TIniFile ini(path);
    AccessIniValues v;
    v.PcSound = ini.ReadBool(kUse, QStringLiteral("PcSound"), true);
    v.Mode = ini.ReadString(kAccess, QStringLiteral("Mode"), QStringLiteral("AllUsersDir"));
    v.Path = ini.ReadString(kAccess, QStringLiteral("Path"), QString::fromLatin1(kFixedDataFolder));
    ProgramSettings &s = v.Settings;
    s.Online = ini.ReadBool(kStart, QStringLiteral("Online"), true);
    s.UseLimits = ini.ReadBool(kStart, QStringLiteral("UseLimits"), true);
    s.ShowStdAviation = ini.ReadBool(kMKT, QStringLiteral("ShowStdAviation"), true);
    s.ShowVariance = ini.ReadBool(kMKT, QStringLiteral("ShowVariance"), false);
    s.ShowLifetime = ini.ReadBool(kMKT, QStringLiteral("ShowLifetime"), false);
    s.ShowRefMarks = ini.ReadBool(kMKT, QStringLiteral("ShowRefMarks"), false);
    s.ShowMKTResult = ini.ReadBool(kMKT, QStringLiteral("ShowMKTResult"), false);
    // A 16-bit field: larger numbers keep their low 16 bits, as an assignment
    // to a short does.
    s.TempUnitIdx = static_cast<short>(static_cast<unsigned short>(
        static_cast<unsigned>(ini.ReadInteger(kMKT, QStringLiteral("TempUnitIdx"), 0)) & 0xFFFFu));
    s.TempUnitCaption = ini.ReadString(kMKT, QStringLiteral("TempUnitCaption"), QString::fromUtf8("°C (Celsius)"))
                            .left(kTempUnitCaptionMax);
    s.DeltaHMolK = ini.ReadFloat(kMKT, QStringLiteral("DeltaHMolK"), 83.144);
    s.StdRefTemp = ini.ReadFloat(kMKT, QStringLiteral("StdRefTemp"), 4.0);
    for (int i = 0; i < 3; ++i)
        s.RefTemp[i] = ini.ReadFloat(kMKT, indexed("RefTemp", i), 0);
    for (int i = 0; i < 3; ++i)
        s.RefDays[i] = ini.ReadFloat(kMKT, indexed("RefDays", i), 0);
    return v;
}

void WriteAccessIniFile(const QString &path, const QString &mode, const QString &dataDir,
                        const ProgramSettings &s)
{
    makeFolderOf(path);
    platform::TIniFile ini(path);
    // One change of the file: a failure leaves it as it was.
    ini.BeginUpdate();
    ini.WriteString(kAccess, QStringLiteral("Mode"), mode);
    // Path is written in this mode alone, so a free folder saved earlier stays in the file while
    // another mode is in use.
    if (mode == QLatin1String("FreeDataDir"))
        ini.WriteString(kAccess, QStringLiteral("Path"), dataDir);
    // A save leaves Check true, whatever value the last probe left behind.
    ini.WriteBool(kPermission, QStringLiteral("Check"), true);
    ini.WriteBool(kStart, QStringLiteral("Online"), s.Online);
    ini.WriteBool(kStart, QStringLiteral("UseLimits"), s.UseLimits);
    ini.WriteBool(kMKT, QStringLiteral("ShowStdAviation"), s.ShowStdAviation);
    ini.WriteBool(kMKT, QStringLiteral("ShowVariance"), s.ShowVariance);
    ini.WriteBool(kMKT, QStringLiteral("ShowLifetime"), s.ShowLifetime);
    ini.WriteBool(kMKT, QStringLiteral("ShowRefMarks"), s.ShowRefMarks);
    ini.WriteBool(kMKT, QStringLiteral("ShowMKTResult"), s.ShowMKTResult);
    ini.WriteInteger(kMKT, QStringLiteral("TempUnitIdx"), s.TempUnitIdx);
    ini.WriteString(kMKT, QStringLiteral("TempUnitCaption"), s.TempUnitCaption.left(kTempUnitCaptionMax));
    ini.WriteFloat(kMKT, QStringLiteral("DeltaHMolK"), s.DeltaHMolK);
    ini.WriteFloat(kMKT, QStringLiteral("StdRefTemp"), s.StdRefTemp);
    for (int i = 0; i < 3; ++i)
        ini.WriteFloat(kMKT, indexed("RefTemp", i), s.RefTemp[i]);
    for (int i = 0; i < 3; ++i)
        ini.WriteFloat(kMKT, indexed("RefDays", i), s.RefDays[i]);
    ini.UpdateFile();
}

// Flips the Check flag, saves, and compares what a second read finds. The flag stays flipped
// afterwards, so successive successful probes alternate between true and false.
bool ProbeAccessIniRights(const QString &path)
{
    bool v = false;
    {
        platform::TIniFile ini(path);
        v = ini.ReadBool(kPermission, QStringLiteral("Check"), false);
        // Written as a save writes the file, so that the probe tells whether a save would go through.
        try {
            ini.BeginUpdate();
            ini.WriteBool(kPermission, QStringLiteral("Check"), !v);
            ini.UpdateFile();
        } catch (const platform::IniWriteError &) {
            return false;
        }
    }
    // A fresh object, opened after the first is destroyed, is asked instead of the one that wrote.
    // If v was false, Check must now read true; reading false means the write did not arrive.
    const platform::TIniFile again(path);
    return again.ReadBool(kPermission, QStringLiteral("Check"), false) == !v;
}

// Modes are compared case-sensitively. An unknown word ends at kFixedDataFolder, whereas a missing
// Mode key has already become AllUsersDir in ReadAccessIniFile.
QString DataFolderOfMode(const QString &mode, const QString &freePath, const QString &exeDir,
                         const QString &userFolder, const QString &allUsersFolder)
{
    if (mode == QLatin1String("FreeDataDir"))
        return freePath;
    if (mode == QLatin1String("AllUsersDir"))
        return allUsersFolder;
    if (mode == QLatin1String("UserDir"))
        return userFolder;
    if (mode == QLatin1String("AppDir"))
        return exeDir;
    return QString::fromLatin1(kFixedDataFolder);
}

UserIniValues ReadUserIniFile(const QString &path)
{
    const platform::TIniFile ini(path);
    UserIniValues v;
    v.Language = ini.ReadInteger(kSettings, QStringLiteral("Language"), 1);
    v.Top = ini.ReadInteger(kForm, QStringLiteral("Top"), 10);
    v.Left = ini.ReadInteger(kForm, QStringLiteral("Left"), 10);
    v.Height = ini.ReadInteger(kForm, QStringLiteral("Height"), 480);
    v.Width = ini.ReadInteger(kForm, QStringLiteral("Width"), 640);
    v.InitMax = ini.ReadBool(kForm, QStringLiteral("InitMax"), false);
    return v;
}

void WriteUserIniFile(const QString &path, const UserIniWrite &v)
{
    makeFolderOf(path);
    platform::TIniFile ini(path);
    // The bounds of a maximized window are not stored, so the file keeps the last normal position
    // and size.
    if (!v.Maximized) {
        ini.WriteInteger(kForm, QStringLiteral("Top"), v.Top);
        ini.WriteInteger(kForm, QStringLiteral("Left"), v.Left);
        ini.WriteInteger(kForm, QStringLiteral("Height"), v.Height);
        ini.WriteInteger(kForm, QStringLiteral("Width"), v.Width);
    }
    ini.WriteString(kForm, QStringLiteral("Caption"), v.Caption);
    ini.WriteBool(kForm, QStringLiteral("InitMax"), v.Maximized);
    ini.WriteInteger(kSettings, QStringLiteral("Language"), v.Language);
}

// Maps the registry's id to a language number: 7 gives 1 and 12 gives 2. The result 0 covers both
// an unreadable value and any other id, so it does not tell the two apart.
int LanguageOfRegistry()
{
    int id = 0;
    if (!platform::ReadRegistryInteger(QStringLiteral("Application_LanguageID"), id))
        return 0;
    switch (id) {
    case 7: return 1;
    case 12: return 2;
    default: return 0;
    }
}

} // namespace shell
