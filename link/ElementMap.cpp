/*
 * Holds the layout of the logger's parameter memory as constant tables and reads and writes values
 * through them. A caller looks up an element or flag bit by name, then passes that entry together
 * with the bytes of its area to the read and write functions, which take position, width and sign
 * from the entry. The tables are checked while compiling, so lookups can return pointers into them
 * and the accessors can index by their offsets. Nothing here keeps an image: the bytes belong to
 * the caller, and the tables are the only shared data and never change. Groups are the second way
 * into the same bytes, four at a time by offset, without a table entry.
 */
#include "link/ElementMap.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qzlink {

namespace {

using A = ImageArea;
using K = ElementKind;
using S = ElementScale;

constexpr K U = K::Unsigned;
constexpr K I = K::Signed;
constexpr K T = K::Text;

// The element map. Ordered by area and offset; the checks below hold it so.
constexpr ImageElement kElements[] = {
    // ByteS: 16 bytes
    {A::ByteS, 0, 1, U, "RTCMEASDISP", S::Seconds, "display refresh of the measured values without recording, s (0 = off)"},
    {A::ByteS, 1, 1, U, "RTCAUTOSCAN", S::Seconds, "display refresh of the measured values while recording, s"},
    {A::ByteS, 2, 1, U, "RTCBATBLINK", S::Seconds, "display refresh at a critical battery state, s"},
    {A::ByteS, 3, 1, U, "BLINKREDONERR", S::Seconds, "blink rhythm of the red LED on errors, s (0 = off)"},
    {A::ByteS, 4, 1, U, "BLINKREDONALARM", S::Seconds, "alarm output: red LED blinks every so many s (0 = off)"},
    {A::ByteS, 5, 1, U, "BLINKONARMED", S::Seconds, "blink rhythm of the red LED while armed, s (0 = off)"},
    {A::ByteS, 6, 1, U, "BEEPONERR", S::Seconds, "alarm output: beeper beeps every so many s (0 = off)"},
    {A::ByteS, 7, 1, U, "STARTEDBY(R)", S::Code, "source of the last start: 0 time preset, 1 key, 2 reed, 3 PC, 4 memory full, 5 download start, 6 low battery, 255 none"},
    {A::ByteS, 8, 1, U, "STOPPEDBY(R)", S::Code, "source of the last stop, codes as STARTEDBY"},
    {A::ByteS, 9, 1, U, "ALARMTYPE(R)", S::Code, "kind of the last limit alarm: bit 4 high alarm; low nibble 0 internal, 1 external temperature, 2 humidity"},
    {A::ByteS, 10, 1, U, "ERR", S::Raw, "last error"},
    {A::ByteS, 11, 1, U, "OUTMODE", S::Raw, "output mode"},
    {A::ByteS, 12, 1, U, "flags 1", S::Flags, "ISLOG .. DARK"},
    {A::ByteS, 13, 1, U, "flags 2", S::Flags, "alarm enables, BLINKGNONMSCLK, RESETALARMONDROP"},
    {A::ByteS, 14, 1, U, "flags 3", S::Flags, "start/stop sources, ring memory, memory full, DUMP, CANMODE"},
    {A::ByteS, 15, 1, U, "flags 4", S::Flags, "NOVIRGIN .. ONLYONCE"},

    // WordS: 40 signed 16-bit words, word w at offset 2w
    {A::WordS, 0, 2, I, "ALARMLOW_TINT", S::TempHundredths, "low alarm limit, internal temperature"},
    {A::WordS, 2, 2, I, "ALARMLOW_TEXT", S::TempHundredths, "low alarm limit, external temperature"},
    {A::WordS, 4, 2, I, "ALARMLOW_HUM", S::HumHundredths, "low alarm limit, humidity"},
    {A::WordS, 6, 2, I, "ALARMHIGH_TINT", S::TempHundredths, "high alarm limit, internal temperature"},
    {A::WordS, 8, 2, I, "ALARMHIGH_TEXT", S::TempHundredths, "high alarm limit, external temperature"},
    {A::WordS, 10, 2, I, "ALARMHIGH_HUM", S::HumHundredths, "high alarm limit, humidity"},
    {A::WordS, 12, 2, I, "ALARMDELAY", S::Seconds, "alarm delay"},
    {A::WordS, 14, 2, I, "VCC(R)", S::Millivolts, "battery voltage"},
    {A::WordS, 16, 2, I, "RTCLCDON", S::Seconds, "display-on time before sleep"},
    {A::WordS, 18, 2, I, "TIOFS[0]", S::TempHundredths, "calibration offset 0, internal sensor"},
    {A::WordS, 20, 2, I, "TIOFS[1]", S::TempHundredths, "calibration offset 1, internal sensor"},
    {A::WordS, 22, 2, I, "TIOFS[2]", S::TempHundredths, "calibration offset 2, internal sensor"},
    {A::WordS, 24, 2, I, "TEOFS[0]", S::TempHundredths, "calibration offset 0, external sensor"},
    {A::WordS, 26, 2, I, "TEOFS[1]", S::TempHundredths, "calibration offset 1, external sensor"},
    {A::WordS, 28, 2, I, "TEOFS[2]", S::TempHundredths, "calibration offset 2, external sensor"},
    {A::WordS, 30, 2, I, "HUMOFS[0]", S::HumHundredths, "calibration offset 0, humidity"},
    {A::WordS, 32, 2, I, "HUMOFS[1]", S::HumHundredths, "calibration offset 1, humidity"},
    {A::WordS, 34, 2, I, "HUMOFS[2]", S::HumHundredths, "calibration offset 2, humidity"},
    {A::WordS, 36, 2, I, "FIRMWARE", S::Number, "firmware number (four decimal digits)"},
    {A::WordS, 38, 2, I, "HARDWARE", S::Number, "hardware number"},
    {A::WordS, 40, 2, I, "INMODE", S::Raw, "input mode"},
    {A::WordS, 42, 2, I, "V", S::Raw, "V"},
    {A::WordS, 44, 2, I, "TIMEAS[0]", S::TempHundredths, "calibration measured value 0, internal sensor"},
    {A::WordS, 46, 2, I, "TIMEAS[1]", S::TempHundredths, "calibration measured value 1, internal sensor"},
    {A::WordS, 48, 2, I, "TIMEAS[2]", S::TempHundredths, "calibration measured value 2, internal sensor"},
    {A::WordS, 50, 2, I, "TEMEAS[0]", S::TempHundredths, "calibration measured value 0, external sensor"},
    {A::WordS, 52, 2, I, "TEMEAS[1]", S::TempHundredths, "calibration measured value 1, external sensor"},
    {A::WordS, 54, 2, I, "TEMEAS[2]", S::TempHundredths, "calibration measured value 2, external sensor"},
    {A::WordS, 56, 2, I, "HUMMEAS[0]", S::HumHundredths, "calibration measured value 0, humidity"},
    {A::WordS, 58, 2, I, "HUMMEAS[1]", S::HumHundredths, "calibration measured value 1, humidity"},
    {A::WordS, 60, 2, I, "HUMMEAS[2]", S::HumHundredths, "calibration measured value 2, humidity"},
    {A::WordS, 62, 2, I, "TI_BETA", S::Raw, "internal sensor constant"},
    {A::WordS, 64, 2, I, "TE_BETA", S::Raw, "external sensor constant"},
    {A::WordS, 66, 2, I, "TI_T0", S::Raw, "internal sensor constant"},
    {A::WordS, 68, 2, I, "TE_T0", S::Raw, "external sensor constant"},
    {A::WordS, 70, 2, I, "FSDELAY", S::Raw, "FSDELAY"},
    {A::WordS, 72, 2, I, "TDIOFS[0]", S::TempHundredths, "offset 0 of the built-in sensor's temperature (instead of TIOFS when HASDS)"},
    {A::WordS, 74, 2, I, "TDIOFS[1]", S::TempHundredths, "offset 1 of the built-in sensor's temperature"},
    {A::WordS, 76, 2, I, "TDIOFS[2]", S::TempHundredths, "offset 2 of the built-in sensor's temperature"},
    {A::WordS, 78, 2, I, "DUMMY", S::Raw, "not used"},

    // LongS: 20 signed 32-bit values, value v at offset 4v
    {A::LongS, 0, 4, I, "SERIAL", S::Number, "serial number"},
    {A::LongS, 4, 4, I, "LOT", S::Number, "lot number"},
    {A::LongS, 8, 4, I, "RTC", S::LoggerTime, "logger clock"},
    {A::LongS, 12, 4, I, "STARTTIME", S::LoggerTime, "start time preset"},
    {A::LongS, 16, 4, I, "STOPTIME", S::LoggerTime, "stop time preset"},
    {A::LongS, 20, 4, I, "ALARMTIME", S::LoggerTime, "time of the last limit alarm"},
    {A::LongS, 24, 4, I, "RTCMEAS", S::Seconds, "recording interval"},
    {A::LongS, 28, 4, I, "MEMORY", S::Count, "number of records to record"},
    {A::LongS, 32, 4, I, "FLSTART(R)", S::Number, "start of the recorded data in the logger memory"},
    {A::LongS, 36, 4, I, "FLEND(R)", S::Number, "end of the recorded data in the logger memory"},
    {A::LongS, 40, 4, I, "FLCNT(R)", S::Count, "number of records stored"},
    {A::LongS, 44, 4, I, "ERRTIME", S::LoggerTime, "time of the last error"},
    {A::LongS, 48, 4, I, "ERRCNT", S::Count, "error count; receives the previous FLCNT after a saved read-out"},
    {A::LongS, 52, 4, I, "PREFILL", S::Raw, "PREFILL"},
    {A::LongS, 56, 4, I, "PREVAL", S::Raw, "PREVAL"},
    {A::LongS, 60, 4, I, "LOGSTART", S::LoggerTime, "time of the last start"},
    {A::LongS, 64, 4, I, "LOGSTOP", S::LoggerTime, "time of the last stop"},
    {A::LongS, 68, 4, I, "LASTRANGEALARM", S::LoggerTime, "time of the last range alarm"},
    {A::LongS, 72, 4, I, "Ti_R0", S::Raw, "internal sensor constant"},
    {A::LongS, 76, 4, I, "Te_R0", S::Raw, "external sensor constant"},

    // StringS: 10 slots of 16 bytes
    {A::StringS, 0, 16, T, "NAME", S::Text, "logger name"},
    {A::StringS, 16, 16, T, "COMPANY", S::Text, "company"},
    {A::StringS, 32, 16, T, "LOCATION", S::Text, "location"},
    {A::StringS, 48, 16, T, "OPERATOR", S::Text, "operator"},
    {A::StringS, 64, 16, T, "HISTORY 0", S::Text, "history text 0"},
    {A::StringS, 80, 16, T, "HISTORY 1", S::Text, "history text 1"},
    {A::StringS, 96, 16, T, "HISTORY 2", S::Text, "history text 2"},
    {A::StringS, 112, 16, T, "HISTORY 3", S::Text, "PC notes: character 0 start-mode digit, character 1 stop-mode digit"},
    {A::StringS, 128, 16, T, "MANUFACTURER", S::Text, "manufacturer"},
    {A::StringS, 144, 16, T, "DEVICENAME", S::Text, "device name"},

    // DataS: 44 bytes, read only
    {A::DataS, 0, 2, I, "NOW_TINT", S::TempHundredths, "current internal temperature"},
    {A::DataS, 2, 2, I, "NOW_TEXT", S::TempHundredths, "current external temperature"},
    {A::DataS, 4, 2, I, "NOW_HUM", S::HumHundredths, "current humidity"},
    {A::DataS, 6, 2, I, "MIN_TINT", S::TempHundredths, "minimum internal temperature"},
    {A::DataS, 8, 2, I, "MIN_TEXT", S::TempHundredths, "minimum external temperature"},
    {A::DataS, 10, 2, I, "MIN_HUM", S::HumHundredths, "minimum humidity"},
    {A::DataS, 12, 2, I, "MAX_TINT", S::TempHundredths, "maximum internal temperature"},
    {A::DataS, 14, 2, I, "MAX_TEXT", S::TempHundredths, "maximum external temperature"},
    {A::DataS, 16, 2, I, "MAX_HUM", S::HumHundredths, "maximum humidity"},
    {A::DataS, 18, 2, I, "T_INT", S::Raw, "T_INT"},
    {A::DataS, 20, 2, I, "T_EXT", S::Raw, "T_EXT"},
    {A::DataS, 22, 2, I, "HUMIDITY", S::Raw, "HUMIDITY"},
    {A::DataS, 24, 4, I, "AVG_SUM_TINT", S::Raw, "averaging sum, internal temperature"},
    {A::DataS, 28, 4, I, "AVG_SUM_TEXT", S::Raw, "averaging sum, external temperature"},
    {A::DataS, 32, 4, I, "AVG_SUM_HUM", S::Raw, "averaging sum, humidity"},
    {A::DataS, 36, 4, I, "CHCNT", S::Count, "averaging count"},
    {A::DataS, 40, 4, I, "CNT", S::Count, "count"},

    // BlinkLedRdS (red LED) and BeepS (beeper): one layout
    {A::BlinkLedRdS, 0, 1, U, "DEV", S::Code, "device: 2 LED, 3 beeper"},
    {A::BlinkLedRdS, 1, 1, U, "CNT", S::Count, "count"},
    {A::BlinkLedRdS, 2, 1, U, "LOOP", S::HalfSeconds, "cycle length"},
    {A::BlinkLedRdS, 3, 1, U, "FLAGS", S::Code, "2 while recording"},
    {A::BlinkLedRdS, 4, 4, U, "PATTERN[0]", S::BitPattern, "one bit per half second, bit 0 first, seconds 1 to 16"},
    {A::BlinkLedRdS, 8, 4, U, "PATTERN[1]", S::BitPattern, "one bit per half second, seconds 17 to 32"},
    {A::BeepS, 0, 1, U, "DEV", S::Code, "device: 2 LED, 3 beeper"},
    {A::BeepS, 1, 1, U, "CNT", S::Count, "count"},
    {A::BeepS, 2, 1, U, "LOOP", S::HalfSeconds, "cycle length"},
    {A::BeepS, 3, 1, U, "FLAGS", S::Code, "2 while recording"},
    {A::BeepS, 4, 4, U, "PATTERN[0]", S::BitPattern, "one bit per half second, bit 0 first, seconds 1 to 16"},
    {A::BeepS, 8, 4, U, "PATTERN[1]", S::BitPattern, "one bit per half second, seconds 17 to 32"},

    // IDN: the identification record, zero-terminated texts
    {A::IDN, 0, 24, T, "COMPANY", S::Text, "2nd field of the *IDN? reply"},
    {A::IDN, 24, 16, T, "DEVICENAME", S::Text, "1st field"},
    {A::IDN, 40, 16, T, "SERIAL", S::Text, "4th field"},
    {A::IDN, 56, 16, T, "LOT", S::Text, "3rd field"},
    {A::IDN, 72, 16, T, "FIRMWARE", S::Text, "5th field (four digits)"},
    {A::IDN, 88, 16, T, "HARDWARE", S::Text, "6th field"},
    {A::IDN, 104, 16, T, "USBBUFFER", S::Text, "7th field"},
};

// Columns are byte offset in ByteS, bit, frame number, name and meaning. The number follows from
// the first two as (byte - 12) * 8 + bit + 1, so ISRING at byte 14, bit 4 is 2 * 8 + 4 + 1 = 21.
// The check further down compares all three, so a row can't be moved without renumbering.
constexpr ImageFlagBit kFlagBits[] = {
    {12, 0, 1, "ISLOG(R)", "recording"},
    {12, 1, 2, "HASDS(R)", "built-in temperature/humidity sensor"},
    {12, 2, 3, "HASTE(R)", "always clear"},
    {12, 3, 4, "USETE(R)", "external sensor in use"},
    {12, 4, 5, "ISFAHR", "degrees Fahrenheit"},
    {12, 5, 6, "ALARMDELAYRESET", "alarms not cumulated"},
    {12, 6, 7, "MUTE", "beeper off"},
    {12, 7, 8, "DARK", "LEDs off"},
    {13, 0, 9, "ALARMTINTLO", "low alarm, internal temperature"},
    {13, 1, 10, "ALARMTEXTLO", "low alarm, external temperature"},
    {13, 2, 11, "ALARMHUMIDITYLO", "low alarm, humidity"},
    {13, 3, 12, "ALARMTINTHI", "high alarm, internal temperature"},
    {13, 4, 13, "ALARMTEXTHI", "high alarm, external temperature"},
    {13, 5, 14, "ALARMHUMIDITYHI", "high alarm, humidity"},
    {13, 6, 15, "BLINKGNONMSCLK", "green LED blinks with each measurement"},
    {13, 7, 16, "RESETALARMONDROP", "RESETALARMONDROP"},
    {14, 0, 17, "CANSTARTBTN", "start by key allowed"},
    {14, 1, 18, "CANSTOPBTN", "stop by key allowed"},
    {14, 2, 19, "CANSTARTREED", "start by reed contact allowed"},
    {14, 3, 20, "CANSTOPREED", "stop by reed contact allowed"},
    {14, 4, 21, "ISRING", "ring memory"},
    {14, 5, 22, "ISFULL", "memory full"},
    {14, 6, 23, "DUMP", "send every record automatically"},
    {14, 7, 24, "CANMODE", "CANMODE"},
    {15, 0, 25, "NOVIRGIN", "used (clear = factory-new)"},
    {15, 1, 26, "LOWPOWER", "display fully off in sleep mode (clear: it shows LC)"},
    {15, 2, 27, "DUMPINT", "DUMPINT"},
    {15, 3, 28, "DUMPHEX", "DUMPHEX"},
    {15, 4, 29, "DUMPFLOAT", "DUMPFLOAT"},
    {15, 5, 30, "DUMPMEAS", "DUMPMEAS"},
    {15, 6, 31, "ARMED", "armed"},
    {15, 7, 32, "ONLYONCE", "protect against a restart"},
};

// Indexed by the number of the ImageArea, so the order must follow that enum. The 0 in fifth place
// is ErrS; with that size the map check rejects every row placed in ErrS.
constexpr int kAreaSizes[kImageAreaCount] = {
    kByteSSize, kWordSSize, kLongSSize, kStringSSize, 0, kDataSSize, kBlinkLedRdSSize, kBeepSSize, kIdnSize,
};

// In the same order as ImageArea, because areaOfName turns a position in this list back into the
// enum value. These spellings are also the qualifiers that a name such as "IDN.SERIAL" may start
// with.
constexpr const char *kAreaNames[kImageAreaCount] = {
    "ByteS", "WordS", "LongS", "StringS", "ErrS", "DataS", "BlinkLedRdS", "BeepS", "IDN",
};

// The map must stay ordered, inside its areas and free of overlaps: the
// lookups and elementsOf() rely on it, and an overlap would be a layout fault.
constexpr bool mapIsOrderedAndInside()
{
    // Null only for the first row, which has no predecessor to compare with.
    const ImageElement *prev = nullptr;
    for (const ImageElement &e : kElements) {
        const int size = kAreaSizes[static_cast<int>(e.area)];
        // The sum is computed as int, so an 8-bit offset plus an 8-bit width can't wrap round and
        // slip under the size. StringS ends exactly at its limit: 144 + 16 = 160.
        if (e.width == 0 || e.offset + e.width > size)
            return false;
        // Numbers are limited to the widths the logger's byte, word and long elements have; texts
        // may be of any length that fits their area.
        if (e.kind != K::Text && e.width != 1 && e.width != 2 && e.width != 4)
            return false;
        // A number starts at a multiple of its own width, so it never straddles two 4-byte groups.
        // A word at offset 6 lies wholly in the group at offset 4, which is why GroupOffset of the
        // first byte is enough to find all of a number. Texts are exempt and can span several
        // groups.
        if (e.kind != K::Text && e.offset % e.width != 0)
            return false;
        if (prev) {
            // Enum order also keeps the rows of one area together: once a later area has begun, a
            // row of an earlier one fails here.
            if (e.area < prev->area)
                return false;
            // Gaps are allowed, overlaps are not: after a word at offset 2 the next row of the
            // area may start at 4 or later. Two rows with the same offset fail as well, since
            // every width is at least 1.
            if (e.area == prev->area && e.offset < prev->offset + prev->width)
                return false;
        }
        prev = &e;
    }
    return true;
}
static_assert(mapIsOrderedAndInside(), "element map out of order, overlapping or outside its area");

// Ties the written-out byte, bit and number of each flag to its position in the table. flagNumber
// depends on this, as it uses the number as an index without searching.
constexpr bool flagsAreInFrameOrder()
{
    int n = 1;
    for (const ImageFlagBit &f : kFlagBits) {
        // For n = 21 this expects byte 12 + 20 / 8 = 14 and bit 20 % 8 = 4.
        if (f.number != n || f.byteOffset != 12 + (n - 1) / 8 || f.bit != (n - 1) % 8)
            return false;
        ++n;
    }
    // n has moved one past the last row, so 33 means exactly 32 flags, the four full bytes 12 to
    // 15.
    return n == 33;
}
static_assert(flagsAreInFrameOrder(), "flag bits out of frame order");

constexpr std::string_view kReadOnlySuffix = "(R)";

// Compares with case, and forgives a missing "(R)" in one direction only: "ERR(R)" does not find
// "ERR". The length condition makes the remainder exactly the suffix, so a mere beginning such as
// "FL" does not match "FLCNT(R)".
bool sameName(std::string_view mapName, std::string_view wanted)
{
    if (mapName == wanted)
        return true;
    // "FLCNT" finds "FLCNT(R)"
    return mapName.size() == wanted.size() + kReadOnlySuffix.size() && mapName.starts_with(wanted) &&
           mapName.ends_with(kReadOnlySuffix);
}

// Sets area only when it returns true; on false the caller's variable is left as it was and must
// not be read.
bool areaOfName(std::string_view name, ImageArea &area)
{
    for (int a = 0; a < kImageAreaCount; ++a) {
        if (name == kAreaNames[a]) {
            area = static_cast<ImageArea>(a);
            return true;
        }
    }
    return false;
}

// Wording shared by both get functions; the view is copied into a string because it can't be
// joined to a literal directly.
std::string describe(std::string_view name)
{
    return "no element \"" + std::string(name) + "\" in the parameter image map";
}

// Called first by the four element accessors, before any byte is touched. Once the span has the
// full size of the element's area, the offset and width of a table entry need no bounds check of
// their own, because the compile-time check has already kept them inside that size.
void checkFits(std::span<const uint8_t> areaBytes, const ImageElement &element)
{
    if (static_cast<int>(areaBytes.size()) != AreaSize(element.area))
        throw std::logic_error(std::string("bytes of the wrong area for element ") + element.name);
}

} // namespace

// A number outside the enum gives 0, the same answer as ErrS, instead of reading past the table.
int AreaSize(ImageArea area)
{
    const int i = static_cast<int>(area);
    return i >= 0 && i < kImageAreaCount ? kAreaSizes[i] : 0;
}

// Returns an empty string, not a null pointer, for a number outside the enum, so the result can
// always be joined into a message as get does.
const char *AreaName(ImageArea area)
{
    const int i = static_cast<int>(area);
    return i >= 0 && i < kImageAreaCount ? kAreaNames[i] : "";
}

// The first seven areas follow the enum with a shift of 3: ByteS 0 gives 3 and BlinkLedRdS 6 gives
// 9. ErrS is included and gives 7, although it has no image. Reordering ImageArea would change
// these indices.
int LoggerAddressIndex(ImageArea area)
{
    const int i = static_cast<int>(area);
    return i <= static_cast<int>(ImageArea::BlinkLedRdS) ? i + 3 : -1;
}

// The bits do not follow the enum order, so they can't be computed by shifting 1 by the area
// number: DataS is area 5 but bit value 16, and IDN, the last area, comes before BlinkLedRdS.
int AreaMaskBit(ImageArea area)
{
    switch (area) {
    case ImageArea::ByteS: return 1;
    case ImageArea::WordS: return 2;
    case ImageArea::LongS: return 4;
    case ImageArea::StringS: return 8;
    case ImageArea::DataS: return 16;
    case ImageArea::IDN: return 32;
    case ImageArea::BlinkLedRdS: return 64;
    case ImageArea::BeepS: return 128;
    // Zero adds nothing when masks are combined, so ErrS can't be selected through a mask.
    case ImageArea::ErrS: return 0;
    }
    // Reached only for a number outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out an area added without a mask bit.
    return 0;
}

namespace ElementMap {

// The span refers to the constant table itself, so it and pointers taken from it stay valid for
// the whole run.
std::span<const ImageElement> elements()
{
    return kElements;
}

// Finds the first row of the area and then the first row after it that belongs to another, which
// gives the whole area only because its rows are adjacent. For WordS, the 16 ByteS rows come
// first, so the result starts at index 16 and holds 40 rows. For an area without rows both
// searches stop at the end of the table and the span is empty.
std::span<const ImageElement> elementsOf(ImageArea area)
{
    std::span<const ImageElement> all = kElements;
    auto first = std::find_if(all.begin(), all.end(), [area](const ImageElement &e) { return e.area == area; });
    auto last = std::find_if(first, all.end(), [area](const ImageElement &e) { return e.area != area; });
    return all.subspan(static_cast<size_t>(first - all.begin()), static_cast<size_t>(last - first));
}

std::span<const ImageFlagBit> flagBits()
{
    return kFlagBits;
}

// Within one area the first match wins. The loop variable is a reference, so the returned address
// is that of the table row and not of a copy.
const ImageElement *find(ImageArea area, std::string_view name)
{
    for (const ImageElement &e : elementsOf(area))
        if (sameName(e.name, name))
            return &e;
    return nullptr;
}

// A dot decides between the two ways of searching. That works because no element name in the table
// contains one.
const ImageElement *find(std::string_view name)
{
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        ImageArea area;
        // An unknown area name ends the search; there is no second try with the part after the dot
        // alone.
        if (!areaOfName(name.substr(0, dot), area))
            return nullptr;
        return find(area, name.substr(dot + 1));
    }
    // The whole table is searched even after a hit, since a second hit must cancel the first.
    // "DEV" is found in BlinkLedRdS and again in BeepS, so it gives nullptr, while "BeepS.DEV"
    // gives one row.
    const ImageElement *found = nullptr;
    for (const ImageElement &e : kElements) {
        if (sameName(e.name, name)) {
            if (found)
                return nullptr;  // ambiguous: the caller must name the area
            found = &e;
        }
    }
    return found;
}

// For names fixed in the code, where the caller wants a reference and no null check. An ambiguous
// unqualified name throws just like an unknown one, because find returns nullptr for both.
const ImageElement &get(std::string_view name)
{
    if (const ImageElement *e = find(name))
        return *e;
    throw std::out_of_range(describe(name));
}

const ImageElement &get(ImageArea area, std::string_view name)
{
    if (const ImageElement *e = find(area, name))
        return *e;
    // The area is put before the name, so the message shows the qualified form, such as
    // "WordS.NAME".
    throw std::out_of_range(describe(std::string(AreaName(area)) + "." + std::string(name)));
}

// Flags have their own set of names, apart from the elements: "ARMED" is found here but not by
// find, and "ERR" the other way round. No flag name occurs twice, so the first match is the only
// one.
const ImageFlagBit *findFlag(std::string_view name)
{
    for (const ImageFlagBit &f : kFlagBits)
        if (sameName(f.name, name))
            return &f;
    return nullptr;
}

const ImageFlagBit *flagNumber(int number)
{
    // Frame numbers start at 1, so 0 is refused along with anything above 32.
    if (number < 1 || number > static_cast<int>(std::size(kFlagBits)))
        return nullptr;
    // Number 21 is row 20, ISRING; the order check on the table guarantees that row and number
    // agree.
    return &kFlagBits[number - 1];
}

const ImageFlagBit &getFlag(std::string_view name)
{
    if (const ImageFlagBit *f = findFlag(name))
        return *f;
    throw std::out_of_range("no flag bit \"" + std::string(name) + "\" in the parameter image map");
}

} // namespace ElementMap

// Assembles the bytes into a 64-bit value first and applies the sign afterwards, so one path
// serves the widths 1, 2 and 4.
long long ReadElement(std::span<const uint8_t> areaBytes, const ImageElement &element)
{
    checkFits(areaBytes, element);
    if (element.kind == ElementKind::Text)
        throw std::logic_error(std::string("text element read as a number: ") + element.name);
    // Runs from the highest offset down, so the byte at the lowest offset ends up least
    // significant whatever the byte order of the PC. The bytes 66 08 (hex) give 08, then 0866,
    // which is 2150.
    uint64_t v = 0;
    for (int i = element.width - 1; i >= 0; --i)
        v = (v << 8) | areaBytes[element.offset + i];
    if (element.kind == ElementKind::Signed) {
        const unsigned bits = 8u * element.width;
        const uint64_t sign = uint64_t{1} << (bits - 1);
        // With the top bit set, the remaining bits are inverted and 1 is added to get the
        // magnitude. For the word FFFE that is 1 + 1 = 2, so the result is -2; for 8000 it is 7FFF
        // + 1 = 32768, so -32768 comes out right too.
        if (v & sign)
            return -static_cast<long long>((~v & (sign - 1)) + 1);  // two's complement, without overflow
    }
    return static_cast<long long>(v);
}

// The value is not checked against the element's range: bits above the width are dropped, so 65537
// written to a word stores 1. A caller that needs a limit must apply it before the call. Bytes
// outside the element stay unchanged.
void WriteElement(std::span<uint8_t> areaBytes, const ImageElement &element, long long value)
{
    checkFits(areaBytes, element);
    if (element.kind == ElementKind::Text)
        throw std::logic_error(std::string("text element written as a number: ") + element.name);
    // Conversion to unsigned is defined for negative numbers and keeps the two's complement bits:
    // -2 leaves FE FF in a word, which ReadElement turns back into -2.
    uint64_t v = static_cast<uint64_t>(value);
    for (int i = 0; i < element.width; ++i) {
        areaBytes[element.offset + i] = static_cast<uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

QString ReadElementText(std::span<const uint8_t> areaBytes, const ImageElement &element)
{
    checkFits(areaBytes, element);
    const auto field = areaBytes.subspan(element.offset, element.width);
    // Without a 0 byte the search ends at the end of the field, so a 16-character name in a
    // 16-byte slot is read whole and the next slot is not touched. A field starting with 0 gives
    // an empty text.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    // The length is passed explicitly because a full field has no terminating 0 to stop at.
    return platform::fromCp1252(QByteArray(reinterpret_cast<const char *>(field.data()),
                                           static_cast<qsizetype>(end - field.begin())));
}

void WriteElementText(std::span<uint8_t> areaBytes, const ImageElement &element, const QString &text)
{
    checkFits(areaBytes, element);
    // The cut is made after conversion, on bytes, since the field width counts bytes. Windows-1252
    // uses one byte per character, so no character is split.
    const QByteArray bytes = platform::toCp1252(text).left(element.width);
    auto field = areaBytes.subspan(element.offset, element.width);
    // Clearing comes before copying; otherwise the end of a longer old text would survive. "LAB"
    // written over "STORAGE" would read back as "LABRAGE".
    std::fill(field.begin(), field.end(), uint8_t{0});
    std::copy(bytes.begin(), bytes.end(), field.begin());
}

bool ReadFlag(std::span<const uint8_t> byteS, const ImageFlagBit &flag)
{
    // Unlike the element functions this takes no area from the entry, since flag offsets count
    // from the start of ByteS; the full 16 bytes are needed for offsets 12 to 15 to be valid.
    if (byteS.size() != kByteSSize)
        throw std::logic_error("flag bits live in ByteS");
    return (byteS[flag.byteOffset] >> flag.bit) & 1;
}

// Changes a single bit and leaves the other seven flags of the byte alone. Writing the whole
// "flags" element instead would set all eight at once.
void WriteFlag(std::span<uint8_t> byteS, const ImageFlagBit &flag, bool value)
{
    if (byteS.size() != kByteSSize)
        throw std::logic_error("flag bits live in ByteS");
    const uint8_t mask = static_cast<uint8_t>(1u << flag.bit);
    // For bit 4 the mask is 10 hex: OR sets it, AND with the inverted mask clears it. Writing the
    // value a flag already has changes nothing.
    byteS[flag.byteOffset] = value ? (byteS[flag.byteOffset] | mask) : (byteS[flag.byteOffset] & ~mask);
}

// Needs no element and does not know which area it is given, so only the bounds of the passed span
// are checked. A group in WordS holds two words: at offset 4, word 2 is the low half and word 3
// the high half.
uint32_t ReadGroup(std::span<const uint8_t> areaBytes, int offset)
{
    if (offset < 0 || offset % kGroupSize != 0 || offset + kGroupSize > static_cast<int>(areaBytes.size()))
        throw std::logic_error("group offset outside its area or not a multiple of 4");
    // Each byte is widened to 32 bits unsigned before shifting; as a plain int, a top byte of 80
    // hex or more would be shifted into the sign bit. The bytes 01 02 03 04 give 04030201 hex.
    return uint32_t{areaBytes[offset]} | uint32_t{areaBytes[offset + 1]} << 8 |
           uint32_t{areaBytes[offset + 2]} << 16 | uint32_t{areaBytes[offset + 3]} << 24;
}

// Replaces all four bytes, so the value must also carry the neighbours of the element being
// changed. To change one word, write it into the area with WriteElement and take the group from
// there with ReadGroup.
void WriteGroup(std::span<uint8_t> areaBytes, int offset, uint32_t value)
{
    if (offset < 0 || offset % kGroupSize != 0 || offset + kGroupSize > static_cast<int>(areaBytes.size()))
        throw std::logic_error("group offset outside its area or not a multiple of 4");
    // The reverse of ReadGroup: the lowest 8 bits go to the lowest offset, so a group read and
    // written back leaves the area unchanged.
    for (int i = 0; i < kGroupSize; ++i)
        areaBytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace qzlink
