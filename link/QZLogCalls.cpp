#include "link/QZLogCalls.h"

#include "link/Penta.h"
#include "platform/AppContext.h"
#include "platform/ComPorts.h"
#include "platform/Cp1252.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/MessageBox.h"

#include <chrono>
#include <thread>

using platform::ReadStatus;

TQZLogCalls *QZLogCalls = nullptr;

QString msgTrials = QStringLiteral("Versuche");
QString msgAddrReadError = QStringLiteral("Adress-Lesefehler");
QString msgModeManually = QStringLiteral("manuell");
QString msgModePcImediate = QStringLiteral("PC (sofort)");
QString msgModeByStartTimePreset = QStringLiteral("Startzeitvorgabe");
QString msgStopByManualRing = QStringLiteral("manuell (Ringspeicher)");
QString msgStopByMemoryFull = QStringLiteral("wenn Speicher voll");
QString msgStopByStopTimePreset = QStringLiteral("Stoppzeitvorgabe");
QString msgStopByPeriodPreset = QStringLiteral("Zeitdauer");
QString msgStopByRecordsPreset = QStringLiteral("Datensatzanzahl");
QString msgModeByTimePreset = QStringLiteral("Zeitvorgabe");
QString msgModeByKey = QStringLiteral("Taste");
QString msgModeByReed = QStringLiteral("Reed-Kontakt");
QString msgModeByPC = QStringLiteral("PC");
QString msgModeByMemoryFull = QStringLiteral("Speicher voll");
QString msgModeByDump = QStringLiteral("Download-Start");
QString msgModeByLowBatterie = QStringLiteral("Batterie schwach");
QString msgModeByUnknown = QStringLiteral("unbekannt");
QString msgNothing = QStringLiteral("-");

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr QByteArrayView kLineEnd = "\r\n";
constexpr QByteArrayView kRefusal = "-1";
constexpr int kMaxCheckText = 256;

// The pauses pace the logger and belong to the protocol's timing.
constexpr int kPauseAfterSendMs = 5;
constexpr int kPauseBeforeReplyMs = 50;
constexpr int kPauseAfterFirstByteReadMs = 1;
constexpr int kPauseAfterLineMs = 10;
constexpr int kPauseAfterRefusalMs = 20;
constexpr int kPauseAfterFailureWithSoundMs = 125;
constexpr int kFirstByteReads = 3;
constexpr int kTimedFirstByteReads = 2;

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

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
    if (m_observer)
        m_observer->SetLamp(which, lit);
}

bool TQZLogCalls::comLogVisible() const
{
    return m_observer && m_observer->ComLogVisible();
}

void TQZLogCalls::comLogText(const QString &line)
{
    if (comLogVisible())
        m_observer->AppendComLog(line);
}

void TQZLogCalls::comLog(const QByteArray &line)
{
    if (comLogVisible())
        m_observer->AppendComLog(platform::fromCp1252(line));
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
    platform::ProcessMessages();
    if (PortOpen)
        writeBytesOneByOne(line);
    else
        platform::ShowMessage(QStringLiteral("break"));
    pause(kPauseAfterSendMs);
    lamp(Lamp::Send, false);
    TransferState &= static_cast<uint8_t>(~1u);
}

void TQZLogCalls::WriteRaw(const QByteArray &text)
{
    platform::ProcessMessages();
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
    result.end = LineEnd::Silence;
    while (c != kLF) {
        if (ReceiveBuffer.size() >= kReceiveBufferSize) {
            // A line longer than any the logger sends: stop before the buffer
            // grows further and drop what is still coming.
            result.end = LineEnd::Overflow;
            PortHandle.purgeInput();
            break;
        }
        const ReadStatus status = readOneByte(c);
        if (status == ReadStatus::HangUp) {
            result.end = LineEnd::HangUp;
            break;
        }
        if (status != ReadStatus::Ok)
            break;
        ReceiveBuffer.append(c);
    }
    if (c == kLF && result.end == LineEnd::Silence)
        result.end = LineEnd::Lf;
    // The text is the bytes before the LF less the last of them (the CR); when
    // no LF came, the last byte received is dropped all the same.
    qsizetype length = ReceiveBuffer.size();
    if (result.end == LineEnd::Lf)
        --length;
    result.text = ReceiveBuffer.left(length > 0 ? length - 1 : 0);
    pause(kPauseAfterLineMs);
    return result;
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
    platform::ProcessMessages();
    return static_cast<int>(text.size());
}

// --- Queries ---

bool TQZLogCalls::queryAttempts(const QByteArray &command, QByteArray &payload, bool timed)
{
    TransferState |= 2;
    lamp(Lamp::Read, true);
    bool success = false;
    int attempts = 0;
    const bool runnable = PortOpen && !command.isEmpty() && commandFits(command);
    if (runnable) {
        const long long start = platform::TickCount();
        for (;;) {
            const long long attemptStartedMs = platform::TickCount() - start;
            ++attempts;
            SendCommand(command);
            comLog(command);
            pause(kPauseBeforeReplyMs);
            const LineResult line = readReplyLine(timed ? kTimedFirstByteReads : kFirstByteReads);
            bool portGone = line.end == LineEnd::HangUp;
            if (line.end != LineEnd::NoFirstByte && !(portGone && ReceiveBuffer.isEmpty())) {
                payload = line.text;
                comLog(line.text);
                if (line.end == LineEnd::Overflow) {
                    success = false;
                } else if (line.text.isEmpty()) {
                    pause(kPauseAfterRefusalMs);
                } else {
                    const int comma = LastCommaPos(line.text);
                    if (comma == 0) {
                        if (line.text == kRefusal)
                            pause(kPauseAfterRefusalMs);
                    } else {
                        payload = line.text.left(comma - 1);
                        const QByteArray check = line.text.mid(comma, kMaxCheckText);
                        success = check == qzlink::ReplyCheckText(payload);
                    }
                }
            }
            portGone = portGone || PortHandle.hungUp();
            if (success || portGone)
                break;   // an unplugged port will not answer a further attempt
            if (timed ? attemptStartedMs >= kTimedQueryLimitMs || attempts >= kQueryAttempts
                      : attempts >= kQueryAttempts)
                break;
        }
        if (!success && platform::App().PcSound)
            pause(kPauseAfterFailureWithSoundMs);
        logOutcome(success, attempts);
    }
    // A query that could not run (closed port, no command) lists nothing: it
    // made no exchange, and an "OK" would read as a success.
    lamp(Lamp::Read, false);
    TransferState &= static_cast<uint8_t>(~2u);
    return success;
}

bool TQZLogCalls::Query(const QByteArray &command, QByteArray &payload)
{
    return queryAttempts(command, payload, false);
}

bool TQZLogCalls::TimedQuery(const QByteArray &command, QByteArray &payload)
{
    return queryAttempts(command, payload, true);
}

QByteArray TQZLogCalls::SelfTest()
{
    QByteArray payload;
    if (!TimedQuery("*TST?", payload))
        return {};
    return payload;
}

bool TQZLogCalls::QueryPenta(const QByteArray &command, QByteArray &payload)
{
    if (!PortOpen || command.isEmpty())
        return false;
    const bool success = Query(command, payload) && payload.size() == qzlink::kPentaLength;
    if (!success && platform::App().PcSound)
        pause(kPauseAfterFailureWithSoundMs);
    return success;
}

bool TQZLogCalls::SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    const QByteArray penta = qzlink::EncodePenta(value);
    const int64_t address = static_cast<int64_t>(areaAddress) + byteOffset;
    const QByteArray command = "LOG:SET " + QByteArray::number(static_cast<qlonglong>(address)) + ' ' + penta;
    QByteArray echo;
    // The logger echoes the value it stored; anything else is a failed write,
    // even with right check digits.
    return QueryPenta(command, echo) && echo == penta;
}

// --- Small helpers ---

int TQZLogCalls::OffsetOf(const void *areaStart, const void *field)
{
    return static_cast<int>(static_cast<const uint8_t *>(field) - static_cast<const uint8_t *>(areaStart));
}

int TQZLogCalls::GroupOffsetOf(const void *areaStart, const void *field16)
{
    const int offset = OffsetOf(areaStart, field16);
    return offset % 4 != 0 ? offset - 2 : offset;
}

int TQZLogCalls::LastCommaPos(const QByteArray &text)
{
    return static_cast<int>(text.lastIndexOf(',')) + 1;
}

int TQZLogCalls::SecondLastCommaPos(const QByteArray &text)
{
    const qsizetype last = text.lastIndexOf(',');
    if (last <= 0)
        return 0;
    return static_cast<int>(text.lastIndexOf(',', last - 1)) + 1;
}

// --- Texts ---

void TQZLogCalls::LoadLanguageTexts()
{
    const QString section = QStringLiteral("UnitQZLogCalls");
    platform::LanguageScope scope;
    auto read = [&](const char *key) { return platform::ReadLanguageText(section, QString::fromLatin1(key)); };
    msgTrials = read("msgTrials");
    msgAddrReadError = read("msgAddrReadError");
    msgModeManually = read("msgModeManually");
    msgModePcImediate = read("msgModePcImediate");
    msgModeByStartTimePreset = read("msgModeByStartTimePreset");
    msgStopByManualRing = read("msgStopByManualRing");
    msgStopByMemoryFull = read("msgStopByMemoryFull");
    msgStopByStopTimePreset = read("msgStopByStopTimePreset");
    msgStopByPeriodPreset = read("msgStopByPeriodPreset");
    msgStopByRecordsPreset = read("msgStopByRecordsPreset");
    msgModeByKey = read("msgByKey");
    msgModeByReed = read("msgByReed");
    msgModeByPC = read("msgByPC");
    msgNothing = read("msgNothing");
}
