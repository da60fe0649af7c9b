#pragma once
// The logger's Penta form of a 32-bit value and the check texts of its replies.
// In its PC output mode every value crosses the line as five bytes of 0x80 or
// more, so a value never holds a comma, a digit, CR or LF: the four low seven-bit
// groups of its bytes (least significant first), then a byte that collects the
// four top bits (that of byte 0 in bit 3 down to that of byte 3 in bit 0).
#include <QByteArray>
#include <cstdint>

// Not "link": that is the POSIX function ::link() of <unistd.h>, which most
// standard headers pull in, and a namespace may not share its name.
namespace qzlink {

inline constexpr int kPentaLength = 5;
// What a text of fewer than five bytes decodes to: -55126 as an unsigned value.
inline constexpr uint32_t kPentaTooShort = 4294912170u;

QByteArray EncodePenta(uint32_t value);
// Only the first five bytes count; nothing is validated.
uint32_t DecodePenta(const QByteArray &text);
// Exactly five bytes, each 0x80 or above: what the logger sends for a value.
bool IsPentaValue(const QByteArray &text);

// Three digits: the byte sum of the payload modulo 256 ("000" to "255").
QByteArray ReplyCheckText(const QByteArray &payload);
// Eight digits: the byte sum of a dump line's record bytes modulo 65536.
QByteArray DumpCheckText(const QByteArray &records);

} // namespace qzlink
