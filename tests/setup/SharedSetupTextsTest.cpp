// The message texts the setup dialogs, the name dialogs, the status views and
// the link's text helpers share: each loader overwrites what it reads, the
// last one wins, a missing key becomes the key and is logged.
#include "setup/SetupTexts.h"

#include "link/QZLogCalls.h"
#include "platform/LanguageText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace setup;

namespace {

// Gives each test its own directory for a language file and a missing-key log. The message texts
// are process-wide variables, so whatever a test loads stays in them until TearDown loads the
// German file again.
class SharedSetupTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        log = dir.filePath("Language.log");
        // From here on missing keys are logged inside the temporary directory, where loggedKeys
        // reads them back.
        platform::SetMissingKeyLog(log);
    }
    void TearDown() override
    {
        // The log path is replaced before the loaders below run, so their lookups no longer write
        // into this test's log.
        platform::SetMissingKeyLog(QString());
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        LoadSetupDialogSharedTexts();
        LoadNameDialogSharedTexts();
        LoadStatusViewSharedTexts();
        // The link's loader runs last, so the variables it shares with the setup loader, such as
        // msgModeByKey and msgNothing, end with the link section's values.
        TQZLogCalls::LoadLanguageTexts();
    }
    // Makes the given bytes the current language file. It loads no text itself: a test has to call
    // a loader afterwards to see the new contents.
    void useFile(const QByteArray &contents)
    {
        const QString path = dir.filePath("Language_XX.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
        // Closing flushes the contents to disk before the path is handed on.
        f.close();
        platform::SetLanguageFile(path);
        // Removing the old log last means loggedKeys counts only what the loaders called after
        // useFile have missed.
        QFile::remove(log);
    }
    // Returns the missing keys in the order they were logged, or an empty list when there is no
    // log file to open.
    QStringList loggedKeys() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each key ends with CR LF, and skipping empty parts drops the piece after the last one,
        // which would otherwise add one to the counts.
        QStringList keys = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        return keys;
    }

    QTemporaryDir dir;
    QString log;
};

} // namespace

TEST_F(SharedSetupTexts, WithoutTheirSectionTheSetupTextsAreTheirKeys)
{
    // The file has a section, but not the one the setup loader reads, so each of its lookups
    // misses.
    useFile("[UnitPrgMain]\r\nmsgRecords=Records\r\n");
    LoadSetupDialogSharedTexts();
    EXPECT_EQ(msgStartManually, "msgStartManually");
    EXPECT_EQ(msgTransmissionError, "msgTransmissionError");
    EXPECT_EQ(msgModeByLowBatterie, "msgModeByLowBatterie");
    EXPECT_EQ(msgNothing, "msgNothing");
    const QStringList keys = loggedKeys();
    // One entry for each key the setup loader looks up. The size is asserted first because the
    // indexes below, up to 47, need it; the fixed positions also pin the order of the lookups.
    ASSERT_EQ(keys.size(), 55);
    EXPECT_EQ(keys.first(), "msgTransmissionSuccessful");
    EXPECT_EQ(keys[39], "msgModeByTimePreset");
    EXPECT_EQ(keys[47], "msgWrongCycleEntry");
    EXPECT_EQ(keys.last(), "msgNothing");
    // The unit labels have no key.
    EXPECT_EQ(TextCelsius, QString::fromUtf8("°C"));
    EXPECT_EQ(TextFahrenheit, QString::fromUtf8("°F"));
}

TEST_F(SharedSetupTexts, TheLoaderThatRanLastWins)
{
    useFile("[UnitFormSetupNew]\r\nmsgModeByKey=Setup key\r\nmsgNothing=none\r\nmsgTransmissionSuccessful=Setup done\r\n"
            "msgErrorOnReadStructures=Setup read error\r\n"
            "[UnitQZLogCalls]\r\nmsgByKey=Link key\r\nmsgNothing=nil\r\n"
            "[UnitFormDefineNames]\r\nmsgTransmissionSuccessful=Names done\r\n"
            "[UnitFormStatusNew]\r\nmsgStructureReadError=Status read error\r\n");
    LoadSetupDialogSharedTexts();
    EXPECT_EQ(msgModeByKey, "Setup key");
    // SourceText(1) shows the same variable as msgModeByKey. The setup section fills it from the
    // key msgModeByKey, the link section from msgByKey.
    EXPECT_EQ(TQZLogCalls::SourceText(1), "Setup key");
    EXPECT_EQ(msgNothing, "none");
    TQZLogCalls::LoadLanguageTexts();
    EXPECT_EQ(TQZLogCalls::SourceText(1), "Link key");
    EXPECT_EQ(msgNothing, "nil");
    // The link's loader does not read this text, so the setup value survives it.
    EXPECT_EQ(msgTransmissionSuccessful, "Setup done");
    LoadNameDialogSharedTexts();
    EXPECT_EQ(msgTransmissionSuccessful, "Names done");
    EXPECT_EQ(msgModeByKey, "Link key") << "the name dialogs do not read it";
    // A second run reads the section again and takes back both variables that the other loaders
    // had changed.
    LoadSetupDialogSharedTexts();
    EXPECT_EQ(msgModeByKey, "Setup key");
    EXPECT_EQ(msgTransmissionSuccessful, "Setup done");

    // Two variables with the same German text, each with its own key.
    LoadStatusViewSharedTexts();
    EXPECT_EQ(msgStructureReadError, "Status read error");
    EXPECT_EQ(msgErrorOnReadStructures, "Setup read error");
}

// The texts shown only in the messages of other dialogs, and those no
// dialog shows, are read and logged all the same.
TEST_F(SharedSetupTexts, TextsThatNoDialogShowsAreReadToo)
{
    useFile("[UnitFormSetupNew]\r\nmsgStartManually=Start by hand\r\n");
    // The recorder has to exist before the loader runs. It gives section and key of each lookup,
    // while the log holds only keys that were missing.
    platform::LanguageLookupRecorder recorder;
    LoadSetupDialogSharedTexts();
    QStringList looked;
    for (const auto &[section, key] : recorder.lookups())
        looked << section + "/" + key;
    for (const char *key : {"msgOK", "msgSetStoppToLater", "msgSetStartToLater", "msgStoppLessThenBorders",
                            "msgStartLessThenBorders"})
        EXPECT_TRUE(looked.contains(QStringLiteral("UnitFormSetupNew/") + key)) << key;
    // The 55 keys of the setup loader less msgStartManually, the one key this file provides.
    EXPECT_EQ(loggedKeys().size(), 54);
    EXPECT_EQ(msgStartManually, "Start by hand");
}

TEST_F(SharedSetupTexts, GermanDefaultsUntilALoaderRuns)
{
    useFile("");
    LoadSetupDialogSharedTexts();
    // Proves that the German text is gone, so the checks below can pass only through
    // SetSharedSetupTextDefaults.
    ASSERT_EQ(msgIfMemoryFull, "msgIfMemoryFull");
    SetSharedSetupTextDefaults();
    EXPECT_EQ(msgIfMemoryFull, "wenn Speicher voll");
    EXPECT_EQ(msgMayExceedBatteryLife, "Warnung: %s kann die Batterielebensdauer überschreiten!");
    EXPECT_EQ(msgCloseSettingsWindow, "Einstellfenster jetzt schließen?");
    EXPECT_EQ(msgNoTimeSetWhileRunning, "Die Logger-Uhrzeit darf bei laufender Aufzeichnung nicht verstellt werden!");
}
