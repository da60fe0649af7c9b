#pragma once
// Language texts: each loader opens the current language file, reads its texts
// with ReadLanguageText and closes it again. A missing text falls back to its
// key, and the key is appended to the missing-key log (key and CR LF).
#include <QString>
#include <memory>

namespace platform {
class TIniFile;

// The current language file (a full path) and the missing-key log.
void SetLanguageFile(const QString &path);
QString LanguageFile();
void SetMissingKeyLog(const QString &path);
QString MissingKeyLog();

// Opens LanguageIni on LanguageFile() for one loader's lookups; closes on destruction.
class LanguageScope {
public:
    LanguageScope();
    ~LanguageScope();
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
};

// Reads section/key from the open LanguageIni (opens the file itself when no scope
// is open), replaces the escapes \n \r \t \" and falls back to the key.
QString ReadLanguageText(const QString &section, const QString &key);
}
