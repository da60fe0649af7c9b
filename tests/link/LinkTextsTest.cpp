/*
 * Loads the link's texts from the English, French and German language files in turn and compares
 * two translated words for each. The missing-key log is first pointed into an empty temporary
 * folder, so the mere existence of that file after a load means a key was absent.
 */
#include "link/QZLogCalls.h"
#include "link/QZLogTexts.h"
#include "platform/LanguageText.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;

// Every text of the link's loader is in each language file; a missing key
// would show as the key itself.
TEST(LinkTexts, EveryLanguageHasEveryKey)
{
    QTemporaryDir logDir;
    const QString oldFile = platform::LanguageFile();
    const QString oldLog = platform::MissingKeyLog();
    platform::SetMissingKeyLog(logDir.filePath("Language.log"));
    struct Case { const char *file; QString trials, key; };
    const Case cases[] = {
        {"Language_EN.ini", "attempts", "Key"},
        {"Language_FR.ini", "essais", "Touche"},
        {"Language_DE.ini", "Versuche", "Taste"},
    };
    for (const Case &c : cases) {
        const QString path = QStringLiteral(QUORVEL_PROGRAM_DIR "/") + c.file;
        ASSERT_TRUE(QFileInfo::exists(path)) << c.file;
        platform::SetLanguageFile(path);
        TQZLogCalls::LoadLanguageTexts();
        EXPECT_EQ(msgTrials, c.trials) << c.file;
        EXPECT_EQ(msgModeByKey, c.key) << c.file;
        EXPECT_FALSE(QFileInfo::exists(logDir.filePath("Language.log"))) << c.file << ": keys missing";
    }
    // German is the last row of the table, so its texts are the ones still loaded here.
    EXPECT_EQ(msgModePcImediate, "PC (sofort)");
    EXPECT_EQ(msgNothing, "-");
    platform::SetLanguageFile(oldFile);
    platform::SetMissingKeyLog(oldLog);
}
