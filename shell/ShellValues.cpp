/*
 * Binds several shell names by reference to fields of platform::App(), so a write through either
 * name is seen through the other.
 */
#include "shell/ShellValues.h"

#include "platform/AppContext.h"
#include "platform/Environment.h"
#include "platform/LanguageText.h"
#include "shell/PrgMainTexts.h"

namespace shell {

QString &ExeDir = platform::App().ExeDir;
QString &UserFolder = platform::App().UserDir;
QString AllUsersFolder;
QString &DataDir = platform::App().DataDir;
QString &UserIniFile = platform::App().UserIniFile;
QString AccessIniFile;
QString ApplicationHelpFile;
bool &PcSound = platform::App().PcSound;
int LanguageIndex = 0;

void SetDataDir(const QString &folder)
{
    DataDir = folder;
    // The folder must already end in '/', since the file name is appended without a separator.
    platform::SetMissingKeyLog(folder + QStringLiteral("ini/Language.log"));
}

void InitializeUnitPrgMain()
{
    ExeDir = platform::ProgramFolder();
    UnitPrgMain::SetGermanDefaults();
}

} // namespace shell
