#pragma once
// The language files and help files of the three languages, in the program folder.
#include <QString>

namespace shell {

// 0 "_EN", 1 "_DE", 2 "_FR", any other index "_EN".
QString LanguageSuffixOf(int languageIndex);
// ExeDir + "Language" + suffix + ".ini"; points ApplicationHelpFile at
// ExeDir + "Help/Quorvel" + suffix + ".chm" as a side effect.
QString LanguageFilesOf(const QString &suffix);
// Makes a language the program's: LanguageFile := its language file (and the
// help file its help file), and Qt's own dialogs and buttons, the message
// boxes' titles and the conversion error speak it too.
void UseProgramLanguage(int languageIndex);

} // namespace shell
