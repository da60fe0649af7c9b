#pragma once
// The choice of the data folder among its four places, without any widget:
// the folders of the places, the mode stored in ini/Access.ini, the rights
// probe of that file and the save. The data-folder dialog and the page
// "Dateiverzeichnisse" of the program-settings dialog both work with it.
#include "shell/ShellSettings.h"

#include <QString>
#include <functional>
#include <optional>

namespace shell {

// The places, in the order their radio buttons stand; Mode of section Access
// names them "AllUsersDir", "UserDir", "AppDir" and "FreeDataDir".
enum class DataFolderMode { AllUsers, CurrentUser, Program, FreeData };
QString ModeText(DataFolderMode mode);
// Any other text is no mode.
std::optional<DataFolderMode> ModeOfText(const QString &text);

// The message texts of the data-folder controls (keys as named, section
// UnitFormSetDataDirectory). Each dialog holds its own copy; German until its
// loader runs.
struct DataFolderMessages {
    QString msgStatusBarAllowed;
    QString msgStatusBarDenied;
    QString msgMessageBoxDeniedTitle;
    QString msgMessageBoxDenied;
    QString msgPathSelectHint;

    DataFolderMessages() { SetGermanDefaults(); }
    void SetGermanDefaults();
};
inline constexpr const char *kDataDirectorySection = "UnitFormSetDataDirectory";

// Shortens a folder or file path to maxWidth pixels of textWidth the way the
// class library's file-path shortening does: while the text is too wide, the
// leading folders give way to "..." one by one ("/.../c/d/"), then the root
// goes too (".../" before the file name), and at last the folder part.
QString MinimizeName(const QString &path, int maxWidth, const std::function<int(const QString &)> &textWidth);

class DataFolderChoice {
public:
    // The folders of the places, each ending in '/'.
    QString AllUsersPath;      // ALLUSERSPROFILE + profile suffix of APPDATA + "/Quorvel/"
    QString CurrentUserPath;   // APPDATA + "/Quorvel/"
    QString ProgramPath;       // the program folder
    QString FreeDataPath;      // the folder of "FreeDataDir"; only a save makes it the data folder

    DataFolderMessages Texts;

    // Where the user picks the free folder: the instruction text and the
    // folder it starts on; nothing when the user cancels. Tests replace it.
    std::function<std::optional<QString>(const QString &hint, const QString &start)> BrowseFolder;

    // The three fixed places, from the environment as it is now and the program folder.
    void ComputePlaces();
    // Mode of ini/Access.ini (default "AllUsersDir"); nothing for any other text.
    std::optional<DataFolderMode> ReadMode() const;
    // FreeDataPath for the mode stored: the data folder for "FreeDataDir",
    // else the program folder.
    void SetFreeDataPathFor(std::optional<DataFolderMode> stored);
    // The rights probe of ini/Access.ini (see ProbeAccessIniRights). Returns
    // the status-line text; missing rights also show the warning box.
    QString CheckPermission();
    // Offers the folder browser on FreeDataPath; a confirmed folder becomes
    // FreeDataPath with a trailing '/'. Returns whether it changed.
    bool ChangeFreePath();
    // The folder that a mode makes the data folder.
    QString FolderOf(DataFolderMode mode) const;
    // The mode of the ticked buttons, in the order all users, current user,
    // program; none of these ticked is "FreeDataDir".
    static DataFolderMode ChosenMode(bool allUsers, bool currentUser, bool program);
    // Writes ini/Access.ini for the mode with its folder and the settings.
    // Only when the file was written does the folder become the program's
    // data folder; a failed write is shown and changes nothing.
    bool Save(DataFolderMode mode, const ProgramSettings &settings);
};

} // namespace shell
