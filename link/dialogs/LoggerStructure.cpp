/*
 * Re-reads the areas a page shows. AreaMask picks the bits, StartRefresh queues the read on the
 * window's port turn, and ReadRefresh claims the port, reads and releases it.
 */
#include "link/dialogs/LoggerStructure.h"

#include "link/QZLogCalls.h"
#include "platform/gui/MessageBox.h"

namespace qzlink {

QString msgStructureReadError = QStringLiteral("Fehler beim Lesen der Strukturen");

int LoggerStructureLogic::AreaMask(FramePage page, bool readAll)
{
    if (readAll)
        return kReadAllMask;
    switch (page) {
    // Both bool pages are served by the ByteS area, so all three pages ask for the same single
    // bit.
    case FramePage::ByteS:
    case FramePage::BoolS1:
    case FramePage::BoolS2: return AreaMaskBit(ImageArea::ByteS);
    case FramePage::WordS: return AreaMaskBit(ImageArea::WordS);
    case FramePage::LongS: return AreaMaskBit(ImageArea::LongS);
    case FramePage::StringS: return AreaMaskBit(ImageArea::StringS);
    case FramePage::DataS: return AreaMaskBit(ImageArea::DataS);
    case FramePage::Idn: return AreaMaskBit(ImageArea::IDN);
    case FramePage::BlinkBeepS: return AreaMaskBit(ImageArea::BlinkLedRdS) | AreaMaskBit(ImageArea::BeepS);
    default: return AreaMaskBit(ImageArea::ByteS);
    }
}

void LoggerStructureLogic::StartRefresh(int areaMask)
{
    // The mask is captured by value, since the action may run long after this call returns. Done
    // is called after a failed read too.
    m_turn.Run([this, areaMask] {
        const bool ok = ReadRefresh(areaMask);
        if (Done)
            Done(ok);
    });
}

bool LoggerStructureLogic::ReadRefresh(int areaMask)
{
    TQZLogCalls &link = Link();
    link.SetAppOwnsPort(true);
    const bool ok = link.ReadAreas(areaMask);
    if (!ok)
        platform::gui::ShowMessage(msgStructureReadError);
    // Released on success and failure alike, and before the refresh cycle is allowed to read
    // again.
    link.SetAppOwnsPort(false);
    if (AllowOnlineRefresh)
        AllowOnlineRefresh();
    return ok;
}

} // namespace qzlink
