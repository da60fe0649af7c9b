#include "link/dialogs/LoggerStructure.h"

#include "link/QZLogCalls.h"
#include "platform/gui/MessageBox.h"

namespace qzlink {

QString msgStructureReadError = QStringLiteral("Fehler beim Lesen der Strukturen");

namespace {
void setAppCom(TQZLogCalls &link, bool owned)
{
    link.AppOwnsPort = owned;
    if (LinkHost *host = link.Host())
        host->SetLamp(Lamp::AppCom, owned);
}
} // namespace

int LoggerStructureLogic::AreaMask(FramePage page, bool readAll)
{
    if (readAll)
        return kReadAllMask;
    switch (page) {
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

TQZLogCalls &LoggerStructureLogic::Link() const
{
    return m_link ? *m_link : *QZLogCalls;
}

void LoggerStructureLogic::StartRefresh(int areaMask)
{
    m_mask = areaMask;
    m_pending = true;
    tryRefresh();
}

void LoggerStructureLogic::tryRefresh()
{
    if (!m_pending)
        return;
    if (Link().RefreshOwnsPort && QueueCall) {
        QueueCall([this] { tryRefresh(); });
        return;
    }
    m_pending = false;
    const bool ok = ReadRefresh(m_mask);
    if (Done)
        Done(ok);
}

bool LoggerStructureLogic::ReadRefresh(int areaMask)
{
    TQZLogCalls &link = Link();
    setAppCom(link, true);
    const bool ok = link.ReadAreas(areaMask);
    if (!ok)
        platform::gui::ShowMessage(msgStructureReadError);
    setAppCom(link, false);
    if (AllowOnlineRefresh)
        AllowOnlineRefresh();
    return ok;
}

} // namespace qzlink
