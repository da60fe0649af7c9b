/*
 * Reads a settings file from disk and judges it by its length alone before its bytes replace the
 * contents of the holder's read image.
 */
#include "recordings/LoadSetAndDisplay.h"

#include "link/FormUlvra.h"
#include "platform/LanguageText.h"
#include "recordings/SettingsFile.h"

#include <QFile>

namespace recordings {

namespace UnitFormLoadSetAndDisplay {
QString msgNoSettingsFile =
    QStringLiteral("Die Datei ist keine Einstellungsdatei (sie hat weder 342 noch 462 Bytes): %s");

void LoadLanguageTexts()
{
    platform::ReadLanguageTexts(QStringLiteral("UnitFormLoadSetAndDisplay"), {
        {"msgNoSettingsFile", &msgNoSettingsFile},
    });
}
} // namespace UnitFormLoadSetAndDisplay

SettingsLoad LoadSettingsIntoReadImage(const QString &fileName, qzlink::TFormUlvra &holder)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return SettingsLoad::NotOpened;
    // One byte past the long form tells a longer file from it.
    const QByteArray bytes = file.read(kSettingsLongSize + 1);
    // The read stops at 463 bytes, so a file of 5000 bytes arrives as 463 and is refused like an
    // empty one. The check comes before the first write, which keeps ReadImage whole on refusal.
    if (bytes.size() != kSettingsShortSize && bytes.size() != kSettingsLongSize)
        return SettingsLoad::NotASettingsFile;
    ReadSettingsBytes(bytes, SettingsTargetsOf(holder.ReadImage));
    return SettingsLoad::Loaded;
}

} // namespace recordings
