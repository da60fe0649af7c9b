// The two stand-ins for the Windows system queries: the simulated system of a
// KELMAR_PLATFORM file and the Linux machine.
#include "kelmar/Kelmar.h"
#include "kelmar/SystemInfo.h"
#include "tests/common/EnvScope.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/utsname.h>

using namespace kelmar;

namespace {

// Stores the bytes exactly as given, so a test chooses its own line ends and blanks. The QFile
// closes when the function returns, which writes out its buffer before the caller hands the path
// to a reader. A failed open is recorded but does not stop the calling test.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &contents)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
}

} // namespace

// Section and key names match in any letter case, and a key counts only inside its section: the 9
// under [Other] must not replace the 5 under [platform].
TEST(SimulatedSystemInfo, ReadsEveryKeyInDecimalOrHex)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "platform.ini",
                                   "[Other]\r\nMajorVersion=9\r\n"
                                   "[platform]\r\n"
                                   "majorversion=5\r\nMinorVersion=0x2\r\nBuildNumber=3790\r\nPlatformId=2\r\n"
                                   "CSDVersion= Service Pack 2 \r\nServicePackMajor=2\r\nServicePackMinor=0\r\n"
                                   "SuiteMask=0x8002\r\nProductType=3\r\nServerR2=1\r\nArchitecture=0X9\r\n");
    const SimulatedSystemInfo system(path);
    const OsVersionInfo v = system.VersionInfo();
    EXPECT_EQ(v.MajorVersion, 5u);
    EXPECT_EQ(v.MinorVersion, 2u);
    EXPECT_EQ(v.BuildNumber, 3790u);
    EXPECT_EQ(v.PlatformId, 2u);
    // The blanks around the value are dropped, the ones inside it stay.
    EXPECT_EQ(v.CSDVersion, QLatin1String("Service Pack 2"));
    EXPECT_EQ(v.ServicePackMajor, 2u);
    EXPECT_EQ(v.SuiteMask, 0x8002u);
    EXPECT_EQ(v.ProductType, 3u);
    EXPECT_EQ(system.ServerR2Metric(), 1);
    // The file says 0X9, so the hex prefix is taken with a capital X as well.
    EXPECT_EQ(system.SystemArchitecture(), kArchitectureAmd64);
    // Absent keys: the system does not offer those queries.
    EXPECT_FALSE(system.NativeArchitecture().has_value());
    EXPECT_FALSE(system.ProductInfo(5, 2, 0, 0).has_value());
}

TEST(SimulatedSystemInfo, OffersTheQueriesItsFileNames)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "platform.ini",
                                   "[Platform]\nMajorVersion=6\nMinorVersion=1\nProductType=1\n"
                                   "Architecture=0\nNativeArchitecture=9\nProductInfo=0x30\n");
    const SimulatedSystemInfo system(path);
    EXPECT_EQ(system.NativeArchitecture(), std::optional<std::uint16_t>(kArchitectureAmd64));
    // The file's 0x30 is 3 * 16 = 48.
    EXPECT_EQ(system.ProductInfo(6, 1, 0, 0), std::optional<std::uint32_t>(48));
    EXPECT_EQ(system.VersionInfo().BuildNumber, 0u);  // missing key

    // Follows the same file through to the finished text. Version 6.1 with product type 1 gives
    // Windows 7, the missing BuildNumber shows as build 0, and 64-bit has to come from
    // NativeArchitecture=9, since Architecture is 0.
    Kelmar kelmar({}, std::make_shared<SimulatedSystemInfo>(path));
    EXPECT_EQ(kelmar.DescribeWindows(), QLatin1String("Microsoft Windows 7 Professional (build 0), 64-bit"));
}

// A bad value costs only its own key and raises no error. "-1" becomes 0 instead of wrapping round
// to the largest unsigned number, and "0x" without digits is 0 too.
TEST(SimulatedSystemInfo, ValuesThatAreNoNumbersReadAsZero)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "platform.ini",
                                   "[Platform]\nMajorVersion=six\nMinorVersion=-1\nSuiteMask=0x10000\n"
                                   "BuildNumber=0x\nArchitecture=9\n");
    const OsVersionInfo v = SimulatedSystemInfo(path).VersionInfo();
    EXPECT_EQ(v.MajorVersion, 0u);
    EXPECT_EQ(v.MinorVersion, 0u);
    EXPECT_EQ(v.SuiteMask, 0u);
    EXPECT_EQ(v.BuildNumber, 0u);
}

TEST(LinuxSystemInfo, IsWindowsTenWithTheKernelsArchitecture)
{
    // Machine names without a listed code, the empty one included, give kArchitectureUnknown and
    // not 0, because 0 is the valid code of i686.
    const struct {
        const char *machine;
        std::uint16_t code;
    } cases[] = {{"x86_64", 9}, {"i686", 0}, {"aarch64", kArchitectureUnknown}, {"", kArchitectureUnknown}};
    for (const auto &c : cases)
        EXPECT_EQ(LinuxSystemInfo::ArchitectureOfMachine(QLatin1String(c.machine)), c.code) << c.machine;

    const LinuxSystemInfo system;
    const OsVersionInfo v = system.VersionInfo();
    EXPECT_EQ(v.MajorVersion, 10u);
    EXPECT_EQ(v.MinorVersion, 0u);
    EXPECT_EQ(v.BuildNumber, 0u);
    EXPECT_EQ(v.ProductType, kProductWorkstation);
    // The expected value comes from the running kernel, so the test holds on whatever machine it
    // runs. If uname failed, there would be no name to compare with, hence the ASSERT.
    struct utsname names {};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(system.SystemArchitecture(), LinuxSystemInfo::ArchitectureOfMachine(QLatin1String(names.machine)));
}

TEST(MakeSystemInfoProvider, SimulatedOnlyWhenTheVariableNamesAFile)
{
    // Set up before the first qputenv, because the test goes on to overwrite and then remove a
    // variable of the whole process.
    test_common::EnvScope restore("KELMAR_PLATFORM");
    QTemporaryDir dir;
    const QString path = writeFile(dir, "platform.ini", "[Platform]\nMajorVersion=5\nMinorVersion=1\n");

    qputenv("KELMAR_PLATFORM", path.toLocal8Bit());
    EXPECT_EQ(MakeSystemInfoProvider()->VersionInfo().MajorVersion, 5u);

    // A path to a file that does not exist counts like no path at all. The major version tells the
    // providers apart: 5 comes from the file, 10 from the Linux one.
    qputenv("KELMAR_PLATFORM", dir.filePath(QStringLiteral("missing.ini")).toLocal8Bit());
    EXPECT_EQ(MakeSystemInfoProvider()->VersionInfo().MajorVersion, 10u);

    qunsetenv("KELMAR_PLATFORM");
    EXPECT_EQ(MakeSystemInfoProvider()->VersionInfo().MajorVersion, 10u);
}
