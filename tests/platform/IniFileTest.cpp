/*
 * Checks how TIniFile reads and changes ini files, mostly by writing exact bytes to a temporary
 * folder, calling the class and comparing the bytes or values that result. The rules covered are
 * lookup without letter case, fallback to the caller's default, and changes that leave unrelated
 * lines as they were. Later tests turn to failing writes, collected updates, other writers on the
 * same file, damaged input and the number of times a file is really read. Tests that take away
 * permissions give them back before they end.
 */
#include "PlatformTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

using namespace platform;
using platform_test::LocaleScope;
using platform_test::readBytes;
using platform_test::writeBytes;

namespace {

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
// QTemporaryDir removes the folder when the fixture is destroyed.
class IniFileTest : public ::testing::Test {
protected:
    // Only joins the name to the folder. The file does not exist until writeBytes or a first write
    // through TIniFile creates it.
    QString path(const QString &name = QStringLiteral("test.ini")) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Windows-1252 bytes, with lines that a reader must skip.
const QByteArray kReadFixture =
    "; a comment\r\n"
    "stray=before any section\r\n"
    "[General]\r\n"
    "  Name  =  Value with blanks  \t\r\n"
    "quoted=\"  in quotes  \"\r\n"
    "single='x'\r\n"
    "halfquoted=\"open\r\n"
    "empty=\r\n"
    "hex=0x1F\r\n"
    "dollar=$10\r\n"
    "neg=-5\r\n"
    "bad=12abc\r\n"
    "word=true\r\n"
    "two=2\r\n"
    "zero=0\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "a line without an equals sign\r\n"
    "eq=a=b\r\n"
    "\r\n"
    "[Damaged\n"
    "broken=yes\n"
    "[Umlaut]\r\n"
    "Gr\xF6\xDF" "e=\xE4\xF6\xFC \x80\r\n"
    "last=no line end";

} // namespace

TEST_F(IniFileTest, ReadsStringsWithProfileSemantics)
{
    writeBytes(path(), kReadFixture);
    const TIniFile ini(path());
    struct Case {
        const char *section, *key;
        QString expected;
    };
    // The rows show the order of the steps on a line. It is split at the first '=', so "eq=a=b"
    // gives a=b. Blanks around name and value go next, then one matching pair of single or double
    // quotes, which is why blanks inside quotes survive. The unpaired quote of halfquoted stays.
    // Of two equal keys the first one counts.
    const Case cases[] = {
        {"General", "Name", QStringLiteral("Value with blanks")},
        {"GENERAL", "name", QStringLiteral("Value with blanks")},   // names without letter case
        {"general", "QUOTED", QStringLiteral("  in quotes  ")},     // quotes taken off, blanks kept
        {"General", "single", QStringLiteral("x")},
        {"General", "halfquoted", QStringLiteral("\"open")},
        {"General", "empty", QString("")},
        {"General", "dup", QStringLiteral("first")},
        {"General", "eq", QStringLiteral("a=b")},
        {"General", "stray", QStringLiteral("<def>")},               // before any section
        {"General", "a line without an equals sign", QStringLiteral("<def>")},
        {"General", "missing", QStringLiteral("<def>")},
        {"Nowhere", "Name", QStringLiteral("<def>")},
        {"Damaged", "broken", QStringLiteral("yes")},               // head without ']', LF lines
        {"UMLAUT", "grÖße", QStringLiteral("äöü €")},
        {"Umlaut", "last", QStringLiteral("no line end")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, QStringLiteral("<def>")), c.expected)
            << c.section << "/" << c.key;
    // QString treats a null and an empty string as equal, so the table cannot tell them apart.
    // These two lines require that a key present without a value gives an empty string that is not
    // null.
    EXPECT_TRUE(ini.ReadString("General", "empty", "<def>").isEmpty());
    EXPECT_FALSE(ini.ReadString("General", "empty", "<def>").isNull());
}

TEST_F(IniFileTest, ReadsNumbersAndFlagsWithTheClassLibraryFallbacks)
{
    writeBytes(path(), kReadFixture);
    const TIniFile ini(path());
    struct Case {
        const char *key;
        int expectedInt;
        bool expectedBoolWithDefaultTrue;
    };
    // Text that is not wholly an integer gives the default, so 12abc reads as 77 and not as 12.
    // The flag is built on the integer: 0 is false and other numbers, such as -5 and 2, are true.
    // An empty value falls back just like a missing key.
    const Case cases[] = {
        {"hex", 31, true}, {"dollar", 16, true}, {"neg", -5, true}, {"bad", 77, true},
        {"word", 77, true}, {"two", 2, true},    {"zero", 0, false}, {"empty", 77, true},
        {"missing", 77, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ini.ReadInteger("General", c.key, 77), c.expectedInt) << c.key;
        EXPECT_EQ(ini.ReadBool("General", c.key, true), c.expectedBoolWithDefaultTrue) << c.key;
    }
    EXPECT_FALSE(ini.ReadBool("General", "word", false));   // "true" is no integer: the default
}

TEST_F(IniFileTest, ListsSectionsAndKeysInFileOrder)
{
    // The fixture ends without a line end, so the added text must start with one; otherwise
    // "[general]" would become part of the last value.
    writeBytes(path(), kReadFixture + "\r\n[general]\r\nLater=1\r\n");
    const TIniFile ini(path());
    // The repeated section is not listed again, and the name keeps the spelling of its first head.
    EXPECT_EQ(ini.ReadSections(), QStringList({"General", "Damaged", "Umlaut"}));
    // A doubled key appears once, at its first place, and the line without an equals sign is no
    // key.
    EXPECT_EQ(ini.ReadSection("general"),
              QStringList({"Name", "quoted", "single", "halfquoted", "empty", "hex", "dollar", "neg", "bad", "word",
                           "two", "zero", "dup", "eq"}));
    EXPECT_TRUE(ini.SectionExists("DAMAGED"));
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
    EXPECT_TRUE(ini.ValueExists("general", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("General", "missing"));
    EXPECT_FALSE(ini.ValueExists("General", "Later"));   // the second section of the name does not count
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    // Constructing a reader for a file that does not exist is no error; the lookups below simply
    // return their defaults.
    const TIniFile ini(path("absent.ini"));
    EXPECT_EQ(ini.ReadString("A", "b", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("A", "b", 5), 5);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("absent.ini")));   // reading creates nothing
}

TEST_F(IniFileTest, WritesKeepTheFileAndPutNewKeysAtTheEndOfTheirSection)
{
    // The input mixes CRLF and LF lines, a comment and a line that is no key, so that a write
    // which normalises more than its own line changes the bytes and fails the comparison.
    writeBytes(path(),
               "; settings\r\n"
               "[Form]\r\n"
               "Top=10\r\n"
               "odd line\r\n"
               "Left = 20\r\n"
               "\r\n"
               "[COM]\n"
               "Port=1\n");
    TIniFile ini(path());
    ini.WriteInteger("form", "LEFT", 30);          // in place, the file's spelling of the name kept
    ini.WriteString("Form", "Caption", "Quorvel");  // new key: after Left, before the blank line
    ini.WriteString("com", "Baud", "115200");       // new key in a section with LF lines
    ini.WriteBool("Settings", "Flag", true);        // new section at the end
    ini.WriteBool("Settings", "Off", false);
    // Only touched lines change. "Left = 20" is written anew without the blanks around '='. Baud
    // gets CRLF even though its neighbours end in LF, and those keep their LF. A new section is
    // set off by a blank line, and flags are stored as 1 and 0.
    EXPECT_EQ(readBytes(path()),
              QByteArray("; settings\r\n"
                         "[Form]\r\n"
                         "Top=10\r\n"
                         "odd line\r\n"
                         "Left=30\r\n"
                         "Caption=Quorvel\r\n"
                         "\r\n"
                         "[COM]\n"
                         "Port=1\n"
                         "Baud=115200\r\n"
                         "\r\n"
                         "[Settings]\r\n"
                         "Flag=1\r\n"
                         "Off=0\r\n"));
}

TEST_F(IniFileTest, WriteCreatesTheFileButNotItsFolder)
{
    TIniFile ini(path("new.ini"));
    ini.WriteString("Access", "Mode", "AppDir");
    // In a new file the first section starts at the first byte; the blank line that separates
    // sections is left out.
    EXPECT_EQ(readBytes(path("new.ini")), QByteArray("[Access]\r\nMode=AppDir\r\n"));

    const QString deep = m_dir.filePath("ini/Access.ini");
    // The missing folder does not matter yet: the constructor accepts the path, and the error
    // comes with the write.
    TIniFile missingFolder(deep);
    // The exception is caught by hand because its contents are checked as well. If nothing is
    // thrown, FAIL ends the test at once.
    try {
        missingFolder.WriteString("Access", "Mode", "AppDir");
        FAIL() << "no IniWriteError";
    } catch (const IniWriteError &e) {
        EXPECT_EQ(e.path(), deep);
        EXPECT_EQ(QString::fromUtf8(e.what()), "Unable to write to " + deep);
    }
    // The failed write must not have made the folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("ini")));
}

TEST_F(IniFileTest, WriteToAReadOnlyFileFailsAndLeavesItAsItWas)
{
    const QByteArray before = "[Permission]\r\nCheck=1\r\n";
    writeBytes(path(), before);
    // Takes the write permission from everybody but leaves the file readable, which the last check
    // needs.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TIniFile ini(path());
    EXPECT_THROW(ini.WriteBool("Permission", "Check", false), IniWriteError);
    EXPECT_THROW(ini.EraseSection("Permission"), IniWriteError);
    EXPECT_EQ(readBytes(path()), before);
    // The default is false, so true can only come from the file. The value of the failed write
    // must not linger in the object either.
    EXPECT_TRUE(ini.ReadBool("Permission", "Check", false));
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(IniFileTest, AnUpdateReachesTheFileWholeOrNotAtAll)
{
    const QByteArray before = "[Access]\r\nMode=AppDir\r\n";
    writeBytes(path(), before);
    TIniFile ini(path());
    // From here on writes are held in the object until UpdateFile puts them on disk together.
    ini.BeginUpdate();
    ini.WriteString("Access", "Mode", "UserDir");
    ini.WriteBool("Permission", "Check", true);
    ini.WriteString("Permission", "Other", "x");
    // Collected, seen by this reader, not yet on disk.
    EXPECT_EQ(ini.ReadString("Access", "Mode", ""), "UserDir");
    EXPECT_EQ(readBytes(path()), before);
    // A second object on the same path still gets the old value, so collected writes belong to the
    // object that made them and are not shared with other readers.
    EXPECT_EQ(TIniFile(path()).ReadString("Access", "Mode", ""), "AppDir");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()),
              QByteArray("[Access]\r\nMode=UserDir\r\n\r\n[Permission]\r\nCheck=1\r\nOther=x\r\n"));

    // A folder that takes no new file (without its owner's write bit, which
    // counts for every user) and a read-only file: the update fails, the file
    // stays as it was and the collected writes are dropped.
    const QByteArray written = readBytes(path());
    // The permissions of the folder and of the file during one failing update.
    struct Case {
        const char *what;
        QFile::Permissions folder, file;
    };
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
    // The execute bit is needed to reach files inside the folder; only creating, renaming or
    // removing entries is ruled out.
    const QFile::Permissions rx = QFile::ReadOwner | QFile::ExeOwner;
    // In the first round the file itself could be overwritten and only the folder refuses new
    // entries. The update must fail all the same: overwriting in place could leave half a file if
    // it were interrupted. In the second round the folder is open and the file is locked.
    for (const Case &c : {Case{"read-only folder", rx, rw}, Case{"read-only file", rw | QFile::ExeOwner, QFile::ReadOwner}}) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(path(), c.file);
        QFile::setPermissions(m_dir.path(), c.folder);
        ini.BeginUpdate();
        ini.WriteString("Access", "Mode", "FreeDataDir");
        EXPECT_THROW(ini.UpdateFile(), IniWriteError);
        // EXPECT_THROW does not end the test, so the permissions come back even when the check
        // fails. Without that the next round and the removal of the temporary folder would meet a
        // folder that refuses changes.
        QFile::setPermissions(m_dir.path(), rw | QFile::ExeOwner);
        QFile::setPermissions(path(), rw);
        EXPECT_EQ(readBytes(path()), written);
        EXPECT_EQ(ini.ReadString("Access", "Mode", ""), "UserDir");
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"test.ini"}) << "no temporary file left";
    }
}

TEST_F(IniFileTest, WriteAndReadSeeOtherWritersAtOnce)
{
    TIniFile writer(path());
    // Both objects are made before the file exists. The reader must not hold on to having found
    // nothing, nor later to the value it read first.
    const TIniFile reader(path());
    EXPECT_EQ(reader.ReadString("S", "k", "none"), "none");
    writer.WriteString("S", "k", "one");
    EXPECT_EQ(reader.ReadString("S", "k", "none"), "one");
    // A change by another program, of the same size, is seen as well.
    writeBytes(path(), "[S]\r\nk=two\r\n");
    EXPECT_EQ(reader.ReadString("S", "k", "none"), "two");
    // The writer last stored "one", yet the expected bytes contain "two": a write starts from the
    // present content of the file, so changes by others are not lost.
    writer.WriteString("S", "k2", "x");
    EXPECT_EQ(readBytes(path()), QByteArray("[S]\r\nk=two\r\nk2=x\r\n"));
}

TEST_F(IniFileTest, ValuesAreWindows1252OnDisk)
{
    TIniFile ini(path());
    ini.WriteString("MKT", "TempUnitCaption", QStringLiteral("°C (Celsius) €"));
    // The literal is split after \xB0 because C is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(readBytes(path()), QByteArray("[MKT]\r\nTempUnitCaption=\xB0" "C (Celsius) \x80\r\n"));
    EXPECT_EQ(ini.ReadString("MKT", "TempUnitCaption", ""), QStringLiteral("°C (Celsius) €"));
    // Outer blanks do not survive the round trip. The reading test above shows that quotes around
    // a value keep them.
    ini.WriteString("MKT", "Padded", "  blanks  ");
    EXPECT_EQ(ini.ReadString("MKT", "Padded", ""), "blanks");
}

TEST_F(IniFileTest, FloatsFollowTheLocaleDecimalSeparator)
{
    TIniFile ini(path());
    {
        LocaleScope german(QStringLiteral("de_DE"));
        // The number is stored in the form of the current locale, here with a comma, and reading
        // it back needs the same separator.
        ini.WriteFloat("MKT", "DeltaHMolK", 83.144);
        ini.WriteFloat("MKT", "StdRefTemp", 4.0);
        EXPECT_EQ(ini.ReadString("MKT", "DeltaHMolK", ""), "83,144");
        EXPECT_EQ(ini.ReadString("MKT", "StdRefTemp", ""), "4");
        EXPECT_DOUBLE_EQ(ini.ReadFloat("MKT", "DeltaHMolK", -1), 83.144);
        ini.WriteString("MKT", "Dotted", "83.144");
        EXPECT_DOUBLE_EQ(ini.ReadFloat("MKT", "Dotted", -1), -1);   // not a number here
        ini.WriteString("MKT", "Junk", "abc");
        EXPECT_DOUBLE_EQ(ini.ReadFloat("MKT", "Junk", 2.5), 2.5);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("MKT", "Missing", 2.5), 2.5);
    }
    LocaleScope english(QStringLiteral("en_US"));
    // The same stored texts change roles under English: the dotted one is now a number, and
    // "83,144" gives the default. A file written under one locale can therefore silently yield
    // defaults under another.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("MKT", "Dotted", -1), 83.144);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("MKT", "DeltaHMolK", -1), -1);
    ini.WriteFloat("MKT", "RefTemp0", -0.5);
    EXPECT_EQ(ini.ReadString("MKT", "RefTemp0", ""), "-0.5");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveOnlyTheirLines)
{
    // The name A occurs twice, with different letter case, so that deleting a key and erasing a
    // section can be told apart in their reach.
    writeBytes(path(), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n");
    TIniFile ini(path());
    // The key is taken out of the first section of the name; the later [a] stays as it is.
    ini.DeleteKey("a", "X");
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n"));
    ini.DeleteKey("B", "missing");   // nothing to do: the file stays
    // Unlike a lookup, erasing reaches both [A] and [a]. The blank line after y=2 goes with its
    // section.
    ini.EraseSection("A");           // every section of the name
    EXPECT_EQ(readBytes(path()), QByteArray("[B]\r\nz=3\r\n"));
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
}

TEST_F(IniFileTest, VeryLongValuesAndHighBytesAreReadWhole)
{
    // The value is far longer than a usual fixed buffer, and the byte at index 100 makes sure that
    // a long value is also converted from the code page.
    QByteArray longValue(200000, 'v');
    longValue[100] = '\x9F';
    QByteArray high;
    for (int b = 0x80; b < 0x100; ++b)
        if (b != 0xA0)   // a no-break space is no blank, but keep the value simple to compare
            high.append(char(b));
    writeBytes(path(), "[S]\r\nlong=" + longValue + "\r\nhigh=" + high + "\r\n[T]\r\nafter=ok\r\n");
    // Key "after" stands behind both values, so it is found only if the reader gets past them. The
    // expected strings come from fromCp1252, so bytes that Windows-1252 leaves undefined, such as
    // 81, must be mapped the same way in both places.
    const TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("S", "long", ""), fromCp1252(longValue));
    EXPECT_EQ(ini.ReadString("S", "high", ""), fromCp1252(high));
    EXPECT_EQ(ini.ReadString("T", "after", ""), "ok");
}

TEST_F(IniFileTest, RandomlyDamagedFilesAreReadAsFarAsTheyAreSound)
{
    // Garbage lines (random bytes, NULs, brackets, lone CRs) around one sound
    // section: every call must return, the sound keys must read, and a write must
    // keep the garbage as it was.
    std::mt19937 rng(1234);
    // The generator starts from a fixed seed, so a failing round comes up again on the next run. A
    // length of 0 is included and gives a file with no garbage.
    std::uniform_int_distribution<int> byte(0, 255), len(0, 300);
    const char specials[] = {'[', ']', '=', '\r', '\n', '\0', ';', '"', ' '};
    for (int round = 0; round < 150; ++round) {
        QByteArray garbage;
        const int n = len(rng);
        for (int i = 0; i < n; ++i) {
            // Bytes below 60, about a quarter, are mapped to the nine special characters, which
            // plain random bytes would hit too rarely. For example 13 % 9 is 4, a line feed. Bytes
            // from 60 up are used as they are.
            const int b = byte(rng);
            garbage.append(b < 60 ? specials[b % sizeof specials] : char(b));
        }
        // The CRLF before the head closes a garbage line left open, so that [Sound] starts a line
        // of its own.
        const QByteArray file = garbage + "\r\n[Sound]\r\nkey=value\r\n" + garbage;
        writeBytes(path(), file);
        TIniFile ini(path());
        // Names taken from the garbage are fed back into the lookups. The results are dropped,
        // since the calls only have to return.
        for (const QString &s : ini.ReadSections())
            for (const QString &k : ini.ReadSection(s))
                (void)ini.ReadString(s, k, "");
        (void)ini.ReadInteger("x", "y", 0);
        // Garbage with '[' might open a section of its own, so exact results are required only
        // without it. A byte becomes '[' in 8 of 256 cases, so roughly one round in ten, mostly
        // with short garbage, gets here.
        if (!garbage.contains('[')) {
            EXPECT_EQ(ini.ReadString("Sound", "key", ""), "value") << round;
            ini.WriteString("Sound", "key", "new");
            const QByteArray after = readBytes(path());
            EXPECT_TRUE(after.startsWith(garbage + "\r\n[Sound]\r\nkey=new\r\n")) << round;
            EXPECT_TRUE(after.contains(garbage)) << round;
        }
    }
}

// A program start makes one TIniFile per language loader on the same file; the
// file is read and parsed once for all of them, not once per loader. A change
// of the file is still seen by the next read, also one made in the same second
// as it was read and keeping its size.
TEST_F(IniFileTest, AnUnchangedFileIsReadOnceForAllItsReaders)
{
    QByteArray bytes;
    for (int s = 0; s < 2000; ++s)
        bytes += "[Unit" + QByteArray::number(s) + "]\r\nCaption=Text " + QByteArray::number(s) + "\r\n";
    writeBytes(path(), bytes);
    const QByteArray native = QFile::encodeName(path());
    // Sets the access and modification times an hour back. A file changed in the very second it is
    // read might change again without its time showing it, so only an older file can be taken as
    // unchanged and read just once.
    const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // An assertion that ends the test, because the count below means nothing if the time was not
    // set.
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), hourAgo, 0), 0);

    // The counter is static and earlier tests have raised it, so only the difference counts.
    const long long before = TIniFile::FileReads();
    for (int loader = 0; loader < 50; ++loader) {
        // Each pass makes and destroys its own object, so the parsed content must outlive the
        // object that first loaded it. The hundred lookups of the loop may cost one read.
        const TIniFile ini(path());
        EXPECT_EQ(ini.ReadString("Unit1999", "Caption", ""), "Text 1999");
        EXPECT_EQ(ini.ReadString("unit7", "caption", ""), "Text 7");
    }
    EXPECT_EQ(TIniFile::FileReads() - before, 1);

    // Changed in place with the same size: a fresh reader sees the new text.
    QByteArray changed = bytes;
    // The line end in the search text limits the change to Unit7: "Text 70" is followed by a
    // digit, and "Text 17" does not contain "Text 7". Swapping two letters keeps the size.
    changed.replace("Text 7\r\n", "Txet 7\r\n");
    ASSERT_EQ(changed.size(), bytes.size());
    // The rounds write changed, original and changed text in quick succession. Each differs from
    // the one before in content but not in size, so the size cannot give the change away.
    for (int round = 0; round < 3; ++round) {
        writeBytes(path(), round % 2 ? bytes : changed);
        EXPECT_EQ(TIniFile(path()).ReadString("Unit7", "Caption", ""), round % 2 ? "Text 7" : "Txet 7") << round;
    }
}
