/*
 * Checks the decoder's texts against the shipped language files and against a small file written
 * by the test. Loading replaces shared text variables, which the decoding calls then return for
 * special codes, so each test loads first and looks afterwards.
 */
#include "link/QZLogDecode.h"
#include "tests/common/LanguageLoadFixture.h"

#include <gtest/gtest.h>

using namespace qzlink;

namespace {

// Holds copies of the four texts, so that values from before a load can be compared with those
// after it.
struct Snapshot {
    QString unused, overflow, empty, undecoded;
    bool operator==(const Snapshot &) const = default;
    static Snapshot take()
    {
        using namespace UnitQZLogDecode;
        return {msgValueUnused, msgValueOverflow, msgValueIsEmpty, msgValueUndecoded};
    }
};

// Loads the texts from a language file and restores the German texts afterwards.
class CodecLanguageTest : public test_common::LanguageLoadTest {
protected:
    // Hands the base class the call that reloads this unit's texts.
    CodecLanguageTest() : LanguageLoadTest([] { QZLogDecode.LoadLanguageTexts(); }) {}
};

// The German language file gives back exactly the built-in texts, and the
// English and French files leave no key untranslated.
TEST_F(CodecLanguageTest, ShippedFilesHoldEveryKey)
{
    // Must be taken before the first load, which overwrites the built-in texts.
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
    // msgValueUnused is left out on purpose: code 0 then shows the bare key, and the key is
    // logged.
    loadFrom(writeLanguageFile(QStringLiteral("[UnitQZLogDecode]\r\nmsgValueIsEmpty=no value\r\n"
                                              "msgValueOverflow=über\r\nmsgTableCaptionNumber=No.\r\n")));
    EXPECT_EQ(QZLogDecode.TemperatureCodeToText(2047), "no value");
    EXPECT_EQ(QZLogDecode.HumidityCodeToText(1010), QStringLiteral("über"));
    EXPECT_EQ(QZLogDecode.TemperatureCodeToText(0), "msgValueUnused");
    EXPECT_TRUE(missingKeys().contains("msgValueUnused\r\n"));
}

} // namespace
