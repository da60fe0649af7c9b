/*
 * Drives a tty through a non-blocking descriptor: open() locks it, sets the line and empties the
 * queues, after which write() and readByte() try the transfer first and wait in poll() only when
 * the queue is full or empty. Both measure their time-outs against a monotonic deadline, so
 * interrupted or partial calls do not extend them. A lost device sets m_hungUp, which makes later
 * transfers fail at once until open() is called again. The class has no lock of its own for its
 * descriptor, flag and error text.
 */
#include "platform/SerialPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

struct BaudEntry {
    int baud;
    speed_t code;
};

constexpr BaudEntry kBaudTable[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Speed codes are termios constants, not plain numbers, so a rate needs an exact entry in the
// table: 9600 gives B9600, 9601 gives false and leaves code unset.
bool speedCode(int baud, speed_t &code)
{
    for (const BaudEntry &e : kBaudTable) {
        if (e.baud == baud) {
            code = e.code;
            return true;
        }
    }
    return false;
}

// Setting the system clock does not move this time, so a deadline built on it stays right.
long long monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Errors that mean the device is gone rather than busy for a moment.
bool isHangUpError(int err)
{
    return err == EIO || err == ENXIO || err == ENODEV || err == EBADF || err == EPIPE;
}

} // namespace

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::isSupportedBaud(int baud)
{
    speed_t code;
    return speedCode(baud, code);
}

void SerialPort::setError(const QString &what, int err)
{
    m_error = what;
    if (err != 0)
        m_error += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
}

bool SerialPort::open(const QString &device, int baud, char parity, int dataBits, int stopBits)
{
    // Releases a port this object still holds; otherwise its own lock could make the same device
    // look busy.
    close();
    m_error.clear();
    // The flag is cleared only here; close() leaves it, so hungUp() can still be asked after
    // closing.
    m_hungUp = false;
    m_device = device;

    // Non-blocking, so that neither a missing carrier nor a stuck adapter can
    // hang the open; reads are paced by poll() instead.
    const QByteArray path = device.toLocal8Bit();
    // O_NOCTTY keeps the port from becoming the program's controlling terminal. O_CLOEXEC keeps
    // the descriptor out of programs started later, which would otherwise hold the lock on after
    // close().
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(QStringLiteral("cannot open %1").arg(device), errno);
        return false;
    }
    if (!isatty(fd)) {
        ::close(fd);
        setError(QStringLiteral("%1 is not a serial device").arg(device), 0);
        return false;
    }
    // TIOCEXCL keeps other programs out but does not stop root, so a lock on
    // the device is taken as well; either one failing means somebody holds it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because closing the descriptor may change errno.
        const int err = errno;
        ::close(fd);
        setError(QStringLiteral("%1 is busy").arg(device), err);
        return false;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int err = errno;
        flock(fd, LOCK_UN);
        ::close(fd);
        setError(QStringLiteral("%1: exclusive access refused").arg(device), err);
        return false;
    }
    // Set before applySettings(), which works on m_fd; from here on close() does the releasing.
    m_fd = fd;
    if (!applySettings(baud, parity, dataBits, stopBits)) {
        const QString error = m_error;
        close();
        m_error = error;
        return false;
    }
    setDtr(true);
    // Drops bytes that were queued before the new settings applied, so the first read does not
    // start with old data.
    tcflush(m_fd, TCIOFLUSH);
    return true;
}

bool SerialPort::applySettings(int baud, char parity, int dataBits, int stopBits)
{
    speed_t code;
    if (!speedCode(baud, code)) {
        setError(QStringLiteral("unsupported baud rate %1").arg(baud), 0);
        return false;
    }
    termios tio{};
    if (tcgetattr(m_fd, &tio) != 0) {
        setError(QStringLiteral("cannot read the line settings of %1").arg(m_device), errno);
        return false;
    }
    // Raw 8-bit: no stripping, no CR/LF translation, no echo, no signals, no
    // software flow control; the logger's Penta bytes are 0x80 and above.
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON
                                          | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // The size, parity and stop bits are cleared first because the lines below only add bits; a
    // leftover from the previous user would mix with the new choice.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem's carrier line, and CREAD switches the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    switch (dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    // Any size other than 5, 6 or 7 is taken as 8, just as an unknown parity letter below means
    // none.
    default: tio.c_cflag |= CS8; break;
    }
    switch (parity) {
    case 'e': case 'E': tio.c_cflag |= PARENB; break;
    // PARODD only picks the kind of parity; PARENB is needed with it to switch parity on.
    case 'o': case 'O': tio.c_cflag |= PARENB | PARODD; break;
    default: break;
    }
    if (stopBits >= 2)
        tio.c_cflag |= CSTOPB;
    // VMIN 1 with O_NONBLOCK: an empty queue reads as EAGAIN, so a read of 0
    // bytes can only mean a hung-up line.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, code);
    cfsetospeed(&tio, code);
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0) {
        setError(QStringLiteral("cannot set the line settings of %1").arg(m_device), errno);
        return false;
    }
    return true;
}

bool SerialPort::setParameters(int baud, char parity, int dataBits, int stopBits)
{
    if (m_fd < 0)
        return false;
    return applySettings(baud, parity, dataBits, stopBits);
}

bool SerialPort::setDtr(bool on)
{
    if (m_fd < 0)
        return false;
    int bits = TIOCM_DTR;
    if (ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) {
        // Pseudo-terminals have no modem lines; that is no failure.
        if (errno == ENOTTY || errno == EINVAL)
            return true;
        return false;
    }
    return true;
}

void SerialPort::close()
{
    if (m_fd < 0)
        return;
    // The exclusive mode belongs to the terminal, not to our descriptor, and
    // would outlive close(): release it first.
    ioctl(m_fd, TIOCNXCL);
    flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool SerialPort::write(const QByteArray &bytes)
{
    if (m_fd < 0 || m_hungUp)
        return false;
    // For 10 bytes the limit is 100 + 50 * 10 = 600 ms for the whole call, not for each piece. An
    // empty array succeeds without a write.
    const long long deadline = monotonicMs() + 100 + 50LL * bytes.size();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            // The queue may take only part: if 4 of 10 bytes went in, the next round sends 6 from
            // offset 4.
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            if (isHangUpError(errno))
                m_hungUp = true;
            setError(QStringLiteral("write to %1 failed").arg(m_device), errno);
            return false;
        }
        const long long left = deadline - monotonicMs();
        if (left <= 0) {
            setError(QStringLiteral("write to %1 timed out").arg(m_device), 0);
            return false;
        }
        pollfd p{m_fd, POLLOUT, 0};
        // When the wait ends by time or by a signal, the loop tries the write once more before it
        // checks the deadline again.
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            m_hungUp = true;
            setError(QStringLiteral("%1 hung up").arg(m_device), 0);
            return false;
        }
    }
    return true;
}

bool SerialPort::drain()
{
    if (m_fd < 0 || m_hungUp)
        return false;
    // Only a signal restarts the wait. Unlike write(), this has no deadline and blocks until the
    // queue is empty.
    while (tcdrain(m_fd) != 0) {
        if (errno == EINTR)
            continue;
        if (isHangUpError(errno))
            m_hungUp = true;
        return false;
    }
    return true;
}

ReadStatus SerialPort::readByte(char &out, int timeoutMs)
{
    if (m_fd < 0 || m_hungUp)
        return ReadStatus::HangUp;
    // A negative time-out counts as 0. The read comes before the deadline check, so a byte already
    // queued is returned even then.
    const long long deadline = monotonicMs() + (timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        const ssize_t n = ::read(m_fd, &out, 1);
        if (n == 1)
            return ReadStatus::Ok;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            if (isHangUpError(errno)) {
                m_hungUp = true;
                setError(QStringLiteral("%1 hung up").arg(m_device), errno);
                return ReadStatus::HangUp;
            }
            setError(QStringLiteral("read from %1 failed").arg(m_device), errno);
            // Errors that do not mean a lost device also come back as Timeout; m_hungUp stays
            // false, so the next call reads again, and errorText() tells the cause.
            return ReadStatus::Timeout;
        }
        if (n == 0) {
            m_hungUp = true;
            setError(QStringLiteral("%1 hung up").arg(m_device), 0);
            return ReadStatus::HangUp;
        }
        const long long left = deadline - monotonicMs();
        if (left <= 0)
            return ReadStatus::Timeout;
        pollfd p{m_fd, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR) {
            setError(QStringLiteral("waiting on %1 failed").arg(m_device), errno);
            return ReadStatus::Timeout;
        }
        if (r > 0 && !(p.revents & POLLIN) && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            m_hungUp = true;
            setError(QStringLiteral("%1 hung up").arg(m_device), 0);
            return ReadStatus::HangUp;
        }
        // Readable (or interrupted): loop to read; bytes still queued before a
        // hang-up are delivered first.
    }
}

void SerialPort::purge()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCIOFLUSH);
}

void SerialPort::purgeInput()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCIFLUSH);
}

void SerialPort::purgeOutput()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCOFLUSH);
}

} // namespace platform
