// Settings-image files: the bytes of both forms, and readers that take what
// the file holds and leave the rest of their target alone.
#include "DbfTestSupport.h"

#include "link/SettingsFile.h"

#include <numeric>

using namespace qzlink;
using namespace qzlink;

using namespace dbftest;

namespace {

// Neighbouring bytes get different values, counting up from `start`, so a byte that lands one
// place off in a file shows up in a comparison.
template <class Area>
void fillCounting(Area &area, uint8_t start)
{
    std::iota(area.begin(), area.end(), start);
}

// The areas start at different values, so two areas written in the wrong order would not compare
// equal. The firmware number goes in last: it overwrites two of the counting bytes of WordS, and
// filling WordS afterwards would lose it.
LoggerParameterImage sampleImage(int16_t firmware)
{
    LoggerParameterImage image;
    fillCounting(image.ByteS, 0x10);
    fillCounting(image.WordS, 0x40);
    fillCounting(image.LongS, 0x90);
    fillCounting(image.StringS, 0x20);
    fillCounting(image.IDN, 0x01);
    // Low byte first: 612 is 0x0264, so WordS[36] gets 0x64 and WordS[37] gets 0x02. The cast to
    // unsigned keeps the bit pattern of a negative number, so -5 is split as 0xFFFB.
    image.WordS[36] = uint8_t(uint16_t(firmware) & 0xFF);
    image.WordS[37] = uint8_t(uint16_t(firmware) >> 8);
    return image;
}

QByteArray areaBytes(std::span<const uint8_t> area)
{
    return QByteArray(reinterpret_cast<const char *>(area.data()), qsizetype(area.size()));
}

} // namespace

TEST(SettingsFile, FirmwareLineIsSixCharacters)
{
    // The number is padded to four digits, CR LF is appended and the result is cut at six
    // characters. 12345 would make seven and loses its LF, -5 keeps its sign before four digits,
    // and -32768 leaves no room for a line end.
    struct Case {
        int16_t firmware;
        const char *line;
    } cases[] = {
        {612, "0612\r\n"}, {0, "0000\r\n"}, {9999, "9999\r\n"}, {12345, "12345\r"}, {-5, "-0005\r"}, {-32768, "-32768"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firmware);
        EXPECT_EQ(SettingsFirmwareLine(c.firmware), QByteArray(c.line));
    }
    // Reading takes the first four characters, so 12345 comes back as 1234 and does not survive a
    // round trip. The line end may be missing.
    struct Parse {
        const char *line;
        bool ok;
        int number;
    } parses[] = {{"0522\r\n", true, 522}, {"0612", true, 612}, {"12345\r", true, 1234}, {"ab12\r\n", false, 0},
                  {"", false, 0}};
    for (const Parse &p : parses) {
        SCOPED_TRACE(p.line);
        int number = -1;
        EXPECT_EQ(SettingsFirmwareNumber(QByteArray(p.line), number), p.ok);
        if (p.ok) {
            EXPECT_EQ(number, p.number);
        }
    }
}

TEST(SettingsFile, ShortAndLongFormLayout)
{
    QTemporaryDir dir;
    const LoggerParameterImage image = sampleImage(612);
    const QByteArray areas = areaBytes(image.ByteS) + areaBytes(image.WordS) + areaBytes(image.LongS) +
                             areaBytes(image.StringS);

    LoggerEditImage edit;
    edit.ByteS = image.ByteS;
    edit.WordS = image.WordS;
    edit.LongS = image.LongS;
    edit.StringS = image.StringS;
    const QString shortFile = dir.filePath(QStringLiteral("short.set"));
    ASSERT_TRUE(WriteShortSettingsFile(shortFile, edit));
    const QByteArray shortBytes = readBytes(shortFile);
    EXPECT_EQ(shortBytes.size(), kSettingsShortSize);
    EXPECT_EQ(shortBytes, QByteArray("0612\r\n") + areas);

    const QString longFile = dir.filePath(QStringLiteral("long.set"));
    ASSERT_TRUE(WriteLongSettingsFile(longFile, image));
    const QByteArray longBytes = readBytes(longFile);
    EXPECT_EQ(longBytes.size(), kSettingsLongSize);
    EXPECT_EQ(longBytes, QByteArray("0612\r\n") + areas + areaBytes(image.IDN));
    // Fixed offsets, independent of the concatenation above: ByteS follows the 6-byte line, WordS
    // and LongS take the 160 bytes from 22 to 181, and StringS runs from 182 to 341.
    EXPECT_EQ(longBytes.mid(6, 16), areaBytes(image.ByteS));
    EXPECT_EQ(longBytes.mid(182, 160), areaBytes(image.StringS));

    // Rewriting a file replaces it whole.
    ASSERT_TRUE(WriteShortSettingsFile(longFile, edit));
    // The short form has no IDN at its end, so a write that left the old tail in place would
    // differ here.
    EXPECT_EQ(readBytes(longFile), shortBytes);

    LoggerFileImage read;
    const SettingsFileRead result = ReadSettingsFile(shortFile, read, false);
    EXPECT_TRUE(result.Opened);
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(result.FirmwareLine, QByteArray("0612\r\n"));
    EXPECT_EQ(result.BytesRead, kSettingsShortSize);
    EXPECT_EQ(read.ByteS, image.ByteS);
    EXPECT_EQ(read.StringS, image.StringS);
}

TEST(SettingsFile, ShortFileLeavesTheRestOfTheTarget)
{
    QTemporaryDir dir;
    const LoggerParameterImage image = sampleImage(612);
    const QString full = dir.filePath(QStringLiteral("full.set"));
    ASSERT_TRUE(WriteLongSettingsFile(full, image));
    const QByteArray bytes = readBytes(full);

    // 0xEE marks bytes the reader has not touched. LongS in the sample counts from 0x90 to 0xDF
    // and so does not contain it.
    LoggerFileImage before;
    before.ByteS.fill(0xEE);
    before.WordS.fill(0xEE);
    before.LongS.fill(0xEE);
    before.StringS.fill(0xEE);
    before.IDN.fill(0xEE);

    // 150 bytes: ByteS, WordS and the first 48 bytes of LongS.
    const QString cut = dir.filePath(QStringLiteral("cut.set"));
    // The line, ByteS and WordS take 6 + 16 + 80 = 102 bytes, which leaves 48 of the 150 for
    // LongS.
    writeBytes(cut, bytes.left(150));
    LoggerFileImage read = before;
    SettingsFileRead result = ReadSettingsFile(cut, read, true);
    EXPECT_TRUE(result.Opened);
    EXPECT_FALSE(result.Complete);
    EXPECT_EQ(result.BytesRead, 150);
    EXPECT_EQ(read.ByteS, image.ByteS);
    EXPECT_EQ(read.WordS, image.WordS);
    EXPECT_TRUE(std::equal(read.LongS.begin(), read.LongS.begin() + 48, image.LongS.begin()));
    // An area cut in the middle is filled as far as the bytes reach, neither skipped nor padded
    // with zeros.
    EXPECT_TRUE(std::all_of(read.LongS.begin() + 48, read.LongS.end(), [](uint8_t b) { return b == 0xEE; }));
    EXPECT_EQ(read.StringS, before.StringS);
    EXPECT_EQ(read.IDN, before.IDN);

    // A short-form file read with the identification keeps the target's IDN.
    read = before;
    writeBytes(cut, bytes.left(kSettingsShortSize));
    result = ReadSettingsFile(cut, read, true);
    // The four areas are there, but the IDN asked for is missing, so the read is incomplete.
    EXPECT_FALSE(result.Complete);
    EXPECT_EQ(read.StringS, image.StringS);
    EXPECT_EQ(read.IDN, before.IDN);

    // The long form with the identification fills everything.
    read = before;
    result = ReadSettingsFile(full, read, true);
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(read.IDN, image.IDN);

    // The viewer reads the four areas only, whatever the file holds.
    LoggerParameterImage viewer;
    viewer.IDN.fill(0xEE);
    result = ReadSettingsFile(full, viewer);
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(viewer.LongS, image.LongS);
    EXPECT_EQ(viewer.IDN, before.IDN);

    // Only the firmware line, or less.
    read = before;
    result = ReadSettingsBytes(QByteArray("06"), SettingsTargetsOf(read));
    EXPECT_EQ(result.FirmwareLine, QByteArray("06"));
    EXPECT_EQ(read, before);
}

TEST(SettingsFile, MissingOrUnwritableFileTouchesNothing)
{
    QTemporaryDir dir;
    LoggerFileImage read;
    // Nonzero content, so that a reader clearing its target before opening the file would be
    // noticed.
    read.ByteS.fill(0x55);
    const LoggerFileImage before = read;
    const SettingsFileRead result = ReadSettingsFile(dir.filePath(QStringLiteral("none.set")), read, true);
    EXPECT_FALSE(result.Opened);
    EXPECT_EQ(read, before);

    const QString target = dir.filePath(QStringLiteral("no/such/folder/x.set"));
    // The writer does not create missing folders: it returns false and leaves no file.
    EXPECT_FALSE(WriteLongSettingsFile(target, sampleImage(1)));
    EXPECT_FALSE(QFile::exists(target));
}
