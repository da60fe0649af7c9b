/*
 * Checks the table that gives each named logger parameter its area, offset, width and kind, and
 * the table of 32 flag bits. Whole-table tests find gaps, overlaps and repeated names, while the
 * literal rows catch entries that are consistent but misplaced. Lookups come in two forms: find
 * and findFlag return null for a name they cannot resolve, whereas get and getFlag throw.
 */
#include "link/ElementMap.h"
#include "link/ParameterImage.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qzlink;

namespace {

// ErrS is left out because it has size zero and no elements; the coverage test checks that
// separately.
const ImageArea kImagedAreas[] = {
    ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS,
    ImageArea::DataS, ImageArea::BlinkLedRdS, ImageArea::BeepS, ImageArea::IDN,
};

// Every byte of every imaged area belongs to exactly one element: the layout
// leaves no gaps and no element overlaps another or runs past its area.
TEST(ElementMap, CoversEveryAreaByteExactlyOnce)
{
    for (ImageArea area : kImagedAreas) {
        SCOPED_TRACE(AreaName(area));
        // One counter per byte of the area: after all elements are entered, 0 marks a gap and 2 or
        // more an overlap.
        std::vector<int> owners(AreaSize(area), 0);
        for (const ImageElement &e : ElementMap::elementsOf(area)) {
            ASSERT_EQ(e.area, area);
            // This has to be an assertion that stops the test, since the loop below would
            // otherwise write past the end of the counters.
            ASSERT_LE(e.offset + e.width, AreaSize(area)) << e.name;
            for (int i = 0; i < e.width; ++i)
                ++owners[e.offset + i];
        }
        for (int i = 0; i < AreaSize(area); ++i)
            EXPECT_EQ(owners[i], 1) << "byte " << i;
    }
    EXPECT_TRUE(ElementMap::elementsOf(ImageArea::ErrS).empty());
    EXPECT_EQ(AreaSize(ImageArea::ErrS), 0);
}

TEST(ElementMap, NamesAreUniqueWithinTheirArea)
{
    for (ImageArea area : kImagedAreas) {
        // The set starts afresh for each area, because the same name may occur in several areas,
        // as SERIAL does in LongS and IDN. Within one area, insert reports false on a repeat.
        std::set<std::string> names;
        for (const ImageElement &e : ElementMap::elementsOf(area))
            EXPECT_TRUE(names.insert(e.name).second) << AreaName(area) << "." << e.name;
    }
}

// Elements as the logger lays them out; a slip in the table shows here.
TEST(ElementMap, ElementsSitWhereTheLoggerKeepsThem)
{
    // Offsets count bytes from the start of the element's own area, not from the start of the
    // whole image. Array entries follow each other by their width: HUMOFS[2] at 34 is two bytes
    // long, so the next word begins at 36.
    struct Case {
        const char *name;
        ImageArea area;
        int offset, width;
        ElementKind kind;
    };
    // Names found in more than one area carry the area as a prefix, such as "WordS.FIRMWARE";
    // without it the lookup would return null.
    const Case cases[] = {
        {"RTCMEASDISP", ImageArea::ByteS, 0, 1, ElementKind::Unsigned},
        {"STARTEDBY(R)", ImageArea::ByteS, 7, 1, ElementKind::Unsigned},
        {"OUTMODE", ImageArea::ByteS, 11, 1, ElementKind::Unsigned},
        {"ALARMLOW_TINT", ImageArea::WordS, 0, 2, ElementKind::Signed},
        {"ALARMDELAY", ImageArea::WordS, 12, 2, ElementKind::Signed},
        {"VCC", ImageArea::WordS, 14, 2, ElementKind::Signed},
        {"TIOFS[0]", ImageArea::WordS, 18, 2, ElementKind::Signed},
        {"HUMOFS[2]", ImageArea::WordS, 34, 2, ElementKind::Signed},
        {"WordS.FIRMWARE", ImageArea::WordS, 36, 2, ElementKind::Signed},
        {"TIMEAS[0]", ImageArea::WordS, 44, 2, ElementKind::Signed},
        {"TI_BETA", ImageArea::WordS, 62, 2, ElementKind::Signed},
        {"TDIOFS[2]", ImageArea::WordS, 76, 2, ElementKind::Signed},
        {"DUMMY", ImageArea::WordS, 78, 2, ElementKind::Signed},
        {"LongS.SERIAL", ImageArea::LongS, 0, 4, ElementKind::Signed},
        {"RTC", ImageArea::LongS, 8, 4, ElementKind::Signed},
        {"FLSTART", ImageArea::LongS, 32, 4, ElementKind::Signed},
        {"FLCNT", ImageArea::LongS, 40, 4, ElementKind::Signed},
        {"ERRCNT", ImageArea::LongS, 48, 4, ElementKind::Signed},
        {"Te_R0", ImageArea::LongS, 76, 4, ElementKind::Signed},
        {"NAME", ImageArea::StringS, 0, 16, ElementKind::Text},
        {"StringS.COMPANY", ImageArea::StringS, 16, 16, ElementKind::Text},
        {"HISTORY 3", ImageArea::StringS, 112, 16, ElementKind::Text},
        {"StringS.DEVICENAME", ImageArea::StringS, 144, 16, ElementKind::Text},
        {"NOW_TINT", ImageArea::DataS, 0, 2, ElementKind::Signed},
        {"HUMIDITY", ImageArea::DataS, 22, 2, ElementKind::Signed},
        {"AVG_SUM_TINT", ImageArea::DataS, 24, 4, ElementKind::Signed},
        {"DataS.CNT", ImageArea::DataS, 40, 4, ElementKind::Signed},
        {"IDN.COMPANY", ImageArea::IDN, 0, 24, ElementKind::Text},
        {"IDN.DEVICENAME", ImageArea::IDN, 24, 16, ElementKind::Text},
        {"IDN.SERIAL", ImageArea::IDN, 40, 16, ElementKind::Text},
        {"IDN.LOT", ImageArea::IDN, 56, 16, ElementKind::Text},
        {"IDN.FIRMWARE", ImageArea::IDN, 72, 16, ElementKind::Text},
        {"USBBUFFER", ImageArea::IDN, 104, 16, ElementKind::Text},
        {"BlinkLedRdS.DEV", ImageArea::BlinkLedRdS, 0, 1, ElementKind::Unsigned},
        {"BlinkLedRdS.PATTERN[0]", ImageArea::BlinkLedRdS, 4, 4, ElementKind::Unsigned},
        {"BeepS.FLAGS", ImageArea::BeepS, 3, 1, ElementKind::Unsigned},
        {"BeepS.PATTERN[1]", ImageArea::BeepS, 8, 4, ElementKind::Unsigned},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImageElement *e = ElementMap::find(c.name);
        // Stops the test before the pointer is used when a name is not found.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->area, c.area);
        EXPECT_EQ(e->offset, c.offset);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->kind, c.kind);
    }
}

TEST(ElementMap, LookupRules)
{
    // the read-only suffix may be left out or given
    EXPECT_EQ(ElementMap::find("FLCNT"), ElementMap::find("FLCNT(R)"));
    // The entry keeps its full name, suffix included, even when it was looked up without it.
    EXPECT_STREQ(ElementMap::get("FLCNT").name, "FLCNT(R)");
    // a name used by several areas needs its area
    for (const char *shared : {"SERIAL", "LOT", "FIRMWARE", "HARDWARE", "COMPANY", "DEVICENAME", "CNT", "DEV"})
        EXPECT_EQ(ElementMap::find(shared), nullptr) << shared;
    // Giving the area as an argument settles an ambiguous name just as the prefix does.
    EXPECT_EQ(ElementMap::find(ImageArea::IDN, "SERIAL")->offset, 40);
    // exact, case-sensitive names; no partial matches
    EXPECT_EQ(ElementMap::find("flcnt"), nullptr);
    EXPECT_EQ(ElementMap::find("FLC"), nullptr);
    EXPECT_EQ(ElementMap::find("FLCNT(R"), nullptr);
    EXPECT_EQ(ElementMap::find("NoArea.FLCNT"), nullptr);
    // The element exists, but in LongS: a wrong area prefix is not ignored in favour of the bare
    // name.
    EXPECT_EQ(ElementMap::find("WordS.FLCNT"), nullptr);
    EXPECT_THROW(ElementMap::get("NOSUCH"), std::out_of_range);
    EXPECT_THROW(ElementMap::get(ImageArea::ErrS, "ERR"), std::out_of_range);
}

TEST(ElementMap, FlagBitsInFrameOrder)
{
    // Flags fill ByteS from byte 12 to byte 15, and their numbers count from 1. The number is
    // (byteOffset - 12) * 8 + bit + 1, so ALARMHUMIDITYHI at byte 13, bit 5 is 8 + 5 + 1 = 14.
    struct Case {
        const char *name;
        int byteOffset, bit, number;
    };
    const Case cases[] = {
        {"ISLOG", 12, 0, 1},         {"HASDS(R)", 12, 1, 2},     {"ISFAHR", 12, 4, 5},
        {"DARK", 12, 7, 8},          {"ALARMTINTLO", 13, 0, 9},  {"ALARMHUMIDITYHI", 13, 5, 14},
        {"RESETALARMONDROP", 13, 7, 16}, {"CANSTARTBTN", 14, 0, 17}, {"ISRING", 14, 4, 21},
        {"CANMODE", 14, 7, 24},      {"NOVIRGIN", 15, 0, 25},    {"ONLYONCE", 15, 7, 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImageFlagBit *f = ElementMap::findFlag(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->byteOffset, c.byteOffset);
        EXPECT_EQ(f->bit, c.bit);
        EXPECT_EQ(f->number, c.number);
        // Both lookups must return the same entry, not merely equal contents, as the pointers are
        // compared.
        EXPECT_EQ(ElementMap::flagNumber(c.number), f);
    }
    EXPECT_EQ(ElementMap::flagBits().size(), 32u);
    // Numbers run from 1 to 32, so the values just outside give null instead of reading beyond the
    // table.
    EXPECT_EQ(ElementMap::flagNumber(0), nullptr);
    EXPECT_EQ(ElementMap::flagNumber(33), nullptr);
    EXPECT_THROW(ElementMap::getFlag("ISLOGGING"), std::out_of_range);
}

TEST(ElementMap, AreaNumbersAndAddressIndexes)
{
    // Address index and mask bit are independent of each other. An index of -1 means the area has
    // no entry among the logger addresses, as for BeepS and IDN. Each area with bytes has a mask
    // bit of its own, so masks can be combined by OR; ErrS has 0 and adds nothing to such a mask.
    struct Case {
        ImageArea area;
        int size, addressIndex, maskBit;
    };
    const Case cases[] = {
        {ImageArea::ByteS, 16, 3, 1},      {ImageArea::WordS, 80, 4, 2},     {ImageArea::LongS, 80, 5, 4},
        {ImageArea::StringS, 160, 6, 8},   {ImageArea::ErrS, 0, 7, 0},       {ImageArea::DataS, 44, 8, 16},
        {ImageArea::BlinkLedRdS, 12, 9, 64}, {ImageArea::BeepS, 12, -1, 128}, {ImageArea::IDN, 120, -1, 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(AreaName(c.area));
        EXPECT_EQ(AreaSize(c.area), c.size);
        EXPECT_EQ(LoggerAddressIndex(c.area), c.addressIndex);
        EXPECT_EQ(AreaMaskBit(c.area), c.maskBit);
    }
}

} // namespace
