/*
 * Forwards each call of the logger logic to a link object, or to the image holder which that link
 * object names. The adapter keeps nothing but one pointer; flags, offsets and the image stay where
 * the link has them. The link is looked up anew at each call and the holder is reached through it,
 * so the image is that of the link in use. Command text is a QString on the caller's side and code
 * page 1252 bytes on the link's side.
 */
#include "shell/LoggerLink.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/Cp1252.h"

using namespace qzlink;

namespace shell {

TQZLogCalls &QZLogCallsLink::link() const
{
    // The global is read at call time, so an adapter may be made before QZLogCalls is set; one of
    // the two has to exist by the first call.
    return m_link ? *m_link : *QZLogCalls;
}

TFormUlvra &QZLogCallsLink::holder() const
{
    // The link must have its image holder by the time image functions are used; there is no
    // fallback here.
    return *link().ImageHolder();
}

bool QZLogCallsLink::PortOpen() const { return link().PortOpen; }
void QZLogCallsLink::SetPortParameters(int port, int baud, bool dtrOn, int stopBits)
{
    // The casts do not check the sign: a port of -1 would arrive as 4294967295, so callers pass
    // non-negative values.
    link().SetPortParameters(uint32_t(port), uint32_t(baud), dtrOn, uint32_t(stopBits));
}
void QZLogCallsLink::OpenPort() { link().OpenPort(); }
void QZLogCallsLink::ClosePort() { link().ClosePort(); }
QString QZLogCallsLink::SelfTest() { return platform::fromCp1252(link().SelfTest()); }
bool QZLogCallsLink::AppOwnsPort() const { return link().AppOwnsPort; }
void QZLogCallsLink::SetAppOwnsPort(bool owns) { link().AppOwnsPort = owns; }
bool QZLogCallsLink::RefreshOwnsPort() const { return link().RefreshOwnsPort; }
void QZLogCallsLink::SetRefreshOwnsPort(bool owns) { link().RefreshOwnsPort = owns; }
int QZLogCallsLink::TransferState() const { return link().TransferState; }
bool QZLogCallsLink::DumpRunning() const { return link().DumpRunning; }
bool QZLogCallsLink::ReadAccessAddresses() { return link().ReadAccessAddresses(); }
bool QZLogCallsLink::ReadIdentification() { return link().ReadIdentification(); }
bool QZLogCallsLink::ReadStringSName() { return link().ReadStringSName(); }
platform::TDateTime QZLogCallsLink::ReadLoggerClock() { return link().ReadLoggerClock(); }
platform::TDateTime QZLogCallsLink::LoggerNow() const { return link().LoggerNow(); }
uint32_t QZLogCallsLink::ReadBatteryWord() { return link().ReadBatteryWord(); }
int QZLogCallsLink::ReadBatteryVoltage() { return link().ReadBatteryVoltage(); }
bool QZLogCallsLink::ReadStatusFlags() { return link().ReadStatusFlags(link().StatusFlagOffsets); }
bool QZLogCallsLink::ReadByteS() { return link().ReadByteS(); }
bool QZLogCallsLink::ReadLongS() { return link().ReadLongS(); }
bool QZLogCallsLink::ReadRecordCount() { return link().ReadRecordCount(link().RecordCountOffsets); }
bool QZLogCallsLink::ReadDataS() { return link().ReadDataS(); }
bool QZLogCallsLink::ReadCurrentValues() { return link().ReadCurrentValues(link().CurrentValueOffsets); }
bool QZLogCallsLink::ReadAreas(int mask) { return link().ReadAreas(mask); }
bool QZLogCallsLink::Query(const QString &command, QString &payload)
{
    QByteArray reply;
    // The payload is overwritten whether or not the query succeeded, so the caller goes by the
    // returned flag and not by the text.
    const bool ok = link().Query(platform::toCp1252(command), reply);
    payload = platform::fromCp1252(reply);
    return ok;
}
bool QZLogCallsLink::SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    return link().SetValue(areaAddress, byteOffset, value);
}
LoggerParameterImage &QZLogCallsLink::ReadImage() { return holder().ReadImage; }
// The holder keeps the mark as a number: a nonzero value reads as valid, while the setter writes
// just 1 or 0.
bool QZLogCallsLink::ImageValid() const { return holder().ImageValid != 0; }
void QZLogCallsLink::SetImageValid(bool valid) { holder().ImageValid = valid ? 1 : 0; }
bool QZLogCallsLink::AddressesRead() const { return holder().AddressesRead(); }
// Only the first entry is overwritten; the others keep their old values.
void QZLogCallsLink::MarkAddressesUnread() { holder().AddrS[0] = -1; }
// The enumerator's number is the index, so ImageArea and the address table must keep the same
// order.
int32_t QZLogCallsLink::AreaAddress(ImageArea area) const { return holder().AreaAddresses.at(size_t(area)); }
void QZLogCallsLink::CopyEditableAreasToEdit() { holder().CopyEditableAreasToEdit(); }

} // namespace shell
