#pragma once
// What Kelmar asks the system about itself: the extended version record, the
// processor architecture of the system-information record, the product type and
// the R2 metric. On Linux there is no such record, so a provider stands in for
// it: the Linux default, or a simulated system read from an ini file.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace kelmar {

// Processor architecture codes of the system-information record.
constexpr std::uint16_t kArchitectureIntel = 0;
constexpr std::uint16_t kArchitectureIa64 = 6;
constexpr std::uint16_t kArchitectureAmd64 = 9;
constexpr std::uint16_t kArchitectureUnknown = 0xFFFF;

// Product type of the version record: 1 is a workstation, 2 a domain
// controller, 3 a server.
constexpr std::uint8_t kProductWorkstation = 1;

// The extended version record.
struct OsVersionInfo {
    std::uint32_t MajorVersion = 0;
    std::uint32_t MinorVersion = 0;
    std::uint32_t BuildNumber = 0;
    std::uint32_t PlatformId = 0;
    QString CSDVersion;  // service-pack text
    std::uint16_t ServicePackMajor = 0;
    std::uint16_t ServicePackMinor = 0;
    std::uint16_t SuiteMask = 0;
    std::uint8_t ProductType = 0;
};

class SystemInfoProvider {
public:
    virtual ~SystemInfoProvider() = default;
    virtual OsVersionInfo VersionInfo() const = 0;
    // The architecture as the running program sees it.
    virtual std::uint16_t SystemArchitecture() const = 0;
    // The architecture of the machine; empty when the system does not offer the
    // native query (an older system).
    virtual std::optional<std::uint16_t> NativeArchitecture() const = 0;
    // The product type for a version; empty when the system does not offer the query.
    virtual std::optional<std::uint32_t> ProductInfo(std::uint32_t major, std::uint32_t minor,
                                                     std::uint32_t spMajor, std::uint32_t spMinor) const = 0;
    // The server-R2 system metric (non-zero on Windows Server 2003 R2).
    virtual int ServerR2Metric() const = 0;
};

// The Linux machine reads as version 10.0, build 0, workstation, with the
// architecture of the kernel's machine name.
class LinuxSystemInfo : public SystemInfoProvider {
public:
    LinuxSystemInfo();
    OsVersionInfo VersionInfo() const override;
    std::uint16_t SystemArchitecture() const override { return m_architecture; }
    std::optional<std::uint16_t> NativeArchitecture() const override { return m_architecture; }
    std::optional<std::uint32_t> ProductInfo(std::uint32_t, std::uint32_t, std::uint32_t,
                                             std::uint32_t) const override { return std::nullopt; }
    int ServerR2Metric() const override { return 0; }

    // x86_64 is amd64, i686 is x86, any other machine name is unknown.
    static std::uint16_t ArchitectureOfMachine(const QString &machine);

private:
    std::uint16_t m_architecture;
};

// A system described by section [Platform] of an ini file. Numbers are decimal
// or 0x hexadecimal; a missing key reads as 0 (or empty text), except that a
// missing NativeArchitecture or ProductInfo means the query is not offered.
class SimulatedSystemInfo : public SystemInfoProvider {
public:
    explicit SimulatedSystemInfo(const QString &iniFile);
    OsVersionInfo VersionInfo() const override { return m_version; }
    std::uint16_t SystemArchitecture() const override { return m_architecture; }
    std::optional<std::uint16_t> NativeArchitecture() const override { return m_native; }
    std::optional<std::uint32_t> ProductInfo(std::uint32_t, std::uint32_t, std::uint32_t,
                                             std::uint32_t) const override { return m_productInfo; }
    int ServerR2Metric() const override { return m_serverR2; }

private:
    OsVersionInfo m_version;
    std::uint16_t m_architecture = 0;
    std::optional<std::uint16_t> m_native;
    std::optional<std::uint32_t> m_productInfo;
    int m_serverR2 = 0;
};

// The simulated system when the environment variable KELMAR_PLATFORM names an
// existing file, otherwise the Linux machine.
std::unique_ptr<SystemInfoProvider> MakeSystemInfoProvider();

} // namespace kelmar
