/*
 * Handles the choice between four data folders, from the stored mode to the saved one.
 * ComputePlaces sets the three fixed paths, and SetFreeDataPathFor takes the mode found by
 * ReadMode to preset the free one, which ChangeFreePath can replace. Save looks the folder up
 * through FolderOf, writes mode and folder to the access file and then moves the running program
 * there. The paths are members, so they have to be set before FolderOf or Save is called.
 * MinimizeName stands apart and shortens a path for display.
 */
#include "shell/DataFolderChoice.h"

#include "platform/Environment.h"
#include "platform/IniFile.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"
#include "shell/ShellValues.h"

namespace shell {

namespace {
struct ModeName {
    DataFolderMode mode;
    const char *text;
};
// Serves both directions, mode to text and back. The texts are stored in the access file, so a
// renamed one would no longer be recognised in existing files.
constexpr ModeName kModeNames[] = {
    {DataFolderMode::AllUsers, "AllUsersDir"},
    {DataFolderMode::CurrentUser, "UserDir"},
    {DataFolderMode::Program, "AppDir"},
    {DataFolderMode::FreeData, "FreeDataDir"},
};

QString withSlash(const QString &folder)
{
    // An empty folder would become "/", the root, which is why ChangeFreePath turns empty choices
    // away first.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString ModeText(DataFolderMode mode)
{
    for (const ModeName &m : kModeNames)
        if (m.mode == mode)
            return QString::fromLatin1(m.text);
    return QString();
}

std::optional<DataFolderMode> ModeOfText(const QString &text)
{
    // The comparison is exact and respects case: "UserDir" is found, "userdir" gives nullopt, and
    // callers have to cope with that.
    for (const ModeName &m : kModeNames)
        if (text == QLatin1String(m.text))
            return m.mode;
    return std::nullopt;
}

void DataFolderMessages::SetGermanDefaults()
{
    msgStatusBarAllowed = QString::fromUtf8("Administratorrechte liegen vor - Änderungen werden zugelassen.");
    msgStatusBarDenied = QString::fromUtf8("Änderungen sind nicht erlaubt - keine Zugriffsberechtigung!");
    msgMessageBoxDeniedTitle = QString::fromUtf8("Zugriffsberechtigung prüfen ...");
    msgMessageBoxDenied = QString::fromUtf8("Sie besitzen keine Rechte\r\nzum Änderen der momentanen Einstellungen!");
    msgPathSelectHint = QString::fromUtf8(
        "Neues Verzeichnis: Rechte Maustaste->Explorer,\r\nRM->Neu->Ordner, Ordnername eintragen und Explorer "
        "schließen,\r\ndanach hier den neu angelegten Ordner auswählen.");
}

// Cuts folders from the left until the text fits. The file name is never cut, so the result can
// still be wider than maxWidth. If nothing fits, "/a/b/x.txt" goes through "/.../b/x.txt",
// "/.../x.txt" and ".../x.txt" to "x.txt".
QString MinimizeName(const QString &path, int maxWidth, const std::function<int(const QString &)> &textWidth)
{
    // Without a slash this is -1, which leaves dir empty and name the whole path, so the loop
    // never runs and the path comes back unchanged.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString dir = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    QString result = path;
    // Drops the first folder of dir and puts "..." in its place.
    auto cutFirstFolder = [](QString &d) {
        const bool root = d.startsWith(QLatin1Char('/'));
        if (root)
            d.remove(0, 1);
        // Removes the dots of an earlier pass, so that the next real folder is cut and the dots
        // don't add up.
        if (d.startsWith(QLatin1String(".../")))
            d.remove(0, 4);
        const qsizetype p = d.indexOf(QLatin1Char('/'));
        // No folder is left; the empty dir ends the loop in MinimizeName.
        if (p < 0) {
            d.clear();
            return;
        }
        d = QStringLiteral(".../") + d.mid(p + 1);
        if (root)
            d.prepend(QLatin1Char('/'));
    };
    while (!dir.isEmpty() && textWidth(result) > maxWidth) {
        // cutFirstFolder would empty "/.../" at once and skip the step that drops just the leading
        // slash.
        if (dir == QLatin1String("/.../"))
            dir = QStringLiteral(".../");
        else
            cutFirstFolder(dir);
        result = dir + name;
    }
    return result;
}

void DataFolderChoice::ComputePlaces()
{
    const ShellFolderSet folders = ComputeShellFolders(platform::AppDataFolder(), platform::AllUsersFolder());
    CurrentUserPath = folders.UserFolder;
    AllUsersPath = folders.AllUsersFolder;
    ProgramPath = ExeDir;
}

std::optional<DataFolderMode> DataFolderChoice::ReadMode() const
{
    return ModeOfText(ReadAccessIniFile(AccessIniFile).Mode);
}

void DataFolderChoice::SetFreeDataPathFor(std::optional<DataFolderMode> stored)
{
    // DataDir is the free folder only when that mode is stored; otherwise the choice starts at the
    // program's folder.
    FreeDataPath = stored == DataFolderMode::FreeData ? DataDir : ExeDir;
}

QString DataFolderChoice::CheckPermission()
{
    // Without write rights this also opens a message box, so each call made just for the status
    // text can interrupt the user.
    if (ProbeAccessIniRights(AccessIniFile))
        return Texts.msgStatusBarAllowed;
    platform::gui::WinMessageBox(Texts.msgMessageBoxDenied, Texts.msgMessageBoxDeniedTitle,
                                 platform::gui::kMbOk | platform::gui::kMbIconWarning);
    return Texts.msgStatusBarDenied;
}

bool DataFolderChoice::ChangeFreePath()
{
    if (!BrowseFolder)
        return false;
    const std::optional<QString> chosen = BrowseFolder(Texts.msgPathSelectHint, FreeDataPath);
    // A cancelled or empty choice keeps the former path. A valid one changes only FreeDataPath;
    // DataDir stays until Save.
    if (!chosen || chosen->isEmpty())
        return false;
    FreeDataPath = withSlash(*chosen);
    return true;
}

QString DataFolderChoice::FolderOf(DataFolderMode mode) const
{
    switch (mode) {
    case DataFolderMode::AllUsers: return AllUsersPath;
    case DataFolderMode::CurrentUser: return CurrentUserPath;
    case DataFolderMode::Program: return ProgramPath;
    // Leaves the switch for the shared return, so a value outside the enum also gets a path.
    case DataFolderMode::FreeData: break;
    }
    return FreeDataPath;
}

DataFolderMode DataFolderChoice::ChosenMode(bool allUsers, bool currentUser, bool program)
{
    // The first true flag wins in this order; FreeData needs no flag because it is what remains.
    if (allUsers)
        return DataFolderMode::AllUsers;
    if (currentUser)
        return DataFolderMode::CurrentUser;
    if (program)
        return DataFolderMode::Program;
    return DataFolderMode::FreeData;
}

bool DataFolderChoice::Save(DataFolderMode mode, const ProgramSettings &settings)
{
    const QString folder = FolderOf(mode);
    try {
        WriteAccessIniFile(AccessIniFile, ModeText(mode), folder, settings);
    } catch (const platform::IniWriteError &e) {
        // Shown as any failed write of the file is; the data folder stays, so
        // the program goes on where its settings file says it works.
        platform::gui::ShowException(QString::fromUtf8(e.what()));
        return false;
    }
    // Reached only after a successful write. Done earlier, a failed write would leave the program
    // in a folder its settings file doesn't name.
    SetDataDir(folder);
    return true;
}

} // namespace shell
