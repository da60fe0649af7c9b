/*
 * Retries SetValue back to back; the first success returns at once, so no further send follows it.
 */
#include "setup/GroupWrite.h"

#include "link/QZLogCalls.h"

namespace setup {

bool SendGroup(qzlink::TQZLogCalls &link, int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    for (int send = 0; send < kGroupWriteSends; ++send)
        if (link.SetValue(areaAddress, byteOffset, value))
            return true;
    return false;
}

} // namespace setup
