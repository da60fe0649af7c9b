#pragma once
// The settings-image viewer's loading, without widgets: a settings-image file
// of either form (342 or 462 bytes) replaces ByteS, WordS, LongS and StringS
// of ReadImage; the firmware line and an identification record in the file
// are not taken. A file of any other length is no settings-image file and
// changes nothing.
#include <QString>

namespace qzlink {
class TFormUlvra;
}

namespace recordings {

enum class SettingsLoad {
    Loaded,
    NotOpened,          // the file cannot be opened: nothing changes, nothing is said
    NotASettingsFile,   // neither form: nothing changes, the user is told
};

SettingsLoad LoadSettingsIntoReadImage(const QString &fileName, qzlink::TFormUlvra &holder);

// "Die Datei ist keine Einstellungsdatei ...: %s" (section "UnitFormLoadSetAndDisplay").
namespace UnitFormLoadSetAndDisplay {
extern QString msgNoSettingsFile;
void LoadLanguageTexts();
} // namespace UnitFormLoadSetAndDisplay

} // namespace recordings
