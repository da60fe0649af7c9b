// The link's port and line framing: opening and closing the port, sending a
// command line byte by byte, reading a reply line, the lamps and the
// communication list.
#include "link/QZLogCalls.h"

#include "link/QZLogCallsInternal.h"
#include "link/QZLogTexts.h"
#include "platform/ComPorts.h"
#include "platform/Cp1252.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace qzlink {

using namespace qzlink::detail;
using platform::ReadStatus;

TQZLogCalls *QZLogCalls = nullptr;

namespace detail {

void pause(int ms)
{
    const long long scaled = static_cast<long long>(ms) * std::max(TQZLogCalls::PausePercent, 0) / 100;
    if (scaled > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(scaled));
}

bool decimalInteger(const QByteArray &text, long long &value)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = t.toLongLong(&ok, 10);
    return ok && value >= INT_MIN && value <= INT_MAX;
}

} // namespace detail

TQZLogCalls::TQZLogCalls()
{
    ReceiveBuffer.reserve(1024);
}

// --- Port ---

void TQZLogCalls::SetPortParameters(uint32_t portNumber, uint32_t baudRate, bool dtrOn, uint32_t stopBits)
{
    PortNumber = portNumber;
    BaudRate = baudRate;
    DtrOn = dtrOn;
    StopBits = stopBits;
}

void TQZLogCalls::OpenPort()
{
    if (PortOpen)
        ClosePort();
    const QString device = platform::ComDevicePath(static_cast<int>(PortNumber));
    if (device.isEmpty())
        return;
    if (!PortHandle.open(device, static_cast<int>(BaudRate), 'n', 8, static_cast<int>(StopBits)))
        return;
    PortOpen = true;
    // DTR off only matters on a real adapter; a pseudo-terminal has no modem lines.
    PortHandle.setDtr(DtrOn);
}

void TQZLogCalls::ClosePort()
{
    if (PortOpen)
        PortHandle.close();
    PortOpen = false;
}

void TQZLogCalls::PurgeInput()
{
    if (PortOpen)
        PortHandle.purgeInput();
}

// --- Lamps and the communication list ---

void TQZLogCalls::lamp(Lamp which, bool lit)
{
    if (m_host)
        m_host->SetLamp(which, lit);
}

void TQZLogCalls::SetAppOwnsPort(bool owned)
{
    AppOwnsPort = owned;
    lamp(Lamp::AppCom, owned);
}

void TQZLogCalls::report(const QString &text)
{
    if (m_host)
        m_host->Report(text);
}

void TQZLogCalls::yield()
{
    if (m_host)
        m_host->Yield();
}

bool TQZLogCalls::comLogVisible() const
{
    return m_host && m_host->ComLogVisible();
}

void TQZLogCalls::comLogText(const QString &line)
{
    if (comLogVisible())
        m_host->AppendComLog(line);
}

void TQZLogCalls::comLog(const QByteArray &line)
{
    if (comLogVisible())
        m_host->AppendComLog(platform::fromCp1252(line));
}

void TQZLogCalls::logOutcome(bool success, int attempts)
{
    // "OK" only for a first attempt that succeeded: a query that gave up early
    // (the port hung up) must not read as a success in the list.
    if (success && attempts <= 1)
        comLogText(QStringLiteral("OK"));
    else
        comLogText(QString::number(attempts) + QLatin1Char(' ') + msgTrials);
}

// --- Sending ---

bool TQZLogCalls::commandFits(const QByteArray &command) const
{
    return command.size() + kLineEnd.size() <= kMaxCommandLine;
}

void TQZLogCalls::writeBytesOneByOne(const QByteArray &bytes)
{
    // Each byte with its own write and flush, as the logger's receiver expects.
    for (char c : bytes) {
        if (!PortOpen)
            continue;
        if (!PortHandle.write(QByteArray(1, c)))
            return;   // hung up or stuck: the rest would fail the same way
        PortHandle.drain();
    }
}

void TQZLogCalls::SendCommand(const QByteArray &command)
{
    // The logger's command line holds 63 bytes with CR LF; a longer one would
    // be cut by the logger into two commands, so it is not sent at all.
    if (!commandFits(command))
        return;
    const QByteArray line = command + QByteArray(kLineEnd.data(), kLineEnd.size());
    TransferState |= 1;
    lamp(Lamp::Send, true);
    if (PortOpen) {
        // Line errors need no clearing here; input that came before the
        // command is discarded so that the reply read starts clean.
        PortHandle.purgeOutput();
        PortHandle.purgeInput();
    }
    yield();
    if (PortOpen)
        writeBytesOneByOne(line);
    else
        report(QStringLiteral("break"));
    pause(kPauseAfterSendMs);
    lamp(Lamp::Send, false);
    TransferState &= static_cast<uint8_t>(~1u);
}

void TQZLogCalls::WriteRaw(const QByteArray &text)
{
    yield();
    if (text.size() > kMaxRawText)
        return;
    writeBytesOneByOne(text);
}

// --- Reading ---

ReadStatus TQZLogCalls::readOneByte(char &c)
{
    return PortHandle.readByte(c, kByteReadTimeoutMs);
}

TQZLogCalls::LineResult TQZLogCalls::readReplyLine(int firstByteReads)
{
    LineResult result;
    ReceiveBuffer.clear();
    char c = 0;
    bool gotFirst = false;
    for (int i = 0; i < firstByteReads && !gotFirst; ++i) {
        const ReadStatus status = readOneByte(c);
        pause(kPauseAfterFirstByteReadMs);
        if (status == ReadStatus::Ok)
            gotFirst = true;
        else if (status == ReadStatus::HangUp) {
            result.end = LineEnd::HangUp;
            return result;
        }
    }
    if (!gotFirst) {
        result.end = LineEnd::NoFirstByte;
        return result;
    }
    ReceiveBuffer.append(c);
    result.end = c == kLF ? LineEnd::Lf : readLineBytes();
    result.text = receivedLineText(result.end);
    pause(kPauseAfterLineMs);
    return result;
}

TQZLogCalls::LineEnd TQZLogCalls::readLineBytes(const std::function<bool()> &afterByte)
{
    char c = 0;
    for (;;) {
        if (ReceiveBuffer.size() >= kReceiveBufferSize) {
            // A line longer than any the logger sends: stop before the buffer
            // grows further and drop what is still coming.
            PortHandle.purgeInput();
            return LineEnd::Overflow;
        }
        const ReadStatus status = readOneByte(c);
        if (status == ReadStatus::HangUp)
            return LineEnd::HangUp;
        if (status != ReadStatus::Ok)
            return LineEnd::Silence;
        ReceiveBuffer.append(c);
        if (c == kLF)
            return LineEnd::Lf;
        if (afterByte && !afterByte())
            return LineEnd::Stopped;
    }
}

QByteArray TQZLogCalls::receivedLineText(LineEnd end) const
{
    // The text is the bytes before the LF less the last of them (the CR); when
    // no LF came, the last byte received is dropped all the same.
    qsizetype length = ReceiveBuffer.size();
    if (end == LineEnd::Lf)
        --length;
    return ReceiveBuffer.left(length > 0 ? length - 1 : 0);
}

int TQZLogCalls::ReadLine(QByteArray &text)
{
    ReceiveBuffer.clear();
    if (PortOpen) {
        char c = 0;
        while (ReceiveBuffer.size() < kReceiveBufferSize) {
            if (readOneByte(c) != ReadStatus::Ok)
                break;
            ReceiveBuffer.append(c);
            if (c == kLF)
                break;
        }
    }
    text = ReceiveBuffer;
    yield();
    return static_cast<int>(text.size());
}

} // namespace qzlink
