#pragma once
// The logger parameter image: the PC's copy of the logger's parameter areas,
// byte for byte as the logger holds them (multi-byte elements least
// significant byte first). Three copies exist (held by TFormUlvra): what was
// last read, what a dialog has changed and will send, and what a
// settings-image file held. Each copy type holds only the areas its role needs.
#include "link/ElementMap.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qzlink {

using ByteSArea = std::array<uint8_t, kByteSSize>;
using WordSArea = std::array<uint8_t, kWordSSize>;
using LongSArea = std::array<uint8_t, kLongSSize>;
using StringSArea = std::array<uint8_t, kStringSSize>;
using DataSArea = std::array<uint8_t, kDataSSize>;
using IdnArea = std::array<uint8_t, kIdnSize>;
using BlinkLedRdSArea = std::array<uint8_t, kBlinkLedRdSSize>;
using BeepSArea = std::array<uint8_t, kBeepSSize>;

// The addresses as the logger reports them: ByteS, WordS, LongS, StringS,
// ErrS, DataS, BlinkLedRdS ("LOG:ADDR" 3 to 9), signed 16-bit.
inline constexpr int kAddrSCount = 7;
using AddrSTable = std::array<int16_t, kAddrSCount>;
// Indexed by ImageArea ByteS .. BeepS; BeepS is the BlinkLedRdS address + 12.
inline constexpr int kAreaAddressCount = 8;
using AreaAddressTable = std::array<int32_t, kAreaAddressCount>;
inline constexpr int kBeepSAfterBlinkLedRdS = 12;

// The areas as last read from the logger (ReadImage).
struct LoggerParameterImage {
    ByteSArea ByteS{};
    WordSArea WordS{};
    LongSArea LongS{};
    StringSArea StringS{};
    DataSArea DataS{};
    IdnArea IDN{};
    BlinkLedRdSArea BlinkLedRdS{};
    BeepSArea BeepS{};

    // The bytes of an area; empty for an area this copy does not hold.
    std::span<uint8_t> area(ImageArea a);
    std::span<const uint8_t> area(ImageArea a) const;
    bool operator==(const LoggerParameterImage &) const = default;
};

// The working copy the setup, name and calibration dialogs change and send (EditImage).
struct LoggerEditImage {
    ByteSArea ByteS{};
    WordSArea WordS{};
    LongSArea LongS{};
    StringSArea StringS{};
    BlinkLedRdSArea BlinkLedRdS{};
    BeepSArea BeepS{};

    std::span<uint8_t> area(ImageArea a);
    std::span<const uint8_t> area(ImageArea a) const;
    bool operator==(const LoggerEditImage &) const = default;
};

// The staging copy filled from a settings-image file (FileImage); never sent.
struct LoggerFileImage {
    ByteSArea ByteS{};
    WordSArea WordS{};
    LongSArea LongS{};
    StringSArea StringS{};
    IdnArea IDN{};

    std::span<uint8_t> area(ImageArea a);
    std::span<const uint8_t> area(ImageArea a) const;
    bool operator==(const LoggerFileImage &) const = default;
};

// The areas EditImage holds, in the order the change test compares them.
inline constexpr ImageArea kEditableAreas[] = {
    ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS,
    ImageArea::StringS, ImageArea::BlinkLedRdS, ImageArea::BeepS,
};

// The 16 bytes of StringS slot 0..9.
std::span<const uint8_t> StringSlot(std::span<const uint8_t, kStringSSize> stringS, int slot);
std::span<uint8_t> StringSlot(std::span<uint8_t, kStringSSize> stringS, int slot);

// Copies one area between two copies; false (nothing copied) when either does not hold it.
template <class From, class To>
bool CopyArea(const From &from, To &to, ImageArea a)
{
    const auto src = from.area(a);
    auto dst = to.area(a);
    if (src.empty() || dst.empty())
        return false;
    std::copy(src.begin(), src.end(), dst.begin());
    return true;
}

// Element access by name on any copy (names as ElementMap::find takes them).
// An unknown name, or an area the copy does not hold, is a programming error
// and throws std::logic_error.
namespace ImageDetail {
template <class Image>
auto elementBytes(Image &image, const ImageElement &e)
{
    auto bytes = image.area(e.area);
    if (bytes.empty())
        throw std::logic_error(std::string("this image copy does not hold ") + AreaName(e.area));
    return bytes;
}
} // namespace ImageDetail

template <class Image>
long long GetElement(const Image &image, std::string_view name)
{
    const ImageElement &e = ElementMap::get(name);
    return ReadElement(ImageDetail::elementBytes(image, e), e);
}

template <class Image>
void SetElement(Image &image, std::string_view name, long long value)
{
    const ImageElement &e = ElementMap::get(name);
    WriteElement(ImageDetail::elementBytes(image, e), e, value);
}

template <class Image>
QString GetElementText(const Image &image, std::string_view name)
{
    const ImageElement &e = ElementMap::get(name);
    return ReadElementText(ImageDetail::elementBytes(image, e), e);
}

template <class Image>
void SetElementText(Image &image, std::string_view name, const QString &text)
{
    const ImageElement &e = ElementMap::get(name);
    WriteElementText(ImageDetail::elementBytes(image, e), e, text);
}

template <class Image>
bool GetFlag(const Image &image, std::string_view name)
{
    return ReadFlag(image.ByteS, ElementMap::getFlag(name));
}

template <class Image>
void SetFlag(Image &image, std::string_view name, bool value)
{
    WriteFlag(image.ByteS, ElementMap::getFlag(name), value);
}

} // namespace qzlink
