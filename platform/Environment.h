#pragma once
#include <QString>

namespace platform {
// The value of an environment variable; a value of 256 characters or more reads
// as empty, as the Windows call with a 256-byte buffer does.
QString GetEnvironmentVariable(const QString &name);
// APPDATA, or the user's XDG data folder when unset.
QString AppDataFolder();
// ALLUSERSPROFILE, or the parent of the XDG data folder when unset.
QString AllUsersFolder();
// The folder of the running executable, ending in '/'.
QString ProgramFolder();
// Overrides ProgramFolder() (tests lay out a program folder in a temporary directory).
void SetProgramFolder(const QString &folder);
}
