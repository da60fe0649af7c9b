/*
 * Checks the lookup of interface texts by section and key: escapes are replaced, a text that is
 * not found gives its key, and the miss goes to a log. The language file and the log path are
 * settings shared by the whole process, so the fixture points them at a temporary folder and puts
 * the old ones back. Most tests open a LanguageScope first and then call ReadLanguageText; a
 * nested scope can switch to another file for a while. The last test covers the observer and the
 * recorder, which both hear about lookups.
 */
#include "PlatformTestSupport.h"
#include "platform/LanguageText.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using platform_test::readBytes;
using platform_test::writeBytes;

namespace {

class LanguageTextTest : public ::testing::Test {
protected:
    // Saves the two settings before changing them. The Ini folder is created here because a log in
    // a missing folder is not written, as a later test shows.
    void SetUp() override
    {
        m_savedFile = LanguageFile();
        m_savedLog = MissingKeyLog();
        QDir(m_dir.path()).mkdir("Ini");
        m_file = m_dir.filePath("Language_DE.ini");
        m_log = m_dir.filePath("Ini/Language.log");
        // Backslashes are doubled for the compiler: the file holds a backslash and an n, not a
        // line feed. msgTrailing ends in a single backslash.
        writeBytes(m_file,
                   "[UnitPrgMain]\r\n"
                   "msgTwoLines=Erste\\nZweite\r\n"
                   "msgQuote=Sag \\\"Hallo\\\"\r\n"
                   "msgAll=a\\r\\nb\\tc\r\n"
                   "msgTrailing=Ende\\\r\n"
                   "msgSelf=msgSelf\r\n"
                   "msgEmpty=\r\n"
                   "msgUmlaut=Datens\xE4tze \x80\r\n"
                   "MainFormCaption=Quorvel\r\n"
                   "[UnitFormSetupNew]\r\n"
                   "msgTwoLines=other section\r\n");
        SetLanguageFile(m_file);
        SetMissingKeyLog(m_log);
    }
    // Runs before the members are destroyed, so the settings no longer point into the temporary
    // folder when it is removed.
    void TearDown() override
    {
        SetLanguageFile(m_savedFile);
        SetMissingKeyLog(m_savedLog);
    }

    QTemporaryDir m_dir;
    QString m_file, m_log, m_savedFile, m_savedLog;
};

} // namespace

TEST_F(LanguageTextTest, ReplacesTheEscapes)
{
    LanguageScope scope;
    struct Case {
        const char *key;
        QString expected;
    };
    const Case cases[] = {
        {"msgTwoLines", QStringLiteral("Erste\nZweite")},
        {"msgQuote", QStringLiteral("Sag \"Hallo\"")},
        {"msgAll", QStringLiteral("a\r\nb\tc")},
        {"msgTrailing", QStringLiteral("Ende\\")},   // a lone backslash stays
        {"msgUmlaut", QStringLiteral("Datensätze €")},
        {"MainFormCaption", QStringLiteral("Quorvel")},
        {"msgEmpty", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadLanguageText("UnitPrgMain", c.key), c.expected) << c.key;
    // Section and key are found without regard to letter case, and the section decides between two
    // texts with the same key.
    EXPECT_EQ(ReadLanguageText("unitformsetupnew", "MSGTWOLINES"), "other section");
    EXPECT_FALSE(QFile::exists(m_log));   // nothing was missing
}

TEST_F(LanguageTextTest, MissingTextsGiveTheKeyAndAreAppendedToTheLog)
{
    // The log starts with a line of its own, so overwriting it instead of appending would show.
    writeBytes(m_log, "earlier\r\n");
    {
        LanguageScope scope;
        EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgMissing"), "msgMissing");
        EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgSelf"), "msgSelf");   // equal to its key: missing
        EXPECT_EQ(ReadLanguageText("NoSection", "msgMissing"), "msgMissing");
        EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgEmpty"), "");          // empty is no miss
    }
    // The log names the key without its section, and a key missed in two sections is entered
    // twice. The empty text leaves no entry.
    EXPECT_EQ(readBytes(m_log), QByteArray("earlier\r\nmsgMissing\r\nmsgSelf\r\nmsgMissing\r\n"));
}

TEST_F(LanguageTextTest, MissingFileOrLogFolderStillGiveTheKey)
{
    // With neither a file to read nor a place for the log, the lookup must still return the key
    // rather than fail.
    SetLanguageFile(m_dir.filePath("Language_XX.ini"));
    SetMissingKeyLog(m_dir.filePath("NoFolder/Language.log"));
    {
        LanguageScope scope;
        EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgTwoLines"), "msgTwoLines");
    }
    EXPECT_FALSE(QDir(m_dir.filePath("NoFolder")).exists());
    // Without a scope the lookup opens the file itself.
    SetLanguageFile(m_file);
    EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgTwoLines"), "Erste\nZweite");
}

TEST_F(LanguageTextTest, AScopeOnAnotherFilePreviewsItsLanguage)
{
    const QString english = m_dir.filePath("Language_EN.ini");
    // The '&' is an ordinary character to the lookup and must come back unchanged.
    writeBytes(english, "[UnitLanguageProp]\r\nButtonAcceptCaption=&Accept\r\n");
    writeBytes(m_file, "[UnitLanguageProp]\r\nButtonAcceptCaption=&\xDC" "bernehmen\r\n");
    LanguageScope outer;
    EXPECT_EQ(ReadLanguageText("UnitLanguageProp", "ButtonAcceptCaption"), "&Übernehmen");
    {
        // The inner scope takes precedence while it lives. When its block ends, lookups must
        // return to the file of the outer scope.
        LanguageScope preview(english);
        EXPECT_EQ(ReadLanguageText("UnitLanguageProp", "ButtonAcceptCaption"), "&Accept");
    }
    EXPECT_EQ(ReadLanguageText("UnitLanguageProp", "ButtonAcceptCaption"), "&Übernehmen");
}

TEST_F(LanguageTextTest, EachReplacementKeepsAtMost512CharactersAfterTheEscape)
{
    const QByteArray tail(600, 'x');
    // Two values around the limit: of the 600 characters after the escape 88 are cut, while
    // exactly 512 stay whole. The "ab" before the escape does not count, so the long result has
    // 515 characters.
    writeBytes(m_file, "[U]\r\nlong=ab\\n" + tail + "\r\nshort=ab\\n" + tail.left(512) + "\r\n");
    LanguageScope scope;
    EXPECT_EQ(ReadLanguageText("U", "long"), "ab\n" + QString(512, 'x'));
    EXPECT_EQ(ReadLanguageText("U", "short"), "ab\n" + QString(512, 'x'));
}

TEST_F(LanguageTextTest, DamagedLanguageFilesAreReadAsFarAsTheyAreSound)
{
    static const char head[] = "\xFF\xFE garbage \x00\x01\r\n[UnitPrgMain\r\nmsgA=\\\\n\\\r\n=novalue\r\n";
    // The length is passed explicitly because the text contains a NUL, at which a constructor
    // without a length would stop. The minus one leaves out the terminator.
    QByteArray damaged(head, sizeof head - 1);
    // The long run stands before its escape, where the limit of 512 does not apply, so it must
    // come back whole.
    damaged += "msgLong=" + QByteArray(100000, '\xE4') + "\\n\r\n[Unit]]x\r\nmsgB=ok\r\n";
    writeBytes(m_file, damaged);
    LanguageScope scope;
    // The file holds two backslashes, an n and one more backslash. A doubled backslash is no
    // escape: the first stays, the second forms the line feed with the n, and the last one stays
    // as well.
    EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgA"), "\\\n\\");
    EXPECT_EQ(ReadLanguageText("UnitPrgMain", "msgLong"), QString(100000, QChar(0xE4)) + "\n");
    // The section name ends at the first ']', and the rest of the head line is ignored.
    EXPECT_EQ(ReadLanguageText("Unit", "msgB"), "ok");
}

TEST_F(LanguageTextTest, RecorderListsEveryLookup)
{
    std::vector<std::pair<QString, QString>> seenByObserver;
    // The lambda refers to the local vector, so it must not stay installed after this test.
    SetLanguageLookupObserver([&](const QString &s, const QString &k) { seenByObserver.emplace_back(s, k); });
    {
        // The recorder must pass lookups on to the observer already set instead of displacing it,
        // and must leave it in place when it goes.
        LanguageLookupRecorder recorder;
        LanguageScope scope;
        ReadLanguageText("UnitPrgMain", "msgTwoLines");
        ReadLanguageText("UnitPrgMain", "msgMissing");
        ReadLanguageText("UnitFormSetupNew", "msgNoTimeSetWhileRunning");
        const std::vector<std::pair<QString, QString>> expected = {
            {"UnitPrgMain", "msgTwoLines"},
            {"UnitPrgMain", "msgMissing"},
            {"UnitFormSetupNew", "msgNoTimeSetWhileRunning"},
        };
        // Lookups are listed in call order, whether or not a text was found.
        EXPECT_EQ(recorder.lookups(), expected);
    }
    EXPECT_EQ(seenByObserver.size(), 3u);   // the observer set before keeps hearing
    ReadLanguageText("UnitPrgMain", "msgTwoLines");
    EXPECT_EQ(seenByObserver.size(), 4u);
    // Removes the observer; a lookup in a later test would otherwise write to a vector that no
    // longer exists.
    SetLanguageLookupObserver({});
}
