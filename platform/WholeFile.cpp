#include "platform/WholeFile.h"

#include "platform/AppContext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kTemporaryTemplate = QStringLiteral(".quorvel-XXXXXX.part");
const QRegularExpression kTemporaryPattern(QStringLiteral("^\\.(quorvel|readout)-[A-Za-z0-9]{6}\\.part$"));
// A temporary file younger than this may be one that a write has only just
// made and not yet locked.
constexpr int kStaleAfterSeconds = 60;

// The copies of files written in place: "inplace-" + six letters or digits + ".copy".
const QRegularExpression kCopyPattern(QStringLiteral("^inplace-[A-Za-z0-9]{6}\\.copy$"));
const QByteArray kCopyMagic = QByteArrayLiteral("Quorvel recovery copy 1");

std::function<WriteFault(const WriteAttempt &)> &writeFault()
{
    static std::function<WriteFault(const WriteAttempt &)> fault;
    return fault;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

enum class Outcome { Written, Failed, Killed };

bool pwriteAll(int fd, const char *data, qint64 size, qint64 position)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        position += n;
    }
    return true;
}

// Writes bytes at the start of the file, as the test fault says.
Outcome writeBytesAt(int fd, const QByteArray &bytes, const WriteAttempt &attempt)
{
    WriteFault fault;
    if (writeFault())
        fault = writeFault()(attempt);
    if (fault.What == WriteFault::Kind::None)
        return pwriteAll(fd, bytes.constData(), bytes.size(), 0) ? Outcome::Written : Outcome::Failed;
    const qint64 part = std::clamp<qint64>(fault.Written, 0, bytes.size());
    pwriteAll(fd, bytes.constData(), part, 0);
    if (fault.What == WriteFault::Kind::Kill)
        return Outcome::Killed;
    errno = ENOSPC;
    return Outcome::Failed;
}

bool readAll(int fd, QByteArray &out)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    out.resize(qsizetype(st.st_size));
    qint64 done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(out.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;   // shorter than it said: what is there
        done += n;
    }
    out.truncate(qsizetype(done));
    return true;
}

bool ownerMayWriteFolder(const QString &folder)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(folder);
    return ::access(native.constData(), W_OK) == 0 && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && (st.st_mode & S_IWUSR);
}

// The file the name stands for: a link is written through, as an editor would.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Opened for reading and writing, without following a link at the last step;
// a file that is not a regular one is refused.
int openRegular(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The old contents back in place: written over the file from its start and
// cut to their length.
bool putBack(int fd, const QByteArray &old)
{
    return pwriteAll(fd, old.constData(), old.size(), 0) && ::ftruncate(fd, off_t(old.size())) == 0 && ::fsync(fd) == 0;
}

// The copy of a file's old contents in the recovery folder, with what the file
// is to hold, so that the next start can tell a broken write from a finished
// one:
//   "Quorvel recovery copy 1" LF
//   the target's path in hex LF
//   size and SHA-256 of the new contents LF
//   size and SHA-256 of the old contents LF
//   the old contents
// It is written whole under a temporary name and locked before it gets its
// name, so that a recovery never takes the copy of a write that runs.
class RecoveryCopy {
public:
    bool Make(const QString &target, const QByteArray &newBytes, const QByteArray &oldBytes, QString &error)
    {
        const QString folder = RecoveryFolder();
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            error = errorText(EACCES);
            return false;
        }
        RemoveStaleTemporaries(folder);
        TemporaryFile temp(folder);
        if (!temp.Valid()) {
            error = errorText(temp.Error());
            return false;
        }
        ::fchmod(temp.Handle(), S_IRUSR | S_IWUSR);   // the old contents are the user's alone
        QByteArray record = kCopyMagic + '\n' + QFile::encodeName(target).toHex() + '\n'
            + QByteArray::number(newBytes.size()) + ' ' + hashOf(newBytes) + '\n'
            + QByteArray::number(oldBytes.size()) + ' ' + hashOf(oldBytes) + '\n';
        record += oldBytes;
        if (!pwriteAll(temp.Handle(), record.constData(), record.size(), 0) || ::fsync(temp.Handle()) != 0) {
            error = errorText(errno);
            return false;
        }
        const QString random = QFileInfo(temp.Name()).fileName().mid(9, 6);
        m_name = QDir(folder).filePath(QStringLiteral("inplace-") + random + QStringLiteral(".copy"));
        // Never over an older copy that a start has not put back yet.
        if (!RenameNoReplace(temp.Name(), m_name)) {
            error = errorText(errno);
            m_name.clear();
            return false;
        }
        temp.Release();
        m_lock = ::fcntl(temp.Handle(), F_DUPFD_CLOEXEC, 0);
        SyncPath(folder);
        return true;
    }
    // The new contents are on disk, or the old ones are back.
    void Remove()
    {
        if (!m_name.isEmpty())
            ::unlink(QFile::encodeName(m_name).constData());
        m_name.clear();
    }
    ~RecoveryCopy()
    {
        if (m_lock >= 0)
            ::close(m_lock);
    }

private:
    QString m_name;
    int m_lock = -1;
};

bool writeInPlace(const QString &target, const QByteArray &bytes, QString &error)
{
    const int fd = openRegular(target, O_RDWR);
    if (fd < 0) {
        error = errorText(errno);
        return false;
    }
    const auto fail = [&](int e) {
        error = errorText(e);
        ::close(fd);
        return false;
    };
    QByteArray old;
    if (!readAll(fd, old))
        return fail(errno);
    if (old == bytes) {
        ::close(fd);
        return true;
    }
    RecoveryCopy copy;
    if (!copy.Make(target, bytes, old, error)) {
        ::close(fd);
        return false;
    }
    // Room for the longer contents first: a full disk then stops the write
    // before anything is changed.
    if (bytes.size() > old.size() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno == ENOSPC) {
        copy.Remove();
        return fail(ENOSPC);
    }
    // Never cut to nothing before writing: the new contents go over the old
    // ones from the start, and the file is cut to their length afterwards.
    const Outcome outcome = writeBytesAt(fd, bytes, {target, true, bytes.size()});
    if (outcome == Outcome::Killed)
        return fail(EINTR);   // everything left as a killed process leaves it
    const bool written =
        outcome == Outcome::Written && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    if (!written) {
        const int e = errno;
        if (putBack(fd, old))
            copy.Remove();
        return fail(e);
    }
    ::close(fd);
    copy.Remove();
    return true;
}

} // namespace

// ---------------------------------------------------------------- temporaries

TemporaryFile::TemporaryFile(const QString &folder, const QString &modeLike)
{
    QTemporaryFile file(QDir(folder).filePath(kTemporaryTemplate));
    file.setAutoRemove(false);
    if (!file.open()) {
        // QTemporaryFile keeps no errno; the folder's own answer tells why.
        const QByteArray native = QFile::encodeName(folder);
        m_error = ::access(native.constData(), W_OK) == 0 ? EIO : errno;
        return;
    }
    struct stat like {};
    const bool hasLike = !modeLike.isEmpty() && ::stat(QFile::encodeName(modeLike).constData(), &like) == 0;
    ::fchmod(file.handle(), hasLike ? (like.st_mode & 07777) : DocumentMode());
    m_fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (m_fd < 0) {
        m_error = errno;
        file.remove();
        return;
    }
    ::flock(m_fd, LOCK_EX);
    m_name = file.fileName();
    file.close();
}

TemporaryFile::~TemporaryFile()
{
    if (!m_name.isEmpty())
        ::unlink(QFile::encodeName(m_name).constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// Our files of a kind in a folder, each opened (a link is not followed) and
// handed to take with its status when it is a regular file of this user,
// locked at once: a file that a write which runs in this or another program
// holds is left alone. take is to say whether the file is to go; it goes
// only when the name still stands for the file that was opened.
void forOwnUnlockedFiles(const QString &folder, const QString &glob, const QRegularExpression &pattern,
                         const std::function<bool(int fd, const struct stat &opened)> &take)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QStringList{glob}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && take(fd, opened) && ::lstat(path.constData(), &named) == 0
            && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace

void RemoveStaleTemporaries(const QString &folder)
{
    const time_t now = ::time(nullptr);
    forOwnUnlockedFiles(folder, QStringLiteral(".*-*.part"), kTemporaryPattern,
                        [now](int, const struct stat &opened) { return now - opened.st_mtime > kStaleAfterSeconds; });
}

bool RenameNoReplace(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails on a taken name as well.
    if (::link(src.constData(), dst.constData()) != 0)
        return false;
    ::unlink(src.constData());
    return true;
}

bool SyncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

mode_t DocumentMode()
{
    static const mode_t mode = [] {
        // The kernel tells the mask without changing it; older kernels do not.
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            while (!status.atEnd()) {
                const QByteArray line = status.readLine();
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok)
                        return mode_t(0666 & ~mask);
                }
            }
        }
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

// ---------------------------------------------------------------- writing

bool WriteWholeFile(const QString &path, const QByteArray &bytes, InPlace inPlace, QString *error)
{
    QString reason;
    const auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return failed(errorText(ENOENT));
    const QString target = resolvedTarget(path);
    const QString folder = QFileInfo(target).absolutePath();
    const bool mayWriteInPlace = inPlace == InPlace::WithRecoveryCopy;
    // A file that takes no write is not replaced either.
    if (QFileInfo::exists(target) && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return failed(errorText(errno));

    int refused = 0;
    if (mayWriteInPlace && !ownerMayWriteFolder(folder)) {
        refused = EACCES;
    } else {
        RemoveStaleTemporaries(folder);
        TemporaryFile temp(folder, target);
        if (temp.Valid()) {
            const Outcome outcome = writeBytesAt(temp.Handle(), bytes, {target, false, bytes.size()});
            if (outcome == Outcome::Killed) {
                temp.Release();   // everything left as a killed process leaves it
                return failed(errorText(EINTR));
            }
            if (outcome != Outcome::Written || ::ftruncate(temp.Handle(), off_t(bytes.size())) != 0
                || ::fsync(temp.Handle()) != 0)
                return failed(errorText(errno));
            if (::rename(QFile::encodeName(temp.Name()).constData(), QFile::encodeName(target).constData()) != 0)
                return failed(errorText(errno));
            temp.Release();
            SyncPath(folder);
            return true;
        }
        refused = temp.Error();
    }
    // No file can be made beside it: in place, where the writer allows it and
    // the file is there to take the writes.
    const bool noNewFile = refused == EACCES || refused == EPERM;
    if (!mayWriteInPlace || !noNewFile || !QFileInfo::exists(target))
        return failed(errorText(refused ? refused : EIO));
    if (!writeInPlace(target, bytes, reason))
        return failed(reason);
    return true;
}

struct WholeFileWriter::Pending {
    explicit Pending(const QString &folder, const QString &target) : temp(folder, target) {}
    TemporaryFile temp;
    QFile device;
};

WholeFileWriter::WholeFileWriter(const QString &path) : m_path(path) {}

WholeFileWriter::~WholeFileWriter()
{
    Cancel();
}

bool WholeFileWriter::Open()
{
    Cancel();
    if (m_path.isEmpty()) {
        m_error = errorText(ENOENT);
        return false;
    }
    const QString target = resolvedTarget(m_path);
    const QString folder = QFileInfo(target).absolutePath();
    RemoveStaleTemporaries(folder);
    auto *open = new Pending(folder, target);
    if (!open->temp.Valid()) {
        m_error = errorText(open->temp.Error());
        delete open;
        return false;
    }
    const int fd = ::fcntl(open->temp.Handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || !open->device.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        m_error = errorText(fd < 0 ? errno : EIO);
        if (fd >= 0)
            ::close(fd);
        delete open;
        return false;
    }
    m_path = target;
    m_open = open;
    return true;
}

QIODevice *WholeFileWriter::Device()
{
    return m_open ? &m_open->device : nullptr;
}

bool WholeFileWriter::Commit()
{
    if (!m_open)
        return false;
    QFile &device = m_open->device;
    const bool flushed = device.flush() && device.error() == QFileDevice::NoError;
    const int e = flushed ? 0 : (device.error() == QFileDevice::ResourceError ? ENOSPC : EIO);
    device.close();
    TemporaryFile &temp = m_open->temp;
    bool ok = flushed && ::fsync(temp.Handle()) == 0;
    if (ok && ::rename(QFile::encodeName(temp.Name()).constData(), QFile::encodeName(m_path).constData()) == 0) {
        temp.Release();
        SyncPath(QFileInfo(m_path).absolutePath());
    } else {
        m_error = errorText(e ? e : errno);
        ok = false;
    }
    Cancel();
    return ok;
}

void WholeFileWriter::Cancel()
{
    delete m_open;   // removes the temporary file when it has not been renamed
    m_open = nullptr;
}

// ---------------------------------------------------------------- recovery

QString RecoveryFolder()
{
    const QString user = App().UserDir;
    return user.isEmpty() ? QString() : QDir(user).filePath(QStringLiteral("Recovery")) + QLatin1Char('/');
}

namespace {

struct CopyRecord {
    QString Target;
    qint64 NewSize = 0;
    QByteArray NewHash;
    QByteArray Old;
};

bool parseCopy(const QByteArray &bytes, CopyRecord &record)
{
    qsizetype position = 0;
    auto line = [&](QByteArray &out) {
        const qsizetype end = bytes.indexOf('\n', position);
        if (end < 0)
            return false;
        out = bytes.mid(position, end - position);
        position = end + 1;
        return true;
    };
    QByteArray magic, target, newPart, oldPart;
    if (!line(magic) || magic != kCopyMagic || !line(target) || !line(newPart) || !line(oldPart))
        return false;
    const QList<QByteArray> n = newPart.split(' ');
    const QList<QByteArray> o = oldPart.split(' ');
    bool newOk = false, oldOk = false;
    if (n.size() != 2 || o.size() != 2)
        return false;
    record.NewSize = n[0].toLongLong(&newOk);
    record.NewHash = n[1];
    const qint64 oldSize = o[0].toLongLong(&oldOk);
    record.Old = bytes.mid(position);
    record.Target = QFile::decodeName(QByteArray::fromHex(target));
    return newOk && oldOk && oldSize == record.Old.size() && hashOf(record.Old) == o[1] && !record.Target.isEmpty();
}

// One copy: false when it must be kept for another try.
bool recoverFrom(const CopyRecord &record)
{
    const int fd = openRegular(record.Target, O_RDWR);
    if (fd < 0)
        return errno == ENOENT;   // the file has gone since: nothing to put back
    QByteArray now;
    bool done = readAll(fd, now);
    if (done && now != record.Old && !(now.size() == record.NewSize && hashOf(now) == record.NewHash))
        done = putBack(fd, record.Old);
    ::close(fd);
    return done;
}

} // namespace

void RecoverInterruptedWrites()
{
    const QString folder = RecoveryFolder();
    if (folder.isEmpty())
        return;
    forOwnUnlockedFiles(folder, QStringLiteral("inplace-*.copy"), kCopyPattern, [](int fd, const struct stat &) {
        QByteArray bytes;
        CopyRecord record;
        // A copy that is not whole is no help (copies get their name only
        // once written whole, so there should be none); one whose file
        // cannot be written now waits for the next start.
        return readAll(fd, bytes) && (!parseCopy(bytes, record) || recoverFrom(record));
    });
}

void SetWriteFaultForTests(std::function<WriteFault(const WriteAttempt &)> fault)
{
    writeFault() = std::move(fault);
}

} // namespace platform
