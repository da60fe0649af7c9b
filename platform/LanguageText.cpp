/*
 * Turns a section and a key into display text, with the file path, log path, open files and
 * observer all held in one static state. A lookup first tells the observer, then reads from the
 * innermost open scope or, with none open, from a file object made for that one call. A miss is
 * logged and gives the key; a hit has its escapes replaced. A scope keeps the path it was opened
 * with, so SetLanguageFile affects later scopes only. The state has no lock, so calls must not run
 * in parallel.
 */
#include "platform/LanguageText.h"

#include "platform/Cp1252.h"
#include "platform/IniFile.h"

#include <QFile>

namespace platform {

namespace {

// Each escape replacement keeps this much of the text behind the escape.
constexpr int kTextAfterEscape = 512;

struct LanguageState {
    QString languageFile;
    QString missingKeyLog;
    std::vector<std::unique_ptr<TIniFile>> open;   // LanguageIni of the open scopes, innermost last
    LanguageLookupObserver observer;
};

LanguageState &state()
{
    static LanguageState s;
    return s;
}

void logMissingKey(const QString &key)
{
    const QString &path = state().missingKeyLog;
    if (path.isEmpty())
        return;
    QFile log(path);
    // A log that cannot be opened or created (its folder missing) is ignored:
    // the lookup still gives the key.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(toCp1252(key) + "\r\n");
}

void replaceEscape(QString &text, QLatin1String escape, QChar replacement)
{
    qsizetype pos = text.indexOf(escape);
    while (pos >= 0) {
        // The escape is two characters, hence pos + 2: in a\nb it stands at 1, so "a", the line
        // feed and "b" are joined. The next search starts behind the replacement.
        text = text.left(pos) + replacement + text.mid(pos + 2, kTextAfterEscape);
        pos = text.indexOf(escape, pos + 1);
    }
}

} // namespace

void SetLanguageFile(const QString &path) { state().languageFile = path; }
QString LanguageFile() { return state().languageFile; }
void SetMissingKeyLog(const QString &path) { state().missingKeyLog = path; }
QString MissingKeyLog() { return state().missingKeyLog; }

LanguageScope::LanguageScope() : LanguageScope(LanguageFile()) {}

LanguageScope::LanguageScope(const QString &languageFile)
{
    state().open.push_back(std::make_unique<TIniFile>(languageFile));
}

LanguageScope::~LanguageScope()
{
    if (!state().open.empty())
        state().open.pop_back();
}

QString ReadLanguageText(const QString &section, const QString &key)
{
    if (state().observer) {
        // The copy keeps the running function alive even if the observer sets another one during
        // its call.
        const LanguageLookupObserver observer = state().observer;
        observer(section, key);
    }
    QString text;
    if (!state().open.empty()) {
        text = state().open.back()->ReadString(section, key, key);
    } else {
        const TIniFile ini(LanguageFile());
        text = ini.ReadString(section, key, key);
    }
    // Compared before the escapes are replaced, so a key that holds an escape still matches its
    // own fallback and comes back unchanged.
    if (text == key) {
        logMissingKey(key);
        return key;
    }
    replaceEscape(text, QLatin1String("\\n"), QChar('\n'));
    replaceEscape(text, QLatin1String("\\r"), QChar('\r'));
    replaceEscape(text, QLatin1String("\\t"), QChar('\t'));
    replaceEscape(text, QLatin1String("\\\""), QChar('"'));
    return text;
}

void SetLanguageLookupObserver(LanguageLookupObserver observer)
{
    state().observer = std::move(observer);
}

LanguageLookupRecorder::LanguageLookupRecorder()
    : m_lookups(std::make_shared<std::vector<std::pair<QString, QString>>>()), m_previous(state().observer)
{
    auto lookups = m_lookups;
    auto previous = m_previous;
    // The function shares ownership of the list and does not use the recorder itself. Nested
    // recorders must end in reverse order, as each puts back what it found.
    state().observer = [lookups, previous](const QString &section, const QString &key) {
        lookups->emplace_back(section, key);
        if (previous)
            previous(section, key);
    };
}

LanguageLookupRecorder::~LanguageLookupRecorder()
{
    state().observer = m_previous;
}

void ReadLanguageTexts(const QString &section, std::initializer_list<LanguageTextEntry> entries)
{
    LanguageScope scope;
    for (const LanguageTextEntry &entry : entries)
        *entry.text = ReadLanguageText(section, QString::fromLatin1(entry.key));
}

} // namespace platform
