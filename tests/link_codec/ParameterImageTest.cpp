/*
 * Checks the byte images that hold a logger's parameters: reading and writing elements, groups,
 * texts and flags by name, and the form that keeps a read image beside an editable one. Element
 * access goes through the element map to an area and offset, so the tests compare raw bytes as
 * well as values read back. The form's tests start from equal read and edit areas and then change
 * single bytes to see what counts as modified.
 */
#include "link/FormUlvra.h"
#include "link/ParameterImage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qzlink;

namespace {

// Copies count bytes into a vector for comparison; the range must lie inside the area, as nothing
// here checks it.
std::vector<uint8_t> bytesAt(std::span<const uint8_t> area, int offset, int count)
{
    return {area.begin() + offset, area.begin() + offset + count};
}

// Numbers are stored least significant byte first and read back with their sign.
TEST(ImageElements, NumbersLeastSignificantByteFirst)
{
    // The value read back can differ from the one written, because only the element's width is
    // stored and its kind decides the sign. 0xFFFF in a signed word returns as -1, while 256 + 7
    // in a single byte returns as 7.
    struct Case {
        const char *name;
        long long written;
        std::vector<uint8_t> bytes;
        long long readBack;
    };
    const Case cases[] = {
        {"VCC", -2, {0xFE, 0xFF}, -2},
        {"VCC", 3300, {0xE4, 0x0C}, 3300},
        {"ALARMHIGH_HUM", 0xFFFF, {0xFF, 0xFF}, -1},            // a signed word of all ones
        {"ALARMLOW_TINT", -32768, {0x00, 0x80}, -32768},
        {"FLCNT", 0x01020304, {0x04, 0x03, 0x02, 0x01}, 0x01020304},
        {"RTC", -1, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"LOGSTART", 0x80000000LL, {0x00, 0x00, 0x00, 0x80}, -2147483648LL},
        {"BlinkLedRdS.PATTERN[1]", 0xFFFFFFFFLL, {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295LL},  // unsigned
        {"STOPPEDBY", 255, {0xFF}, 255},
        {"RTCBATBLINK", 256 + 7, {0x07}, 7},                    // cut to the element's width
        {"MAX_HUM", 10000, {0x10, 0x27}, 10000},
        {"DataS.CNT", 70000, {0x70, 0x11, 0x01, 0x00}, 70000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image per case starts with all bytes zero, which the count of non-zero bytes
        // below relies on.
        LoggerParameterImage image;
        SetElement(image, c.name, c.written);
        const ImageElement &e = ElementMap::get(c.name);
        const auto area = image.area(e.area);
        EXPECT_EQ(bytesAt(area, e.offset, e.width), c.bytes);
        EXPECT_EQ(GetElement(image, c.name), c.readBack);
        // nothing outside the element changed
        int nonZero = 0;
        for (uint8_t b : area)
            nonZero += b != 0;
        int expectedNonZero = 0;
        for (uint8_t b : c.bytes)
            expectedNonZero += b != 0;
        // Equal counts mean no stray byte was written, since the element's own bytes were already
        // compared above.
        EXPECT_EQ(nonZero, expectedNonZero);
    }
}

// A group carries its four bytes as one value, lowest offset least significant:
// the WordS group at 12 holds ALARMDELAY in its low half and VCC in its high half.
TEST(ImageElements, GroupsCombineTheirElements)
{
    LoggerParameterImage image;
    SetElement(image, "ALARMDELAY", 0x0102);
    SetElement(image, "VCC", -2);
    // -2 is stored as FE FF at 14 and 0x0102 as 02 01 at 12; read as one little-endian value the
    // four bytes give 0xFFFE0102.
    EXPECT_EQ(ReadGroup(image.WordS, 12), 0xFFFE0102u);
    // The group start is the offset rounded down to a multiple of four, so 14 belongs to the group
    // at 12.
    EXPECT_EQ(GroupOffset(ElementMap::get("VCC").offset), 12);

    WriteGroup(image.LongS, 40, 0xAABBCCDDu);
    EXPECT_EQ(GetElement(image, "FLCNT"), static_cast<int32_t>(0xAABBCCDDu));
    EXPECT_EQ(image.LongS[40], 0xDD);
    EXPECT_THROW(ReadGroup(image.WordS, 78), std::logic_error);   // past the area
    EXPECT_THROW(ReadGroup(image.WordS, 14), std::logic_error);   // not a group start
}

TEST(ImageElements, TextsPaddedWithZerosAndCutToTheirField)
{
    LoggerParameterImage image;
    // A non-zero filling shows that the padding zeros are really written and that the neighbouring
    // slots stay untouched.
    image.StringS.fill(0x55);
    SetElementText(image, "StringS.COMPANY", "ABC");
    EXPECT_EQ(bytesAt(image.StringS, 16, 16),
              (std::vector<uint8_t>{'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(image.StringS[15], 0x55);
    EXPECT_EQ(image.StringS[32], 0x55);

    // 16 characters fill the slot without a terminating zero and do not run into the next slot
    SetElementText(image, "NAME", "0123456789ABCDEFGHIJ");
    EXPECT_EQ(GetElementText(image, "NAME"), "0123456789ABCDEF");
    EXPECT_EQ(image.StringS[16], 'A');

    // Windows-1252 on the logger side
    SetElementText(image, "IDN.COMPANY", QStringLiteral("Müller Messtechnik GmbH & Co"));
    // The ü takes one byte in Windows-1252, so 24 characters fit the 24-byte field and the cut
    // falls after the blank behind "GmbH".
    EXPECT_EQ(image.IDN[1], 0xFC);
    EXPECT_EQ(GetElementText(image, "IDN.COMPANY"), QStringLiteral("Müller Messtechnik GmbH "));
    // The first byte of the next field, still zero because the cut text did not spill over.
    EXPECT_EQ(image.IDN[24], 0);
}

TEST(ImageElements, MisuseIsRefused)
{
    // An edit image holds only the editable areas; any other area comes back as an empty span, and
    // reading an element from it throws. A file image has IDN but not BeepS.
    LoggerEditImage edit;
    EXPECT_TRUE(edit.area(ImageArea::DataS).empty());
    EXPECT_TRUE(edit.area(ImageArea::IDN).empty());
    EXPECT_THROW(GetElement(edit, "NOW_TINT"), std::logic_error);
    EXPECT_THROW(GetElement(edit, "NAME"), std::logic_error);          // a text as number
    EXPECT_THROW(GetElement(edit, "SERIAL"), std::logic_error);        // ambiguous name
    const ImageElement &flcnt = ElementMap::get("FLCNT");
    EXPECT_THROW(ReadElement(edit.ByteS, flcnt), std::logic_error);    // bytes of another area
    LoggerFileImage file;
    EXPECT_TRUE(file.area(ImageArea::BeepS).empty());
    EXPECT_FALSE(file.area(ImageArea::IDN).empty());
    // Copying fails with false, not an exception, when one of the two images lacks the area.
    EXPECT_FALSE(CopyArea(file, edit, ImageArea::IDN));
}

TEST(ImageElements, FlagsByName)
{
    LoggerParameterImage image;
    SetFlag(image, "ISFAHR", true);
    SetFlag(image, "ONLYONCE", true);
    // ISFAHR is bit 4 of byte 12, hence 0x10, and ONLYONCE is bit 7 of byte 15, hence 0x80.
    EXPECT_EQ(image.ByteS[12], 0x10);
    EXPECT_EQ(image.ByteS[15], 0x80);
    EXPECT_TRUE(GetFlag(image, "ISFAHR"));
    EXPECT_FALSE(GetFlag(image, "ISLOG"));
    SetFlag(image, "ISFAHR", false);
    EXPECT_EQ(image.ByteS[12], 0x00);
}

class FormUlvraTest : public ::testing::Test {
protected:
    TFormUlvra form;

    void SetUp() override
    {
        // a full read: every area holds something
        for (ImageArea a : {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS,
                            ImageArea::DataS, ImageArea::IDN, ImageArea::BlinkLedRdS, ImageArea::BeepS}) {
            auto bytes = form.ReadImage.area(a);
            // The step of 7 gives neighbouring bytes different values and the area number shifts
            // the pattern, so bytes copied from a wrong place would be noticed.
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>(i * 7 + static_cast<int>(a) + 1);
        }
        // Without this copy the edit image would still differ from the filled read image, and
        // every test would begin as modified.
        form.CopyEditableAreasToEdit();
    }
};

TEST(FormUlvra, StartsUnreadAndEmpty)
{
    const TFormUlvra form;
    EXPECT_EQ(form.AddrS[0], -1);
    EXPECT_FALSE(form.AddressesRead());
    EXPECT_EQ(form.ImageValid, 0);
    EXPECT_EQ(form.UlvraIndex, 0);
    EXPECT_EQ(form.ReadImage, LoggerParameterImage{});
    EXPECT_EQ(form.AreaAddresses, AreaAddressTable{});
    EXPECT_FALSE(form.IsModified());
    ASSERT_NE(FormUlvra, nullptr);
}

TEST_F(FormUlvraTest, NothingModifiedRightAfterAFullRead)
{
    EXPECT_FALSE(form.IsModified());
    EXPECT_FALSE(form.StringsModified());
    // areas that EditImage does not hold never count
    form.ReadImage.DataS[3] ^= 0xFF;
    form.ReadImage.IDN[0] ^= 0xFF;
    EXPECT_FALSE(form.IsModified());
}

TEST_F(FormUlvraTest, OneChangedByteInAnyEditableAreaCounts)
{
    for (ImageArea a : kEditableAreas) {
        // The first and last byte of each area catch a comparison that starts late or stops short.
        for (int offset : {0, AreaSize(a) - 1}) {
            SCOPED_TRACE(std::string(AreaName(a)) + " byte " + std::to_string(offset));
            form.EditImage.area(a)[offset] ^= 0x01;
            EXPECT_TRUE(form.IsModified());
            EXPECT_EQ(form.StringsModified(), a == ImageArea::StringS);
            // A second XOR with the same bit restores the byte, so the next round starts
            // unmodified again.
            form.EditImage.area(a)[offset] ^= 0x01;
            EXPECT_FALSE(form.IsModified());
        }
    }
}

// Raw bytes: a difference after the terminating zero of a text is a change.
TEST_F(FormUlvraTest, BytesAfterATextsZeroCount)
{
    SetElementText(form.ReadImage, "NAME", "Kühlraum");
    form.CopyReadToEdit(ImageArea::StringS);
    EXPECT_FALSE(form.StringsModified());
    // "Kühlraum" takes bytes 0 to 7 and its zero is byte 8, so byte 14 is invisible to the text
    // comparison below.
    form.EditImage.StringS[14] = 'x';
    EXPECT_EQ(GetElementText(form.EditImage, "NAME"), GetElementText(form.ReadImage, "NAME"));
    EXPECT_TRUE(form.StringsModified());
    EXPECT_TRUE(form.IsModified());
}

TEST_F(FormUlvraTest, CopyReadToEditTakesOnlyThatArea)
{
    form.ReadImage.BeepS[5] ^= 0xFF;
    form.ReadImage.ByteS[5] ^= 0xFF;
    form.CopyReadToEdit(ImageArea::BeepS);
    EXPECT_EQ(form.EditImage.BeepS, form.ReadImage.BeepS);
    EXPECT_NE(form.EditImage.ByteS, form.ReadImage.ByteS);
    form.CopyReadToEdit(ImageArea::DataS);  // not held: nothing happens
    // The BeepS change was copied over, so what still counts is the ByteS difference made above.
    EXPECT_TRUE(form.IsModified());
}

} // namespace
