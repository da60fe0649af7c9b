// The read-out dialog's texts in the three language files: every key its
// loader asks for is there, and the German file holds the built-in defaults.
#include "ReadoutTestSupport.h"

#include "platform/LanguageText.h"
#include "recordings/FormLogDump.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace recordings;

using namespace readouttest;

namespace {

// Takes a snapshot by value of the unit's message variables, so that lists made before and after a
// load can be compared with ==. A message left out here is not compared at all.
QStringList messageTexts()
{
    using namespace UnitFormLogDump;
    return {msgButtonDumpDisplayCaption, msgButtonDumpCancelCaption, msgButtonDumpSaveCaption, msgDumpData,
            msgSaveStatusInfo, msgDataHaveBeenSaved, msgDataHaveNotBeenSaved, msgActionCancelledByUser,
            msgSavingCancelled, msgSaveBackupFile, msgSaveRecords, msgEstimated, msgSended, msgFileText,
            msgRepairDataCounter, msgRepairTitle, msgDriveNotReady, msgPathNotReady, msgSaveAlternatively,
            msgAlternativePath, msgDumpFailed, msgFileNotWritten, msgFileExists};
}

// Switches the process-wide language file and missing-key log for one block and puts both back on
// leaving it, also when a failed assertion returns early. Texts already loaded from the file stay
// as they are.
class LanguageFileScope {
public:
    // The initialisers run before the body, so the old settings are saved before they are
    // overwritten. The suffix "DE" selects Language_DE.ini in the program directory.
    explicit LanguageFileScope(const QString &suffix)
        : m_oldFile(platform::LanguageFile()), m_oldLog(platform::MissingKeyLog())
    {
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_") + suffix + QStringLiteral(".ini"));
        platform::SetMissingKeyLog({});
    }
    ~LanguageFileScope()
    {
        platform::SetLanguageFile(m_oldFile);
        platform::SetMissingKeyLog(m_oldLog);
    }

private:
    QString m_oldFile;
    QString m_oldLog;
};

} // namespace

TEST(ReadoutTexts, EveryKeyInEveryLanguage)
{
    // Must come before the first LoadLanguageTexts, which overwrites these variables; taken later,
    // the list would hold a loaded language instead of the defaults.
    const QStringList defaults = messageTexts();
    TFormLogDump form;
    for (const char *suffix : {"EN", "DE", "FR"}) {
        SCOPED_TRACE(suffix);
        LanguageFileScope language{QString::fromLatin1(suffix)};
        std::vector<std::pair<QString, QString>> lookups;
        {
            // The inner block ends the recorder before the loop below makes its own reads, so the
            // list is copied out first.
            platform::LanguageLookupRecorder recorder;
            form.LoadLanguageTexts();
            lookups = recorder.lookups();
        }
        // With no lookups the loop below would check nothing and pass; the lower bound prevents
        // that.
        EXPECT_GE(lookups.size(), 35u);
        for (const auto &[section, key] : lookups) {
            EXPECT_EQ(section, "UnitFormLogDump");
            // A text equal to its key counts as missing, so an entry that merely repeats its key
            // name fails too.
            EXPECT_NE(platform::ReadLanguageText(section, key), key) << key;
        }
        // Wrapped because == on two plain char pointers would compare addresses, not letters.
        if (QLatin1String(suffix) == QLatin1String("DE")) {
            EXPECT_EQ(messageTexts(), defaults);
            EXPECT_EQ(form.GroupBoxDump->title(), " Fortschritt ");
            EXPECT_EQ(form.ButtonDumpClose->text(), "Schließen");
            EXPECT_EQ(form.SaveDialogDumpFilter, "Logger-Dateien (*.dbf)|*.dbf|Logger-Zusatzdateien (*.set; *.bin)"
                                                 "|*.set;*.bin|Alle Dateien (*.*)|*.*");
        } else {
            // One differing message is enough here: this shows that the load took effect, not that
            // each text is translated.
            EXPECT_NE(messageTexts(), defaults);
        }
    }
    // The message variables outlive the form and still hold French after the last pass, so German
    // is loaded again for the tests that follow.
    LanguageFileScope german{QStringLiteral("DE")};
    form.LoadLanguageTexts();
}

// In every language each caption fits its control whole, also the headline
// with the longest model name, and the short dialog cuts the progress area
// off whole instead of showing a strip of it under its status bar.
TEST(ReadoutTexts, EveryCaptionFitsItsControl)
{
    class LongestModel : public ReadoutHost {
    public:
        QString LoggerModelSuffix() const override { return QStringLiteral(" Corvik/Dorvik"); }
    } host;
    TFormLogDump form;
    form.SetHost(&host);
    for (QWidget *progress : {static_cast<QWidget *>(form.GroupBoxDump), static_cast<QWidget *>(form.AdvPicture1),
                              static_cast<QWidget *>(form.LabelRunningWord)})
        EXPECT_GE(progress->y(), form.Logic.ShortHeight) << progress->objectName().toStdString();

    for (const char *suffix : {"EN", "DE", "FR"}) {
        SCOPED_TRACE(suffix);
        LanguageFileScope language{QString::fromLatin1(suffix)};
        form.LoadLanguageTexts();
        const QString headline = platform::ReadLanguageText(QStringLiteral("UnitFormLogDump"),
                                                            QStringLiteral("LabelDumpHeadlineCaption"));
        EXPECT_EQ(form.LabelDumpHeadline->text(), headline + host.LoggerModelSuffix());
        // A wrapping label fits when its lines do, any other when its one line does.
        auto fits = [](const QLabel *label) {
            return label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                     : label->sizeHint().width() <= label->width();
        };
        EXPECT_TRUE(fits(form.LabelDumpHeadline));
        EXPECT_TRUE(fits(form.Label2));

        using namespace UnitFormLogDump;
        // Built anew in each pass, after the load, because the captions are copied.
        // ButtonDumpVario is measured with three captions, the others with the one they carry.
        const struct {
            QPushButton *button;
            QStringList captions;
        } buttons[] = {
            {form.ButtonDumpData, {form.ButtonDumpData->text()}},
            {form.ButtonDumpVario,
             {msgButtonDumpCancelCaption, msgButtonDumpSaveCaption, msgButtonDumpDisplayCaption}},
            {form.ButtonDumpClose, {form.ButtonDumpClose->text()}},
        };
        for (const auto &b : buttons) {
            for (const QString &caption : b.captions) {
                // The size hint follows the text currently set, so each caption has to be put on
                // the button before it is measured.
                b.button->setText(caption);
                EXPECT_LE(b.button->sizeHint().width(), b.button->width()) << caption.toStdString();
            }
        }
    }
    LanguageFileScope german{QStringLiteral("DE")};
    form.LoadLanguageTexts();
}
