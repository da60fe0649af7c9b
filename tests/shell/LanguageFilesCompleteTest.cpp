// Every language file laid out beside the program holds every key that a
// language loader of the program looks up. The loaders are the ones the
// program registers when it makes its windows, so a window added later is
// checked as soon as it registers its loader.
#include "ShellFixture.h"

#include "platform/LanguageText.h"
#include <QFile>
#include <QFileInfo>
#include "shell/LanguageLoaders.h"
#include "shell/ShellValues.h"

#include <QDir>
#include <QSet>

using namespace shell;

class LanguageFilesCompleteTest : public ShellFixture {};

TEST_F(LanguageFilesCompleteTest, EveryLookedUpKeyStandsInEachLanguageFile)
{
    CopyLanguageFiles();
    StartProgram();
    ASSERT_FALSE(LanguageLoaders().empty());
    QDir().mkpath(Prog() + "logs");
    const QString log = Prog() + "logs/Language.log";

    struct Language {
        int index;
        const char *file;
    };
    for (const Language language : {Language{0, "Language_EN.ini"}, Language{1, "Language_DE.ini"},
                                    Language{2, "Language_FR.ini"}}) {
        SCOPED_TRACE(language.file);
        LanguageIndex = language.index;
        platform::SetLanguageFile(Prog() + language.file);
        platform::SetMissingKeyLog(log);
        QFile::remove(log);

        platform::LanguageLookupRecorder recorder;
        for (const LanguageLoader &loader : LanguageLoaders())
            loader.Run();

        // What a loader asked for and the file lacks went into the missing-key log.
        QSet<QString> missing;
        for (const QByteArray &key : ReadFile(log).split('\n'))
            if (!key.trimmed().isEmpty())
                missing << QString::fromLatin1(key.trimmed());
        QStringList report;
        for (const auto &[section, key] : recorder.lookups())
            if (missing.contains(key))
                report << section + "/" + key;
        report.removeDuplicates();
        EXPECT_TRUE(report.isEmpty()) << report.join(", ").toStdString();
        EXPECT_TRUE(missing.isEmpty()) << QStringList(missing.values()).join(", ").toStdString();

        // Each loader looked up something: a loader that reads nothing checks nothing.
        QSet<QString> sections;
        for (const auto &[section, key] : recorder.lookups())
            sections << section;
        for (const char *section : {"UnitPrgMain", "UnitFormSetupNew", "UnitLanguageProp", "UnitWaitMsgs",
                                    "UnitQZLogDecode", "UnitQZLogCalls", "UnitFormLogInUseMsg"})
            EXPECT_TRUE(sections.contains(QString::fromLatin1(section))) << section;
    }
}
