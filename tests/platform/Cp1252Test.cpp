/*
 * Checks the conversion between Unicode text and Windows-1252 bytes in both directions, including
 * what happens to characters the code page lacks.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, CharactersOfTheCodePageMapToTheirBytes)
{
    struct Case {
        char16_t unicode;
        unsigned char byte;
    };
    // From 0xA0 up the byte equals the code point; between 0x80 and 0x9F it does not, as with the
    // euro sign, U+20AC, at 0x80.
    const Case cases[] = {
        {u'A', 0x41},   {u'€', 0x80},   {u'‚', 0x82},   {u'„', 0x84},   {u'…', 0x85},
        {u'Š', 0x8A},   {u'“', 0x93},   {u'”', 0x94},   {u'–', 0x96},   {u'™', 0x99},
        {u'Ÿ', 0x9F},   {u'\u00A0', 0xA0}, {u'°', 0xB0}, {u'Ä', 0xC4},  {u'Ö', 0xD6},
        {u'Ü', 0xDC},   {u'ß', 0xDF},   {u'ä', 0xE4},   {u'é', 0xE9},   {u'ö', 0xF6},
        {u'ü', 0xFC},   {u'ÿ', 0xFF},
    };
    for (const Case &c : cases) {
        const QString text(QChar(c.unicode));
        const QByteArray bytes(1, char(c.byte));
        EXPECT_EQ(toCp1252(text), bytes) << "U+" << std::hex << int(c.unicode);
        EXPECT_EQ(fromCp1252(bytes), text) << "byte " << std::hex << int(c.byte);
    }
}

// This includes the five bytes to which the code page assigns no character.
TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(toCp1252(QStringLiteral("a中b")), QByteArray("a?b"));
    // A character beyond the basic plane is two UTF-16 units but one '?'.
    EXPECT_EQ(toCp1252(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
    EXPECT_EQ(toCp1252(QStringLiteral("Ω≠")), QByteArray("??"));
    // The literal is split after \xB0 because the C that follows would otherwise be read as
    // another hex digit.
    EXPECT_EQ(toCp1252(QStringLiteral("Temp/°C 20,5 €")), QByteArray("Temp/\xB0" "C 20,5 \x80"));
}
