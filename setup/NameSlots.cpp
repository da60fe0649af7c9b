#include "setup/NameSlots.h"

#include "link/ElementMap.h"
#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace setup {

QString SlotText(const qzlink::LoggerEditImage &image, int slot)
{
    return qzlink::QZLogDecode.StringFieldText(
        qzlink::StringSlot(std::span<const uint8_t, qzlink::kStringSSize>(image.StringS), slot));
}

void SetSlotText(qzlink::LoggerEditImage &image, int slot, const QString &text)
{
    auto bytes = qzlink::StringSlot(std::span<uint8_t, qzlink::kStringSSize>(image.StringS), slot);
    const QByteArray ansi = platform::toCp1252(text).left(qzlink::kStringSlotSize);
    std::fill(bytes.begin(), bytes.end(), uint8_t(0));
    std::copy(ansi.begin(), ansi.end(), bytes.begin());
}

} // namespace setup
