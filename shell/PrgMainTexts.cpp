/*
 * Defines the message variables and fills them from one key table, expanded by a different macro
 * for each job: definition, reset to German, reading from the language file and listing the keys.
 * A text added to the table reaches all four without further code. The texts borrowed from
 * recordings and setup are assigned here but not defined, so a reset or a load also changes what
 * those units show.
 */
#include "shell/PrgMainTexts.h"

#include "platform/LanguageText.h"

using namespace recordings;
using namespace setup;

namespace shell {

namespace UnitPrgMain {
namespace {
const char *const kdBaseHeaderNoWriteGerman = "dBase-Header konnte nicht geschrieben werden!";
const char *const kdBaseHeaderNoWriteTitleGerman = "Fehler beim Anlegen der dBase-Datei";
}

#define QUORVEL_DEFINE_TEXT(key, german) QString key = QString::fromUtf8(german);
QUORVEL_PRGMAIN_TEXTS(QUORVEL_DEFINE_TEXT)
#undef QUORVEL_DEFINE_TEXT

void SetGermanDefaults()
{
#define QUORVEL_RESET_TEXT(key, german) key = QString::fromUtf8(german);
    QUORVEL_PRGMAIN_TEXTS(QUORVEL_RESET_TEXT)
    QUORVEL_SETUP_MAIN_WINDOW_TEXTS(QUORVEL_RESET_TEXT)
#undef QUORVEL_RESET_TEXT
    msgdBaseHeaderNoWrite = QString::fromUtf8(kdBaseHeaderNoWriteGerman);
    msgdBaseHeaderNoWriteTitle = QString::fromUtf8(kdBaseHeaderNoWriteTitleGerman);
    msgNoTimeSetWhileRunning = QString::fromUtf8(kNoTimeSetWhileRunningGerman);
}

void LoadMessageTexts()
{
// The macro's #key turns the variable's name into the key looked up, so renaming a variable also
// changes which entry is read.
#define QUORVEL_LOAD_TEXT(key, german) key = platform::ReadLanguageText(kSection, QStringLiteral(#key));
    QUORVEL_PRGMAIN_TEXTS(QUORVEL_LOAD_TEXT)
    QUORVEL_SETUP_MAIN_WINDOW_TEXTS(QUORVEL_LOAD_TEXT)
#undef QUORVEL_LOAD_TEXT
    msgdBaseHeaderNoWrite = platform::ReadLanguageText(kSection, QStringLiteral("msgdBaseHeaderNoWrite"));
    msgdBaseHeaderNoWriteTitle = platform::ReadLanguageText(kSection, QStringLiteral("msgdBaseHeaderNoWriteTitle"));
    msgNoTimeSetWhileRunning =
        platform::ReadLanguageText(QStringLiteral("UnitFormSetupNew"), QStringLiteral("msgNoTimeSetWhileRunning"));
}

// Leaves out msgNoTimeSetWhileRunning, which is read from another section.
QStringList MessageKeys()
{
    QStringList keys;
#define QUORVEL_LIST_KEY(key, german) keys << QStringLiteral(#key);
    QUORVEL_PRGMAIN_TEXTS(QUORVEL_LIST_KEY)
    QUORVEL_SETUP_MAIN_WINDOW_TEXTS(QUORVEL_LIST_KEY)
#undef QUORVEL_LIST_KEY
    keys << QStringLiteral("msgdBaseHeaderNoWrite") << QStringLiteral("msgdBaseHeaderNoWriteTitle");
    return keys;
}
}

} // namespace shell
