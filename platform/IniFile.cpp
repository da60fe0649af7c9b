#include "platform/IniFile.h"

#include "platform/Cp1252.h"
#include "platform/Format.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

IniWriteError::IniWriteError(const QString &path) : std::runtime_error(WriteErrorText(path).toStdString()), m_path(path)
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

QString foldName(const QString &name) { return name.toCaseFolded(); }

const QByteArray kNewLine = "\r\n";

} // namespace

struct TIniFile::Document {
    enum class Kind : uint8_t { Blank, Section, Key, Other };
    struct Line {
        // Without its line end. Lines read from the file are views into raw;
        // a line that an edit changes or adds owns its text.
        QByteArray text;
        QByteArray eol;    // "\r\n", "\n" or empty for a last line without one
        Kind kind = Kind::Other;
    };
    struct Section {
        int head = 0;       // line of "[name]"
        int end = 0;        // one past its last line
    };
    // A key of one section: the section's index and the key's folded name.
    struct KeyName {
        int section = 0;
        QString folded;
        bool operator==(const KeyName &) const = default;
    };

    FileStamp stamp;
    // The file was older than the moment it was read by more than the clock
    // steps of the file system's times: a later change shows in the stamp.
    bool settled = false;
    QByteArray raw;                     // the file's bytes, which the lines view
    QVector<Line> lines;
    QVector<Section> sections;
    QHash<QString, int> sectionIndex;   // folded name -> first section of that name
    QHash<KeyName, int> keys;           // first line of each key of each section

    void parse(const QByteArray &bytes);
    QByteArray serialize() const;
    int findSection(const QString &section) const
    {
        const auto it = sectionIndex.constFind(foldName(section));
        return it == sectionIndex.cend() ? -1 : *it;
    }
    const Section *find(const QString &section) const
    {
        const int index = findSection(section);
        return index < 0 ? nullptr : &sections[index];
    }
    int findKeyLine(int section, const QString &key) const
    {
        const auto it = keys.constFind(KeyName{section, foldName(key)});
        return it == keys.cend() ? -1 : *it;
    }
    const Line *findKey(const QString &section, const QString &key) const
    {
        const int s = findSection(section);
        const int line = s < 0 ? -1 : findKeyLine(s, key);
        return line < 0 ? nullptr : &lines[line];
    }
    // The name of a section head or key line, and the value of a key line
    // (trimmed, and without matching quotes), converted from Windows-1252.
    static QString nameOf(const Line &line);
    static QString valueOf(const Line &line);
};

size_t qHash(const TIniFile::Document::KeyName &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.section, key.folded);
}

namespace {

QByteArrayView trimView(QByteArrayView bytes)
{
    qsizetype b = 0, e = bytes.size();
    while (b < e && isProfileBlank(bytes[b]))
        ++b;
    while (e > b && isProfileBlank(bytes[e - 1]))
        --e;
    return bytes.sliced(b, e - b);
}

QByteArrayView sectionNameBytes(QByteArrayView trimmed)
{
    const qsizetype close = trimmed.indexOf(']');
    return trimView(trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1));
}

QString folded(QByteArrayView cp1252)
{
    // Plain ASCII names, by far the most, are folded here without a detour.
    QString out(cp1252.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < cp1252.size(); ++i) {
        const uchar c = uchar(cp1252[i]);
        if (c >= 0x80)
            return fromCp1252(cp1252.toByteArray()).toCaseFolded();
        to[i] = QChar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return out;
}

} // namespace

QString TIniFile::Document::nameOf(const Line &line)
{
    const QByteArrayView t = trimView(line.text);
    if (line.kind == Kind::Section)
        return fromCp1252(sectionNameBytes(t).toByteArray());
    return fromCp1252(trimView(t.first(t.indexOf('='))).toByteArray());
}

QString TIniFile::Document::valueOf(const Line &line)
{
    const QByteArrayView t = trimView(line.text);
    QByteArrayView v = trimView(t.sliced(t.indexOf('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return fromCp1252(v.toByteArray());
}

void TIniFile::Document::parse(const QByteArray &bytesIn)
{
    lines.clear();
    sections.clear();
    sectionIndex.clear();
    keys.clear();
    raw = bytesIn;
    qsizetype pos = 0;
    if (raw.startsWith("\xEF\xBB\xBF"))   // a byte-order mark left by an editor
        pos = 3;

    // One pass over the bytes: every line once, and one look-up entry per
    // section and key. Nothing here may cost more than the line it reads.
    const char *data = raw.constData();
    const qsizetype size = raw.size();
    lines.reserve(raw.count('\n') + 1);
    while (pos < size) {
        const char *nl = static_cast<const char *>(std::memchr(data + pos, '\n', size_t(size - pos)));
        qsizetype length = nl ? nl - (data + pos) : size - pos;
        const qsizetype next = pos + length + (nl ? 1 : 0);
        Line line;
        if (nl)
            line.eol = "\n";
        if (length > 0 && data[pos + length - 1] == '\r') {
            --length;
            line.eol.prepend('\r');
        }
        line.text = QByteArray::fromRawData(data + pos, length);
        pos = next;

        const int i = int(lines.size());
        const QByteArrayView t = trimView(line.text);
        if (t.isEmpty()) {
            line.kind = Kind::Blank;
        } else if (t.front() == '[') {
            line.kind = Kind::Section;
            if (!sections.isEmpty())
                sections.last().end = i;
            sections.append(Section{i, i + 1});
            // The first of equally named sections is the one that counts.
            QString name = folded(sectionNameBytes(t));
            if (!sectionIndex.contains(name))
                sectionIndex.insert(std::move(name), int(sections.size()) - 1);
        } else if (t.front() != ';' && !sections.isEmpty() && t.contains('=')) {
            line.kind = Kind::Key;
            KeyName name{int(sections.size()) - 1, folded(trimView(t.first(t.indexOf('='))))};
            if (!keys.contains(name))
                keys.insert(std::move(name), i);
        } else {
            line.kind = Kind::Other;
        }
        lines.append(std::move(line));
    }
    if (!sections.isEmpty())
        sections.last().end = int(lines.size());
}

QByteArray TIniFile::Document::serialize() const
{
    QByteArray out;
    qsizetype size = 0;
    for (const Line &line : lines)
        size += line.text.size() + line.eol.size();
    out.reserve(size);
    for (const Line &line : lines) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

namespace {

constexpr long long kSettledNs = 1000LL * 1000 * 1000;
std::atomic<long long> g_fileReads{0};

std::shared_ptr<TIniFile::Document> loadDocument(const QString &path)
{
    auto doc = std::make_shared<TIniFile::Document>();
    // The stamp is taken before reading: a change during the read shows as a new
    // stamp at the next call and is read then.
    doc->stamp = stampOf(path);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = now.tv_sec * 1000000000LL + now.tv_nsec;
    const long long changedNs = doc->stamp.mtimeSec * 1000000000LL + doc->stamp.mtimeNsec;
    doc->settled = doc->stamp.exists && nowNs - changedNs > kSettledNs;
    QFile f(path);
    if (doc->stamp.exists && f.open(QIODevice::ReadOnly)) {
        doc->parse(f.readAll());
        ++g_fileReads;
    }
    return doc;
}

// The files read lately, shared by every TIniFile on them: a program start
// opens the language file once per loader, and each must not read and parse
// it again. Only a settled file is shared (a file changed in the same clock
// step as it was read could keep its stamp).
class DocumentCache {
public:
    std::shared_ptr<const TIniFile::Document> find(const QString &path, const FileStamp &stamp)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Entry &e : m_entries)
            if (e.path == path && e.doc->stamp == stamp)
                return e.doc;
        return nullptr;
    }
    void keep(const QString &path, const std::shared_ptr<const TIniFile::Document> &doc)
    {
        if (!doc->settled)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_entries, [&](const Entry &e) { return e.path == path; });
        if (m_entries.size() >= kEntries)
            m_entries.erase(m_entries.begin());
        m_entries.push_back(Entry{path, doc});
    }

private:
    static constexpr size_t kEntries = 8;
    struct Entry {
        QString path;
        std::shared_ptr<const TIniFile::Document> doc;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

DocumentCache &documents()
{
    static DocumentCache cache;
    return cache;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName) {}

long long TIniFile::FileReads()
{
    return g_fileReads;
}

std::shared_ptr<const TIniFile::Document> TIniFile::current() const
{
    if (m_pending)
        return m_pending;
    const FileStamp now = stampOf(m_fileName);
    if (m_cache && m_cache->stamp == now)
        return m_cache;
    const QString path = QFileInfo(m_fileName).absoluteFilePath();
    m_cache = documents().find(path, now);
    if (!m_cache) {
        m_cache = loadDocument(m_fileName);
        documents().keep(path, m_cache);
    }
    return m_cache;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const auto doc = current();
    const Document::Line *line = doc->findKey(section, key);
    return line ? Document::valueOf(*line) : def;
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
    const int index = doc->findSection(section);
    QStringList names;
    if (index < 0)
        return names;
    // Each key once, where it first stands.
    const Document::Section &s = doc->sections[index];
    for (int i = s.head + 1; i < s.end; ++i) {
        if (doc->lines[i].kind != Document::Kind::Key)
            continue;
        const QString name = Document::nameOf(doc->lines[i]);
        if (doc->findKeyLine(index, name) == i)
            names.append(name);
    }
    return names;
}

QStringList TIniFile::ReadSections() const
{
    const auto doc = current();
    QStringList out;
    QSet<QString> seen;
    for (const auto &s : doc->sections) {
        const QString name = Document::nameOf(doc->lines[s.head]);
        const QString folded = foldName(name);
        if (!seen.contains(folded)) {
            seen.insert(folded);
            out.append(name);
        }
    }
    return out;
}

namespace {

// Whether the class library's writes would reach a file: a new one needs its
// folder; an existing one must take this user's writes and have its owner's
// write bit: without the bit it counts as read-only even for a user whose
// rights would let him write it, as the read-only attribute does.
bool fileTakesWrite(const QFileInfo &info)
{
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir();
    struct stat sb {};
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    return ::access(native.constData(), W_OK) == 0 && ::stat(native.constData(), &sb) == 0 && !S_ISDIR(sb.st_mode)
        && (sb.st_mode & S_IWUSR);
}

// Writes the document as the file's whole contents (under a temporary name
// renamed over the file; where the folder takes no new file, in place with a
// copy of the old contents kept until the new ones are on disk), and makes it
// what the file now holds (a document just written is not settled).
void writeDocument(const QString &fileName, TIniFile::Document &doc)
{
    const QByteArray bytes = doc.serialize();
    if (!WriteWholeFile(fileName, bytes, InPlace::WithRecoveryCopy))
        throw IniWriteError(fileName);
    doc.parse(bytes);
    doc.stamp = stampOf(fileName);
    doc.settled = false;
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
    writeDocument(m_fileName, *doc);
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
    if (!fileTakesWrite(QFileInfo(m_fileName)))
        throw IniWriteError(m_fileName);
    writeDocument(m_fileName, *doc);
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
        const int at = doc.findKeyLine(doc.findSection(section), key);
        if (at >= 0) {
            Doc::Line &line = doc.lines[at];
            line.text = keyLine(Doc::nameOf(line), value);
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
            if (foldName(Doc::nameOf(doc.lines[s.head])) != folded)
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
            if (doc.lines[i].kind == Doc::Kind::Key && foldName(Doc::nameOf(doc.lines[i])) == folded) {
                doc.lines.remove(i);
                changed = true;
            }
        }
        return changed;
    });
}

} // namespace platform
