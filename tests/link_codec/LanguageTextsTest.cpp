#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"
#include "platform/LanguageText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;

namespace {

struct Snapshot {
    QString unused, overflow, empty, undecoded;
    bool operator==(const Snapshot &) const = default;
    static Snapshot take()
    {
        using namespace UnitQZLogDecode;
        return {msgValueUnused, msgValueOverflow, msgValueIsEmpty, msgValueUndecoded};
    }
};

// Loads the codec's texts from a language file and restores the German texts afterwards.
class CodecLanguageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString savedFile, savedLog;

    void SetUp() override
    {
        savedFile = platform::LanguageFile();
        savedLog = platform::MissingKeyLog();
        platform::SetMissingKeyLog(dir.filePath("Language.log"));
    }
    void TearDown() override
    {
        loadFrom(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetLanguageFile(savedFile);
        platform::SetMissingKeyLog(savedLog);
    }
    static void loadFrom(const QString &path)
    {
        platform::SetLanguageFile(path);
        QZLogDecode.LoadLanguageTexts();
    }
    QString missingKeys() const
    {
        QFile log(dir.filePath("Language.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }
};

// The German language file gives back exactly the built-in texts, and the
// English and French files leave no key untranslated.
TEST_F(CodecLanguageTest, ShippedFilesHoldEveryKey)
{
    const Snapshot german = Snapshot::take();
    loadFrom(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
    const Snapshot loaded = Snapshot::take();
    EXPECT_TRUE(loaded == german);
    EXPECT_EQ(loaded.overflow, QStringLiteral("Überlauf"));

    for (const char *file : {"/Language_EN.ini", "/Language_FR.ini"}) {
        loadFrom(QStringLiteral(QUORVEL_PROGRAM_DIR) + file);
        EXPECT_NE(UnitQZLogDecode::msgValueIsEmpty, "msgValueIsEmpty") << file;
    }
    EXPECT_EQ(missingKeys(), "");
}

TEST_F(CodecLanguageTest, TextsFollowTheFileAndMissingKeysShowTheKey)
{
    QFile file(dir.filePath("Language_XX.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::toCp1252(QStringLiteral("[UnitQZLogDecode]\r\nmsgValueIsEmpty=no value\r\n"
                                                 "msgValueOverflow=über\r\nmsgTableCaptionNumber=No.\r\n")));
    file.close();

    loadFrom(file.fileName());
    EXPECT_EQ(QZLogDecode.TemperatureCodeToText(2047), "no value");
    EXPECT_EQ(QZLogDecode.HumidityCodeToText(1010), QStringLiteral("über"));
    EXPECT_EQ(QZLogDecode.TemperatureCodeToText(0), "msgValueUnused");
    EXPECT_TRUE(missingKeys().contains("msgValueUnused\r\n"));
}

} // namespace
