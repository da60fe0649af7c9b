/*
 * Turns an area into a view of its bytes in one image copy, and a slot number into its part of
 * StringS. Each area() passes itself and the span type it wants to one template, which serves all
 * three copy types, const or not. The spans own nothing: writing through one changes the image,
 * and none may outlive it.
 */
#include "link/ParameterImage.h"

namespace qzlink {

namespace {
// The image type is a template parameter, so an array it lacks makes the requires test false and
// removes that branch instead of stopping the build. LoggerFileImage has no BeepS, for example, so
// a request for it falls through to the end.
template <class Image, class Bytes>
Bytes areaOf(Image &image, ImageArea a)
{
    if constexpr (requires { image.ByteS; })
        if (a == ImageArea::ByteS) return image.ByteS;
    if constexpr (requires { image.WordS; })
        if (a == ImageArea::WordS) return image.WordS;
    if constexpr (requires { image.LongS; })
        if (a == ImageArea::LongS) return image.LongS;
    if constexpr (requires { image.StringS; })
        if (a == ImageArea::StringS) return image.StringS;
    if constexpr (requires { image.DataS; })
        if (a == ImageArea::DataS) return image.DataS;
    if constexpr (requires { image.IDN; })
        if (a == ImageArea::IDN) return image.IDN;
    if constexpr (requires { image.BlinkLedRdS; })
        if (a == ImageArea::BlinkLedRdS) return image.BlinkLedRdS;
    if constexpr (requires { image.BeepS; })
        if (a == ImageArea::BeepS) return image.BeepS;
    // An empty span means the area is not held; CopyArea and elementBytes test for exactly this.
    return {};
}
} // namespace

std::span<uint8_t> LoggerParameterImage::area(ImageArea a) { return areaOf<LoggerParameterImage, std::span<uint8_t>>(*this, a); }
std::span<const uint8_t> LoggerParameterImage::area(ImageArea a) const { return areaOf<const LoggerParameterImage, std::span<const uint8_t>>(*this, a); }
std::span<uint8_t> LoggerEditImage::area(ImageArea a) { return areaOf<LoggerEditImage, std::span<uint8_t>>(*this, a); }
std::span<const uint8_t> LoggerEditImage::area(ImageArea a) const { return areaOf<const LoggerEditImage, std::span<const uint8_t>>(*this, a); }
std::span<uint8_t> LoggerFileImage::area(ImageArea a) { return areaOf<LoggerFileImage, std::span<uint8_t>>(*this, a); }
std::span<const uint8_t> LoggerFileImage::area(ImageArea a) const { return areaOf<const LoggerFileImage, std::span<const uint8_t>>(*this, a); }

std::span<const uint8_t> StringSlot(std::span<const uint8_t, kStringSSize> stringS, int slot)
{
    // Tested before the cast below, which would turn a negative slot into a huge offset.
    if (slot < 0 || slot >= kStringSlotCount)
        throw std::logic_error("StringS slot out of range");
    // With 16-byte slots, slot 7 covers bytes 112 to 127.
    return stringS.subspan(static_cast<size_t>(slot) * kStringSlotSize, kStringSlotSize);
}

std::span<uint8_t> StringSlot(std::span<uint8_t, kStringSSize> stringS, int slot)
{
    if (slot < 0 || slot >= kStringSlotCount)
        throw std::logic_error("StringS slot out of range");
    return stringS.subspan(static_cast<size_t>(slot) * kStringSlotSize, kStringSlotSize);
}

} // namespace qzlink
