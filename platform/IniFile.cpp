#include "platform/IniFile.h"

#include "platform/Cp1252.h"
#include "platform/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QVector>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

IniWriteError::IniWriteError(const QString &path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()), m_path(path)
{
}

namespace {

// What identifies one state of the file on disk; a read parses again when it changes.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;

    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    FileStamp st;
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return st;
    st.exists = true;
    st.dev = sb.st_dev;
    st.ino = sb.st_ino;
    st.size = sb.st_size;
    st.mtimeSec = sb.st_mtim.tv_sec;
    st.mtimeNsec = sb.st_mtim.tv_nsec;
    st.ctimeSec = sb.st_ctim.tv_sec;
    st.ctimeNsec = sb.st_ctim.tv_nsec;
    return st;
}

// The profile functions trim the blanks of the C locale, nothing wider.
bool isProfileBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QByteArray trimBlanks(const QByteArray &bytes)
{
    qsizetype b = 0, e = bytes.size();
    while (b < e && isProfileBlank(bytes[b]))
        ++b;
    while (e > b && isProfileBlank(bytes[e - 1]))
        --e;
    return bytes.mid(b, e - b);
}

QString foldName(const QString &name) { return name.toCaseFolded(); }

const QByteArray kNewLine = "\r\n";

} // namespace

struct TIniFile::Document {
    enum class Kind { Blank, Section, Key, Other };
    struct Line {
        QByteArray text;   // without its line end
        QByteArray eol;    // "\r\n", "\n" or empty for a last line without one
        Kind kind = Kind::Other;
        QString name;      // section or key name, trimmed
        QString value;     // key value, trimmed and unquoted
    };
    struct Section {
        QString name;
        int head = 0;       // line of "[name]"
        int end = 0;        // one past its last line
        QHash<QString, int> keys;   // folded key name -> first line
        QStringList keyOrder;
    };

    FileStamp stamp;
    QVector<Line> lines;
    QVector<Section> sections;
    QHash<QString, int> sectionIndex;   // folded name -> first section

    void parse(const QByteArray &bytes);
    QByteArray serialize() const;
    const Section *find(const QString &section) const
    {
        const auto it = sectionIndex.constFind(foldName(section));
        return it == sectionIndex.cend() ? nullptr : &sections[*it];
    }
    const Line *findKey(const QString &section, const QString &key) const
    {
        const Section *s = find(section);
        if (!s)
            return nullptr;
        const auto it = s->keys.constFind(foldName(key));
        return it == s->keys.cend() ? nullptr : &lines[*it];
    }
};

void TIniFile::Document::parse(const QByteArray &bytesIn)
{
    lines.clear();
    sections.clear();
    sectionIndex.clear();
    QByteArray bytes = bytesIn;
    if (bytes.startsWith("\xEF\xBB\xBF"))   // a byte-order mark left by an editor
        bytes.remove(0, 3);

    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(pos);
            pos = bytes.size();
        } else {
            line.text = bytes.mid(pos, nl - pos);
            line.eol = "\n";
            pos = nl + 1;
        }
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.eol.prepend('\r');
        }
        lines.append(std::move(line));
    }

    for (int i = 0; i < lines.size(); ++i) {
        Line &line = lines[i];
        const QByteArray t = trimBlanks(line.text);
        if (t.isEmpty()) {
            line.kind = Kind::Blank;
        } else if (t.startsWith('[')) {
            qsizetype close = t.indexOf(']');
            line.kind = Kind::Section;
            line.name = fromCp1252(trimBlanks(t.mid(1, close < 0 ? -1 : close - 1)));
            if (!sections.isEmpty())
                sections.last().end = i;
            Section s;
            s.name = line.name;
            s.head = i;
            s.end = int(lines.size());
            sections.append(s);
            sectionIndex.insert(foldName(line.name), int(sections.size()) - 1);   // re-inserted below
        } else if (!t.startsWith(';') && t.contains('=') && !sections.isEmpty()) {
            qsizetype eq = t.indexOf('=');
            line.kind = Kind::Key;
            line.name = fromCp1252(trimBlanks(t.left(eq)));
            QByteArray v = trimBlanks(t.mid(eq + 1));
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.mid(1, v.size() - 2);
            line.value = fromCp1252(v);
            Section &s = sections.last();
            const QString folded = foldName(line.name);
            if (!s.keys.contains(folded)) {
                s.keys.insert(folded, i);
                s.keyOrder.append(line.name);
            }
        } else {
            line.kind = Kind::Other;
        }
    }
    // The first of equally named sections is the one that counts.
    sectionIndex.clear();
    for (int i = int(sections.size()) - 1; i >= 0; --i)
        sectionIndex.insert(foldName(sections[i].name), i);
}

QByteArray TIniFile::Document::serialize() const
{
    QByteArray out;
    for (const Line &line : lines) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

namespace {

std::shared_ptr<TIniFile::Document> loadDocument(const QString &path)
{
    auto doc = std::make_shared<TIniFile::Document>();
    // The stamp is taken before reading: a change during the read shows as a new
    // stamp at the next call and is read then.
    doc->stamp = stampOf(path);
    QFile f(path);
    if (doc->stamp.exists && f.open(QIODevice::ReadOnly))
        doc->parse(f.readAll());
    return doc;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName) {}

std::shared_ptr<const TIniFile::Document> TIniFile::current() const
{
    if (m_pending)
        return m_pending;
    const FileStamp now = stampOf(m_fileName);
    if (!m_cache || !(m_cache->stamp == now))
        m_cache = loadDocument(m_fileName);
    return m_cache;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const auto doc = current();
    const Document::Line *line = doc->findKey(section, key);
    return line ? line->value : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    QString text = ReadString(section, key, QString());
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = QLatin1Char('$') + text.mid(2);
    return StrToIntDef(text, def);
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    const QString text = ReadString(section, key, QString());
    long double value = 0;
    if (text.isEmpty() || !TryStrToFloat(text, value))
        return def;
    return static_cast<double>(value);
}

bool TIniFile::SectionExists(const QString &section) const
{
    return current()->find(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return current()->findKey(section, key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    const auto doc = current();
    const Document::Section *s = doc->find(section);
    return s ? s->keyOrder : QStringList();
}

QStringList TIniFile::ReadSections() const
{
    const auto doc = current();
    QStringList out;
    QSet<QString> seen;
    for (const auto &s : doc->sections) {
        const QString folded = foldName(s.name);
        if (!seen.contains(folded)) {
            seen.insert(folded);
            out.append(s.name);
        }
    }
    return out;
}

namespace {

// Whether the class library's writes would reach a file: an existing one
// must be writable with its owner's write bit set (without it the file counts
// as read-only even for a user whose rights would let him write it, as the
// read-only attribute does); a new one needs its folder.
bool fileTakesWrite(const QFileInfo &info)
{
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir();
    struct stat sb {};
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    return !info.isDir() && ::access(native.constData(), W_OK) == 0 && ::stat(native.constData(), &sb) == 0
        && (sb.st_mode & S_IWUSR);
}

// Whether a new file can be made in the folder, by the same rule.
bool folderTakesNewFile(const QString &folder)
{
    struct stat sb {};
    const QByteArray native = QFile::encodeName(folder);
    return ::access(native.constData(), W_OK) == 0 && ::stat(native.constData(), &sb) == 0 && S_ISDIR(sb.st_mode)
        && (sb.st_mode & S_IWUSR);
}

// Writes the document under a temporary name and renames it over the file.
// directFallback: where the folder takes no new file, write the file in place.
void writeDocument(const QString &fileName, const TIniFile::Document &doc, bool directFallback)
{
    QSaveFile out(fileName);
    out.setDirectWriteFallback(directFallback);
    if (!out.open(QIODevice::WriteOnly))
        throw IniWriteError(fileName);
    const QByteArray bytes = doc.serialize();
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw IniWriteError(fileName);
}

} // namespace

void TIniFile::edit(const std::function<bool(Document &)> &change)
{
    if (m_pending) {
        // Parsed again, as a write to disk is read again, so that the next
        // write finds the sections and keys this one added.
        if (change(*m_pending))
            m_pending->parse(m_pending->serialize());
        return;
    }
    const std::shared_ptr<Document> doc = loadDocument(m_fileName);
    if (!change(*doc))
        return;
    if (!fileTakesWrite(QFileInfo(m_fileName)))
        throw IniWriteError(m_fileName);   // the folder is never created here

    // A crash leaves the old file whole; where the folder takes no new file,
    // the file is written in place.
    writeDocument(m_fileName, *doc, true);
    doc->parse(doc->serialize());
    doc->stamp = stampOf(m_fileName);
    m_cache = doc;
}

void TIniFile::BeginUpdate()
{
    if (!m_pending)
        m_pending = loadDocument(m_fileName);
}

void TIniFile::UpdateFile()
{
    const std::shared_ptr<Document> doc = std::move(m_pending);
    m_pending.reset();
    if (!doc)
        return;
    const QFileInfo info(m_fileName);
    if (!fileTakesWrite(info) || !folderTakesNewFile(info.absolutePath()))
        throw IniWriteError(m_fileName);
    writeDocument(m_fileName, *doc, false);
    doc->parse(doc->serialize());
    doc->stamp = stampOf(m_fileName);
    m_cache = doc;
}

namespace {

using Doc = TIniFile::Document;

QByteArray keyLine(const QString &key, const QString &value)
{
    return toCp1252(key) + '=' + toCp1252(value);
}

Doc::Line newLine(const QByteArray &text)
{
    Doc::Line line;
    line.text = text;
    line.eol = kNewLine;
    return line;
}

// Inserts a line so that it follows line `after`; gives a last line without a
// line end one first.
void insertAfter(Doc &doc, int after, const QByteArray &text)
{
    if (after >= 0 && doc.lines[after].eol.isEmpty())
        doc.lines[after].eol = kNewLine;
    doc.lines.insert(after + 1, newLine(text));
}

} // namespace

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    edit([&](Doc &doc) {
        const Doc::Section *s = doc.find(section);
        if (!s) {
            int last = int(doc.lines.size()) - 1;
            if (last >= 0 && doc.lines[last].kind != Doc::Kind::Blank) {
                insertAfter(doc, last, QByteArray());
                ++last;
            }
            insertAfter(doc, last, '[' + toCp1252(section) + ']');
            insertAfter(doc, last + 1, keyLine(key, value));
            return true;
        }
        const auto it = s->keys.constFind(foldName(key));
        if (it != s->keys.cend()) {
            Doc::Line &line = doc.lines[*it];
            line.text = keyLine(line.name, value);
            return true;
        }
        // New keys go after the section's last line that is not blank, so the
        // blank line in front of the next section stays where it is.
        int after = s->end - 1;
        while (after > s->head && doc.lines[after].kind == Doc::Kind::Blank)
            --after;
        insertAfter(doc, after, keyLine(key, value));
        return true;
    });
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

void TIniFile::EraseSection(const QString &section)
{
    edit([&](Doc &doc) {
        const QString folded = foldName(section);
        bool changed = false;
        for (int i = int(doc.sections.size()) - 1; i >= 0; --i) {
            const Doc::Section &s = doc.sections[i];
            if (foldName(s.name) != folded)
                continue;
            doc.lines.remove(s.head, s.end - s.head);
            changed = true;
        }
        return changed;
    });
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    edit([&](Doc &doc) {
        const Doc::Section *s = doc.find(section);
        if (!s)
            return false;
        const QString folded = foldName(key);
        bool changed = false;
        for (int i = s->end - 1; i > s->head; --i) {
            if (doc.lines[i].kind == Doc::Kind::Key && foldName(doc.lines[i].name) == folded) {
                doc.lines.remove(i);
                changed = true;
            }
        }
        return changed;
    });
}

} // namespace platform
