/*
 * Overwrites the global message strings with the texts of the current language file.
 * LoadDbfLanguageTexts reads the two header texts itself and hands over to LoadDbfOwnTexts for the
 * others.
 */
#include "recordings/DbfTexts.h"

#include "platform/LanguageText.h"

namespace recordings {

void LoadDbfLanguageTexts()
{
    platform::LanguageScope scope;
    const QString main = QString::fromLatin1(kMainTextSection);
    msgdBaseHeaderNoWrite = platform::ReadLanguageText(main, QStringLiteral("msgdBaseHeaderNoWrite"));
    msgdBaseHeaderNoWriteTitle = platform::ReadLanguageText(main, QStringLiteral("msgdBaseHeaderNoWriteTitle"));
    LoadDbfOwnTexts();
}

// Opens a LanguageScope of its own because it can also be called directly; from
// LoadDbfLanguageTexts the two scopes nest.
void LoadDbfOwnTexts()
{
    platform::LanguageScope scope;
    const QString own = QString::fromLatin1(kDbfTextSection);
    struct Text {
        QString *target;
        const char *key;
    };
    // Each key is the name of its variable. A new message needs a row here, or it keeps its
    // built-in text in every language.
    const Text texts[] = {
        {&msgDbfCannotOpen, "msgDbfCannotOpen"},
        {&msgDbfHeaderTruncated, "msgDbfHeaderTruncated"},
        {&msgDbfInvalidDate, "msgDbfInvalidDate"},
        {&msgDbfNoFields, "msgDbfNoFields"},
        {&msgDbfDescriptorsTruncated, "msgDbfDescriptorsTruncated"},
        {&msgDbfFieldLengthZero, "msgDbfFieldLengthZero"},
        {&msgDbfFieldBeyondRecord, "msgDbfFieldBeyondRecord"},
        {&msgDbfRecordCountBeyondFile, "msgDbfRecordCountBeyondFile"},
        {&msgDbfWriteFailed, "msgDbfWriteFailed"},
        {&msgDbfNotMeasurementFile, "msgDbfNotMeasurementFile"},
        {&msgDbfFieldMissing, "msgDbfFieldMissing"},
    };
    for (const Text &text : texts)
        *text.target = platform::ReadLanguageText(own, QString::fromLatin1(text.key));
}

} // namespace recordings
