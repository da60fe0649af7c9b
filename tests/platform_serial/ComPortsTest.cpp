#include "platform/ComPorts.h"
#include "tests/common/EnvScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdlib.h>

using platform::ComDevicePath;
using platform::ComPortPresent;

namespace {

using test_common::EnvScope;

void makeLink(const QString &target, const QString &link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

} // namespace

// With QUORVEL_PORTS set only its entries exist: a live link is found, a link to
// a terminal that has gone is absent, and the per-user folder is not consulted.
TEST(ComPorts, PortsFolderOverrideIsTheOnlySource)
{
    QTemporaryDir ports, appData;
    ASSERT_TRUE(ports.isValid() && appData.isValid());
    EnvScope portsEnv("QUORVEL_PORTS", ports.path().toLocal8Bit());
    EnvScope appEnv("APPDATA", appData.path().toLocal8Bit());
    QDir().mkpath(appData.path() + "/Quorvel/ports");
    makeLink("/dev/null", appData.path() + "/Quorvel/ports/COM4");

    makeLink("/dev/null", ports.path() + "/COM3");
    makeLink("/dev/pts/999999", ports.path() + "/COM5");

    EXPECT_EQ(ComDevicePath(3), ports.path() + "/COM3");
    EXPECT_TRUE(ComPortPresent(3));
    EXPECT_FALSE(ComPortPresent(5));
    EXPECT_FALSE(ComPortPresent(4));
    EXPECT_FALSE(ComPortPresent(1));
    EXPECT_FALSE(ComPortPresent(0));
    EXPECT_FALSE(ComPortPresent(257));
}

// Without the override an entry in the per-user ports folder wins over the
// fixed table; numbers beyond the table are absent.
TEST(ComPorts, UserFolderThenFixedTable)
{
    QTemporaryDir appData;
    ASSERT_TRUE(appData.isValid());
    EnvScope portsEnv("QUORVEL_PORTS", std::nullopt);
    EnvScope appEnv("APPDATA", appData.path().toLocal8Bit());
    const QString folder = appData.path() + "/Quorvel/ports";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(platform::UserPortsFolder(), folder);
    makeLink("/dev/null", folder + "/COM40");
    makeLink("/dev/null", folder + "/COM250");

    EXPECT_EQ(ComDevicePath(40), folder + "/COM40");
    EXPECT_EQ(ComDevicePath(250), folder + "/COM250");
    EXPECT_FALSE(ComPortPresent(200));   // beyond the fixed table, no entry

    struct Case { int com; const char *device; };
    const Case table[] = {{1, "/dev/ttyS0"}, {32, "/dev/ttyS31"}, {33, "/dev/ttyUSB0"}, {96, "/dev/ttyUSB63"},
                          {97, "/dev/ttyACM0"}, {160, "/dev/ttyACM63"}};
    for (const Case &c : table) {
        const QString path = ComDevicePath(c.com);
        // Whether the machine has the device varies; when it is reported, it is the table's.
        if (!path.isEmpty()) {
            EXPECT_EQ(path, QString::fromLatin1(c.device)) << c.com;
        }
        if (!QFile::exists(QString::fromLatin1(c.device))) {
            EXPECT_TRUE(path.isEmpty()) << c.com;
        }
    }
}
