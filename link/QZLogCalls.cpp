#include "link/QZLogCalls.h"

#include "link/FormUlvra.h"
#include "link/Penta.h"
#include "link/QZLogDecode.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/AppContext.h"
#include "platform/ComPorts.h"
#include "platform/Cp1252.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

using platform::ReadStatus;

TQZLogCalls *QZLogCalls = nullptr;

QString msgTrials = QStringLiteral("Versuche");
QString msgDumpSurplus = QStringLiteral("%s Datensätze über die gemeldete Anzahl hinaus empfangen");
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
    const long long scaled = static_cast<long long>(ms) * std::max(TQZLogCalls::PausePercent, 0) / 100;
    if (scaled > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(scaled));
}

// A decimal integer in the 32-bit range, blanks around allowed.
bool decimalInteger(const QByteArray &text, long long &value)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = t.toLongLong(&ok, 10);
    return ok && value >= INT_MIN && value <= INT_MAX;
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
    result.text = receivedLineText(result.end);
    pause(kPauseAfterLineMs);
    return result;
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
    msgDumpSurplus = read("msgDumpSurplus");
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

// --- Area reads, identification, clock and battery ---

namespace {

constexpr int kDumpPauseAfterSendMs = 20;
constexpr int kDumpDrainPauseMs = 200;
constexpr int kDumpProgressEvery = 100;
constexpr platform::TDateTime kLoggerEpoch = 39448.0;   // 2008-01-01 00:00:00

struct AreaRead {
    int maskBit;
    ImageArea area;
};
// The order in which ReadAreas reads the areas of its mask.
constexpr AreaRead kAreaReads[] = {
    {1, ImageArea::ByteS},   {2, ImageArea::WordS},   {4, ImageArea::LongS},
    {8, ImageArea::StringS}, {16, ImageArea::DataS},  {32, ImageArea::IDN},
    {64, ImageArea::BlinkLedRdS}, {128, ImageArea::BeepS},
};

// IDN fields in reply order: device name, company, lot, serial, firmware,
// hardware, USB buffer; offset and size in the record.
struct IdnField {
    int offset;
    int size;
};
constexpr IdnField kIdnFields[] = {{24, 16}, {0, 24}, {56, 16}, {40, 16}, {72, 16}, {88, 16}, {104, 16}};
constexpr IdnField kIdnDeviceName = {24, 16};
constexpr IdnField kIdnFirmware = {72, 16};

void storeIdnField(IdnArea &idn, const IdnField &field, const QByteArray &text)
{
    // Zero-terminated, cut to the field; the rest of the field is cleared so
    // that no bytes of an earlier, longer text stay behind the terminator.
    const QByteArray cut = text.left(field.size - 1);
    std::fill_n(idn.begin() + field.offset, field.size, uint8_t(0));
    std::copy(cut.begin(), cut.end(), idn.begin() + field.offset);
}

// A comma text of the class library: fields separated by commas or blanks
// (anything up to the blank counts as one), a field in double quotes may hold
// both ("" stands for a quote), a comma at the very end adds an empty field.
QList<QByteArray> splitCommaText(const QByteArray &text)
{
    QList<QByteArray> fields;
    const qsizetype n = text.size();
    auto isBlank = [&](qsizetype i) { return i < n && text[i] != '\0' && static_cast<uint8_t>(text[i]) <= ' '; };
    qsizetype p = 0;
    while (isBlank(p))
        ++p;
    while (p < n && text[p] != '\0') {
        QByteArray field;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && static_cast<uint8_t>(text[p]) > ' ' && text[p] != ',')
                ++p;
            field = text.mid(start, p - start);
        }
        fields << field;
        while (isBlank(p))
            ++p;
        if (p < n && text[p] == ',') {
            if (p + 1 >= n)
                fields << QByteArray();
            do
                ++p;
            while (isBlank(p));
        }
    }
    return fields;
}

QString zeroPaddedNumber(long long value, int digits)
{
    QString text = QString::number(value < 0 ? -value : value).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

TFormUlvra *TQZLogCalls::ImageHolder() const
{
    return m_image ? m_image : FormUlvra;
}

bool TQZLogCalls::IsPentaActive()
{
    QByteArray payload;
    // Five bytes alone are not enough: a decimal reply "12345" has five too.
    return Query("LOG:GET 0", payload) && qzlink::IsPentaValue(payload);
}

bool TQZLogCalls::SwitchToPenta()
{
    QByteArray payload;
    return Query("LOG:CMD 2 0", payload);
}

bool TQZLogCalls::ReadAccessAddresses()
{
    if (!IsPentaActive())
        SwitchToPenta();
    if (addressesKnown())
        return true;
    RefreshOwnsPort = false;
    AppOwnsPort = true;
    lamp(Lamp::AppCom, true);
    const bool ok = ReadAddressTable();
    if (ok)
        WidenAddresses();
    AppOwnsPort = false;
    lamp(Lamp::AppCom, false);
    return ok;
}

bool TQZLogCalls::ReadAddressTable()
{
    TFormUlvra *image = ImageHolder();
    for (int i = 0; i < kAddrSCount; ++i) {
        const int index = image->UlvraIndex ? i : i + 3;
        QByteArray payload;
        long long address = 0;
        if (!Query("LOG:ADDR " + QByteArray::number(index), payload) || !decimalInteger(payload, address)) {
            // A table with a hole is no table: it is read again next time
            // instead of counting as read with a wrong or missing address.
            image->AddrS[0] = -1;
            platform::ShowMessage(msgAddrReadError);
            return false;
        }
        image->AddrS[static_cast<size_t>(i)] = static_cast<int16_t>(static_cast<uint16_t>(address & 0xFFFF));
    }
    return true;
}

void TQZLogCalls::WidenAddresses()
{
    TFormUlvra *image = ImageHolder();
    for (int i : {0, 1, 2, 3, 5, 6})
        image->AreaAddresses[static_cast<size_t>(i)] = image->AddrS[static_cast<size_t>(i)];
    image->AreaAddresses[7] = image->AddrS[6] + kBeepSAfterBlinkLedRdS;
}

bool TQZLogCalls::addressesKnown() const
{
    return ImageHolder()->AddressesRead();
}

bool TQZLogCalls::queryGroup(int32_t areaAddress, int offset, uint32_t &value)
{
    // Addresses go out as unsigned 16-bit numbers: area address and offset
    // are added in 16 bits.
    const uint16_t address = static_cast<uint16_t>(static_cast<uint32_t>(areaAddress) + static_cast<uint32_t>(offset));
    QByteArray payload;
    if (!QueryPenta("LOG:GET " + QByteArray::number(address), payload))
        return false;
    value = qzlink::DecodePenta(payload);
    return true;
}

bool TQZLogCalls::readGroups(int32_t areaAddress, ImageArea area, int firstOffset, int bytes)
{
    OffsetList offsets;
    for (int offset = firstOffset; offset < firstOffset + bytes; offset += kGroupSize)
        offsets.push_back(offset);
    return readGroupList(areaAddress, area, offsets, false);
}

bool TQZLogCalls::readGroupList(int32_t areaAddress, ImageArea area, const OffsetList &offsets, bool stopAtFailure)
{
    // Without the address table every address would be a guess, and what came
    // back would overwrite the image with foreign memory.
    if (!addressesKnown())
        return false;
    std::span<uint8_t> bytes = ImageHolder()->ReadImage.area(area);
    bool all = true;
    for (int offset : offsets) {
        uint32_t value = 0;
        const bool ok = queryGroup(areaAddress, offset, value);
        all = all && ok;
        if (all) {
            LastValue = value;
            if (offset >= 0 && offset + kGroupSize <= static_cast<int>(bytes.size()))
                WriteGroup(bytes, offset, value);
        }
        std::this_thread::yield();
        if (!ok && stopAtFailure)
            break;
    }
    return all;
}

bool TQZLogCalls::ReadByteS()
{
    return readGroups(ImageHolder()->AddrS[0], ImageArea::ByteS, 0, kByteSSize);
}

bool TQZLogCalls::ReadWordS()
{
    return readGroups(ImageHolder()->AddrS[1], ImageArea::WordS, 0, kWordSSize);
}

bool TQZLogCalls::ReadLongS()
{
    return readGroups(ImageHolder()->AddrS[2], ImageArea::LongS, 0, kLongSSize);
}

bool TQZLogCalls::ReadStringS()
{
    return readGroups(ImageHolder()->AddrS[3], ImageArea::StringS, 0, kStringSSize);
}

bool TQZLogCalls::ReadDataS()
{
    return readGroups(ImageHolder()->AddrS[5], ImageArea::DataS, 0, kDataSSize);
}

bool TQZLogCalls::ReadBlinkLedRdS()
{
    return readGroups(ImageHolder()->AddrS[6], ImageArea::BlinkLedRdS, 0, kBlinkLedRdSSize);
}

bool TQZLogCalls::ReadBeepS()
{
    return readGroups(ImageHolder()->AreaAddresses[7], ImageArea::BeepS, 0, kBeepSSize);
}

bool TQZLogCalls::ReadStringSName()
{
    return readGroups(ImageHolder()->AddrS[3], ImageArea::StringS, 0, kStringSlotSize);
}

bool TQZLogCalls::ReadStringSPcInfo()
{
    return readGroups(ImageHolder()->AddrS[3], ImageArea::StringS, 7 * kStringSlotSize, kGroupSize);
}

bool TQZLogCalls::ReadStatusFlags(OffsetList &offsets)
{
    offsets = {12};
    return readGroupList(ImageHolder()->AreaAddresses[0], ImageArea::ByteS, offsets, true);
}

bool TQZLogCalls::ReadRecordCount(OffsetList &offsets)
{
    offsets = {40};   // FLCNT
    return readGroupList(ImageHolder()->AreaAddresses[2], ImageArea::LongS, offsets, false);
}

bool TQZLogCalls::ReadCurrentValues(OffsetList &offsets)
{
    offsets = {0, 4};
    return readGroupList(ImageHolder()->AreaAddresses[5], ImageArea::DataS, offsets, false);
}

uint32_t TQZLogCalls::ReadBatteryWord()
{
    // The group of ALARMDELAY (low half) and VCC (high half).
    constexpr int kVccGroup = 12;
    if (!addressesKnown())
        return 0;
    uint32_t value = 0;
    if (!queryGroup(ImageHolder()->AreaAddresses[1], kVccGroup, value))
        return 0;
    WriteGroup(ImageHolder()->ReadImage.WordS, kVccGroup, value);
    return value;
}

bool TQZLogCalls::ReadAreas(int areaMask)
{
    ProgressBytes = 0;
    if (RefreshOwnsPort && m_observer)
        m_observer->WaitWhileRefreshOwnsPort(*this);
    AppOwnsPort = true;
    lamp(Lamp::AppCom, true);
    ReadAccessAddresses();
    bool all = true;
    for (const AreaRead &r : kAreaReads) {
        if (!(areaMask & r.maskBit))
            continue;
        bool ok = false;
        switch (r.area) {
        case ImageArea::ByteS: ok = ReadByteS(); break;
        case ImageArea::WordS: ok = ReadWordS(); break;
        case ImageArea::LongS: ok = ReadLongS(); break;
        case ImageArea::StringS: ok = ReadStringS(); break;
        case ImageArea::DataS: ok = ReadDataS(); break;
        case ImageArea::IDN: ok = ReadIdentification(); break;
        case ImageArea::BlinkLedRdS: ok = ReadBlinkLedRdS(); break;
        case ImageArea::BeepS: ok = ReadBeepS(); break;
        default: break;
        }
        all = all && ok;
        ProgressBytes += AreaSize(r.area);
    }
    if (all) {
        for (const AreaRead &r : kAreaReads)
            if (areaMask & r.maskBit)
                ImageHolder()->CopyReadToEdit(r.area);   // nothing for DataS and IDN
    }
    AppOwnsPort = false;
    lamp(Lamp::AppCom, false);
    return all;
}

void TQZLogCalls::ParseIdentification(const QByteArray &payload)
{
    const QList<QByteArray> fields = splitCommaText(payload);
    IdnArea &idn = ImageHolder()->ReadImage.IDN;
    for (qsizetype i = 0; i < fields.size() && i < static_cast<qsizetype>(std::size(kIdnFields)); ++i)
        storeIdnField(idn, kIdnFields[i], fields[i]);
}

bool TQZLogCalls::ReadIdentification()
{
    QByteArray payload;
    if (!Query("*IDN?", payload))
        return false;
    ParseIdentification(payload);
    // A developer's override of the logger's identity, beside the program.
    QString folder = platform::App().ExeDir;
    if (folder.isEmpty())
        folder = platform::ProgramFolder();
    const QString forceFile = QDir(folder).filePath(QStringLiteral("ForceLog.ini"));
    if (QFileInfo::exists(forceFile)) {
        const platform::TIniFile ini(forceFile);
        const QString type = ini.ReadString(QStringLiteral("Forced"), QStringLiteral("Loggertype"), QString());
        const QString firmware = ini.ReadString(QStringLiteral("Forced"), QStringLiteral("Firmware"), QString());
        IdnArea &idn = ImageHolder()->ReadImage.IDN;
        if (!type.isEmpty())
            storeIdnField(idn, kIdnDeviceName, platform::toCp1252(type));
        if (!firmware.isEmpty())
            storeIdnField(idn, kIdnFirmware, platform::toCp1252(firmware));
    }
    return true;
}

int TQZLogCalls::ReadBatteryVoltage()
{
    QByteArray payload;
    long long millivolts = 0;
    if (!Query("LOG:CMD 35", payload) || !decimalInteger(payload, millivolts))
        return 0;
    return static_cast<int>(millivolts);
}

platform::TDateTime TQZLogCalls::ReadLoggerClock()
{
    QByteArray payload;
    long long seconds = 0;
    platform::TDateTime clock = kLoggerEpoch;
    if (Query("LOG:CMD 21", payload) && decimalInteger(payload, seconds))
        clock = QZLogDecode.LoggerSecondsToDateTime(static_cast<int32_t>(seconds));
    LoggerClock = clock;
    ClockOffset = clock - platform::Now();
    return clock;
}

platform::TDateTime TQZLogCalls::LoggerNow() const
{
    return platform::Now() + ClockOffset;
}

// --- Dump ---

TQZLogCalls::LineResult TQZLogCalls::readDumpLine(bool dataLine)
{
    LineResult result;
    ReceiveBuffer.clear();
    if (dataLine)
        DumpLength = 0;
    char c = 0;
    result.end = LineEnd::Silence;
    for (;;) {
        if (ReceiveBuffer.size() >= kReceiveBufferSize) {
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
        if (c == kLF) {
            result.end = LineEnd::Lf;
            break;
        }
        if (!dataLine)
            continue;
        ++DumpLength;
        if (DumpLength % kDumpProgressEvery != 0)
            continue;
        // Here the read-out dialog shows its progress and takes its abort button.
        platform::ProcessMessages();
        if (!AbortRequest)
            continue;
        // Drain: the logger stops on the abort byte; whatever it still sends
        // is thrown away until the line stays quiet for one read time-out.
        for (;;) {
            const ReadStatus drained = readOneByte(c);
            if (drained != ReadStatus::Ok)
                break;
            PurgeInput();
            platform::ProcessMessages();
            pause(kDumpDrainPauseMs);
        }
        Aborted = true;
        DumpLength = 1;
        ReceiveBuffer.clear();
        result.end = LineEnd::NoFirstByte;   // marks the aborted line: empty, no LF
        result.text.clear();
        return result;
    }
    result.text = receivedLineText(result.end);
    return result;
}

bool TQZLogCalls::ReadDump(const QByteArray &command, QByteArray &data)
{
    if (!PortOpen || command.isEmpty() || !commandFits(command))
        return false;
    bool refused = false;
    bool success = false;
    int attempts = 0;
    for (;;) {
        ++attempts;
        SendCommand(command);
        comLog(command);
        pause(kDumpPauseAfterSendMs);

        bool attemptFailed = true;
        bool ended = false;
        const LineResult header = readDumpLine(false);
        if (!ReceiveBuffer.isEmpty()) {
            data = header.text;
            comLog(header.text);
        }
        if (header.end == LineEnd::Lf) {
            const LineResult countLine = readDumpLine(false);
            data = countLine.text;
            comLog(countLine.text);
            long long reported = 0;
            const bool counted = decimalInteger(countLine.text, reported) && reported >= 0;
            ReportedCount = counted ? static_cast<int32_t>(reported) : 0;
            // A count line that does not arrive whole leaves the records
            // unknown: a failed attempt, not an empty recording.
            if (countLine.end == LineEnd::Lf) {
                const LineResult records = readDumpLine(true);
                const bool abortedNow = records.end == LineEnd::NoFirstByte;
                data = records.text;
                if (abortedNow) {
                    ended = true;
                    success = !refused;
                } else if (records.end == LineEnd::Overflow) {
                    ended = true;   // longer than any recording: damaged
                } else if (!counted) {
                    // A count that is no number tells no more than one cut
                    // off: which records the logger holds is not known, so
                    // this attempt fails (its records line is read and listed).
                    if (!records.text.isEmpty())
                        comLog(records.text);
                } else if (records.end != LineEnd::Lf) {
                    if (!records.text.isEmpty())
                        comLog(records.text);
                    // cut off part-way: try again
                } else if (records.text.isEmpty()) {
                    // An empty recording; but a logger that counted records
                    // and sent none has lost them on the way.
                    ended = true;
                    success = !refused && ReportedCount <= 0;
                } else {
                    comLog(records.text);
                    const int second = SecondLastCommaPos(records.text);
                    if (second > 0) {
                        const QByteArray recordText = records.text.left(second - 1);
                        ReceivedCount = (second - 1) / qzlink::kPentaLength;
                        const QByteArray check = records.text.mid(second, 8);
                        data = recordText;
                        ended = true;
                        success = check == qzlink::DumpCheckText(recordText) && ReceivedCount >= ReportedCount;
                        // More records than counted: the count is what the
                        // logger holds as its recording; the rest is listed.
                        if (success && ReceivedCount > ReportedCount)
                            comLogText(QString(msgDumpSurplus)
                                           .replace(QStringLiteral("%s"), QString::number(ReceivedCount - ReportedCount)));
                    } else if (records.text == kRefusal) {
                        refused = true;
                    }
                }
            }
            attemptFailed = !ended;
        }
        if (ended)
            break;
        // An unplugged port will not deliver on a further attempt.
        if (PortHandle.hungUp())
            break;
        if (attemptFailed && attempts >= kDumpAttempts)
            break;
    }
    if (!success && platform::App().PcSound)
        platform::MessageBeep();
    logOutcome(success, attempts);
    return success;
}

// --- Text helpers ---

QString TQZLogCalls::SourceText(uint8_t code)
{
    switch (code) {
    case 0: return msgModeByTimePreset;
    case 1: return msgModeByKey;
    case 2: return msgModeByReed;
    case 3: return msgModeByPC;
    case 4: return msgModeByMemoryFull;
    case 5: return msgModeByDump;
    case 6: return msgModeByLowBatterie;
    case 255: return QStringLiteral("-");
    default: return msgModeByUnknown;
    }
}

QString TQZLogCalls::StartModeText() const
{
    switch (ImageHolder()->ReadImage.StringS[7 * kStringSlotSize]) {
    case '0': return msgModeManually;
    case '1': return msgModePcImediate;
    case '2': return msgModeByStartTimePreset;
    default: return QStringLiteral("-");
    }
}

QString TQZLogCalls::StopModeText() const
{
    switch (ImageHolder()->ReadImage.StringS[7 * kStringSlotSize + 1]) {
    case '0': return msgStopByManualRing;
    case '1': return msgStopByMemoryFull;
    case '2': return msgStopByStopTimePreset;
    case '3': return msgStopByPeriodPreset;
    case '4': return msgStopByRecordsPreset;
    default: return msgNothing;
    }
}

namespace {
QString sourcesText(uint8_t flags, int keyBit, int reedBit)
{
    QString text;
    if (flags & (1u << keyBit))
        text += msgModeByKey + QLatin1Char('/');
    if (flags & (1u << reedBit))
        text += msgModeByReed + QLatin1Char('/');
    return text + msgModeByPC;
}
} // namespace

QString TQZLogCalls::StartSourcesText() const
{
    return sourcesText(ImageHolder()->ReadImage.ByteS[14], 0, 2);   // CANSTARTBTN, CANSTARTREED
}

QString TQZLogCalls::StopSourcesText() const
{
    return sourcesText(ImageHolder()->ReadImage.ByteS[14], 1, 3);   // CANSTOPBTN, CANSTOPREED
}

QString TQZLogCalls::MemoryUsageText() const
{
    const auto &longS = ImageHolder()->ReadImage.LongS;
    const uint32_t memory = ReadGroup(longS, 7 * 4);
    const uint32_t count = ReadGroup(longS, 10 * 4);
    // A logger that reports no memory size has no meaningful share to show.
    if (memory == 0)
        return msgNothing;
    const long double percent = static_cast<long double>(count) / memory * 100.0L;
    if (percent < 1.0L)
        return QStringLiteral("< 1%");
    return platform::FormatFloat(QStringLiteral("#0.00"), percent) + QLatin1Char('%');
}

QString TQZLogCalls::BitsToText(uint32_t value)
{
    QString text(32, QLatin1Char('0'));
    for (int i = 0; i < 32; ++i)
        if (value & (1u << i))
            text[i] = QLatin1Char('1');
    return text;
}

uint32_t TQZLogCalls::TextToBits(const QString &text)
{
    uint32_t value = 0;
    for (int i = 0; i < 32 && i < text.size(); ++i)
        if (text[i] == QLatin1Char('1'))
            value |= 1u << i;
    return value;
}

void TQZLogCalls::PeriodToBlinkPattern(const QString &periodSeconds, uint32_t &pattern0, uint32_t &pattern1)
{
    long double seconds = 0;
    if (!platform::TryStrToFloat(periodSeconds, seconds) || !std::isfinite(seconds)) {
        pattern0 = 1;
        pattern1 = 0;
        return;
    }
    // One bit per half second, rounded as the number format "#0" rounds (ties away from zero).
    const long double halves = std::clamp(seconds * 2.0L, -1.0e6L, 1.0e6L);
    const long long n = std::llround(halves);
    auto lowBits = [](long long count) -> uint32_t {
        if (count <= 0)
            return 0;
        if (count >= 32)
            return 0xFFFFFFFFu;
        return (1u << count) - 1u;
    };
    if (n <= 32) {
        pattern0 = lowBits(n);
        pattern1 = 0;
    } else {
        pattern0 = 0xFFFFFFFFu;
        pattern1 = lowBits(n - 32);
    }
}

QString TQZLogCalls::NextFileName(const QString &folder, const QString &extension) const
{
    const auto &longS = ImageHolder()->ReadImage.LongS;
    const int32_t serial = static_cast<int32_t>(ReadGroup(longS, 0));
    const int32_t lot = static_cast<int32_t>(ReadGroup(longS, 4));
    const QString prefix = QStringLiteral("SN_") + zeroPaddedNumber(lot, 4) + zeroPaddedNumber(serial, 4)
        + QLatin1Char('_');

    // The running numbers are compared as numbers: as six-digit texts a run
    // past 999999 would sort below it and the next name would be one in use.
    long long highest = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QStringList{prefix + QLatin1Char('*') + extension},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        QString stem = name;
        const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            stem.truncate(dot);
        const QString rest = stem.mid(prefix.size());
        if (rest.isEmpty() || rest.size() > 18)
            continue;
        bool digitsOnly = true;
        for (QChar ch : rest)
            digitsOnly = digitsOnly && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digitsOnly)
            continue;
        highest = std::max(highest, rest.toLongLong());
    }
    return prefix + QString::number(highest + 1) + extension;
}
