// The console's commands without the logger: the value of a hand-built
// "LOG:SET", what a reply shows, the dates of the numbered commands, the lot
// and serial command and its limits, and the image distances.
#include "link/dialogs/LogTestCommands.h"

#include "link/Penta.h"
#include "platform/Cp1252.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

using namespace qzlink;

// A decimal integer wins over the text reading, and text is taken only when integerOnly is false.
// "AB" then gives 0x4241, since 'A' (0x41) fills the lowest byte and 'B' (0x42) the next, and
// "ABCDE" loses its E. Negative numbers keep their two's complement bits, and an empty text
// succeeds with 0.
TEST(LogTestCommands, SetValueIsTheIntegerOrElseTheFirstFourCharactersLeastSignificantFirst)
{
    struct Case { const char *text; bool integerOnly; bool ok; uint32_t value; };
    const Case cases[] = {
        {"258", true, true, 258},
        {"-1", true, true, 0xFFFFFFFFu},
        {"AB", true, false, 0},
        {"AB", false, true, 0x4241},
        {"ABCDE", false, true, 0x44434241},
        {"", false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t value = 0;
        EXPECT_EQ(SetValueOf(QString::fromLatin1(c.text), c.integerOnly, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    PrimaryFieldTexts fields;
    fields.Addr = QStringLiteral("272");
    // The address goes in as typed and the value as Penta text; the two sides are compared as code
    // page 1252 bytes.
    EXPECT_EQ(platform::toCp1252(PrimaryCommandText(int(PrimaryItem::Set), fields, 0x4241)),
              "LOG:SET 272 " + EncodePenta(0x4241));
}

// Case and surrounding blanks do not matter to ReplyKindOf, and a text it does not know, such as
// "HELLO", falls to Pause.
TEST(LogTestCommands, ARepliesShowsByTheStartOfItsCommand)
{
    struct Case { const char *command; ReplyKind kind; };
    const Case cases[] = {
        {"*RST", ReplyKind::Pause},           {" *rst ", ReplyKind::Pause},
        {"HELLO", ReplyKind::Pause},          {"*TST?", ReplyKind::Payload},
        {"*IDN?", ReplyKind::Identification}, {"log:get 0", ReplyKind::Value},
        {"LOG:SET 4 x", ReplyKind::Value},    {"LOG:CMD 3 1", ReplyKind::Nothing},
        {"log:dump 0 10", ReplyKind::Payload}, {"LOG:ADDR 3", ReplyKind::Payload},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplyKindOf(c.command), c.kind) << c.command;
    // 258 is 0x00000102, so the bytes in brackets run from the highest to the lowest.
    EXPECT_EQ(ReplyText(ReplyKind::Value, EncodePenta(258)), platform::fromCp1252(EncodePenta(258)) + " -> 258 (00 00 01 02)");
    EXPECT_TRUE(IsDumpCommand("LOG:DUMP 0 10"));
    // Unlike ReplyKindOf, this check minds the case: "log:dump" still shows as Payload but does
    // not count as a dump.
    EXPECT_FALSE(IsDumpCommand("log:dump 0 10"));
}

// 0 is a valid result, the very start of 2008, so a refusal has to be nullopt. The last case is
// 366 days of the leap year 2008 (31622400 s) plus 12:30 (45000 s).
TEST(LogTestCommands, DatesGiveLoggerSecondsFrom2008WithinThe32BitRange)
{
    // The texts are read by the format locale, so day.month.year is pinned before the first of
    // them is parsed.
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    struct Case { const char *text; std::optional<int32_t> seconds; };
    const Case cases[] = {
        {"01.01.2008 00:00:00", 0},
        {"01.01.2008 00:01:00", 60},
        {"02.01.2008", 86400},
        {"31.12.2007 23:59:59", std::nullopt},
        {"19.01.2076 03:14:07", 2147483647},
        {"19.01.2076 03:14:08", std::nullopt},
        {"gestern", std::nullopt},
        // Half typed: not yet a date and time.
        {"31.12.20", std::nullopt},
        {"31.12.20 23:00:00", std::nullopt},
        {"01.01.2009 12:30", std::nullopt},
        {"01.01.2009 12:30:0", 31667400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateLoggerSeconds(QString::fromLatin1(c.text)), c.seconds) << c.text;
    EXPECT_EQ(DateCommandText(22, QStringLiteral("01.01.2008 00:01:00")), "LOG:CMD 22 60");
    // A date before 2008 yields an empty command, never one with a negative number.
    EXPECT_EQ(DateCommandText(22, QStringLiteral("01.01.2007")), "");
    EXPECT_EQ(ClockReplyText("43200"), "01.01.2008 12:00:00");
    EXPECT_EQ(ClockReplyText("12:00"), std::nullopt);
}

// The number is the lot followed by the serial padded to four digits, so 12 and 5 give 120005. Lot
// 214747 is the last one allowed: with serial 9999 it gives 2147479999, whereas 214748 could reach
// 2147489999, past the signed 32-bit range.
TEST(LogTestCommands, LotAndSerialMustBeIntegersInTheirRanges)
{
    // A null command marks a refusal, and serialWrong then tells which of the two messages is due.
    struct Case { const char *serial; const char *charge; const char *command; bool serialWrong; };
    const Case cases[] = {
        {"5", "12", "LOG:CMD 38 120005", false},
        {"9999", "214747", "LOG:CMD 38 2147479999", false},
        {"0", "0", "LOG:CMD 38 00000", false},
        {"x", "12", nullptr, true},
        {"-1", "12", nullptr, true},
        {"10000", "12", nullptr, true},
        {"5", "1.5", nullptr, false},
        {"5", "", nullptr, false},
        {"5", "214748", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.serial) + "/" + c.charge);
        QByteArray command;
        QString error;
        const bool ok = SerialCommand(QString::fromLatin1(c.serial), QString::fromLatin1(c.charge), command, error);
        EXPECT_EQ(ok, c.command != nullptr);
        if (c.command) {
            EXPECT_EQ(command, c.command);
        } else {
            EXPECT_EQ(error, c.serialWrong ? UnitQZ_LogMainTest::msgSerialInvalid : UnitQZ_LogMainTest::msgChargeInvalid);
        }
    }
}

TEST(LogTestCommands, TheImageDistancesOfTheTransferTestPage)
{
    const ImageDistances d = ImageDistancesOfReadImage();
    EXPECT_EQ(d.TIntBytes, 18);
    EXPECT_EQ(d.TIntGroups, 4);
    // Only the difference of the two positions is pinned, so both may move together.
    EXPECT_EQ(d.TIntPosition - d.DataSPosition, 18);
    EXPECT_EQ(d.SerialToFlcntGroups, 10);
}
