/*
 * Finds the folders the program works with, taking the Windows variables first and the XDG data
 * folder when they are not set. The program folder comes from an override, the Qt application or
 * the running process, in that order, and ends in '/', while the XDG folders do not.
 */
#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The program reads its variables into 256-character buffers; a longer value
// does not fit and reads as empty.
constexpr int kEnvironmentBuffer = 256;

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share (no trailing '/').
QString xdgDataFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        QString f = QDir::cleanPath(xdg);
        return f;
    }
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

} // namespace

QString GetEnvironmentVariable(const QString &name)
{
    const QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
    return value.size() >= kEnvironmentBuffer ? QString() : value;
}

QString AppDataFolder()
{
    // Being set decides, not having a value: an APPDATA that is empty or too long gives an empty
    // text, not the XDG folder.
    if (qEnvironmentVariableIsSet("APPDATA"))
        return GetEnvironmentVariable(QStringLiteral("APPDATA"));
    return xdgDataFolder();
}

QString AllUsersFolder()
{
    if (qEnvironmentVariableIsSet("ALLUSERSPROFILE"))
        return GetEnvironmentVariable(QStringLiteral("ALLUSERSPROFILE"));
    const QString data = xdgDataFolder();
    const int slash = int(data.lastIndexOf('/'));
    // /home/u/.local/share gives /home/u/.local; a folder directly under the root gives an empty
    // text.
    return slash <= 0 ? QString() : data.left(slash);
}

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    // applicationDirPath() needs an application object; without one the link to the executable is
    // resolved and its file name cut off.
    return withSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2));
}

void SetProgramFolder(const QString &folder)
{
    programFolderOverride() = folder.isEmpty() ? QString() : withSlash(folder);
}

} // namespace platform
