#pragma once
// Language texts: each loader opens the current language file, reads its texts
// with ReadLanguageText and closes it again. A missing text falls back to its
// key, and the key is appended to the missing-key log (key and CR LF).
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class TIniFile;

// The current language file (a full path) and the missing-key log.
void SetLanguageFile(const QString &path);
QString LanguageFile();
void SetMissingKeyLog(const QString &path);   // empty: no log
QString MissingKeyLog();

// Opens LanguageIni on LanguageFile() (or on the given file, for a loader that
// previews another language) for one loader's lookups; closes on destruction.
// Scopes nest: the inner one's file is used until it closes.
class LanguageScope {
public:
    LanguageScope();
    explicit LanguageScope(const QString &languageFile);
    ~LanguageScope();
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
};

// Reads section/key from the open LanguageIni (opens the file itself when no scope
// is open), replaces the escapes \n \r \t \" and falls back to the key.
// A value equal to its key counts as missing. Each replacement keeps at most 512
// characters after the escape, as the class library's loaders did.
QString ReadLanguageText(const QString &section, const QString &key);

// A loader's table: each key's text of the section into its variable, all
// read under one scope.
struct LanguageTextEntry {
    const char *key;
    QString *text;
};
void ReadLanguageTexts(const QString &section, std::initializer_list<LanguageTextEntry> entries);

// For tests: called with every (section, key) ReadLanguageText is asked for,
// found or not. An empty function stops the reports.
using LanguageLookupObserver = std::function<void(const QString &section, const QString &key)>;
void SetLanguageLookupObserver(LanguageLookupObserver observer);

// For tests: records every lookup while it lives (and restores the observer
// that was set before).
class LanguageLookupRecorder {
public:
    LanguageLookupRecorder();
    ~LanguageLookupRecorder();
    LanguageLookupRecorder(const LanguageLookupRecorder &) = delete;
    LanguageLookupRecorder &operator=(const LanguageLookupRecorder &) = delete;
    const std::vector<std::pair<QString, QString>> &lookups() const { return *m_lookups; }

private:
    std::shared_ptr<std::vector<std::pair<QString, QString>>> m_lookups;
    LanguageLookupObserver m_previous;
};
}
