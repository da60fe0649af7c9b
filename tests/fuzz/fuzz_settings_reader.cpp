// Fuzz target: the settings-image readers on any bytes, into targets with and
// without the identification record.
#include "FuzzFile.h"

#include "link/SettingsFile.h"

#include <array>
#include <cstdlib>

using namespace qzlink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Zeroed, so whatever a short input leaves unfilled still has a defined value.
    std::array<uint8_t, kSettingsByteSSize> byteS{};
    std::array<uint8_t, kSettingsWordSSize> wordS{};
    std::array<uint8_t, kSettingsLongSSize> longS{};
    std::array<uint8_t, kSettingsStringSSize> stringS{};
    std::array<uint8_t, kSettingsIdnSize> idn{};
    const SettingsTargets targets{byteS, wordS, longS, stringS};

    FuzzFile file(data, size);
    SettingsFileRead read = ReadSettingsFile(file.path(), targets, idn);
    if (!read.Opened || read.BytesRead > kSettingsLongSize || read.FirmwareLine.size() > kSettingsFirmwareLineSize)
        std::abort();
    // Complete must be set exactly when the input holds the full long image, no matter what the
    // bytes are.
    if (read.Complete != (size >= size_t(kSettingsLongSize)))
        std::abort();
    int firmware = 0;
    SettingsFirmwareNumber(read.FirmwareLine, firmware);

    // The second reader fills the same arrays but is not given idn, which keeps what the file read
    // left there.
    read = ReadSettingsBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), targets);
    if (read.BytesRead > kSettingsShortSize)
        std::abort();

    // What was read writes back to the same bytes.
    const QByteArray again = SettingsFileBytes({byteS, wordS, longS, stringS}, idn);
    // The firmware line is left out because SettingsFileBytes is not given it. Comparing the rest
    // to its end checks the length too, and a shorter input has no full image to compare with.
    if (size >= size_t(kSettingsLongSize) &&
        again.mid(kSettingsFirmwareLineSize) !=
            QByteArray(reinterpret_cast<const char *>(data) + kSettingsFirmwareLineSize,
                       kSettingsLongSize - kSettingsFirmwareLineSize))
        std::abort();
    return 0;
}
