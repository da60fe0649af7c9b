/*
 * Converts 32-bit values to and from their five-byte Penta form, and builds check texts as
 * zero-padded decimal byte sums. Decoding undoes encoding but checks only the length, so a caller
 * that must tell a value from other text asks IsPentaValue first.
 */
#include "link/Penta.h"

namespace qzlink {

namespace {
constexpr uint8_t kPentaMark = 0x80;
constexpr uint8_t kSevenBits = 0x7F;

QByteArray zeroPadded(unsigned value, int digits)
{
    // Pads but never cuts: 7 with three digits gives "007".
    QByteArray text = QByteArray::number(value);
    if (text.size() < digits)
        text.prepend(QByteArray(digits - text.size(), '0'));
    return text;
}
} // namespace

QByteArray EncodePenta(uint32_t value)
{
    QByteArray text(kPentaLength, '\0');
    unsigned topBits = 0;
    for (int k = 0; k < 4; ++k) {
        const unsigned byte = (value >> (8 * k)) & 0xFFu;
        text[k] = static_cast<char>(kPentaMark | (byte & kSevenBits));
        // Shifting left puts byte 0's top bit highest: 0xFF encodes as FF 80 80 80 88.
        topBits = (topBits << 1) | (byte >> 7);
    }
    text[4] = static_cast<char>(kPentaMark | topBits);
    return text;
}

uint32_t DecodePenta(const QByteArray &text)
{
    // A full five-byte text can decode to this same number, so the result alone does not prove the
    // text was short.
    if (text.size() < kPentaLength)
        return kPentaTooShort;
    const unsigned topBits = static_cast<uint8_t>(text[4]) & kSevenBits;
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        unsigned byte = static_cast<uint8_t>(text[k]) & kSevenBits;
        // Byte 0's top bit sits in bit 3 of the fifth character, byte 3's in bit 0.
        if (topBits & (1u << (3 - k)))
            byte |= 0x80u;
        value |= static_cast<uint32_t>(byte) << (8 * k);
    }
    return value;
}

bool IsPentaValue(const QByteArray &text)
{
    if (text.size() != kPentaLength)
        return false;
    for (char c : text)
        if (static_cast<uint8_t>(c) < kPentaMark)
            return false;
    return true;
}

QByteArray ReplyCheckText(const QByteArray &payload)
{
    uint8_t sum = 0;
    for (char c : payload)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return zeroPadded(sum, 3);
}

QByteArray DumpCheckText(const QByteArray &records)
{
    uint16_t sum = 0;
    // The inner cast keeps bytes from 0x80 up positive; as a signed char, 0x80 would add -128 and
    // change the 16-bit sum.
    for (char c : records)
        sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return zeroPadded(sum, 8);
}

} // namespace qzlink
