/*
 * Builds settings images in memory and writes them whole, and reads them back into areas the
 * caller owns. Both writers pass through SettingsFileBytes, whose order of appending is the file
 * layout, and the readers end in readAreas, which takes the parts in that same order. Since no
 * part carries a tag or length, a change of order or size on one side must be made on the other
 * too. The firmware line repeats a word of WordS, and reading does not compare the two.
 */
#include "link/SettingsFile.h"

#include "platform/Format.h"
#include "platform/WholeFile.h"

#include <QFile>

#include <algorithm>

namespace qzlink {

QByteArray SettingsFirmwareLine(int16_t firmware)
{
    // Widened to int first, so that -32768 can be negated. The sign goes on after the padding: 120
    // gives "0120" with CR LF, -5 gives "-0005" and CR only.
    const int value = firmware;
    QByteArray line = QByteArray::number(value < 0 ? -value : value).rightJustified(4, '0');
    if (value < 0)
        line.prepend('-');
    line += "\r\n";
    return line.left(kSettingsFirmwareLineSize);
}

int16_t SettingsFirmwareWord(std::span<const uint8_t, kSettingsWordSSize> wordS)
{
    // Low byte first: 0x2C, 0x01 gives 300. The step through uint16_t lets the top bit become the
    // sign, so 0xFF, 0xFF gives -1.
    return int16_t(uint16_t(wordS[kSettingsFirmwareWordOffset] | (wordS[kSettingsFirmwareWordOffset + 1] << 8)));
}

bool SettingsFirmwareNumber(const QByteArray &firmwareLine, int &number)
{
    return platform::TryStrToInt(QString::fromLatin1(firmwareLine.left(4)), number);
}

QByteArray SettingsFileBytes(const SettingsAreas &areas, std::span<const uint8_t> idn)
{
    QByteArray bytes = SettingsFirmwareLine(SettingsFirmwareWord(areas.WordS));
    const auto append = [&bytes](std::span<const uint8_t> area) {
        bytes.append(reinterpret_cast<const char *>(area.data()), qsizetype(area.size()));
    };
    append(areas.ByteS);
    append(areas.WordS);
    append(areas.LongS);
    append(areas.StringS);
    append(idn);
    return bytes;
}

namespace {

// A folder that takes no new file while the file itself takes writes (a
// shared settings folder) is written in place, its old contents kept safe
// meanwhile.
bool writeWhole(const QString &fileName, const QByteArray &bytes)
{
    return platform::WriteWholeFile(fileName, bytes, platform::InPlace::WithRecoveryCopy);
}

} // namespace

bool WriteShortSettingsFile(const QString &fileName, const SettingsAreas &areas)
{
    return writeWhole(fileName, SettingsFileBytes(areas));
}

bool WriteLongSettingsFile(const QString &fileName, const SettingsAreas &areas,
                           std::span<const uint8_t, kSettingsIdnSize> idn)
{
    return writeWhole(fileName, SettingsFileBytes(areas, idn));
}

namespace {

SettingsFileRead readAreas(const uint8_t *data, int size, const SettingsTargets &targets, std::span<uint8_t> idn)
{
    SettingsFileRead result;
    // Set even for empty bytes, since the caller already holds them; only ReadSettingsFile can
    // report a file that did not open.
    result.Opened = true;
    int position = std::min(size, kSettingsFirmwareLineSize);
    result.FirmwareLine = QByteArray(reinterpret_cast<const char *>(data), position);
    // Each part takes what is left of the file, the rest of it keeps its bytes.
    const auto take = [&](std::span<uint8_t> target) {
        // With 100 bytes, 6 go to the firmware line, 16 to ByteS and the last 78 to WordS; the
        // later parts then get a count of 0 and Complete ends false.
        const int count = std::clamp(size - position, 0, int(target.size()));
        std::copy_n(data + position, count, target.begin());
        position += count;
        return count == int(target.size());
    };
    bool complete = position == kSettingsFirmwareLineSize;
    complete = take(targets.ByteS) && complete;
    complete = take(targets.WordS) && complete;
    complete = take(targets.LongS) && complete;
    complete = take(targets.StringS) && complete;
    // A span of another size is skipped without affecting Complete. Asking for the identification
    // from a short-form file fills the four areas but leaves Complete false.
    if (idn.size() == size_t(kSettingsIdnSize))
        complete = take(idn) && complete;
    result.BytesRead = position;
    result.Complete = complete;
    return result;
}

} // namespace

SettingsFileRead ReadSettingsBytes(const QByteArray &bytes, const SettingsTargets &targets, std::span<uint8_t> idn)
{
    return readAreas(reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()), targets, idn);
}

std::optional<QByteArray> ReadSettingsFileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Never more than the long form: whatever follows is not ours.
    return file.read(kSettingsLongSize);
}

SettingsFileRead ReadSettingsFile(const QString &fileName, const SettingsTargets &targets, std::span<uint8_t> idn)
{
    const std::optional<QByteArray> bytes = ReadSettingsFileBytes(fileName);
    if (!bytes)
        return {};
    return ReadSettingsBytes(*bytes, targets, idn);
}

} // namespace qzlink
