// The texts of the measurement-file code come from the language files: every
// key in each of them, the German file holding the built-in defaults.
#include "DbfTestSupport.h"

#include "platform/LanguageText.h"
#include "recordings/DbfTexts.h"

using namespace dbftest;

namespace {

// Pairs the global text variable with a copy of its value, used both for comparing and for putting
// it back.
struct TextSet {
    QString *text;
    QString builtIn;
};

// Call this before LoadDbfLanguageTexts, which overwrites the variables; afterwards the copies
// would hold a translation and not the defaults.
std::vector<TextSet> ownTexts()
{
    using namespace recordings;
    QString *texts[] = {&msgDbfCannotOpen, &msgDbfHeaderTruncated, &msgDbfInvalidDate, &msgDbfNoFields,
                        &msgDbfDescriptorsTruncated, &msgDbfFieldLengthZero,
                        &msgDbfFieldBeyondRecord, &msgDbfRecordCountBeyondFile, &msgDbfWriteFailed,
                        &msgDbfNotMeasurementFile, &msgDbfFieldMissing};
    std::vector<TextSet> set;
    for (QString *t : texts)
        set.push_back({t, *t});
    return set;
}

} // namespace

TEST(DbfLanguage, EveryOwnTextIsInEachLanguageFile)
{
    const std::vector<TextSet> texts = ownTexts();
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("Language.log"));
    platform::SetMissingKeyLog(log);
    for (const char *language : {"EN", "DE", "FR"}) {
        SCOPED_TRACE(language);
        // Starts each language with no log, so a key missing in one is not blamed on the next. If
        // no log is written, readBytes returns an empty array and the check passes.
        QFile::remove(log);
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_%1.ini").arg(QLatin1String(language)));
        recordings::LoadDbfLanguageTexts();
        EXPECT_FALSE(readBytes(log).contains("msgDbf")) << readBytes(log).toStdString();
        for (const TextSet &t : texts) {
            // The placeholders are filled in by the code, so a translation that drops or adds one
            // would no longer match the values given to it.
            EXPECT_EQ(t.text->count(QStringLiteral("%s")), t.builtIn.count(QStringLiteral("%s"))) << t.text->toStdString();
            // For EN and FR a text equal to the default counts as untranslated.
            if (QLatin1String(language) == QLatin1String("DE"))
                EXPECT_EQ(*t.text, t.builtIn);
            else
                EXPECT_NE(*t.text, t.builtIn);
        }
    }
    // The texts are globals shared by all tests of this program. The checks above are EXPECTs, so
    // this point is reached even when one fails.
    for (const TextSet &t : texts)
        *t.text = t.builtIn;
    platform::SetMissingKeyLog(QString());
}

TEST(DbfLanguage, HeaderTextsComeFromTheMainWindowSection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Language_XX.ini"));
    // The two header texts are looked up in another section than the remaining ones, so the file
    // needs both.
    writeBytes(file, "[UnitPrgMain]\r\nmsgdBaseHeaderNoWrite=Header not written\r\n"
                     "msgdBaseHeaderNoWriteTitle=Create failed\r\n[UnitDBF]\r\nmsgDbfCannotOpen=Cannot open %s\r\n");
    const std::vector<TextSet> own = ownTexts();
    // ownTexts does not list these two, so they are saved and put back separately.
    const QString saved[] = {recordings::msgdBaseHeaderNoWrite, recordings::msgdBaseHeaderNoWriteTitle};
    platform::SetMissingKeyLog(QString());
    platform::SetLanguageFile(file);
    recordings::LoadDbfLanguageTexts();
    EXPECT_EQ(recordings::msgdBaseHeaderNoWrite, QStringLiteral("Header not written"));
    EXPECT_EQ(recordings::msgdBaseHeaderNoWriteTitle, QStringLiteral("Create failed"));
    EXPECT_EQ(recordings::msgDbfCannotOpen, QStringLiteral("Cannot open %s"));
    EXPECT_EQ(recordings::msgDbfInvalidDate, QStringLiteral("msgDbfInvalidDate"));  // missing: its key

    recordings::TDBF dbf;
    // The error text is built from the loaded pattern, with the file's path in place of the %s.
    EXPECT_LE(dbf.Open(dir.filePath(QStringLiteral("none.dbf"))), 0);
    EXPECT_EQ(dbf.ErrorText(), "Cannot open " + dir.filePath(QStringLiteral("none.dbf")));

    recordings::msgdBaseHeaderNoWrite = saved[0];
    recordings::msgdBaseHeaderNoWriteTitle = saved[1];
    for (const TextSet &t : own)
        *t.text = t.builtIn;
    platform::SetLanguageFile(QString());
}
