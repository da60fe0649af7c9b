// Reads of the parameter image: the Penta mode and the address table, the
// areas and single groups, the identification, the clock and the battery.
#include "link/QZLogCalls.h"

#include "link/FormUlvra.h"
#include "link/Penta.h"
#include "link/QZLogCallsInternal.h"
#include "link/QZLogTexts.h"
#include "link/QZLogDecode.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "platform/Environment.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace qzlink {

using namespace qzlink::detail;

namespace {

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
    SetAppOwnsPort(true);
    const bool ok = ReadAddressTable();
    if (ok)
        WidenAddresses();
    SetAppOwnsPort(false);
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
            report(msgAddrReadError);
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

int32_t TQZLogCalls::areaAddress(ImageArea area) const
{
    return ImageHolder()->AreaAddresses.at(static_cast<size_t>(area));
}

bool TQZLogCalls::queryGroup(ImageArea area, int offset, uint32_t &value)
{
    // Addresses go out as unsigned 16-bit numbers: area address and offset
    // are added in 16 bits.
    const uint16_t address =
        static_cast<uint16_t>(static_cast<uint32_t>(areaAddress(area)) + static_cast<uint32_t>(offset));
    QByteArray payload;
    if (!QueryPenta("LOG:GET " + QByteArray::number(address), payload))
        return false;
    value = qzlink::DecodePenta(payload);
    return true;
}

bool TQZLogCalls::readGroups(ImageArea area, int firstOffset, int bytes)
{
    OffsetList offsets;
    for (int offset = firstOffset; offset < firstOffset + bytes; offset += kGroupSize)
        offsets.push_back(offset);
    return readGroupList(area, offsets, false);
}

bool TQZLogCalls::readGroupList(ImageArea area, const OffsetList &offsets, bool stopAtFailure)
{
    // Without the address table every address would be a guess, and what came
    // back would overwrite the image with foreign memory.
    if (!addressesKnown())
        return false;
    std::span<uint8_t> bytes = ImageHolder()->ReadImage.area(area);
    bool all = true;
    for (int offset : offsets) {
        uint32_t value = 0;
        const bool ok = queryGroup(area, offset, value);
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

bool TQZLogCalls::ReadByteS() { return readGroups(ImageArea::ByteS, 0, kByteSSize); }
bool TQZLogCalls::ReadWordS() { return readGroups(ImageArea::WordS, 0, kWordSSize); }
bool TQZLogCalls::ReadLongS() { return readGroups(ImageArea::LongS, 0, kLongSSize); }
bool TQZLogCalls::ReadStringS() { return readGroups(ImageArea::StringS, 0, kStringSSize); }
bool TQZLogCalls::ReadDataS() { return readGroups(ImageArea::DataS, 0, kDataSSize); }
bool TQZLogCalls::ReadBlinkLedRdS() { return readGroups(ImageArea::BlinkLedRdS, 0, kBlinkLedRdSSize); }
bool TQZLogCalls::ReadBeepS() { return readGroups(ImageArea::BeepS, 0, kBeepSSize); }
bool TQZLogCalls::ReadStringSName() { return readGroups(ImageArea::StringS, 0, kStringSlotSize); }
bool TQZLogCalls::ReadStringSPcInfo() { return readGroups(ImageArea::StringS, 7 * kStringSlotSize, kGroupSize); }

bool TQZLogCalls::ReadStatusFlags(OffsetList &offsets)
{
    offsets = {12};
    return readGroupList(ImageArea::ByteS, offsets, true);
}

bool TQZLogCalls::ReadRecordCount(OffsetList &offsets)
{
    offsets = {40};   // FLCNT
    return readGroupList(ImageArea::LongS, offsets, false);
}

bool TQZLogCalls::ReadCurrentValues(OffsetList &offsets)
{
    offsets = {0, 4};
    return readGroupList(ImageArea::DataS, offsets, false);
}

uint32_t TQZLogCalls::ReadBatteryWord()
{
    // The group of ALARMDELAY (low half) and VCC (high half).
    constexpr int kVccGroup = 12;
    if (!addressesKnown())
        return 0;
    uint32_t value = 0;
    if (!queryGroup(ImageArea::WordS, kVccGroup, value))
        return 0;
    WriteGroup(ImageHolder()->ReadImage.WordS, kVccGroup, value);
    return value;
}

bool TQZLogCalls::ReadAreas(int areaMask)
{
    ProgressBytes = 0;
    if (RefreshOwnsPort && m_host)
        m_host->WaitWhileRefreshOwnsPort(*this);
    SetAppOwnsPort(true);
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
    SetAppOwnsPort(false);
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

} // namespace qzlink
