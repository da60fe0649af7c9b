#pragma once
// The write of one 4-byte group of a parameter area with its repetitions:
// "LOG:SET" is sent until the logger echoes the value, up to 11 sends in all,
// with no pause but those inside the query.
#include <cstdint>

namespace qzlink {
class TQZLogCalls;
}

namespace setup {

inline constexpr int kGroupWriteSends = 11;

// True as soon as one send was echoed; false when all of them failed.
bool SendGroup(qzlink::TQZLogCalls &link, int32_t areaAddress, int32_t byteOffset, uint32_t value);

} // namespace setup
