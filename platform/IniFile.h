#pragma once
// An ini file with Windows profile semantics: section and key names compare
// without letter case, values are trimmed, every write goes to the file at once
// (keeping the file's order, new keys at the end of their section), the file is
// created when missing but its folder is not. Bytes on disk are Windows-1252.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform {

// Raised by a write that cannot reach the file, as the class library does; its
// what() is the text the exception display shows ("Unable to write to <path>",
// UTF-8), in the language platform::LoadFormatTexts read last.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString &path);
    QString path() const { return m_path; }
private:
    QString m_path;
};

// Reads see the file as it is on disk at the time of the call (another reader or
// writer of the same file is seen at once). A damaged file is read as far as its
// lines are sound: lines that are neither a section head nor "key=value" are
// skipped, as are lines before the first section. Of a section or key that
// appears twice, the first counts. A value in matching double or single quotes
// reads without them. Reading is linear in the file's size.
class TIniFile {
public:
    explicit TIniFile(const QString &fileName);
    QString FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;  // decimal or 0x hex
    bool ReadBool(const QString &section, const QString &key, bool def) const;   // integer != 0
    double ReadFloat(const QString &section, const QString &key, double def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSection(const QString &section) const;  // key names in file order
    QStringList ReadSections() const;

    // Each throws IniWriteError when the file cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);   // "1" / "0"
    void WriteFloat(const QString &section, const QString &key, double value);
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Several writes as one change of the file. From BeginUpdate() on, the
    // writes collect in memory (this object's reads see them) until
    // UpdateFile() puts the whole file on disk at once. UpdateFile throws
    // IniWriteError, the file left as it was and the collected writes
    // dropped, when the file takes no write (a file without its owner's write
    // bit counts as read-only).
    //
    // Every write, of one key or of an update, reaches the disk whole (see
    // platform/WholeFile.h): under a temporary name renamed over the old file,
    // or, where the folder takes no new file (also one without its owner's
    // write bit), in place with a copy of the old contents in the per-user
    // folder until the new ones are on disk. The file on disk is the old one
    // or the new one, never a mix, even after a kill.
    void BeginUpdate();
    void UpdateFile();

    struct Document;   // the parsed file (IniFile.cpp)

    // How often a file has been read and parsed in this process. A file that
    // has not changed for a second is read once for all TIniFile objects on
    // it, however many are made (each language loader makes one); tests count.
    static long long FileReads();

private:
    std::shared_ptr<const Document> current() const;   // reads the file when it changed
    // Reads the file afresh, applies change (false: nothing to write) and
    // writes it; during an update it changes the collected document only.
    void edit(const std::function<bool(Document &)> &change);

    QString m_fileName;
    mutable std::shared_ptr<const Document> m_cache;
    std::shared_ptr<Document> m_pending;   // the collected writes of an update
};

} // namespace platform
