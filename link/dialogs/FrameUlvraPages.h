#pragma once
// What the parameter frame shows, page by page: the rows with their numbers
// and captions and, for each value box, where its value comes from and how it
// is written. The pages are made from the element map, so the captions are
// the logger's own element names and every value is read at its element's
// offset. No widget here; the frame builds its boxes from this and fills them
// with the texts and hints of BoxValueOf.
#include "link/ElementMap.h"
#include "link/ParameterImage.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qzlink {

// The frame's pages, in the order of their tabs.
enum class FramePage : uint8_t { AddrS, ByteS, BoolS1, BoolS2, WordS, LongS, DataS, Idn, StringS, Dump, BlinkBeepS };
inline constexpr int kFramePageCount = 11;

// The value boxes that one page-fill operation rewrites (BlinkBeepS has two).
enum class FrameFill : uint8_t { AddrS, ByteS, BoolS1, BoolS2, WordS, LongS, DataS, Idn, StringS, BlinkLedRdS, BeepS };
inline constexpr int kFrameFillCount = 11;

// The colour of a box says the type of its value.
enum class BoxColour : uint8_t {
    Byte,      // lime
    Flag,      // money green
    Word,      // yellow, signed 16 bits
    Long,      // light red, 32 bits
    Text,      // sky blue
    Address,   // red
};

enum class BoxText : uint8_t {
    Empty,        // stays empty
    Unsigned,     // decimal
    Signed,       // decimal with sign
    LoggerTime,   // logger seconds as the system's date and time (date alone at midnight)
    Text,         // up to the first 0 byte, at most the field
    Flag,         // "0" or "1"
    Address,      // an entry of AreaAddresses, signed decimal
};

enum class BoxHint : uint8_t {
    None,
    Byte,          // "200 (C8)"
    Word,          // "-2 (FF FE)"
    Long,          // "258 (00 00 01 02)", of the raw value
    OwnText,       // the box's own text
    PatternBits,   // 32 digits, bit 31 first
};

struct BoxSource {
    QString Name;                            // the box's object name, e.g. "WordS_12_2"
    BoxText Text = BoxText::Empty;
    BoxHint Hint = BoxHint::None;
    BoxColour Colour = BoxColour::Byte;
    const ImageElement *Element = nullptr;   // Unsigned, Signed, LoggerTime, Text
    const ImageFlagBit *Flag = nullptr;      // Flag
    int AddressIndex = -1;                   // Address: the ImageArea index into AreaAddresses
};

struct FrameRow {
    QString Number;     // "01" ..., "Idx0" ... on the address page
    QString Caption;    // the element's name, or "not used" for a row without boxes
    std::vector<BoxSource> Boxes;
};

// A part of a page: a sub-page ("01-16"), a group (" BeepS ") or the whole page.
struct FrameSection {
    QString Caption;
    FrameFill Fill = FrameFill::ByteS;
    std::vector<FrameRow> Rows;
};

struct FramePageLayout {
    FramePage Page = FramePage::AddrS;
    QString TabCaption;        // "Addr", "ByteS", ... "*IDN?"
    QString ObjectName;        // "TabSheetAddrS", ...
    enum class Parts : uint8_t { Single, SubPages, Groups } Arrangement = Parts::Single;
    std::vector<FrameSection> Sections;   // empty for the dump page
};

// Every page of the frame in tab order.
const std::vector<FramePageLayout> &FrameLayout();
const FramePageLayout &FramePageLayoutOf(FramePage page);
// "AddrS", "ByteS", ... "IDN", "BlinkLedRdS", "BeepS": the start of the box names.
QString FrameFillName(FrameFill fill);

struct BoxValue {
    QString Text;
    QString Hint;
    bool operator==(const BoxValue &) const = default;
};
// The text and hint of a box from the image and the address table.
BoxValue BoxValueOf(const BoxSource &box, const LoggerParameterImage &image, const AreaAddressTable &addresses);

// 32 characters "0" or "1", bit 31 first.
QString PatternBitsText(uint32_t value);

} // namespace qzlink
