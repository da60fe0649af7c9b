#include "platform/SerialPort.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

using platform::ReadStatus;
using platform::SerialPort;

namespace {

// The far end of a pseudo-terminal, standing in for the logger: the port
// under test opens the slave by its path.
class PtyPeer {
public:
    PtyPeer()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
        // Raw on the master side too, so that nothing is translated on the way back.
        termios tio{};
        tcgetattr(m_master, &tio);
        cfmakeraw(&tio);
        tcsetattr(m_master, TCSANOW, &tio);
    }
    ~PtyPeer() { closeMaster(); }
    QString slavePath() const { return m_slavePath; }
    void send(const QByteArray &bytes) const { ASSERT_EQ(::write(m_master, bytes.constData(), bytes.size()), bytes.size()); }
    QByteArray receive(int count) const
    {
        QByteArray got;
        while (got.size() < count) {
            pollfd p{m_master, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                break;
            char buf[256];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        return got;
    }
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    QString m_slavePath;
};

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

} // namespace

// Every byte value crosses unchanged in both directions: no stripping of the top
// bit, no CR/LF translation, no echo, no flow-control characters swallowed.
TEST(SerialPort, RawEightBitBothWays)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.open(peer.slavePath(), 115200)) << port.errorText().toStdString();
    EXPECT_TRUE(port.setDtr(true));   // no modem lines on a pty, and that is no failure
    EXPECT_TRUE(port.setDtr(false));

    const QByteArray all = allByteValues();
    ASSERT_TRUE(port.write(all));
    EXPECT_TRUE(port.drain());
    EXPECT_EQ(peer.receive(all.size()), all);

    peer.send(all);
    QByteArray got;
    char c;
    while (got.size() < all.size() && port.readByte(c, 1000) == ReadStatus::Ok)
        got.append(c);
    EXPECT_EQ(got, all);
    EXPECT_EQ(port.readByte(c, 50), ReadStatus::Timeout);
}

TEST(SerialPort, SettingsAndRefusals)
{
    PtyPeer peer;
    SerialPort port;
    EXPECT_FALSE(port.open(peer.slavePath(), 12345));  // no termios speed for that
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.open(QStringLiteral("/nonexistent/COM1"), 115200));
    EXPECT_FALSE(port.errorText().isEmpty());
    EXPECT_FALSE(port.open(QStringLiteral("/dev/null"), 115200));  // not a terminal

    ASSERT_TRUE(port.open(peer.slavePath(), 9600, 'e', 8, 2));
    EXPECT_TRUE(port.setParameters(115200, 'n', 8, 1));
    EXPECT_FALSE(port.setParameters(777, 'n', 8, 1));
}

// A port this program holds reads as busy to a second open, and the exclusive
// mode does not outlive the close.
TEST(SerialPort, ExclusiveWhileOpenAndReleasedOnClose)
{
    PtyPeer peer;
    SerialPort first;
    ASSERT_TRUE(first.open(peer.slavePath(), 115200));
    SerialPort second;
    EXPECT_FALSE(second.open(peer.slavePath(), 115200));
    EXPECT_FALSE(second.isOpen());
    first.close();
    EXPECT_TRUE(second.open(peer.slavePath(), 115200)) << second.errorText().toStdString();
}

TEST(SerialPort, PurgeDiscardsWaitingInput)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.open(peer.slavePath(), 115200));
    peer.send("stale reply\r\n");
    usleep(50000);
    port.purgeInput();
    peer.send("X");
    char c = 0;
    ASSERT_EQ(port.readByte(c, 1000), ReadStatus::Ok);
    EXPECT_EQ(c, 'X');
    peer.send("Y");
    usleep(50000);
    port.purge();
    EXPECT_EQ(port.readByte(c, 50), ReadStatus::Timeout);
}

// The far side going away (adapter unplugged) ends a waiting read at once as a
// hang-up, and the port stays failed rather than blocking later calls.
TEST(SerialPort, HangUpIsReportedNotWaitedOut)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.open(peer.slavePath(), 115200));
    peer.send("A");
    peer.closeMaster();
    char c = 0;
    ReadStatus status = port.readByte(c, 5000);
    if (status == ReadStatus::Ok)   // a byte queued before the hang-up may still arrive
        status = port.readByte(c, 5000);
    EXPECT_EQ(status, ReadStatus::HangUp);
    EXPECT_TRUE(port.hungUp());
    EXPECT_FALSE(port.write("LOG:GET 0\r\n"));
    EXPECT_EQ(port.readByte(c, 5000), ReadStatus::HangUp);
    port.close();
    EXPECT_FALSE(port.isOpen());
}
