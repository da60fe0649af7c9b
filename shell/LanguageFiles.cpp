/*
 * Turns a language index into a file suffix and points the language file, the help file and Qt's
 * own texts at it in one call.
 */
#include "shell/LanguageFiles.h"

#include "shell/ShellValues.h"

#include "platform/LanguageText.h"
#include "platform/QtTranslations.h"
#include "platform/gui/MessageBox.h"

namespace shell {

QString LanguageSuffixOf(int languageIndex)
{
    switch (languageIndex) {
    case 1: return QStringLiteral("_DE");
    case 2: return QStringLiteral("_FR");
    default: return QStringLiteral("_EN");
    }
}

QString LanguageFilesOf(const QString &suffix)
{
    // ExeDir is joined without a separator, so it must end in one: "_DE" gives ExeDir +
    // "Language_DE.ini".
    ApplicationHelpFile = ExeDir + QStringLiteral("Help/Quorvel") + suffix + QStringLiteral(".chm");
    return ExeDir + QStringLiteral("Language") + suffix + QStringLiteral(".ini");
}

void UseProgramLanguage(int languageIndex)
{
    const QString suffix = LanguageSuffixOf(languageIndex);
    platform::SetLanguageFile(LanguageFilesOf(suffix));
    // "_DE" -> "de"
    platform::SetQtLanguage(suffix.mid(1).toLower());
    platform::gui::LoadMessageBoxTexts();
}

} // namespace shell
