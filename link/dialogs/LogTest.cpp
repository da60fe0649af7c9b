/*
 * Carries out the console's exchanges with the logger over one shared link and turns the replies
 * into text for the caller. RunClaimed queues an exchange in Turn, claims the port around it and
 * gives it back afterwards. m_terminalOwnsPort can stretch that claim: TerminalSend sets it,
 * RunClaimed and ReadArea then leave the port claimed, and CloseConsole clears it. Apart from
 * RunClaimed and CloseConsole, the methods do not enter Turn themselves, so the caller has to run
 * them inside it.
 */
#include "link/dialogs/LogTest.h"

#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/gui/MessageBox.h"

namespace qzlink {

using namespace UnitQZ_LogMainTest;

// Areas are combined as bits, so one ReadAreas call can cover several. BeepS is not part of
// AllStructures; its own button alone sets that bit.
int AreaMaskOf(AreaButton button)
{
    switch (button) {
    case AreaButton::AllStructures:
        return AreaMaskBit(ImageArea::ByteS) | AreaMaskBit(ImageArea::WordS) | AreaMaskBit(ImageArea::LongS)
            | AreaMaskBit(ImageArea::StringS) | AreaMaskBit(ImageArea::DataS) | AreaMaskBit(ImageArea::BlinkLedRdS);
    case AreaButton::ByteS: return AreaMaskBit(ImageArea::ByteS);
    case AreaButton::WordS: return AreaMaskBit(ImageArea::WordS);
    case AreaButton::LongS: return AreaMaskBit(ImageArea::LongS);
    case AreaButton::StringS: return AreaMaskBit(ImageArea::StringS);
    case AreaButton::DataS: return AreaMaskBit(ImageArea::DataS);
    case AreaButton::BlinkLedRdS: return AreaMaskBit(ImageArea::BlinkLedRdS);
    case AreaButton::BeepS: return AreaMaskBit(ImageArea::BeepS);
    case AreaButton::IdnS:
    case AreaButton::AddrS: return 0;
    }
    return 0;
}

LogTest::LogTest()
{
    // The default pause keeps processing events, so clicks and timers still arrive while an
    // exchange waits. Running exchanges in Turn is what stops such an event from starting a second
    // one in between.
    Sleep = [](int ms) { platform::SleepProcessing(ms); };
}

// How the reply is treated depends on the command text, not on what came back. A failed query
// returns before the pause, so a "*RST" that timed out does not also cost the 2500 ms.
QString LogTest::QueryCommand(const QByteArray &command)
{
    TQZLogCalls &link = Link();
    QByteArray payload;
    if (!link.Query(command, payload))
        return msgTimeOut;
    const ReplyKind kind = ReplyKindOf(command);
    if (kind == ReplyKind::Pause)
        Sleep(kResetPauseMs);   // the logger starts anew after "*RST"
    if (kind == ReplyKind::Identification)
        link.ParseIdentification(payload);
    return ReplyText(kind, payload);
}

bool LogTest::DumpCommand(const QByteArray &command, QByteArray &records, int &recordCount)
{
    TQZLogCalls &link = Link();
    // The link outlives a single dump, so a stop asked for during an earlier one must not carry
    // over into this one.
    link.AbortRequest = false;
    link.Aborted = false;
    // An empty recording leaves the count of an earlier dump behind.
    link.ReceivedCount = 0;
    records.clear();
    const bool ok = link.ReadDump(command, records);
    recordCount = ok ? link.ReceivedCount : 0;
    return ok;
}

bool LogTest::ReadArea(AreaButton button)
{
    TQZLogCalls &link = Link();
    if (m_host)
        m_host->ShowComLog();
    if (!link.PortOpen) {
        platform::gui::ShowMessage(msgPortNotReady);
        return false;
    }
    const bool ok = link.ReadAreas(AreaMaskOf(button));
    // The area read gives the port back at its end; a terminal command keeps it.
    if (m_terminalOwnsPort)
        link.SetAppOwnsPort(true);
    return ok;
}

// The exchange is moved into the queued function because Turn may run it after this call has
// returned. The terminal flag is tested after the exchange, so a TerminalSend made inside it
// already keeps the port.
void LogTest::RunClaimed(std::function<void()> exchange)
{
    Turn.Run([this, exchange = std::move(exchange)] {
        TQZLogCalls &link = Link();
        link.SetAppOwnsPort(true);
        exchange();
        if (!m_terminalOwnsPort)
            link.SetAppOwnsPort(false);
    });
}

void LogTest::StatusDump()
{
    TQZLogCalls &link = Link();
    link.SendCommand("LOG:CMD 28");
    if (m_host) {
        m_host->ShowComLog();
        m_host->SetComLogLines({msgWait});
    }
    if (link.PortOpen) {
        // The logger sends its status as text without any check; it has
        // finished when the line stays quiet for one read time-out.
        QByteArray text;
        char c = 0;
        // The size is tested before the read, so a full buffer takes no further byte from the
        // port. The limit of 524288 bytes also ends the loop when the line does not fall quiet.
        while (text.size() < kStatusDumpBufferSize
               && link.PortHandle.readByte(c, TQZLogCalls::kByteReadTimeoutMs) == platform::ReadStatus::Ok)
            text.append(c);
        // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped. With no text at
        // all the list becomes empty and so clears the waiting line.
        QStringList lines = platform::fromCp1252(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (m_host)
            m_host->SetComLogLines(lines);
    }
}

QString LogTest::NumberedCommand(const QByteArray &command, bool clockCommand)
{
    QByteArray payload;
    const bool ok = Link().Query(command, payload);
    QString shown = platform::fromCp1252(payload);
    // After a failed query no conversion is tried and no message appears; the box gets whatever
    // the payload holds.
    if (ok && clockCommand) {
        if (const std::optional<QString> date = ClockReplyText(payload))
            shown = *date;
        else
            platform::gui::MessageDlg(platform::FormatText(msgNotAnInteger, shown), platform::gui::MsgType::Error,
                                      platform::gui::mbOK);
    }
    return shown;
}

void LogTest::TerminalSend(const QByteArray &text)
{
    TQZLogCalls &link = Link();
    link.SetAppOwnsPort(true);
    m_terminalOwnsPort = true;
    // The terminal sends the line with its own CR LF; the link adds another.
    link.SendCommand(text + "\r\n");
}

void LogTest::TerminalRead(const std::function<void(const QByteArray &line)> &append)
{
    TQZLogCalls &link = Link();
    for (;;) {
        QByteArray line;
        if (link.ReadLine(line) == 0)
            break;
        append(line);
    }
}

void LogTest::SendSerial(const QByteArray &command)
{
    QByteArray payload;
    Link().Query(command, payload);   // the reply is not looked at
}

// Cancelling comes first so that waiting actions do not run ahead of the closing step. The port is
// claimed before the format switch and released last, because the switch itself talks to the
// logger. The flag is cleared even with the port closed.
void LogTest::CloseConsole()
{
    Turn.Cancel();
    Turn.Run([this] {
        TQZLogCalls &link = Link();
        if (link.PortOpen) {
            link.SetAppOwnsPort(true);
            if (!link.IsPentaActive())
                link.SwitchToPenta();
        }
        m_terminalOwnsPort = false;
        link.SetAppOwnsPort(false);
    });
}

bool LogTest::SaveSettings()
{
    // The path is fetched outside the try block because the warning below has to name it.
    const QString file = platform::App().UserIniFile;
    try {
        platform::TIniFile ini(file);
        ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("UlvraIndex"), UlvraIndex);
        ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("ReadAllLongS"), ReadAllLongS);
    } catch (const platform::IniWriteError &) {
        platform::gui::WinMessageBox(platform::FormatText(msgIniWriteFailed, file), msgIniWriteTitle,
                                     platform::gui::kMbOk | platform::gui::kMbIconWarning);
        return false;
    }
    return true;
}

} // namespace qzlink
