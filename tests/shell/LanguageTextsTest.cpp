// The main window's language texts and the language dialog: the files and
// help files of each language, the missing-key log, the dialog's preview,
// accept, cancel and close question, and texts that are shown as they stand.
#include "ShellFixture.h"

#include "platform/LanguageText.h"
#include "platform/QtTranslations.h"
#include "shell/FormLanguageProp.h"
#include "shell/MainForm.h"
#include "shell/PrgMainTexts.h"
#include "shell/ShellValues.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>

using namespace shell;

// Loads the main window's texts from language files that each test prepares itself, and checks
// what the window, the missing-key log and the lookup recorder show. A text is looked up by
// section and key; a missing one is shown as its key and logged if the ini folder exists. The
// files must be written before StartMainWindow, which loads them, and ReloadLanguageTexts repeats
// the load. LanguageDialogTest further down adds the shipped files and a German start for the
// language dialog. LanguageIndex, ApplicationHelpFile and the current language file are shared by
// the whole program.
class LanguageTextsTest : public ShellFixture {};

// Any index other than 1 or 2 gives the English files, negative ones and those past the end
// included: -1, 3 and 5 all yield "_EN".
TEST_F(LanguageTextsTest, EachLanguageHasItsLanguageAndHelpFile)
{
    StartMainWindow();
    struct Case {
        int index;
        const char *suffix;
    };
    for (const Case c : {Case{0, "_EN"}, Case{1, "_DE"}, Case{2, "_FR"}, Case{3, "_EN"}, Case{-1, "_EN"}, Case{5, "_EN"}}) {
        const QString suffix = TMainForm::LanguageSuffix(c.index);
        EXPECT_EQ(suffix.toStdString(), c.suffix) << c.index;
        // SetLanguageFiles returns the path of the language file and also sets
        // ApplicationHelpFile, which the next line checks.
        EXPECT_EQ(TMainForm::SetLanguageFiles(suffix), Prog() + "Language" + c.suffix + ".ini");
        EXPECT_EQ(ApplicationHelpFile, Prog() + "Help/Quorvel" + c.suffix + ".chm");
    }
}

// Compares two records of the same load: the recorder sees every lookup and the log only the
// misses. With an empty file every lookup misses, so both must agree in content and order.
TEST_F(LanguageTextsTest, AnEmptyLanguageFileLogsExactlyTheKeysLookedUp)
{
    // The data folder with its ini folder, so the log can be written.
    QDir().mkpath(ExpectedAllUsersFolder() + "ini");
    WriteFile(Prog() + "Language_EN.ini", QByteArray());
    TMainForm *w = StartMainWindow();
    const QString log = ExpectedAllUsersFolder() + "ini/Language.log";
    ASSERT_EQ(platform::MissingKeyLog(), log);
    // The start has already loaded the texts once and logged their keys. Without this removal each
    // key would stand in the log twice.
    QFile::remove(log);

    platform::LanguageLookupRecorder recorder;
    w->ReloadLanguageTexts();
    QByteArray expected;
    for (const auto &[section, key] : recorder.lookups())
        expected += key.toLatin1() + "\r\n";
    EXPECT_EQ(ReadFile(log), expected);
    // Each text is read once per load: no key is logged twice, the hints of
    // the actions (tool tip and status-bar text) included.
    QMap<QByteArray, int> times;
    for (const QByteArray &line : ReadFile(log).split('\n'))
        if (!line.trimmed().isEmpty())
            ++times[line.trimmed()];
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // value() returns 0 for a key that is not in the map, so this also proves that the hint was
    // looked up at all.
    EXPECT_EQ(times.value("DateiBeendenHint"), 1);
    EXPECT_EQ(times.value("PanelReadHint"), 1);

    // A missing text shows as its key.
    EXPECT_EQ(w->windowTitle(), "MainFormCaption");
    EXPECT_EQ(w->DateiBeenden->text(), "DateiBeendenCaption");
    // The menu entry takes its text from the check box's key. No mnuAutoRefreshCaption is ever
    // asked for, as the end of the test confirms.
    EXPECT_EQ(w->mnuAutoRefresh->text(), "CheckBoxAutoRefreshCaption");
    EXPECT_EQ(UnitPrgMain::msgChangesNotSaved, "msgChangesNotSaved");
    EXPECT_EQ(w->CurrentValuesCell(0, 1), "msgCurrent");
    EXPECT_EQ(w->CurrentValuesCell(2, 0), "msgHumidityAndUnit");

    // The loader asks for every text it shows, from the sections named.
    auto looked = [&recorder](const char *section, const char *key) {
        for (const auto &[s, k] : recorder.lookups())
            if (s == QLatin1String(section) && k == QLatin1String(key))
                return true;
        return false;
    };
    EXPECT_TRUE(looked("UnitPrgMain", "MainFormCaption"));
    EXPECT_TRUE(looked("UnitPrgMain", "OpenDialog3Filter"));
    EXPECT_TRUE(looked("UnitPrgMain", "MonitorCancelCaption"));
    EXPECT_TRUE(looked("UnitPrgMain", "PanelReadHint"));
    EXPECT_TRUE(looked("UnitPrgMain", "ActionLoggerStoppAndReadHint"));
    EXPECT_TRUE(looked("UnitPrgMain", "msgStoppRecordingTitle"));
    EXPECT_TRUE(looked("UnitPrgMain", "msgdBaseHeaderNoWrite"));
    EXPECT_TRUE(looked("UnitFormSetupNew", "msgNoTimeSetWhileRunning"));
    EXPECT_FALSE(looked("UnitPrgMain", "mnuAutoRefreshCaption"));
    // This text belongs to the section UnitFormSetupNew; asking for it under UnitPrgMain would
    // miss the entry in the language files.
    EXPECT_FALSE(looked("UnitPrgMain", "msgNoTimeSetWhileRunning"));
}

// Neither a language file nor the ini folder is set up here. The loader must not create the folder
// just to write its log, and the window still shows the keys.
TEST_F(LanguageTextsTest, WithoutTheIniFolderNothingIsLoggedAndTheKeysStillShow)
{
    TMainForm *w = StartMainWindow();
    EXPECT_FALSE(QFileInfo::exists(ExpectedAllUsersFolder() + "ini"));
    w->ReloadLanguageTexts();
    EXPECT_FALSE(QFileInfo::exists(ExpectedAllUsersFolder() + "ini/Language.log"));
    EXPECT_EQ(w->windowTitle(), "MainFormCaption");
}

TEST_F(LanguageTextsTest, TextsThatLookLikeMarkupAreShownAsTheyStand)
{
    WriteFile(Prog() + "Language_EN.ini", "[UnitPrgMain]\r\n"
                                          "LabelOnlineCaption=<b>fett</b> &amp;\r\n"
                                          "PanelSendHint=<i>kursiv</i>\r\n"
                                          "DateiBeendenHint=<a href=\"x\">Ende</a>\r\n"
                                          "MainFormCaption=<h1>Titel</h1>\r\n"
                                          "GroupBoxBatteryCaption=<u>Batterie</u>\r\n"
                                          "msgTestFunctions=<b>Test</b>\r\n");
    TMainForm *w = StartMainWindow();
    EXPECT_EQ(w->LabelOnline->text(), "<b>fett</b> &amp;");
    // A QLabel by default guesses from the text whether it is markup, so each label of the window
    // needs its format set to plain text.
    for (QLabel *label : w->findChildren<QLabel *>()) {
        // The file dialog's own labels are Qt's, not texts of ours.
        if (!w->OpenDialog3->isAncestorOf(label)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
    EXPECT_EQ(w->windowTitle(), "<h1>Titel</h1>");
    EXPECT_EQ(w->GroupBoxBattery->title(), "<u>Batterie</u>");

    // A hint that would be taken as markup is handed over escaped, so it reads as typed.
    for (const QString &tip : {w->PanelSend->toolTip(), w->DateiBeenden->toolTip()}) {
        // Tool tips have no such format setting, and Qt draws anything that looks like markup as
        // rich text. Reading the tip as HTML and turning it back into plain text must give exactly
        // what the language file holds.
        QTextDocument shown;
        shown.setHtml(tip);
        EXPECT_TRUE(shown.toPlainText() == "<i>kursiv</i>" || shown.toPlainText() == "<a href=\"x\">Ende</a>")
            << tip.toStdString();
    }

    // Message boxes get their text unchanged; the box shows it as plain text.
    w->Image2MouseUp(Qt::ShiftModifier);
    ASSERT_FALSE(Asked().empty());
    // The message joins two texts with a space. Only msgTestFunctions is in the file, so the
    // second part shows as its key.
    EXPECT_EQ(Asked().back().text, "<b>Test</b> msgTestIsEnabled");
}

// Feeds the loaders random-looking bytes, an unclosed section header, very long values, a
// backslash at the end of a line and zero bytes. Beyond surviving this, they must still find the
// entries that can be read.
TEST_F(LanguageTextsTest, DamagedLanguageFilesNeverCrashALoader)
{
    QByteArray damaged;
    // As 37 is odd, the values run through all 256 bytes before repeating, so the 4096 bytes hold
    // each one 16 times, line ends, brackets and zeros included.
    for (int i = 0; i < 4096; ++i)
        damaged += char((i * 37 + 11) & 0xFF);
    damaged += "\r\n[UnitPrgMain\r\nMainFormCaption=ends in an escape\\\r\n";
    damaged += "LabelOnlineCaption=" + QByteArray(200000, '\\') + "\r\n";
    damaged += "LabelModeCaption=" + QByteArray(3000, 'a') + "\\n" + QByteArray(3000, 'b') + "\r\n";
    damaged += "[UnitLanguageProp]\r\nButtonAcceptCaption=\\\"\\t\\r\\\r\n";
    // The length is passed explicitly; without it the array would end at the first zero byte and
    // be empty.
    damaged += QByteArray("\x00\x00\x00[", 4) + QByteArray(100000, ']');
    // All three languages get the damaged file, so it is read whichever one a loader picks.
    for (const char *language : {"EN", "DE", "FR"})
        WriteFile(Prog() + "Language_" + language + ".ini", damaged);
    TMainForm *w = StartMainWindow();
    w->ReloadLanguageTexts();
    // The header "[UnitPrgMain" lacks its closing bracket but still opens the section, and a
    // backslash with nothing after it is kept as a character.
    EXPECT_EQ(w->windowTitle(), "ends in an escape\\");
    // The text after an escape is cut to 512 characters.
    EXPECT_EQ(w->LabelMode->text(), QString(3000, 'a') + "\n" + QString(512, 'b'));
    TFormLanguageProp dialog;
    dialog.FormActivate();
    // Three escapes become a quote, a tab and a carriage return, and the lone backslash at the end
    // stays, so the caption has four characters.
    EXPECT_EQ(dialog.ButtonAccept->text(), "\"\t\r\\");
}

// Starts the main window with the shipped files and a registry entry written beforehand, which
// brings it up in German with LanguageIndex 1. The tests make their own dialogs on top of it.
class LanguageDialogTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        CopyLanguageFiles();
        WriteRegistry("7");
        StartMainWindow();
    }
};

TEST_F(LanguageDialogTest, PreviewsTheChosenLanguageAndAcceptMakesItTheProgramsLanguage)
{
    ASSERT_EQ(LanguageIndex, 1);
    TFormLanguageProp dialog(MainForm);
    dialog.show();
    EXPECT_TRUE(dialog.RadioButtonGerman->isChecked());
    EXPECT_EQ(dialog.ButtonAccept->text(), "&Accept");
    EXPECT_EQ(dialog.GroupBoxLanguage->title(), " Language / Sprache ");

    // Ticking a button loads that language's texts into the dialog at once; the choice itself
    // waits in SelectedLanguage until it is accepted.
    dialog.RadioButtonFrench->setChecked(true);
    EXPECT_EQ(dialog.SelectedLanguage, 2);
    EXPECT_EQ(dialog.ButtonCancel->text(), "&Annuler");
    EXPECT_EQ(dialog.windowTitle(), "Langue / Language");
    // The preview changes neither the program's language nor its file.
    EXPECT_EQ(LanguageIndex, 1);
    EXPECT_EQ(platform::LanguageFile(), Prog() + "Language_DE.ini");
    // The help file, unlike the language, already follows the preview.
    EXPECT_EQ(ApplicationHelpFile, Prog() + "Help/Quorvel_FR.chm");

    dialog.ButtonAccept->click();
    EXPECT_FALSE(dialog.isVisible());
    // Accept takes the new language over without asking, while closing by the frame would ask
    // first.
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(LanguageIndex, 2);
    EXPECT_EQ(platform::LanguageFile(), Prog() + "Language_FR.ini");
    EXPECT_EQ(MainForm->LanguageAccepted, 1);
}

// Qt's own dialogs and buttons speak the program's language from the start
// and follow a language accepted in the dialog.
TEST_F(LanguageDialogTest, QtsOwnTextsFollowTheProgramsLanguage)
{
    auto cancelText = [] {
        // A new button box is made on each call, because its button gets its text from the
        // translation in force when it is made.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    ASSERT_EQ(LanguageIndex, 1);
    EXPECT_EQ(platform::QtLanguage(), "de");
    EXPECT_EQ(cancelText(), "Abbrechen");
    // Starting from German, every round picks a language other than the current one, so a preview
    // that changed Qt's language too early would be noticed.
    for (const auto &[radio, language, cancel] :
         {std::tuple{"RadioButtonFrench", "fr", "Annuler"}, std::tuple{"RadioButtonEnglish", "en", "Cancel"},
          std::tuple{"RadioButtonGerman", "de", "Abbrechen"}}) {
        SCOPED_TRACE(language);
        TFormLanguageProp dialog(MainForm);
        dialog.show();
        const QString before = platform::QtLanguage();
        dialog.findChild<QRadioButton *>(QLatin1String(radio))->setChecked(true);
        // The preview alone does not change Qt's language.
        EXPECT_EQ(platform::QtLanguage(), before);
        dialog.ButtonAccept->click();
        EXPECT_EQ(platform::QtLanguage(), language);
        EXPECT_EQ(cancelText(), cancel);
    }
    // Qt's language holds for the whole process, so it is set to English again for the tests that
    // follow.
    platform::SetQtLanguage(QStringLiteral("en"));
}

TEST_F(LanguageDialogTest, CancelKeepsTheLanguageButTheHelpFileFollowsThePreview)
{
    TFormLanguageProp dialog(MainForm);
    dialog.show();
    dialog.RadioButtonFrench->setChecked(true);
    dialog.ButtonCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(LanguageIndex, 1);
    EXPECT_EQ(platform::LanguageFile(), Prog() + "Language_DE.ini");
    // Cancel does not take the help file back: the language is German again, but the help stays
    // French.
    EXPECT_EQ(ApplicationHelpFile, Prog() + "Help/Quorvel_FR.chm");
    EXPECT_EQ(MainForm->LanguageAccepted, 0);
}

TEST_F(LanguageDialogTest, ClosingByTheFrameWithAnotherLanguageAsksWhetherToKeepIt)
{
    struct Case {
        int answer;
        bool closes;
        int languageAfter;
    };
    for (const Case c : {Case{platform::gui::mrYes, true, 2}, Case{platform::gui::mrNo, true, 1}, Case{platform::gui::mrCancel, false, 1}}) {
        SCOPED_TRACE(c.answer);
        // The Yes round leaves LanguageIndex at 2, so each round sets it back to German before its
        // dialog is made.
        LanguageIndex = 1;
        platform::gui::ClearAskedMessages();
        TFormLanguageProp dialog(MainForm);
        dialog.show();
        dialog.RadioButtonFrench->setChecked(true);
        Answers = {c.answer};
        // close() takes the same way as the window frame's close button, where a changed selection
        // brings up the question; Accept and Cancel close without it.
        dialog.close();
        ASSERT_EQ(Asked().size(), 1u);
        // The question appears in French, because the preview has already loaded the French texts.
        EXPECT_EQ(Asked()[0].title, QString::fromUtf8("Les paramètres ont été modifiés"));
        EXPECT_EQ(Asked()[0].text, "Enregistrer les paramètres ?");
        EXPECT_EQ(Asked()[0].buttons, unsigned(platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel));
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        // Yes stores the new index, while No and Cancel keep the old one. Unlike Accept, Yes does
        // not count as an acceptance, so the main window has no reason to reload.
        EXPECT_EQ(LanguageIndex, c.languageAfter);
        // Even Yes leaves the texts as they are until the next start.
        EXPECT_EQ(platform::LanguageFile(), Prog() + "Language_DE.ini");
        EXPECT_EQ(MainForm->LanguageAccepted, 0);
    }
}

// The global FormLanguageProp points to a dialog made earlier. The action sets it to a new dialog
// while that one is open and then restores it, so afterwards it must point to the first again.
TEST_F(LanguageDialogTest, TheLanguageActionOpensANewDialogAndReloadsTheMainWindow)
{
    TMainForm *w = MainForm;
    TFormLanguageProp madeAtStart(w);
    FormLanguageProp = &madeAtStart;
    EXPECT_EQ(w->Datei1->title(), "&Datei");
    TFormLanguageProp *shown = nullptr;
    // trigger() blocks in the modal dialog, so the choice is queued first. When it runs, the
    // global pointer already names the new dialog.
    QTimer::singleShot(0, [&shown] {
        shown = FormLanguageProp;
        shown->RadioButtonEnglish->setChecked(true);
        shown->ButtonAccept->click();
    });
    w->DateiSprache->trigger();
    ASSERT_NE(shown, nullptr);
    // Only the address is compared here; the pointer is no longer followed once the action has
    // returned.
    EXPECT_NE(shown, &madeAtStart);
    EXPECT_EQ(FormLanguageProp, &madeAtStart);
    EXPECT_EQ(LanguageIndex, 0);
    EXPECT_EQ(w->Datei1->title(), "&File");
    EXPECT_EQ(w->DateiBeenden->text(), "E&xit");
    EXPECT_EQ(UnitPrgMain::msgConfirmation, "Confirmation");
    EXPECT_TRUE(w->StringGridCurrentValues->isHidden());
    EXPECT_TRUE(w->mnuAutoRefresh->isChecked());
    // madeAtStart ends with this test, so the global pointer must not keep its address.
    FormLanguageProp = nullptr;
}
