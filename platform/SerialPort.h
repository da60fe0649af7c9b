#pragma once
// A serial port through POSIX termios: raw 8-bit, the given baud, parity and
// stop bits, DTR on, exclusive open (a port held by this program reads as busy).
// A hang-up or EIO (the USB adapter unplugged, the far side of a pseudo-terminal
// closed) is reported as HangUp and makes every later read and write fail fast.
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

    // parity 'n', 'e' or 'o'; false with errorText() on failure (absent, busy, not a tty,
    // a baud rate termios does not know).
    bool open(const QString &device, int baud, char parity = 'n', int dataBits = 8, int stopBits = 1);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool setParameters(int baud, char parity, int dataBits, int stopBits);
    bool setDtr(bool on);           // ignored on pseudo-terminals
    // All bytes within a time-out of 100 ms plus 50 ms per byte, or false (hang-up, time-out).
    bool write(const QByteArray &bytes);
    // Waits until the written bytes have left the output queue (the Windows flush).
    bool drain();
    // One byte within timeoutMs.
    ReadStatus readByte(char &out, int timeoutMs);
    void purge();                   // both queues
    void purgeInput();              // the receive queue only
    void purgeOutput();             // the transmit queue only
    bool hungUp() const { return m_hungUp; }
    QString errorText() const { return m_error; }
    QString device() const { return m_device; }

    // True when termios has a speed constant for this baud rate.
    static bool isSupportedBaud(int baud);

private:
    bool applySettings(int baud, char parity, int dataBits, int stopBits);
    void setError(const QString &what, int err);

    int m_fd = -1;
    bool m_hungUp = false;
    QString m_error;
    QString m_device;
};

} // namespace platform
