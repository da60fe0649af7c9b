/*
 * Answers questions about the running system, either from the Linux kernel's machine name and
 * fixed values or from the [Platform] section of an ini file. Both providers settle their answers
 * without rereading the source: it is read in the constructor, and later queries return stored or
 * constant values. MakeSystemInfoProvider chooses between them by an environment variable.
 */
#include "kelmar/SystemInfo.h"

#include "platform/IniFile.h"

#include <QFileInfo>
#include <QtGlobal>
#include <sys/utsname.h>

namespace kelmar {

namespace {

const QString kPlatformSection = QStringLiteral("Platform");
constexpr std::uint32_t kPlatformWin32Nt = 2;

// A number of the simulated file: decimal, or hexadecimal after "0x".
std::optional<std::uint32_t> parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qulonglong value = 0;
    // Without the prefix the text must begin with a digit, so a signed number is refused. "0x10"
    // and "16" both give 16.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toULongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        value = t.toULongLong(&ok, 10);
    // The number is read in 64 bits so that one too large for 32 is seen and refused instead of
    // cut off: 0x100000000 gives no value.
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

class PlatformFileReader {
public:
    explicit PlatformFileReader(const QString &path) : m_ini(path) {}

    bool has(const char *key) const { return m_ini.ValueExists(kPlatformSection, QLatin1String(key)); }

    // A value that does not fit its field or is no number is reported and read
    // as 0, so a mistyped file shows up instead of passing as another system.
    std::uint32_t number(const char *key, std::uint32_t maximum = 0xFFFFFFFFu) const
    {
        // A missing key is a permitted 0 and, unlike a bad value, causes no warning.
        if (!has(key))
            return 0;
        const QString text = m_ini.ReadString(kPlatformSection, QLatin1String(key), QString());
        const auto value = parseNumber(text);
        if (!value || *value > maximum) {
            qWarning("Kelmar: %s: [Platform] %s=%s is not a valid number; read as 0",
                     qPrintable(m_ini.FileName()), key, qPrintable(text));
            return 0;
        }
        return *value;
    }

    QString text(const char *key) const
    {
        return m_ini.ReadString(kPlatformSection, QLatin1String(key), QString());
    }

private:
    platform::TIniFile m_ini;
};

} // namespace

LinuxSystemInfo::LinuxSystemInfo()
{
    struct utsname names {};
    // If uname fails, the code is the unknown one, for which Kelmar::InstallDriver starts nothing.
    m_architecture = uname(&names) == 0 ? ArchitectureOfMachine(QString::fromLocal8Bit(names.machine))
                                        : kArchitectureUnknown;
}

OsVersionInfo LinuxSystemInfo::VersionInfo() const
{
    OsVersionInfo info;
    info.MajorVersion = 10;
    info.MinorVersion = 0;
    info.BuildNumber = 0;
    info.PlatformId = kPlatformWin32Nt;
    info.ProductType = kProductWorkstation;
    return info;
}

std::uint16_t LinuxSystemInfo::ArchitectureOfMachine(const QString &machine)
{
    if (machine == QLatin1String("x86_64"))
        return kArchitectureAmd64;
    if (machine == QLatin1String("i686"))
        return kArchitectureIntel;
    return kArchitectureUnknown;
}

SimulatedSystemInfo::SimulatedSystemInfo(const QString &iniFile)
{
    const PlatformFileReader file(iniFile);
    m_version.MajorVersion = file.number("MajorVersion");
    m_version.MinorVersion = file.number("MinorVersion");
    m_version.BuildNumber = file.number("BuildNumber");
    m_version.PlatformId = file.number("PlatformId");
    m_version.CSDVersion = file.text("CSDVersion");
    // The maximum matches the field's range, so the cast can't drop bits: 70000 is reported and
    // stored as 0, not as 4464.
    m_version.ServicePackMajor = static_cast<std::uint16_t>(file.number("ServicePackMajor", 0xFFFF));
    m_version.ServicePackMinor = static_cast<std::uint16_t>(file.number("ServicePackMinor", 0xFFFF));
    m_version.SuiteMask = static_cast<std::uint16_t>(file.number("SuiteMask", 0xFFFF));
    m_version.ProductType = static_cast<std::uint8_t>(file.number("ProductType", 0xFF));
    m_serverR2 = static_cast<int>(file.number("ServerR2", 0x7FFFFFFF));
    m_architecture = static_cast<std::uint16_t>(file.number("Architecture", 0xFFFF));
    // The key is tested first because number() returns 0 for a missing one, and 0 is the x86 code.
    // Left empty, m_native makes Kelmar fall back on the plain architecture.
    if (file.has("NativeArchitecture"))
        m_native = static_cast<std::uint16_t>(file.number("NativeArchitecture", 0xFFFF));
    if (file.has("ProductInfo"))
        m_productInfo = file.number("ProductInfo");
}

std::unique_ptr<SystemInfoProvider> MakeSystemInfoProvider()
{
    const QString path = qEnvironmentVariable("KELMAR_PLATFORM");
    // An unset and an empty variable look alike here, and both lead to the Linux machine without a
    // warning.
    if (!path.isEmpty()) {
        if (QFileInfo(path).isFile())
            return std::make_unique<SimulatedSystemInfo>(path);
        // Reading a missing file would pass as an all-zero system; say so and
        // describe the real machine instead.
        qWarning("Kelmar: KELMAR_PLATFORM names %s, which is no file; using this machine",
                 qPrintable(path));
    }
    return std::make_unique<LinuxSystemInfo>();
}

} // namespace kelmar
