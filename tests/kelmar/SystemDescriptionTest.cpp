// The description, version and architecture name that Kelmar shows for each
// kind of Windows, and the architecture that chooses the installer.
#include "FakeSystem.h"
#include "kelmar/Kelmar.h"

#include <gtest/gtest.h>

using namespace kelmar;
using kelmar::test::FakeSystem;

namespace {

// These are the product type codes. Only WS counts as a workstation; DC rows expect server names,
// such as "Windows 2000 Server" for version 5.0.
constexpr std::uint8_t WS = 1;   // workstation
constexpr std::uint8_t DC = 2;   // domain controller
constexpr std::uint8_t SRV = 3;  // server

// One simulated system and what must be shown for it. The fields up to build go into the fake
// system, the last three are the expected results.
struct DescriptionCase {
    const char *name;
    std::uint32_t major, minor;
    std::uint8_t productType;
    std::uint16_t suite;
    std::uint16_t architecture;
    // Empty when the system has no product query. The version then has two parts, "6.1", instead
    // of three as in "6.1.48".
    std::optional<std::uint32_t> productInfo;
    // Any value but 0 selects the R2 name of version 5.2.
    int serverR2;
    const char *servicePack;
    std::uint32_t build;
    const char *description;
    const char *windowsVersion;
    // Stays "x86" where a version does not look at the architecture or does not know it: 5.1 with
    // code 9 and 10.0 with code 5 both expect it.
    const char *architectureName;
};

// Stands before the table because objects in one source file are initialised in order, and the
// table copies it.
const std::optional<std::uint32_t> none;

// Parts that are missing leave their blanks behind, so 6.1 without a product query reads "Windows
// 7  (build 7600)" with two blanks. For version 5.2 the suite bits are tried in a fixed order:
// 0x4082 holds 0x4000, 0x80 and 0x02 and gives Compute Cluster; 0x0482 gives Datacenter ahead of
// Enterprise and Web; 0x0402 gives Enterprise ahead of Web. The bitness is added for 4.0 and from
// 6.0 on, but not for 5.x.
const DescriptionCase kDescriptionCases[] = {
    {"7 ultimate sp1 x64", 6, 1, WS, 0x0100, 9, 1, 0, "Service Pack 1", 7601,
     "Microsoft Windows 7 Ultimate Edition Service Pack 1 (build 7601), 64-bit", "6.1.1", "amd64"},
    {"vista home premium x86", 6, 0, WS, 0, 0, 3, 0, "", 6002,
     "Microsoft Windows Vista Home Premium Edition (build 6002), 32-bit", "6.0.3", "x86"},
    {"server 2008 datacenter", 6, 0, SRV, 0x80, 9, 8, 0, "", 6001,
     "Microsoft Windows Server 2008 Datacenter Edition (build 6001), 64-bit", "6.0.8", "amd64"},
    {"server 2008 r2 enterprise", 6, 1, SRV, 0x02, 9, 10, 0, "", 7600,
     "Microsoft Windows Server 2008 R2 Enterprise Edition (build 7600), 64-bit", "6.1.10", "amd64"},
    {"8 professional", 6, 2, WS, 0, 9, 48, 0, "", 9200,
     "Microsoft Windows 8 Professional (build 9200), 64-bit", "6.2.48", "amd64"},
    {"domain controller is no workstation", 6, 2, DC, 0, 9, 7, 0, "", 9200,
     "Microsoft Windows Server 2008 R3 Standard Edition (build 9200), 64-bit", "6.2.7", "amd64"},
    {"8.1 enterprise x86", 6, 3, WS, 0, 0, 4, 0, "", 9600,
     "Microsoft Windows 8.1 Enterprise Edition (build 9600), 32-bit", "6.3.4", "x86"},
    {"server r4 core", 6, 3, SRV, 0x80, 9, 12, 0, "", 9600,
     "Microsoft Windows Server 2008 R4 Datacenter Edition (core installation) (build 9600), 64-bit", "6.3.12",
     "amd64"},
    {"6.4 has no name", 6, 4, WS, 0, 9, 48, 0, "", 9841, "Microsoft Professional (build 9841), 64-bit", "6.4.48",
     "amd64"},
    {"no product query", 6, 1, WS, 0, 9, none, 0, "", 7600, "Microsoft Windows 7  (build 7600), 64-bit", "6.1",
     "amd64"},
    {"10.0 x64", 10, 0, WS, 0, 9, 48, 0, "", 19045, "Microsoft  (build 19045), 64-bit", "10.0", "amd64"},
    {"10.0 x86", 10, 0, WS, 0, 0, none, 0, "", 19045, "Microsoft  (build 19045), 32-bit", "10.0", "x86"},
    {"10.0 arm keeps the start name", 10, 0, WS, 0, 5, none, 0, "", 22000, "Microsoft  (build 22000)", "10.0", "x86"},
    {"4.0 gets bitness", 4, 0, WS, 0, 0, none, 0, "Service Pack 6", 1381,
     "Microsoft  Service Pack 6 (build 1381), 32-bit", "4.0", "x86"},
    // 5.2: the first product name that applies, then the edition for servers.
    {"2003 r2", 5, 2, SRV, 0x80, 0, none, 1, "Service Pack 2", 3790,
     "Microsoft Windows Server 2003 R2, Datacenter Edition Service Pack 2 (build 3790)", "5.2", "x86"},
    {"storage server", 5, 2, SRV, 0x2000, 0, none, 0, "", 3790,
     "Microsoft Windows Storage Server 2003Standard Edition (build 3790)", "5.2", "x86"},
    {"home server", 5, 2, SRV, 0x8000, 0, none, 0, "", 3790,
     "Microsoft Windows Home ServerStandard Edition (build 3790)", "5.2", "x86"},
    {"xp x64", 5, 2, WS, 0, 9, none, 0, "Service Pack 2", 3790,
     "Microsoft Windows XP Professional x64 Edition Service Pack 2 (build 3790)", "5.2", "amd64"},
    {"2003 x64 standard", 5, 2, SRV, 0, 9, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Standard x64 Edition (build 3790)", "5.2", "amd64"},
    {"2003 x64 datacenter wins over enterprise", 5, 2, SRV, 0x82, 9, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Datacenter x64 Edition (build 3790)", "5.2", "amd64"},
    {"2003 x64 enterprise", 5, 2, SRV, 0x02, 9, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Enterprise x64 Edition (build 3790)", "5.2", "amd64"},
    {"2003 itanium datacenter", 5, 2, SRV, 0x80, 6, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Datacenter Edition for Itanium-based Systems (build 3790)", "5.2", "ia64"},
    {"2003 itanium enterprise", 5, 2, SRV, 0x02, 6, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Enterprise Edition for Itanium-based Systems (build 3790)", "5.2", "ia64"},
    {"2003 itanium plain", 5, 2, SRV, 0, 6, none, 0, "", 3790, "Microsoft Windows Server 2003,  (build 3790)", "5.2",
     "ia64"},
    {"2003 compute cluster first", 5, 2, SRV, 0x4082, 0, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Compute Cluster Edition (build 3790)", "5.2", "x86"},
    {"2003 datacenter", 5, 2, SRV, 0x0482, 0, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Datacenter Edition (build 3790)", "5.2", "x86"},
    {"2003 enterprise", 5, 2, SRV, 0x0402, 0, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Enterprise Edition (build 3790)", "5.2", "x86"},
    {"2003 web", 5, 2, SRV, 0x0400, 0, none, 0, "", 3790, "Microsoft Windows Server 2003, Web Edition (build 3790)",
     "5.2", "x86"},
    {"2003 standard", 5, 2, SRV, 0, 0, none, 0, "", 3790,
     "Microsoft Windows Server 2003, Standard Edition (build 3790)", "5.2", "x86"},
    {"xp home", 5, 1, WS, 0x0200, 0, none, 0, "Service Pack 3", 2600,
     "Microsoft Windows XP Home Edition Service Pack 3 (build 2600)", "5.1", "x86"},
    {"xp professional", 5, 1, WS, 0, 0, none, 0, "", 2600, "Microsoft Windows XP Professional (build 2600)", "5.1",
     "x86"},
    {"xp gets no bitness even on amd64", 5, 1, WS, 0, 9, none, 0, "", 2600,
     "Microsoft Windows XP Professional (build 2600)", "5.1", "x86"},
    {"2000 professional", 5, 0, WS, 0x80, 0, none, 0, "", 2195, "Microsoft Windows 2000 Professional (build 2195)",
     "5.0", "x86"},
    {"2000 datacenter", 5, 0, SRV, 0x82, 0, none, 0, "", 2195,
     "Microsoft Windows 2000 Datacenter Server (build 2195)", "5.0", "x86"},
    {"2000 advanced", 5, 0, SRV, 0x02, 0, none, 0, "", 2195, "Microsoft Windows 2000 Advanced Server (build 2195)",
     "5.0", "x86"},
    {"2000 server", 5, 0, DC, 0, 0, none, 0, "", 2195, "Microsoft Windows 2000 Server (build 2195)", "5.0", "x86"},
};

// MakeSystem takes the version, product type, architecture and build; the fields it has no
// argument for here are set afterwards. Every call returns a new system, so rows cannot affect
// each other.
std::shared_ptr<FakeSystem> systemOf(const DescriptionCase &c)
{
    auto system = kelmar::test::MakeSystem(c.major, c.minor, c.productType, c.architecture, c.build);
    system->version.SuiteMask = c.suite;
    system->version.CSDVersion = QString::fromLatin1(c.servicePack);
    system->productInfo = c.productInfo;
    system->serverR2 = c.serverR2;
    return system;
}

} // namespace

TEST(DescribeWindows, DescriptionVersionAndArchitectureName)
{
    for (const DescriptionCase &c : kDescriptionCases) {
        SCOPED_TRACE(c.name);
        Kelmar kelmar({}, systemOf(c));
        // Compared as std::string, which gtest prints as readable text when a row fails. The two
        // members are compared after DescribeWindows has run.
        EXPECT_EQ(kelmar.DescribeWindows().toStdString(), c.description);
        EXPECT_EQ(kelmar.WindowsVersion.toStdString(), c.windowsVersion);
        EXPECT_EQ(kelmar.ArchitectureName.toStdString(), c.architectureName);
    }
}

TEST(DescribeWindows, EditionByProductType)
{
    // Codes without an edition, such as 5 or 0xABCDABCD, are not errors: the edition stays empty
    // and two blanks meet, as in "Microsoft Windows 7  (build 7600), 32-bit".
    const struct {
        std::uint32_t type;
        const char *edition;
    } cases[] = {
        {0, ""}, {1, "Ultimate Edition"}, {2, "Home Basic Edition"}, {3, "Home Premium Edition"},
        {4, "Enterprise Edition"}, {5, ""}, {6, "Business Edition"}, {7, "Standard Edition"},
        {8, "Datacenter Edition"}, {9, "Small Business Server"}, {10, "Enterprise Edition"},
        {11, "Starter Edition"}, {12, "Datacenter Edition (core installation)"},
        {13, "Standard Edition (core installation)"}, {14, "Enterprise Edition (core installation)"},
        {15, "Enterprise Edition for Itanium-based Systems"}, {16, ""}, {17, "Web Server Edition"},
        {18, "Cluster Server Edition"}, {19, ""}, {48, "Professional"}, {0xABCDABCD, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        auto system = kelmar::test::MakeSystem(6, 1, WS, 0, 7600);
        system->productInfo = c.type;
        Kelmar kelmar({}, system);
        EXPECT_EQ(kelmar.DescribeWindows(),
                  QStringLiteral("Microsoft Windows 7 ") + c.edition + QStringLiteral(" (build 7600), 32-bit"));
        // The code is appended even when it has no edition or is 0, giving "6.1.0". It is written
        // as an unsigned number: 0xABCDABCD becomes "6.1.2882382797", which a signed 32-bit value
        // could not hold.
        EXPECT_EQ(kelmar.WindowsVersion, QStringLiteral("6.1.%1").arg(c.type));
    }
}

TEST(DescribeWindows, NativeArchitectureWinsOverTheProgramsView)
{
    // A 32-bit program on 64-bit Windows: only the native query tells the truth.
    auto system = kelmar::test::MakeSystem(6, 1, WS, 0, 7601);
    // The two answers differ on purpose: going by the first would give "32-bit" and "x86".
    system->architecture = kArchitectureIntel;
    system->native = kArchitectureAmd64;
    Kelmar wow64({}, system);
    EXPECT_TRUE(wow64.DescribeWindows().endsWith(QLatin1String(", 64-bit")));
    EXPECT_EQ(wow64.ArchitectureName, QLatin1String("amd64"));

    // Without the native query the plain record counts.
    system->native.reset();
    system->architecture = kArchitectureAmd64;
    // A second object is made for the changed system, so nothing kept by the first one can
    // influence the result.
    Kelmar older({}, system);
    EXPECT_TRUE(older.DescribeWindows().endsWith(QLatin1String(", 64-bit")));
}

TEST(DescribeWindows, StopsAtTheEndOfItsBuffer)
{
    auto system = kelmar::test::MakeSystem(6, 1, WS, 9, 7601);
    system->productInfo = 1;
    // The service pack comes before the build and the bitness, so a text this long fills the
    // buffer and pushes both out. If kDescriptionBufferSize grows beyond it, the text has to grow
    // as well.
    system->version.CSDVersion = QString(300, QLatin1Char('x'));
    Kelmar kelmar({}, system);
    const QString description = kelmar.DescribeWindows();
    // The text is cut one character short of the buffer size and does not fail or come back empty.
    EXPECT_EQ(description.size(), kDescriptionBufferSize - 1);
    EXPECT_TRUE(description.startsWith(QLatin1String("Microsoft Windows 7 Ultimate Edition xxx")));
    EXPECT_FALSE(description.contains(QLatin1String("build")));
    // The architecture is still found although its text did not fit.
    EXPECT_EQ(kelmar.ArchitectureName, QLatin1String("amd64"));
}

TEST(GetProcessorArchitecture, NamesEveryCode)
{
    // Only 0 and 9 have an installer, and their names are bare, just as they appear in
    // "dpinstx86.exe" and "dpinstamd64.exe". The other names carry the code in brackets, so that
    // even an unknown one can be told from the message: 0xFFFF gives "unknown (65535)".
    const struct {
        std::uint16_t code;
        bool installable;
        const char *name;
    } cases[] = {
        {0, true, "x86"}, {9, true, "amd64"}, {1, false, "mips (1)"}, {2, false, "alpha (2)"},
        {3, false, "ppc (3)"}, {4, false, "shx (4)"}, {5, false, "arm (5)"}, {6, false, "ia64 (6)"},
        {7, false, "alpha64 (7)"}, {8, false, "msil (8)"}, {10, false, "unknown (10)"},
        {12, false, "unknown (12)"}, {0xFFFF, false, "unknown (65535)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        Kelmar kelmar({}, kelmar::test::MakeSystem(6, 1, WS, c.code));
        QString name;
        // The return value says whether a driver can be installed. The name is filled in either
        // way, because the message about a refused architecture needs it.
        EXPECT_EQ(kelmar.GetProcessorArchitecture(name), c.installable);
        EXPECT_EQ(name.toStdString(), c.name);
    }
}

TEST(GetProcessorArchitecture, PrefersTheNativeQuery)
{
    auto system = kelmar::test::MakeSystem(6, 1, WS, 0);
    system->architecture = kArchitectureIntel;
    system->native = kArchitectureAmd64;
    QString name;
    // True alone would prove little here, since x86 is installable too; the name shows which of
    // the two answers was used.
    EXPECT_TRUE(Kelmar({}, system).GetProcessorArchitecture(name));
    EXPECT_EQ(name, QLatin1String("amd64"));

    system->native.reset();
    // With the native answer gone, code 5 from the plain record has to count. The same name
    // variable is passed again, so the check below also shows that the old "amd64" is replaced
    // when the result is false.
    system->architecture = 5;
    EXPECT_FALSE(Kelmar({}, system).GetProcessorArchitecture(name));
    EXPECT_EQ(name, QLatin1String("arm (5)"));
}
