/*
 * Checks the five-byte Penta form of 32-bit values in both directions, the test that recognises
 * such a text, and the decimal check sums of replies and dumps. Fixed tables pin the exact bytes,
 * and random values then confirm that decoding undoes encoding.
 */
#include "link/Penta.h"

#include <gtest/gtest.h>
#include <random>

using namespace qzlink;

namespace {
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}
} // namespace

TEST(Penta, EncodeTable)
{
    // Each of the first four bytes carries seven bits of one value byte, lowest first, with bit 7
    // set; the fifth collects the four left-over top bits. 300 is 0x012C, giving 0xAC and 0x81.
    // For 128 the low byte's top bit moves to bit 3 of the fifth byte, giving 0x88.
    struct Case { uint32_t value; QByteArray text; };
    const Case cases[] = {
        {0, bytes({0x80, 0x80, 0x80, 0x80, 0x80})},
        {128, bytes({0x80, 0x80, 0x80, 0x80, 0x88})},
        {300, bytes({0xAC, 0x81, 0x80, 0x80, 0x80})},
        {0xFFFFFFFFu, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x8F})},
        {0x80000000u, bytes({0x80, 0x80, 0x80, 0x80, 0x81})},   // top bit of byte 3 lands in bit 0
        {0x00800000u, bytes({0x80, 0x80, 0x80, 0x80, 0x82})},
        {0x12345678u, bytes({0xF8, 0xD6, 0xB4, 0x92, 0x80})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodePenta(c.value), c.text) << c.value;
        EXPECT_EQ(DecodePenta(c.text), c.value) << c.value;
        EXPECT_TRUE(IsPentaValue(c.text));
    }
}

TEST(Penta, DecodeLooksAtFiveBytesOnlyAndMarksShortTexts)
{
    QByteArray six = EncodePenta(300) + "Z";
    EXPECT_EQ(DecodePenta(six), 300u);
    EXPECT_EQ(DecodePenta(EncodePenta(300).left(4)), kPentaTooShort);
    EXPECT_EQ(DecodePenta(QByteArray()), 4294912170u);
    // Bits 4 to 6 of the fifth byte and bit 7 of the first four are not looked at.
    EXPECT_EQ(DecodePenta(bytes({0x2C, 0x01, 0x00, 0x00, 0xF0})), 300u);
}

TEST(Penta, ValueTestWantsFiveHighBytes)
{
    EXPECT_FALSE(IsPentaValue("12345"));                     // a decimal reply is no Penta value
    EXPECT_FALSE(IsPentaValue(EncodePenta(1).left(4)));
    EXPECT_FALSE(IsPentaValue(EncodePenta(1) + EncodePenta(1).left(1)));
    EXPECT_FALSE(IsPentaValue(bytes({0x80, 0x80, 0x7F, 0x80, 0x80})));
}

TEST(Penta, RandomRoundTrip)
{
    // The fixed seed yields the same values on every run, so a failure can be repeated.
    std::mt19937 gen(20080101);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t v = gen();
        const QByteArray text = EncodePenta(v);
        ASSERT_TRUE(IsPentaValue(text)) << v;
        ASSERT_EQ(DecodePenta(text), v);
    }
}

TEST(Penta, CheckTexts)
{
    // The reply check is the byte sum modulo 256 in three digits, the dump check the sum modulo
    // 65536 in eight. The 70000 bytes add up to 17850000, which gives "144" and "00024208".
    struct Case { QByteArray payload; QByteArray reply; QByteArray dump; };
    const Case cases[] = {
        {QByteArray(), "000", "00000000"},
        {"A", "065", "00000065"},
        {bytes({0xFF, 0x01}), "000", "00000256"},                // 256 wraps in the reply check only
        {QByteArray(70000, '\xFF'), QByteArray::number(70000 * 255 % 256).rightJustified(3, '0'),
         QByteArray::number(70000LL * 255 % 65536).rightJustified(8, '0')},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReplyCheckText(c.payload), c.reply) << c.payload.size();
        EXPECT_EQ(DumpCheckText(c.payload), c.dump) << c.payload.size();
    }
}
