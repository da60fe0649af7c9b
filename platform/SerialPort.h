#pragma once
// A serial port through POSIX termios: raw 8-bit, the given baud, parity and
// stop bits, DTR on, exclusive open (a port held by this program reads as busy).
#include <QByteArray>
#include <QString>

namespace platform {

enum class ReadStatus { Ok, Timeout, HangUp };

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    // parity 'n', 'e' or 'o'; false with errorText() on failure (absent, busy, not a tty).
    bool open(const QString &device, int baud, char parity = 'n', int dataBits = 8, int stopBits = 1);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool setParameters(int baud, char parity, int dataBits, int stopBits);
    bool setDtr(bool on);           // ignored on pseudo-terminals
    bool write(const QByteArray &bytes);  // all bytes, or false (hang-up)
    // One byte within timeoutMs.
    ReadStatus readByte(char &out, int timeoutMs);
    void purge();                   // both queues
    bool hungUp() const { return m_hungUp; }
    QString errorText() const { return m_error; }

private:
    int m_fd = -1;
    bool m_hungUp = false;
    QString m_error;
};

} // namespace platform
