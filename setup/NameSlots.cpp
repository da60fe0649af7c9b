/*
 * Converts between the fixed 16-byte slots of StringS and texts, and tests texts before they are
 * stored. SetSlotText fills a slot's rest with zero bytes, which is how SlotText finds the end of
 * a shorter text. ReadStringSIntoEdit uses both around a read from the logger, so that texts can
 * outlast the copy of the whole area.
 */
#include "setup/NameSlots.h"

#include "setup/SetupHost.h"
#include "setup/SetupTexts.h"

#include "link/ElementMap.h"
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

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
    // Cut after the conversion, so the limit counts stored bytes: a text of 20 characters loses
    // its last 4.
    const QByteArray ansi = platform::toCp1252(text).left(qzlink::kStringSlotSize);
    // Without the zeros, "AB" stored over "HELLO" would read back as "ABLLO".
    std::fill(bytes.begin(), bytes.end(), uint8_t(0));
    std::copy(ansi.begin(), ansi.end(), bytes.begin());
}

bool NamesFitSlots(const QStringList &texts)
{
    const QString outside = platform::charactersOutsideCp1252(texts.join(QString()));
    if (outside.isEmpty())
        return true;
    QStringList characters;
    // Split by code point, so a character of two UTF-16 units is listed as one.
    for (const char32_t c : outside.toUcs4())
        characters << QString::fromUcs4(&c, 1);
    platform::gui::ShowMessage(platform::FormatText(msgCharactersNotStorable, characters.join(QLatin1Char(' '))));
    return false;
}

bool ReadStringSIntoEdit(qzlink::TQZLogCalls &link, qzlink::TFormUlvra &image, bool keepEditNameAndModes)
{
    qzlink::LoggerEditImage &edit = image.EditImage;
    // Both texts are taken before CopyArea overwrites their slots.
    const QString keptName = SlotText(edit, kNameSlot);
    const QString keptModes = SlotText(edit, kModeSlot);
    if (MainWindowForSetup.ShowBusy)
        MainWindowForSetup.ShowBusy(SetupHost::kReadingDescriptions);
    platform::ProcessMessages();
    const bool read = link.ReadStringS();
    if (MainWindowForSetup.CloseBusy)
        MainWindowForSetup.CloseBusy();
    if (!read)
        return false;
    qzlink::CopyArea(image.ReadImage, edit, qzlink::ImageArea::StringS);
    SetSlotText(edit, kNameSlot, keepEditNameAndModes ? keptName : SlotText(edit, kNameSlot));
    SetSlotText(edit, kModeSlot, keepEditNameAndModes ? keptModes : SlotText(edit, kModeSlot));
    return true;
}

} // namespace setup
