#pragma once
// Settings-image files (.set): a byte image of the logger's parameter areas.
//
//   offset  size  content
//        0     6  FIRMWARE word (WordS word 18, signed) as "0000" digits and CR LF
//        6    16  ByteS
//       22    80  WordS
//      102    80  LongS
//      182   160  StringS
//      342   120  IDN (long form only)
//
// The short form (342 bytes) is written by the setup dialogs, the long form
// (462 bytes) by the read-out. There is no magic number and no size field: a
// reader takes what it asks for, and a file shorter than that leaves the rest
// of the target areas as they were.
//
// The areas are plain byte arrays as they stand in the parameter image (least
// significant byte first); std::span takes them from C arrays or std::array.
#include "link/ParameterImage.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace qzlink {

inline constexpr int kSettingsFirmwareLineSize = 6;
inline constexpr int kSettingsByteSSize = 16;
inline constexpr int kSettingsWordSSize = 80;
inline constexpr int kSettingsLongSSize = 80;
inline constexpr int kSettingsStringSSize = 160;
inline constexpr int kSettingsIdnSize = 120;
inline constexpr int kSettingsShortSize = 342;
inline constexpr int kSettingsLongSize = 462;
inline constexpr int kSettingsFirmwareWordOffset = 36;  // WordS word 18

struct SettingsAreas {
    std::span<const uint8_t, kSettingsByteSSize> ByteS;
    std::span<const uint8_t, kSettingsWordSSize> WordS;
    std::span<const uint8_t, kSettingsLongSSize> LongS;
    std::span<const uint8_t, kSettingsStringSSize> StringS;
};

struct SettingsTargets {
    std::span<uint8_t, kSettingsByteSSize> ByteS;
    std::span<uint8_t, kSettingsWordSSize> WordS;
    std::span<uint8_t, kSettingsLongSSize> LongS;
    std::span<uint8_t, kSettingsStringSSize> StringS;
};

// What a reader got. Opened false: the file could not be opened and nothing
// was touched. BytesRead counts the file bytes taken (firmware line included).
struct SettingsFileRead {
    bool Opened = false;
    QByteArray FirmwareLine;  // up to 6 bytes, as they stand in the file
    int BytesRead = 0;
    bool Complete = false;    // every requested area was filled whole
};

// The six bytes of the firmware line: the signed word as at least four digits
// with leading zeros, CR LF, cut after six characters (a five-digit or negative
// number loses its line end).
QByteArray SettingsFirmwareLine(int16_t firmware);
// The FIRMWARE word of a WordS area.
int16_t SettingsFirmwareWord(std::span<const uint8_t, kSettingsWordSSize> wordS);
// The first four characters of a firmware line as an integer (as the class
// library converts them); false when they are no integer.
bool SettingsFirmwareNumber(const QByteArray &firmwareLine, int &number);

// The file's bytes, short form without idn, long form with it.
QByteArray SettingsFileBytes(const SettingsAreas &areas, std::span<const uint8_t> idn = {});

// Writers: the file is replaced as a whole (written beside it and renamed), so
// a failed write leaves no half file. False when it cannot be written.
bool WriteShortSettingsFile(const QString &fileName, const SettingsAreas &areas);
bool WriteLongSettingsFile(const QString &fileName, const SettingsAreas &areas,
                           std::span<const uint8_t, kSettingsIdnSize> idn);

// Reader: the firmware line, then the four areas and, when idn is given
// (120 bytes), the identification record, each filled as far as the file goes.
SettingsFileRead ReadSettingsFile(const QString &fileName, const SettingsTargets &targets,
                                  std::span<uint8_t> idn = {});
// The same on bytes already in memory.
SettingsFileRead ReadSettingsBytes(const QByteArray &bytes, const SettingsTargets &targets,
                                   std::span<uint8_t> idn = {});
// The bytes a reader takes from a file (never more than the long form);
// nullopt when it cannot be opened.
std::optional<QByteArray> ReadSettingsFileBytes(const QString &fileName);

} // namespace qzlink

namespace qzlink {

static_assert(kSettingsByteSSize == qzlink::kByteSSize && kSettingsWordSSize == qzlink::kWordSSize &&
              kSettingsLongSSize == qzlink::kLongSSize && kSettingsStringSSize == qzlink::kStringSSize &&
              kSettingsIdnSize == qzlink::kIdnSize);

// The copies of the parameter image, as the callers hold them.

template <class Image>
SettingsAreas SettingsAreasOf(const Image &image)
{
    return {image.ByteS, image.WordS, image.LongS, image.StringS};
}

template <class Image>
SettingsTargets SettingsTargetsOf(Image &image)
{
    return {image.ByteS, image.WordS, image.LongS, image.StringS};
}

// Setup dialogs: the short form from EditImage.
inline bool WriteShortSettingsFile(const QString &fileName, const qzlink::LoggerEditImage &image)
{
    return WriteShortSettingsFile(fileName, SettingsAreasOf(image));
}
// Read-out: the long form from ReadImage.
inline bool WriteLongSettingsFile(const QString &fileName, const qzlink::LoggerParameterImage &image)
{
    return WriteLongSettingsFile(fileName, SettingsAreasOf(image), image.IDN);
}
// Measurement window (with the identification) and setup dialogs (without) into FileImage.
inline SettingsFileRead ReadSettingsFile(const QString &fileName, qzlink::LoggerFileImage &image, bool withIdn)
{
    return withIdn ? ReadSettingsFile(fileName, SettingsTargetsOf(image), image.IDN)
                   : ReadSettingsFile(fileName, SettingsTargetsOf(image));
}
// The same from bytes read once for more than one copy.
inline SettingsFileRead ReadSettingsBytes(const QByteArray &bytes, qzlink::LoggerFileImage &image, bool withIdn)
{
    return withIdn ? ReadSettingsBytes(bytes, SettingsTargetsOf(image), image.IDN)
                   : ReadSettingsBytes(bytes, SettingsTargetsOf(image));
}
// Viewer: the four areas into ReadImage; an identification in the file is not read.
inline SettingsFileRead ReadSettingsFile(const QString &fileName, qzlink::LoggerParameterImage &image)
{
    return ReadSettingsFile(fileName, SettingsTargetsOf(image));
}

} // namespace qzlink
