/*
 * Stands in for the real system in tests: code that asks through SystemInfoProvider gets back
 * plain fields, whatever arguments it passes. MakeSystem fills the version and architecture and
 * returns the concrete type, so a test can still change a field before or after handing the shared
 * object over.
 */
#pragma once
// A system whose answers a test sets field by field.
#include "kelmar/SystemInfo.h"

#include <memory>

namespace kelmar::test {

struct FakeSystem : SystemInfoProvider {
    OsVersionInfo version;
    std::uint16_t architecture = kArchitectureIntel;
    std::optional<std::uint16_t> native;
    std::optional<std::uint32_t> productInfo;
    int serverR2 = 0;

    OsVersionInfo VersionInfo() const override { return version; }
    std::uint16_t SystemArchitecture() const override { return architecture; }
    std::optional<std::uint16_t> NativeArchitecture() const override { return native; }
    std::optional<std::uint32_t> ProductInfo(std::uint32_t, std::uint32_t, std::uint32_t,
                                             std::uint32_t) const override { return productInfo; }
    int ServerR2Metric() const override { return serverR2; }
};

inline std::shared_ptr<FakeSystem> MakeSystem(std::uint32_t major, std::uint32_t minor, std::uint8_t productType,
                                             std::uint16_t architecture, std::uint32_t build = 1000)
{
    auto system = std::make_shared<FakeSystem>();
    system->version.MajorVersion = major;
    system->version.MinorVersion = minor;
    system->version.ProductType = productType;
    system->version.BuildNumber = build;
    system->version.PlatformId = 2;
    // Both architectures start out equal; a test that needs them to differ changes one afterwards.
    system->native = architecture;
    system->architecture = architecture;
    return system;
}

} // namespace kelmar::test
