/*
 * Defines the shared message texts by expanding the header's lists, so each variable, its reset
 * and its loader entry come from the same key. The texts start in German; a loader then hands key
 * and variable address pairs to ReadLanguageTexts for one section. The variables are global and
 * several loaders fill the same ones, so the order of the loader calls decides which wording
 * stays.
 */
#include "setup/SetupTexts.h"

#include "platform/LanguageText.h"

using namespace qzlink;

namespace setup {

// In none of the lists, so neither the reset nor a loader here touches the unit labels.
QString TextCelsius = QString::fromUtf8("°C");
QString TextFahrenheit = QString::fromUtf8("°F");

// X(msgOK, ": OK") becomes QString msgOK = QString::fromUtf8(": OK"); and fromUtf8 keeps the
// umlauts intact.
#define QUORVEL_DEFINE_SETUP_TEXT(key, german) QString key = QString::fromUtf8(german);
QUORVEL_SETUP_TEXTS_BEFORE_SOURCES(QUORVEL_DEFINE_SETUP_TEXT)
QUORVEL_SETUP_TEXTS_AFTER_SOURCES(QUORVEL_DEFINE_SETUP_TEXT)
QUORVEL_SETUP_MAIN_WINDOW_TEXTS(QUORVEL_DEFINE_SETUP_TEXT)
QUORVEL_SETUP_NEW_OWN_TEXTS(QUORVEL_DEFINE_SETUP_TEXT)
#undef QUORVEL_DEFINE_SETUP_TEXT

QString msgNoTimeSetWhileRunning = QString::fromUtf8(kNoTimeSetWhileRunningGerman);

// Leaves out the main window texts, the source texts, msgNothing and msgStructureReadError, which
// keep whatever was last loaded.
void SetSharedSetupTextDefaults()
{
#define QUORVEL_RESET_SETUP_TEXT(key, german) key = QString::fromUtf8(german);
    QUORVEL_SETUP_TEXTS_BEFORE_SOURCES(QUORVEL_RESET_SETUP_TEXT)
    QUORVEL_SETUP_TEXTS_AFTER_SOURCES(QUORVEL_RESET_SETUP_TEXT)
    QUORVEL_SETUP_NEW_OWN_TEXTS(QUORVEL_RESET_SETUP_TEXT)
#undef QUORVEL_RESET_SETUP_TEXT
    msgNoTimeSetWhileRunning = QString::fromUtf8(kNoTimeSetWhileRunningGerman);
}

void LoadSetupDialogSharedTexts()
{
// #key turns the variable's name into its language key: msgOK gives {"msgOK", &msgOK}, so renaming
// a variable also changes the key looked up.
#define QUORVEL_SETUP_TEXT_ENTRY(key, german) {#key, &key},
    // The source texts are written out by hand because they belong to neither list; their place
    // between the two keeps the language files' order.
    platform::ReadLanguageTexts(QStringLiteral("UnitFormSetupNew"), {
        QUORVEL_SETUP_TEXTS_BEFORE_SOURCES(QUORVEL_SETUP_TEXT_ENTRY)
        {"msgModeByTimePreset", &msgModeByTimePreset},
        {"msgModeByKey", &msgModeByKey},
        {"msgModeByReed", &msgModeByReed},
        {"msgModeByPC", &msgModeByPC},
        {"msgModeByMemoryFull", &msgModeByMemoryFull},
        {"msgModeByDump", &msgModeByDump},
        {"msgModeByLowBatterie", &msgModeByLowBatterie},
        {"msgModeByUnknown", &msgModeByUnknown},
        QUORVEL_SETUP_TEXTS_AFTER_SOURCES(QUORVEL_SETUP_TEXT_ENTRY)
        {"msgNothing", &msgNothing},
    });
#undef QUORVEL_SETUP_TEXT_ENTRY
}

void LoadSetupNewOwnTexts()
{
#define QUORVEL_SETUP_TEXT_ENTRY(key, german) {#key, &key},
    platform::ReadLanguageTexts(QStringLiteral("UnitFormSetupNew"), {QUORVEL_SETUP_NEW_OWN_TEXTS(QUORVEL_SETUP_TEXT_ENTRY)});
#undef QUORVEL_SETUP_TEXT_ENTRY
}

void LoadNameDialogSharedTexts()
{
    // These variables also stand in the setup dialogs' lists, so this call replaces their wording
    // there too.
    platform::ReadLanguageTexts(QStringLiteral("UnitFormDefineNames"), {
        {"msgTransmissionSuccessful", &msgTransmissionSuccessful},
        {"msgNoChangedSettings", &msgNoChangedSettings},
        {"msgTransmissionFailed", &msgTransmissionFailed},
        {"msgGotNoAcknowlegde", &msgGotNoAcknowlegde},
        {"msgErrorOnReadCheck", &msgErrorOnReadCheck},
        {"msgError", &msgError},
        {"msgTransmissionError", &msgTransmissionError},
        {"msgDataSuccessfulChanged", &msgDataSuccessfulChanged},
        {"msgSettingsHaveChanged", &msgSettingsHaveChanged},
        {"msgTransmitChanges", &msgTransmitChanges},
        {"msgTransmitChangedSettings", &msgTransmitChangedSettings},
        {"msgSettingsToCloseNow", &msgSettingsToCloseNow},
        {"msgCloseWindow", &msgCloseWindow},
        {"msgCloseSettingsWindow", &msgCloseSettingsWindow},
    });
}

void LoadNameDialogOwnTexts()
{
    // LoadSetupNewOwnTexts fills the same variable from UnitFormSetupNew.
    platform::ReadLanguageTexts(QStringLiteral("UnitFormDefineNames"),
                                {{"msgCharactersNotStorable", &msgCharactersNotStorable}});
}

void LoadStatusViewSharedTexts()
{
    platform::ReadLanguageTexts(QStringLiteral("UnitFormStatusNew"),
                                {{"msgStructureReadError", &msgStructureReadError}});
}

} // namespace setup
