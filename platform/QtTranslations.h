#pragma once
// Qt's own texts (file dialogs, the standard buttons of Qt's dialogs and
// message boxes) in the program's language, from Qt's translation catalogues
// of the system (Debian: qt6-translations-l10n).
#include <QString>

namespace platform {

// "de", "fr", ...: installs that language's catalogue in place of the one
// installed before; "en" (or any language without a catalogue) leaves Qt's
// built-in English. True when the language is now shown.
bool SetQtLanguage(const QString &language);
// The language installed last ("en" before any).
QString QtLanguage();

} // namespace platform
