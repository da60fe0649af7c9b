/*
 * Makes a SimLogger answer like one particular logger model: identity, area addresses, element
 * values, clock, battery, recording state and record dumps. Commands from the PC arrive in
 * handlers on the serving thread, and tests call the public methods from their own; both work on
 * the same state. Elements and flags live in the byte memory of SimLogger, while identity, clock
 * offset, battery value, records and dump faults live in members under m_mutex. That mutex is not
 * recursive, and finding an element's address takes it, so no element or flag may be touched while
 * it is held. Records are served from a vector; the byte memory holds only their counters.
 */
#include "simlogger/SimModel.h"

#include "link/Penta.h"
#include "platform/Cp1252.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace qzlink;

namespace simlogger {

namespace {

constexpr char kAbortByte = ';';
constexpr double kLoggerEpoch = 39448.0;   // 2008-01-01 00:00:00 as a date-time
constexpr int kDisplayMemory = 60416;
constexpr int kSmallMemory = 20480;

// STARTEDBY and STOPPEDBY: who started or stopped the last recording.
constexpr uint8_t kByKey = 1;
constexpr uint8_t kByPc = 3;
constexpr uint8_t kByMemoryFull = 4;

// Where the areas sit in the logger's memory by default. Index 10 (BeepS)
// deliberately does not equal BlinkLedRdS + 12: the PC must not read it.
constexpr std::array<int16_t, SimModel::kAddressCount> kDefaultAddresses = {
    0x0040, 0x0050, 0x00A0,                          // the second set, unused by the PC
    0x0100, 0x0110, 0x0160, 0x01B0, 0x0250, 0x0260, 0x0290,
    0x0300,
};

// Accepts a whole decimal number with blanks around it; an empty text or trailing letters give
// false. On failure value becomes 0 rather than keeping its old content, so callers must test the
// result.
bool parseInteger(const QByteArray &text, long long &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

// PC time as logger seconds, on the naive local time the program uses.
long long pcLoggerSeconds()
{
    // Now() counts days, so the difference to the epoch times 86400 gives seconds. Rounding
    // matters: a fraction just below a whole second would otherwise be cut to the second before.
    return std::llround((platform::Now() - kLoggerEpoch) * 86400.0);
}

// Inverse of the tenths band in temperatureOf, so it holds only from -49.9 to 100.0 °C. Example:
// 20.0 gives 699 + 73 = 772, and 772 decodes to 20.0 again.
int tempCode(double celsius)
{
    return static_cast<int>(std::lround((celsius + 49.9) / 0.1)) + 73;   // tenths band of the 11-bit code
}

// A temperature code in degrees Celsius; false for the special codes (free,
// underrun, overflow, no value).
bool temperatureOf(uint32_t code, bool wide, double &celsius)
{
    // The 13-bit code has a single band of tenths: 2189 is 0.0 °C and 2389 is 20.0 °C.
    if (wide) {
        if (code <= 1 || code >= 8190)
            return false;
        celsius = (static_cast<double>(code) - 2189) * 0.1;
        return true;
    }
    if (code <= 1 || code >= 2046)
        return false;
    // Four bands that join without overlap: whole degrees up to code 72 (-50), tenths from 73
    // (-49.9) to 1572 (100.0), fifths from 1573 (100.2) to 1972 (180.0), then whole degrees again
    // from 1973 (181). A changed limit needs its offset changed too, or the scale jumps at the
    // seam.
    if (code <= 72)
        celsius = static_cast<double>(code) - 122;
    else if (code <= 1572)
        celsius = (static_cast<double>(code) - 73) * 0.1 - 49.9;
    else if (code <= 1972)
        celsius = (static_cast<double>(code) - 1573) * 0.2 + 100.2;
    else
        celsius = static_cast<double>(code) - 1792;
    return true;
}

// Codes are tenths of a percent, so 450 is 45.0 %. Code 0 and codes above 1000 carry no value;
// GeneratedRecord uses 1023 for a logger without humidity.
bool humidityOf(uint32_t code, double &percent)
{
    if (code == 0 || code > 1000)
        return false;
    percent = static_cast<double>(code) * 0.1;
    return true;
}

// One record as the logger's text formats write it.
QByteArray recordText(Model model, uint32_t word, int format, long long number)
{
    // Padded to eight digits so that lines have equal length: 0x1A2B becomes "00001A2B".
    if (format == kHexFormat)
        return QByteArray::number(word, 16).toUpper().rightJustified(8, '0');
    // An unknown format number falls back to the whole word as an unsigned integer, the same as
    // the integer format.
    if (format != kFloatFormat && format != kReadableFormat)
        return QByteArray::number(word);
    // The Elvik word holds two 13-bit temperatures, at bits 0 and 16, and no humidity. The other
    // models pack 11 + 11 + 10 bits, which fills the 32 exactly. GeneratedRecord packs by the same
    // layout, so both must change together.
    const bool wide = model == Model::Elvik;
    const uint32_t internal = wide ? (word & 0x1FFFu) : (word & 0x7FFu);
    const uint32_t external = wide ? ((word >> 16) & 0x1FFFu) : ((word >> 11) & 0x7FFu);
    const uint32_t humidity = wide ? 0 : ((word >> 22) & 0x3FFu);
    const int decimals = format == kFloatFormat ? 2 : 1;
    // A code without a value is written as "---", which keeps the number of fields in the line
    // constant.
    auto value = [decimals](bool ok, double v) { return ok ? QByteArray::number(v, 'f', decimals) : QByteArray("---"); };
    double ti = 0, te = 0, rh = 0;
    const bool hasTi = temperatureOf(internal, wide, ti);
    const bool hasTe = temperatureOf(external, wide, te);
    const bool hasRh = !wide && humidityOf(humidity, rh);
    const QByteArray tiText = value(hasTi, ti);
    const QByteArray teText = value(hasTe, te);
    const QByteArray rhText = value(hasRh, rh);
    if (format == kFloatFormat)
        return tiText + ' ' + teText + ' ' + rhText;
    return "Nr " + QByteArray::number(number) + ": Ti=" + tiText + " Te=" + teText + " RH=" + rhText;
}

} // namespace

// Compares without regard to case and outer blanks. An unknown name returns false and leaves model
// as it was.
bool ModelFromName(const QString &name, Model &model)
{
    const QString n = name.trimmed().toLower();
    if (n == "alvik")
        model = Model::Alvik;
    else if (n == "bervik")
        model = Model::Bervik;
    else if (n == "corvik" || n == "dorvik" || n == "logger")
        model = Model::Corvik;
    else if (n == "elvik")
        model = Model::Elvik;
    else
        return false;
    return true;
}

// The Corvik text names two kinds joined by a slash, and ModelFromName does not accept it; use
// ModelDeviceName where the name must be read back.
QString ModelName(Model model)
{
    switch (model) {
    case Model::Alvik: return QStringLiteral("Alvik");
    case Model::Bervik: return QStringLiteral("Bervik");
    case Model::Corvik: return QStringLiteral("Corvik/Dorvik");
    case Model::Elvik: return QStringLiteral("Elvik");
    }
    return {};
}

// The name the logger gives itself in its identity, its StringS area, the status dump and the dump
// header. Corvik reports "LOGGER", which ModelFromName maps back to Corvik.
QByteArray ModelDeviceName(Model model)
{
    switch (model) {
    case Model::Alvik: return "Alvik";
    case Model::Bervik: return "Bervik";
    case Model::Corvik: return "LOGGER";
    case Model::Elvik: return "Elvik";
    }
    return {};
}

// Counted in records, not bytes. It goes into the MEMORY element and is the limit of AppendRecords
// unless SetMemorySize sets another.
int ModelMemorySize(Model model)
{
    return model == Model::Corvik || model == Model::Elvik ? kDisplayMemory : kSmallMemory;
}

// Holds a reference to sim and registers handlers that point back to this object, so sim must
// outlive it. The model starts as a Corvik with its factory image.
SimModel::SimModel(SimLogger &sim) : m_sim(sim)
{
    installHandlers();
    Reset(Model::Corvik);
}

SimModel::~SimModel()
{
    // The handlers use this object on the serving thread, so serving has to end before the members
    // are destroyed.
    m_sim.Stop();
}

// --- Set-up ---

void SimModel::Reset(Model model)
{
    {
        // The lock ends with this block because writeFactoryImage calls GetModel and AreaAddress,
        // which take the same mutex. The addresses have to be back at their defaults by then,
        // since they decide where the image is written.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_model = model;
        m_addresses = kDefaultAddresses;
        m_identity = Identity{ModelDeviceName(model), "\"QZ Messtechnik\"", "12", "345", "0600", "0001", "64"};
        // An empty reply means that "*IDN?" is answered from the fields of m_identity.
        m_identityReply.clear();
        m_clockOffset = 0;
        m_batteryMv = 3000;
        // 0 selects the model's own memory size, see MemorySize.
        m_memorySize = 0;
        m_records.clear();
        m_dumpFaults.clear();
        m_dumpsServed = m_dumpsAborted = 0;
    }
    m_sim.SetOutputFormat(kPentaFormat);
    // Clears the whole 16-bit address range, including areas that SetAddress had moved elsewhere.
    // It must come before the factory image, which it would otherwise erase.
    m_sim.SetBytes(0, QByteArray(SimLogger::kMemorySize, '\0'));
    writeFactoryImage();
}

// Sets only what differs from zero or is worth stating, and relies on Reset having cleared the
// memory before; elements not named here read as zero.
void SimModel::writeFactoryImage()
{
    const Model model = GetModel();
    const bool humidity = model == Model::Bervik || model == Model::Corvik;
    const bool elvik = model == Model::Elvik;
    // ByteS
    SetElement("RTCMEASDISP", 10);
    SetElement("RTCAUTOSCAN", 30);
    SetElement("RTCBATBLINK", 60);
    SetElement("BLINKREDONERR", 5);
    SetElement("BLINKONARMED", 0);
    SetElement("BEEPONERR", 0);
    // 255 is none of the source codes 1, 3 and 4, so a fresh logger names no one until a recording
    // starts or stops.
    SetElement("STARTEDBY", 255);
    SetElement("STOPPEDBY", 255);
    SetFlag("HASDS", humidity);
    SetFlag("CANSTARTBTN", true);
    SetFlag("CANSTOPBTN", true);
    SetFlag("NOVIRGIN", false);
    // WordS: alarm limits (hundredths; tenths on the Elvik kind), battery, firmware
    const int scale = elvik ? 10 : 100;
    // With the scale above, -10 °C is stored as -1000, and as -100 on the Elvik. The humidity
    // limits do not use the scale and are the same for each model.
    SetElement("ALARMLOW_TINT", -10 * scale);
    SetElement("ALARMLOW_TEXT", -10 * scale);
    SetElement("ALARMLOW_HUM", 2000);
    SetElement("ALARMHIGH_TINT", 30 * scale);
    SetElement("ALARMHIGH_TEXT", 30 * scale);
    SetElement("ALARMHIGH_HUM", 8000);
    SetElement("ALARMDELAY", 60);
    SetElement("VCC", 3000);
    SetElement("RTCLCDON", 30);
    SetElement("WordS.FIRMWARE", 600);
    SetElement("WordS.HARDWARE", 1);
    // LongS
    SetElement("LongS.SERIAL", 345);
    SetElement("LongS.LOT", 12);
    SetElement("RTCMEAS", 60);
    SetElement("MEMORY", ModelMemorySize(model));
    // The records start a little into the logger memory, as on a real one, so
    // that a reader who takes FLEND alone for the count gets it wrong here too.
    SetElement("FLSTART", kRecordMemoryStart);
    // Must follow the write of FLSTART, because FLEND is computed from the stored FLSTART. With no
    // records the two are equal.
    storeRecordCount(0);
    // StringS
    SetElementText("NAME", QStringLiteral("Logger 1"));
    SetElementText("StringS.COMPANY", QStringLiteral("QZ Messtechnik"));
    // The PC's notes on the recording mode: wait for a manual start, stop
    // when the memory is full (as MEMORY and the clear ISRING say).
    SetElementText("HISTORY 3", QStringLiteral("01"));
    SetElementText("MANUFACTURER", QStringLiteral("QZ"));
    SetElementText("StringS.DEVICENAME", QString::fromLatin1(ModelDeviceName(model)));
    // DataS: current values 21.50 °C and 45.00 %
    SetElement("NOW_TINT", 2150);
    SetElement("NOW_HUM", humidity ? 4500 : 0);
    SetElement("MIN_TINT", 1980);
    SetElement("MAX_TINT", 2310);
    SetElement("MIN_HUM", humidity ? 4210 : 0);
    SetElement("MAX_HUM", humidity ? 5080 : 0);
    // LED and beeper patterns: the alarm blinks the red LED every second for
    // half a second (BLINKREDONALARM 1, a cycle of two half seconds, the first
    // one on); the beeper stays off (BEEPONERR 0).
    SetElement("BLINKREDONALARM", 1);
    // The pattern is built in a zeroed buffer of the full area size, so bytes not set here are
    // written as zero.
    QByteArray led(kBlinkLedRdSSize, '\0');
    led[0] = 2;
    led[2] = 2;
    led[4] = 1;
    SetAreaBytes(ImageArea::BlinkLedRdS, led);
    QByteArray beep(kBeepSSize, '\0');
    beep[0] = 3;
    SetAreaBytes(ImageArea::BeepS, beep);
}

SimModel::Identity SimModel::GetIdentity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_identity;
}

// Changes the answer to "*IDN?" only. The serial number, lot and device name in the memory areas
// are separate copies and keep their values.
void SimModel::SetIdentity(const Identity &identity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identity = identity;
}

// A non-empty text replaces the assembled identity payload as a whole, which allows answers with
// too few or odd fields. An empty text brings the assembled one back.
void SimModel::SetIdentityReply(const QByteArray &reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identityReply = reply;
}

Model SimModel::GetModel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model;
}

// --- Addresses and areas ---

int16_t SimModel::Address(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An index outside the table gives -1, which is also a possible 16-bit address; the LOG:ADDR
    // handler therefore checks the range itself before asking.
    return index >= 0 && index < kAddressCount ? m_addresses[static_cast<size_t>(index)] : int16_t(-1);
}

// Changes the table entry only; the bytes stay where they are. After a move, elements of that area
// read whatever lies at the new address until they are written again. An index out of range is
// ignored.
void SimModel::SetAddress(int index, int16_t address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= 0 && index < kAddressCount)
        m_addresses[static_cast<size_t>(index)] = address;
}

uint32_t SimModel::AreaAddress(ImageArea area) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // BeepS is placed relative to the table entry six after kFirstAreaIndex, not by its own entry
    // 0x0300. Moving that entry with SetAddress moves the beeper area along.
    if (area == ImageArea::BeepS)
        return static_cast<uint16_t>(m_addresses[kFirstAreaIndex + 6] + kBeepSSize);
    const int index = LoggerAddressIndex(area);
    if (index < 0)
        throw std::logic_error("the area has no logger address");
    // The table holds signed 16-bit numbers. Going through uint16_t keeps addresses from 0x8000 up
    // positive: -28672 becomes 0x9000 instead of a sign-extended 32-bit value.
    return static_cast<uint16_t>(m_addresses[static_cast<size_t>(index)]);
}

QByteArray SimModel::AreaBytes(ImageArea area) const
{
    return m_sim.Bytes(AreaAddress(area), AreaSize(area));
}

void SimModel::SetAreaBytes(ImageArea area, const QByteArray &bytes)
{
    // Longer input is cut at the area's end so that it cannot run into the next one; shorter input
    // leaves the rest of the area unchanged.
    m_sim.SetBytes(AreaAddress(area), bytes.left(AreaSize(area)));
}

const ImageElement &SimModel::element(std::string_view name) const
{
    const ImageElement &e = ElementMap::get(name);
    // The identification has no address in the logger's memory; it is sent by "*IDN?" and changed
    // through SetIdentity.
    if (e.area == ImageArea::IDN)
        throw std::logic_error("the identification is no memory area");
    return e;
}

long long SimModel::Element(std::string_view name) const
{
    const ImageElement &e = element(name);
    // The area is copied in one operation of SimLogger, which holds its mutex meanwhile, so a
    // value of several bytes is not read half old and half new.
    QByteArray bytes = AreaBytes(e.area);
    return ReadElement(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                static_cast<size_t>(bytes.size())),
                       e);
}

void SimModel::SetElement(std::string_view name, long long value)
{
    const ImageElement &e = element(name);
    // A zeroed scratch copy of the area lets WriteElement work with the element's normal offset;
    // the bytes around the element do not leave this function.
    std::vector<uint8_t> bytes(static_cast<size_t>(AreaSize(e.area)));
    WriteElement(bytes, e, value);
    // Only the element's own bytes go back, so a write of the PC to a
    // neighbouring element at the same moment is not undone.
    m_sim.SetBytes(AreaAddress(e.area) + e.offset,
                   QByteArray(reinterpret_cast<const char *>(bytes.data()) + e.offset, e.width));
}

QString SimModel::ElementText(std::string_view name) const
{
    const ImageElement &e = element(name);
    QByteArray bytes = AreaBytes(e.area);
    return ReadElementText(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                    static_cast<size_t>(bytes.size())),
                           e);
}

void SimModel::SetElementText(std::string_view name, const QString &text)
{
    const ImageElement &e = element(name);
    // The buffer starts zeroed and the element's full width is sent, so a shorter text leaves no
    // tail of the previous one.
    std::vector<uint8_t> bytes(static_cast<size_t>(AreaSize(e.area)));
    WriteElementText(bytes, e, text);
    m_sim.SetBytes(AreaAddress(e.area) + e.offset,
                   QByteArray(reinterpret_cast<const char *>(bytes.data()) + e.offset, e.width));
}

bool SimModel::Flag(std::string_view name) const
{
    const ImageFlagBit &f = ElementMap::getFlag(name);
    const uint8_t byte = static_cast<uint8_t>(m_sim.Bytes(AreaAddress(ImageArea::ByteS) + f.byteOffset, 1)[0]);
    return (byte >> f.bit) & 1u;
}

void SimModel::SetFlag(std::string_view name, bool value)
{
    const ImageFlagBit &f = ElementMap::getFlag(name);
    const uint32_t address = AreaAddress(ImageArea::ByteS) + f.byteOffset;
    // Reads the byte first so that the other seven flags in it survive. Setting bit 3 of 0x05
    // gives 0x0D, clearing it gives 0x05 again.
    uint8_t byte = static_cast<uint8_t>(m_sim.Bytes(address, 1)[0]);
    byte = value ? static_cast<uint8_t>(byte | (1u << f.bit)) : static_cast<uint8_t>(byte & ~(1u << f.bit));
    m_sim.SetBytes(address, QByteArray(1, static_cast<char>(byte)));
}

// --- State ---

bool SimModel::Recording() const
{
    return Flag("ISLOG");
}

void SimModel::SetRecording(bool recording)
{
    // Changes the state without noting a source or a time; startRecording and stopRecording add
    // those.
    SetFlag("ISLOG", recording);
    // The LED and the beeper signal alarms only while the logger records.
    const uint8_t flags = recording ? 2 : 0;
    SetElement("BlinkLedRdS.FLAGS", flags);
    SetElement("BeepS.FLAGS", flags);
}

// Records already stored stay, and new ones are appended behind them; clearing is a separate
// command (11).
void SimModel::startRecording(uint8_t source)
{
    SetRecording(true);
    SetElement("STARTEDBY", source);
    SetElement("LOGSTART", ClockSeconds());
}

void SimModel::stopRecording(uint8_t source)
{
    SetRecording(false);
    SetElement("STOPPEDBY", source);
    SetElement("LOGSTOP", ClockSeconds());
}

// Keys obey the CANSTOPBTN and CANSTARTBTN flags, while command 3 of the PC does not look at them.
// False means that the press had no effect.
bool SimModel::PressStopKey()
{
    if (!Recording() || !Flag("CANSTOPBTN"))
        return false;
    stopRecording(kByKey);
    return true;
}

bool SimModel::PressStartKey()
{
    if (Recording() || !Flag("CANSTARTBTN"))
        return false;
    startRecording(kByKey);
    return true;
}

void SimModel::SetMemorySize(int records)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Zero or a negative number returns to the model's own size. The MEMORY element is not
    // changed, so the PC still reads the size stored there.
    m_memorySize = std::max(records, 0);
}

int SimModel::MemorySize() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_memorySize > 0 ? m_memorySize : ModelMemorySize(m_model);
}

uint32_t SimModel::clockNow() const
{
    // Takes no lock itself: the caller must hold m_mutex, which guards the offset.
    return static_cast<uint32_t>(pcLoggerSeconds() + m_clockOffset);
}

uint32_t SimModel::ClockSeconds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return clockNow();
}

void SimModel::SetClockSeconds(uint32_t seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the distance to the PC clock is kept, so the logger's clock goes on running. Set to
    // 1000 when the PC stands at 5000, the offset is -4000, and ten seconds later the clock reads
    // 1010.
    m_clockOffset = static_cast<long long>(seconds) - pcLoggerSeconds();
}

int SimModel::BatteryMillivolts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batteryMv;
}

void SimModel::SetBatteryMillivolts(int millivolts)
{
    {
        // The value is kept twice: the member answers command 35, the VCC element answers a memory
        // read. The lock must end before SetElement, which takes it again to find the address.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batteryMv = millivolts;
    }
    SetElement("VCC", millivolts);
}

// --- Records ---

uint32_t SimModel::GeneratedRecord(Model model, int i)
{
    // A slow swing around 20 °C (a period of 240 records) and 45 % humidity.
    const double phase = 2.0 * 3.14159265358979 * (i % 240) / 240.0;
    // Depends on nothing but model and i, so a test can compute the record it expects. Record 0
    // has 20.0 °C, record 60 the peak of 25.0 °C, and record 240 equals record 0.
    const double celsius = 20.0 + 5.0 * std::sin(phase);
    if (model == Model::Elvik) {
        const uint32_t internal = static_cast<uint32_t>(std::lround(celsius / 0.1)) + 2189;
        const uint32_t external = 8191;   // no external sensor fitted
        return (internal & 0x1FFFu) | ((external & 0x1FFFu) << 16);
    }
    const uint32_t internal = static_cast<uint32_t>(tempCode(celsius));
    // 2047 and the Alvik's humidity 1023 lie outside the ranges that temperatureOf and humidityOf
    // accept, so they appear as "---" in the text formats.
    const uint32_t external = 2047;
    const uint32_t humidity = model == Model::Alvik
        ? 1023u
        : static_cast<uint32_t>(std::lround(450.0 + 100.0 * std::cos(phase)));
    // Record 0 of a Corvik has the codes 772, 2047 and 550 (20.0 °C, no sensor, 55.0 %), which
    // gives the word 2311060228.
    return (internal & 0x7FFu) | ((external & 0x7FFu) << 11) | ((humidity & 0x3FFu) << 22);
}

void SimModel::GenerateRecords(int n)
{
    std::vector<uint32_t> records;
    // A negative n must not reach the conversion to size_t, where it would become a huge
    // reservation. The loop then does not run, and the stored records are replaced by none.
    records.reserve(static_cast<size_t>(std::max(n, 0)));
    const Model model = GetModel();
    for (int i = 0; i < n; ++i)
        records.push_back(GeneratedRecord(model, i));
    SetRecords(records);
}

void SimModel::SetRecords(const std::vector<uint32_t> &records)
{
    {
        // Replaces the records without comparing their number with MemorySize. The counters are
        // written after the lock is released, because SetElement needs the mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records = records;
    }
    storeRecordCount(records.size());
}

void SimModel::AppendRecords(int n)
{
    // Flags and memory size are fetched before the lock below, as each of these calls takes the
    // mutex itself.
    const bool recording = Recording();
    const bool ring = Flag("ISRING");
    const size_t memory = static_cast<size_t>(MemorySize());
    size_t count;
    bool filled = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Generation continues at the present count: with 100 records stored, the next one is
        // generated record 100.
        const int start = static_cast<int>(m_records.size());
        for (int i = 0; i < n; ++i) {
            // The limit applies only while recording; otherwise records are added beyond it. In
            // ring mode the oldest gives way: a memory of 5 holding records 0 to 4 holds 2 to 6
            // after two more.
            if (recording && m_records.size() >= memory) {
                if (!ring) {
                    filled = true;
                    break;
                }
                m_records.erase(m_records.begin());
            }
            m_records.push_back(GeneratedRecord(m_model, start + i));
        }
        count = m_records.size();
        // Reaching the limit exactly also counts as full, so the recording stops with the last
        // record that fits and does not wait for one too many.
        filled = filled || (recording && !ring && count >= memory);
    }
    // The counters are brought up to date before the stop is recorded, so a PC that sees ISFULL
    // also finds the final count.
    storeRecordCount(count);
    if (filled) {
        SetFlag("ISFULL", true);
        stopRecording(kByMemoryFull);
    }
}

// A logger keeps its counter and the end of its record memory together:
// FLEND = FLSTART + 4 bytes per record. Counter repairs rely on that.
void SimModel::storeRecordCount(size_t count)
{
    const long long n = static_cast<long long>(count);
    // Three records put FLEND 12 bytes after FLSTART. FLSTART is read anew each time, so a test
    // may move it before storing records.
    SetElement("FLEND", Element("FLSTART") + 4 * n);
    SetElement("FLCNT", n);
}

std::vector<uint32_t> SimModel::Records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

void SimModel::AddDumpFault(const DumpFault &fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dumpFaults.push_back(fault);
}

void SimModel::ClearDumpFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dumpFaults.clear();
}

int SimModel::DumpsServed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dumpsServed;
}

// Counts dumps that ended during the third line, by the abort byte or a pulled plug. An end in the
// first two lines, a planned cut and the text formats count neither here nor in DumpsServed.
int SimModel::DumpsAborted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dumpsAborted;
}

QByteArray SimModel::StatusDumpText() const
{
    QByteArray text = "STATUS " + ModelDeviceName(GetModel()) + "\r\n";
    // The area prefix is dropped from the label: "LongS.SERIAL" gives "SERIAL=345". A name without
    // a dot is kept whole, since indexOf then returns -1 and mid starts at 0.
    for (const char *name : {"LongS.SERIAL", "LongS.LOT", "RTCMEAS", "FLCNT", "VCC"})
        text += QByteArray(name).mid(QByteArray(name).indexOf('.') + 1) + '=' + QByteArray::number(Element(name)) + "\r\n";
    text += "ISLOG=" + QByteArray::number(Recording() ? 1 : 0) + "\r\n";
    text += "\r\nEND STATUS\r\n";
    return text;
}

bool SimModel::takeDumpFault(DumpFault &fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_dumpFaults.empty())
        return false;
    // Faults are used in the order they were added, one for each dump in Penta mode. A count of 2
    // spoils two dumps; a count of 0 still spoils one, because the fault is handed out before the
    // count is tested.
    fault = m_dumpFaults.front();
    if (--m_dumpFaults.front().count <= 0)
        m_dumpFaults.erase(m_dumpFaults.begin());
    return true;
}

// --- Commands ---

void SimModel::installHandlers()
{
    m_sim.SetHandler("*IDN?", [this](SimLogger &, const QByteArray &, const QByteArray &) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_identityReply.isEmpty())
            return Reply::payload(m_identityReply);
        const Identity &id = m_identity;
        return Reply::payload(id.deviceName + ',' + id.company + ',' + id.lot + ',' + id.serial + ','
                              + id.firmware + ',' + id.hardware + ',' + id.usbBuffer);
    });
    m_sim.SetHandler("LOG:ADDR", [this](SimLogger &, const QByteArray &, const QByteArray &args) {
        long long index = -1;
        // A missing index fails to parse and is refused like one out of range.
        if (!parseInteger(args, index) || index < 0 || index >= kAddressCount)
            return Reply::refuse();
        return Reply::payload(QByteArray::number(Address(static_cast<int>(index))));
    });
    m_sim.SetHandler("LOG:DUMP", [this](SimLogger &, const QByteArray &, const QByteArray &args) {
        return dump(args);
    });
    m_sim.SetHandler("LOG:CMD", [this](SimLogger &, const QByteArray &, const QByteArray &args) {
        // Splits "18 60" into command 18 and argument "60"; a lone "21" has an empty argument.
        const qsizetype blank = args.indexOf(' ');
        long long number = -1;
        if (!parseInteger(blank < 0 ? args : args.left(blank), number))
            return Reply::refuse();
        return command(static_cast<int>(number), blank < 0 ? QByteArray() : args.mid(blank + 1).trimmed());
    });
    // The clock register follows the running clock whenever the PC reads it.
    m_sim.SetHandler("LOG:GET", [this](SimLogger &sim, const QByteArray &, const QByteArray &args) {
        long long address = 0;
        if (!parseInteger(args, address))
            return Reply::refuse();
        // The clock element lies 8 bytes into LongS. Only the low 16 bits are compared, so an
        // address sent as a negative number matches too: -28664 is 0x9008. The element has to be
        // refreshed before Group reads it, or the PC gets the time of the last refresh.
        const uint32_t rtc = AreaAddress(ImageArea::LongS) + 8;
        if (((static_cast<uint32_t>(address) ^ rtc) & 0xFFFFu) == 0)
            SetElement("RTC", ClockSeconds());
        return Reply::payload(sim.ValueText(sim.Group(static_cast<uint32_t>(address)), sim.OutputFormat()));
    });
}

Reply SimModel::command(int number, const QByteArray &args)
{
    long long value = 0;
    // Parsed for each command, but tested only by those that need a number; command 21, for
    // example, works without one.
    const bool hasValue = parseInteger(args, value);
    // Settings the logger takes a value for: refused outside their range.
    struct Setting {
        int number;
        const char *element;   // nullptr: the logger keeps it where the PC does not read it
        long long low, high;
    };
    static constexpr Setting kSettings[] = {
        {5, nullptr, 0, 1},                    // LCD: "PC" or the values
        {12, "ALARMLOW_TINT", -30000, 30000},  {13, "ALARMLOW_TEXT", -30000, 30000},
        {14, "ALARMLOW_HUM", -30000, 30000},   {15, "ALARMHIGH_TINT", -30000, 30000},
        {16, "ALARMHIGH_TEXT", -30000, 30000}, {17, "ALARMHIGH_HUM", -30000, 30000},
        {18, "RTCMEAS", 1, 86400},             {19, "RTCLCDON", 0, 32767},
        {22, "STARTTIME", 0, 0x7FFFFFFF},      {23, "STOPTIME", 0, 0x7FFFFFFF},
        {25, nullptr, 0, 1},                   {26, nullptr, 0, 1},
        {27, "ALARMDELAY", 0, 32767},
    };
    for (const Setting &setting : kSettings) {
        if (setting.number != number)
            continue;
        // Command 18 with 60 stores the value in RTCMEAS and answers "0"; with 0, or without a
        // number, it is refused and the old value stays.
        if (!hasValue || value < setting.low || value > setting.high)
            return Reply::refuse();
        // Settings without an element are checked against their range and acknowledged, but not
        // kept anywhere.
        if (setting.element)
            SetElement(setting.element, value);
        return Reply::payload("0");
    }
    switch (number) {
    case 3: {   // start (1) or stop (0) recording by the PC
        if (!hasValue || (value != 0 && value != 1))
            return Reply::refuse();
        // A start while already recording is carried out again and sets a new LOGSTART; a repeated
        // stop likewise renews LOGSTOP.
        if (value == 1)
            startRecording(kByPc);
        else
            stopRecording(kByPc);
        return Reply::payload("0");
    }
    case 7:     // configured (1) or factory-new (0)
        if (!hasValue)
            return Reply::refuse();
        SetFlag("NOVIRGIN", value != 0);
        return Reply::payload("0");
    case 11:    // clear the record memory
        // Leaves FLCNT at 0 and FLEND equal to FLSTART. A running recording goes on.
        SetRecords({});
        return Reply::payload("0");
    case 20:    // set the clock, logger seconds
        if (!hasValue || value < 0)
            return Reply::refuse();
        SetClockSeconds(static_cast<uint32_t>(value));
        return Reply::payload("0");
    case 21:
        return Reply::payload(QByteArray::number(ClockSeconds()));
    case 6:     // armed (1) or not (0), as a start by key would arm it
        if (!hasValue || (value != 0 && value != 1))
            return Reply::refuse();
        SetFlag("ARMED", value == 1);
        return Reply::payload("0");
    case 28:    // status dump: text lines, no check; the PC reads until the line is quiet
        return Reply::raw(StatusDumpText());
    case 35:
        return Reply::payload(QByteArray::number(BatteryMillivolts()));
    case 38: {  // lot followed by a four-digit serial number
        // The last four digits are the serial number and what stands before them is the lot:
        // "120345" gives lot 12 and serial 345. Fewer than five characters leave no lot and are
        // refused.
        const QByteArray digits = args.trimmed();
        long long lot = 0, serial = 0;
        if (digits.size() < 5 || !parseInteger(digits.left(digits.size() - 4), lot)
            || !parseInteger(digits.right(4), serial))
            return Reply::refuse();
        SetElement("LongS.LOT", lot);
        SetElement("LongS.SERIAL", serial);
        return Reply::payload("0");
    }
    default:
        // Other numbers are acknowledged with "0" and change nothing here; only negative ones are
        // refused.
        if (number < 0)
            return Reply::refuse();
        return Reply::payload("0");
    }
}

// The dump's first line, framed like a reply: a PC that sends the dump
// command as a plain query takes it as the answer.
QByteArray SimModel::dumpHeader(long long first) const
{
    // FrameReply already ends the line with CR LF, so dump appends the count line directly.
    return FrameReply("DUMP " + ModelDeviceName(GetModel()) + " " + QByteArray::number(first));
}

// "LOG:DUMP [first [count]]": three lines, the third holding the records as
// Penta values, their check and a last field; streamed at the line's pace so
// that the PC's abort byte can stop it.
Reply SimModel::dump(const QByteArray &args)
{
    // Splitting an empty text still yields one empty part, hence the extra test before parsing. A
    // missing count stays at -1, which means up to the last record.
    const QList<QByteArray> parts = args.simplified().split(' ');
    long long first = 0, wanted = -1;
    if (!parts.isEmpty() && !parts[0].isEmpty() && !parseInteger(parts[0], first))
        return Reply::refuse();
    if (parts.size() > 1 && !parseInteger(parts[1], wanted))
        return Reply::refuse();
    // Works on a copy, so records appended or cleared during a slow transfer do not change the
    // dump under way.
    const std::vector<uint32_t> records = Records();
    // FLCNT can be written separately from the records, so the smaller of both numbers limits the
    // dump and keeps the index inside the vector. With 100 stored, first 90 and count 20 give 10
    // records; first 150 is pulled back to 100 and gives none.
    const long long stored = std::min<long long>(Element("FLCNT"), static_cast<long long>(records.size()));
    first = std::clamp<long long>(first, 0, stored);
    long long count = stored - first;
    if (wanted >= 0)
        count = std::min(count, wanted);

    QByteArray data;
    data.reserve(static_cast<qsizetype>(count * qzlink::kPentaLength));
    for (long long i = 0; i < count; ++i)
        data += qzlink::EncodePenta(records[static_cast<size_t>(first + i)]);

    // The text formats: one record a line after the count, no check.
    const int format = m_sim.OutputFormat();
    // This path returns before a dump fault is taken, so armed faults wait for the next Penta
    // dump. Record numbers in the text start at 1, not 0.
    if (format != kPentaFormat) {
        QByteArray text = dumpHeader(first) + QByteArray::number(count) + "\r\n";
        const Model model = GetModel();
        for (long long i = 0; i < count; ++i)
            text += recordText(model, records[static_cast<size_t>(first + i)], format, first + i + 1) + "\r\n";
        m_sim.StreamFromHandler(text, kAbortByte);
        return Reply::silent();
    }

    DumpFault fault;
    const bool faulty = takeDumpFault(fault);
    QByteArray countLine = QByteArray::number(count);
    if (faulty && fault.kind == DumpFaultKind::BadCountLine)
        countLine = "count?";
    // Only the announced count is changed; the third line still carries the real records and the
    // real count in its last field. Ten records with param 5 announce 15.
    if (faulty && fault.kind == DumpFaultKind::CountMismatch)
        countLine = QByteArray::number(count + fault.param);
    const QByteArray head = dumpHeader(first) + countLine + "\r\n";
    // The stream ended early by abort or a pulled plug, so no third line follows. Silent is also
    // the answer after a full dump, because the bytes have already been sent from here.
    if (!m_sim.StreamFromHandler(head, kAbortByte))
        return Reply::silent();
    if (faulty && fault.kind == DumpFaultKind::RefuseLine3)
        return Reply::raw("-1\r\n");

    QByteArray check = qzlink::DumpCheckText(data);
    // Adds one within 16 bits and keeps the eight-digit form, so only the value is wrong:
    // "00065535" becomes "00000000".
    if (faulty && fault.kind == DumpFaultKind::WrongCheck)
        check = QByteArray::number((check.toLongLong() + 1) % 65536).rightJustified(8, '0');
    // NoCheck ends the line right after the Penta values, without check and without the last
    // field.
    QByteArray tail = faulty && fault.kind == DumpFaultKind::NoCheck
        ? QByteArray("\r\n")
        : ',' + check + ',' + QByteArray::number(count) + "\r\n";

    if (faulty && (fault.kind == DumpFaultKind::CutLine3 || fault.kind == DumpFaultKind::UnplugInLine3)) {
        const QByteArray part = data.left(fault.param);
        // Sends the first param bytes of the values and no line end. The plug is pulled only if
        // that part went out completely; after an abort by the PC it stays in.
        if (m_sim.StreamFromHandler(part, kAbortByte) && fault.kind == DumpFaultKind::UnplugInLine3)
            m_sim.Unplug();
        return Reply::silent();
    }
    // Values and tail go out as one stream, so the abort byte is noticed up to the line's end, and
    // a dump counts as served only when the whole line was sent.
    if (!m_sim.StreamFromHandler(data + tail, kAbortByte)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_dumpsAborted;
        return Reply::silent();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_dumpsServed;
    return Reply::silent();
}

} // namespace simlogger
