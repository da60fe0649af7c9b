#pragma once
// The readers open files by name; the input goes into an anonymous in-memory
// file that they reach through /proc, so no fuzz run touches the disk.
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class FuzzFile {
public:
    FuzzFile(const uint8_t *data, size_t size)
    {
        m_fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
        if (m_fd < 0)
            std::abort();
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size - done);
            if (n <= 0)
                std::abort();
            done += size_t(n);
        }
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }
    ~FuzzFile() { ::close(m_fd); }
    FuzzFile(const FuzzFile &) = delete;
    FuzzFile &operator=(const FuzzFile &) = delete;

    const QString &path() const { return m_path; }
    size_t size() const { return size_t(::lseek(m_fd, 0, SEEK_END)); }
    // Changes the file as another program appending to it would.
    void writeAt(size_t offset, const uint8_t *data, size_t size)
    {
        if (size > 0 && ::pwrite(m_fd, data, size, off_t(offset)) != ssize_t(size))
            std::abort();
    }

private:
    int m_fd = -1;
    QString m_path;
};
