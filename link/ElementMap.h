#pragma once
// The layout of the logger's parameter memory, element by element, as the
// logger itself names the elements. Everything that reads or writes the
// parameter image goes through this one table: the image holder, the parameter
// frame, the setup dialogs, the tests and the simulated logger.
//
// Byte order: every multi-byte element is stored least significant byte first,
// exactly as the logger holds it. The areas travel over the link only in
// 4-byte groups; group k of an area is bytes 4k..4k+3, carried as one 32-bit
// value with the byte at the lowest offset as its least significant byte.
#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

namespace qzlink {

// The areas of the parameter memory, numbered as the area address table
// (AreaAddresses) holds their addresses. IDN is the identification record,
// filled from "*IDN?"; it has no logger address. ErrS has an address only.
enum class ImageArea : uint8_t {
    ByteS = 0,
    WordS = 1,
    LongS = 2,
    StringS = 3,
    ErrS = 4,
    DataS = 5,
    BlinkLedRdS = 6,
    BeepS = 7,
    IDN = 8,
};
inline constexpr int kImageAreaCount = 9;

inline constexpr int kByteSSize = 16;
inline constexpr int kWordSSize = 80;        // 40 words
inline constexpr int kLongSSize = 80;        // 20 values
inline constexpr int kStringSSize = 160;     // 10 slots
inline constexpr int kStringSlotSize = 16;
inline constexpr int kStringSlotCount = 10;
inline constexpr int kDataSSize = 44;
inline constexpr int kIdnSize = 120;
inline constexpr int kBlinkLedRdSSize = 12;
inline constexpr int kBeepSSize = 12;
inline constexpr int kGroupSize = 4;         // bytes per value on the link

// Byte size of an area's image (0 for ErrS, which has no image).
int AreaSize(ImageArea area);
// "ByteS", "WordS", ... "IDN".
const char *AreaName(ImageArea area);
// The "LOG:ADDR" index of the area's address (3..9); -1 for BeepS and IDN,
// whose addresses are not read from the logger.
int LoggerAddressIndex(ImageArea area);
// The bit of the area mask of the area reader (1 ByteS ... 128 BeepS); 0 for ErrS.
int AreaMaskBit(ImageArea area);

enum class ElementKind : uint8_t {
    Unsigned,
    Signed,
    Text,       // zero-padded 8-bit text; a text filling its field has no terminating 0
};

// What an element's number means; for display and for code that converts it.
enum class ElementScale : uint8_t {
    Raw,            // only shown and copied
    Seconds,
    HalfSeconds,
    LoggerTime,     // logger seconds since 2008-01-01 00:00:00
    TempHundredths, // hundredths of a degree Celsius (tenths on the Elvik kind)
    HumHundredths,  // hundredths of a per cent relative humidity (tenths on the Elvik kind)
    Millivolts,
    Count,
    Code,           // a code whose values are listed in the meaning
    Flags,          // eight flag bits, see the flag-bit table
    BitPattern,     // one bit per half second
    Number,         // serial, lot, firmware and hardware numbers, memory positions
    Text,
};

struct ImageElement {
    ImageArea area;
    uint8_t offset;         // byte offset inside the area
    uint8_t width;          // bytes: 1, 2 or 4, or the field size of a text
    ElementKind kind;
    const char *name;       // the logger's own name; the suffix "(R)" belongs to it
    ElementScale scale;
    const char *meaning;
};

// One bit of the four flag bytes ByteS 12..15. The parameter frame numbers
// them 1..32 from byte 12 bit 0 to byte 15 bit 7.
struct ImageFlagBit {
    uint8_t byteOffset;     // 12..15 in ByteS
    uint8_t bit;            // 0 = least significant
    uint8_t number;         // 1..32
    const char *name;
    const char *meaning;
};

namespace ElementMap {

// Every element, ordered by area (in the order of ImageArea) and offset.
std::span<const ImageElement> elements();
// The elements of one area, in offset order (empty for ErrS).
std::span<const ImageElement> elementsOf(ImageArea area);
// The 32 flag bits in frame order.
std::span<const ImageFlagBit> flagBits();

// Looks an element up by name. The name may omit the suffix "(R)" ("FLCNT" finds
// "FLCNT(R)") and may be qualified with its area ("IDN.SERIAL"). A name that
// several areas use (SERIAL, LOT, FIRMWARE, HARDWARE, COMPANY, DEVICENAME, CNT)
// must be qualified: unqualified it finds nothing. Returns nullptr when not found.
const ImageElement *find(std::string_view name);
const ImageElement *find(ImageArea area, std::string_view name);
// Like find, but a name that is not in the map is a programming error:
// throws std::out_of_range.
const ImageElement &get(std::string_view name);
const ImageElement &get(ImageArea area, std::string_view name);

// Flag bits by name (with or without "(R)"), or by frame number 1..32.
const ImageFlagBit *findFlag(std::string_view name);
const ImageFlagBit *flagNumber(int number);
const ImageFlagBit &getFlag(std::string_view name);   // throws std::out_of_range

} // namespace ElementMap

// Element values inside one area's bytes, least significant byte first.
// A signed element is widened with its sign, an unsigned one with zeros. The
// bytes must be the whole area the element belongs to; an element that does not
// fit (a wrong area passed) or a text element throws std::logic_error.
long long ReadElement(std::span<const uint8_t> areaBytes, const ImageElement &element);
// Stores the low 'width' bytes of value (two's complement for negative values).
void WriteElement(std::span<uint8_t> areaBytes, const ImageElement &element, long long value);
// A text element: the characters up to the first 0 byte, at most the field
// width, in Windows-1252.
QString ReadElementText(std::span<const uint8_t> areaBytes, const ImageElement &element);
// Writes the text (Windows-1252) cut to the field width and pads with 0 bytes.
void WriteElementText(std::span<uint8_t> areaBytes, const ImageElement &element, const QString &text);

bool ReadFlag(std::span<const uint8_t> byteS, const ImageFlagBit &flag);
void WriteFlag(std::span<uint8_t> byteS, const ImageFlagBit &flag, bool value);

// The 4-byte group at a byte offset (a multiple of 4 inside the area).
uint32_t ReadGroup(std::span<const uint8_t> areaBytes, int offset);
void WriteGroup(std::span<uint8_t> areaBytes, int offset, uint32_t value);
// The offset of the group that holds an element's first byte.
inline int GroupOffset(int byteOffset) { return byteOffset & ~(kGroupSize - 1); }

} // namespace qzlink
