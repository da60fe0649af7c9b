#pragma once
// Files that are whole under their final name whatever happens while they are
// written: a kill or a full disk at any moment leaves the old contents or the
// new, never a part of them.
//
// A file is written under a temporary name beside it and renamed over the old
// one once all of it is on disk. The temporary names are ours alone:
// ".quorvel-" + six letters or digits + ".part" (the read-out's earlier
// ".readout-" ones count as well), hidden, with an extension no reader takes,
// locked while their write runs. What a kill leaves of them is removed at the
// next write into that folder.
//
// Where the folder takes no new file but the file takes writes (a program
// folder of root with an ini/Access.ini the users may write), the writers that
// allow it write the file in place, after a complete copy of its old contents
// has gone into the per-user folder ("Recovery/" under it). The copy is removed
// once the new contents are on disk; a write that fails puts the old contents
// back at once, and RecoverInterruptedWrites at the next start puts them back
// where a kill broke a write off.
#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

class QIODevice;

namespace platform {

// A temporary file of ours in a folder: made at once, locked for as long as
// the object lives and removed with it, unless released once it has its final
// name. It takes the permissions of modeLike when that file exists, else
// those of a file made the ordinary way.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString &folder, const QString &modeLike = {});
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool Valid() const { return !m_name.isEmpty(); }
    const QString &Name() const { return m_name; }
    int Handle() const { return m_fd; }   // open for reading and writing
    int Error() const { return m_error; } // errno of a failed creation
    // The file has its final name now and is no longer ours to remove.
    void Release() { m_name.clear(); }

private:
    QString m_name;
    int m_fd = -1;
    int m_error = 0;
};

// Removes the temporary files that kills left in the folder: files of our
// names, owned by this user, not locked by a write that runs (in this or
// another program) and older than a minute, so that one just made and not yet
// locked is spared. No other file is touched.
void RemoveStaleTemporaries(const QString &folder);

// Renames without replacing: fails (errno EEXIST) when the target name is taken.
bool RenameNoReplace(const QString &from, const QString &to);
// fsync of a file or folder (a file system that cannot sync a folder counts as done).
bool SyncPath(const QString &path);
// The mode a file made the ordinary way gets: 0666 less the process's umask.
mode_t DocumentMode();

enum class InPlace {
    Refuse,             // no file beside it: the write fails
    WithRecoveryCopy,   // written in place, its old contents kept in the per-user folder meanwhile
};

// Writes bytes as the file's whole contents. False, with the reason in error,
// when it cannot be written; the file then holds its old contents. For a
// writer that may write in place, a folder without its owner's write bit
// takes no new file, as a read-only folder, whoever the user is.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, InPlace inPlace, QString *error = nullptr);

// A file written through a device as it is made (a PDF while its pages are
// painted): the device writes a temporary file beside it, which Commit puts
// under the final name. What is not committed is removed.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString &path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    bool Open();
    QIODevice *Device();
    bool Commit();
    void Cancel();
    QString ErrorString() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    struct Pending;
    Pending *m_open = nullptr;
};

// The folder of the copies of files being written in place.
QString RecoveryFolder();
// Puts back the old contents of files whose write in place a kill broke off,
// from the copies in RecoveryFolder; a file that holds its new contents whole
// keeps them. Run at start, before any settings are read.
void RecoverInterruptedWrites();

// Tests: what becomes of a write of bytes into a file (a temporary one beside
// target, or target itself in place): all of them, a part and then a full
// disk, or a part and then the process is killed (the write returns at once,
// leaving everything as a killed process would).
struct WriteAttempt {
    QString Target;
    bool InPlace = false;
    qint64 Size = 0;
};
struct WriteFault {
    enum class Kind { None, DiskFull, Kill };
    Kind What = Kind::None;
    qint64 Written = 0;   // bytes that reach the file first
};
void SetWriteFaultForTests(std::function<WriteFault(const WriteAttempt &)> fault);

} // namespace platform
