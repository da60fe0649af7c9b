#pragma once
// Faults of file writes for tests: a kill or a full disk at the first write
// of a file's bytes, a folder that takes no new file, a file made an hour old.
#include "platform/AppContext.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

namespace test_common {

// The first write of bytes (in place, or into a temporary file beside the
// target) meets the fault after `written` bytes; later writes go through.
class WriteFaultScope {
public:
    WriteFaultScope(platform::WriteFault::Kind kind, qint64 written, bool inPlace)
    {
        platform::SetWriteFaultForTests([this, kind, written, inPlace](const platform::WriteAttempt &attempt) {
            platform::WriteFault fault;
            if (attempt.InPlace == inPlace && !m_done) {
                m_done = true;
                fault.What = kind;
                fault.Written = written;
            }
            return fault;
        });
    }
    ~WriteFaultScope() { platform::SetWriteFaultForTests({}); }
    WriteFaultScope(const WriteFaultScope &) = delete;
    WriteFaultScope &operator=(const WriteFaultScope &) = delete;

    bool Met() const { return m_done; }

private:
    bool m_done = false;
};

// A folder without its owner's write bit: the ini, settings and notes writers
// take it for one that makes no new file, also for root (whom the bit does not
// stop), and write their files there in place.
class ReadOnlyFolderScope {
public:
    explicit ReadOnlyFolderScope(const QString &folder) : m_folder(folder)
    {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolderScope() { QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyFolderScope(const ReadOnlyFolderScope &) = delete;
    ReadOnlyFolderScope &operator=(const ReadOnlyFolderScope &) = delete;

private:
    QString m_folder;
};

// The per-user folder, which holds the copies of files written in place.
class UserDirScope {
public:
    explicit UserDirScope(const QString &folder) : m_saved(platform::App().UserDir) { platform::App().UserDir = folder; }
    ~UserDirScope() { platform::App().UserDir = m_saved; }
    UserDirScope(const UserDirScope &) = delete;
    UserDirScope &operator=(const UserDirScope &) = delete;

private:
    QString m_saved;
};

// Modified an hour ago: a temporary file no write that runs has just made.
inline bool MakeHourOld(const QString &path)
{
    const time_t hourAgo = ::time(nullptr) - 3600;
    const struct timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace test_common
