// The about box: its texts from the language file, the branding file beside
// the program replacing the purpose, licence and maker lines, the version
// label, the logger model's suffix, an empty language file, and every
// activation reading both files again.
#include "ShellFixture.h"

#include "link/QZLogDecode.h"
#include "platform/Cp1252.h"
#include "platform/LanguageText.h"
#include "shell/FormAbout.h"
#include "shell/MainForm.h"
#include "shell/OnlinePanel.h"
#include <QFileInfo>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace shell;

namespace {

// Opens the about box of a running German program and compares its labels with texts that come
// from the language file, the branding file and the logger model. Start lays out the files and
// starts the program, Open triggers the command and waits until the box has been activated, and
// Reopen closes it first so that changed files or models take effect. Start has to run before the
// others, since it is what fills the pointer to the box. The logger model and the UnitAbout texts
// live outside the fixture and are put back after each test.
class AboutBoxTest : public ShellFixture {
protected:
    // A model left over from an earlier test in the same process would add its suffix to the
    // licence line, so each test begins with none.
    void SetUp() override
    {
        ShellFixture::SetUp();
        SetLoggerModel({});
    }
    // The tests change the logger model and load their own texts into UnitAbout. Both are put back
    // before the base fixture's own TearDown runs.
    void TearDown() override
    {
        SetLoggerModel({});
        UnitAbout::SetGermanDefaults();
        ShellFixture::TearDown();
    }
    // The program in German, the about box opened by the main window's command.
    void Start(const QByteArray &languageFile = QByteArray())
    {
        // A null array and an empty one mean different things here: Start() copies the shipped
        // files, while Start("") is not null and writes a language file of zero bytes.
        if (languageFile.isNull()) {
            CopyLanguageFiles();
        } else {
            // The missing-key log goes into this ini folder, and nothing is logged while the
            // folder does not exist.
            QDir().mkpath(ExpectedAllUsersFolder() + "ini");
            WriteFile(Prog() + "Language_DE.ini", languageFile);
        }
        // The files have to be in place before the program starts, and FormAbout is read only
        // after the start.
        StartShownGermanProgram();
        box = FormAbout;
    }
    void Open()
    {
        // The activation fills the version label. With the label emptied first, a text in it
        // proves that this activation ran; otherwise the text of the previous opening would end
        // the wait at once.
        box->LabelVersion->clear();
        MainForm->HelpAbout->trigger();
        ASSERT_TRUE(WaitFor([this] { return !box->LabelVersion->text().isEmpty(); }));
    }
    void Reopen()
    {
        // The box has to be hidden before the command runs again, so that showing it brings a new
        // activation that reads the files afresh.
        box->ButtonClose->click();
        ASSERT_FALSE(box->isVisible());
        Open();
    }
    // The file is written in code page 1252, where an umlaut is a single byte: "ä" becomes E4.
    void WriteBranding(const QString &text) { WriteFile(BrandingFilePath(), platform::toCp1252(text)); }
    QStringList Lines() const
    {
        QStringList texts;
        for (QLabel *l : {box->LabelProductUse, box->LabelLicenseUse, box->LabelCopyright, box->LabelCrCompany,
                          box->LabelCompany, box->LabelPOBox, box->LabelCodeCity, box->LabelTelFax,
                          box->LabelMailInternet})
            texts << l->text();
        return texts;
    }

    TFormAbout *box = nullptr;
};

// Captions and message texts that differ, so that a test sees which one a label shows.
const QByteArray kOwnTexts =
    "[UnitAbout]\r\nFormAboutCaption=Info\r\nLabelProductNameCaption=Quorvel\r\nLabelCompanyCaption=cap Company\r\n"
    "LabelPOBoxCaption=cap Street\r\nLabelCodeCityCaption=cap Town\r\nLabelTelFaxCaption=cap Phone\r\n"
    "LabelMailInternetCaption=cap Web\r\nLabelCrCompanyCaption=cap Licensee\r\nLabelCopyrightCaption=cap Copyright\r\n"
    "LabelProductUseCaption=cap Use\r\nButtonCloseCaption=Zu\r\n"
    "msgProductUse=msg Use\r\nmsgLicenseUse=msg Licence\r\nmsgRealCopyright=msg Copyright\r\n"
    "msg2ndLicensedTo=msg Licensee\r\nmsgCompany=msg Company\r\nmsgPOBoxStreet=msg Street\r\n"
    "msgCodeCity=msg Town\r\nmsgTelFax=msg Phone\r\nmsgInternet=msg Web\r\n";

} // namespace

// Takes the box through three states, no model, "LOGGER" and "Elvik", and reopens it after each
// change because the labels are filled only on activation. The two labels react separately:
// "LOGGER" extends the licence line but leaves the version at _Ganvik, while "Elvik" changes both.
TEST_F(AboutBoxTest, WithoutABrandingFileTheLanguageTextsAndTheModelSuffixAreShown)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(box->windowTitle(), "Info zu Quorvel");
    EXPECT_EQ(box->LabelProductName->text(), "Quorvel");
    EXPECT_EQ(box->ButtonClose->text(), QString::fromUtf8("Schließen"));
    EXPECT_EQ(Lines(), (QStringList{"Einstell- und Auswerte-Software", QString::fromUtf8("für Logger Alvik/Corvik/Dorvik"),
                                    QString::fromUtf8("Copyright © Quorvel-Projekt"), QString::fromUtf8("© Quorvel-Projekt"),
                                    "Quorvel-Projekt", "Postfach 10 00 00", "00000 Musterstadt",
                                    "Tel. 0000 000000 - Fax 0000 000001", "www.quorvel.example"}));
    // Before any logger was identified: no suffix, and the version of the other kinds.
    EXPECT_EQ(box->LabelVersion->text(), "Version 1.3.3 Build 538_Ganvik");

    // A display logger appends its suffix at the next activation.
    SetLoggerModel(ModelOfDeviceName("LOGGER"));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(box->LabelLicenseUse->text(), QString::fromUtf8("für Logger Alvik/Corvik/Dorvik Corvik/Dorvik"));
    EXPECT_EQ(box->LabelVersion->text(), "Version 1.3.3 Build 538_Ganvik");
    SetLoggerModel(ModelOfDeviceName("Elvik"));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    // The suffix is added to the text from the language file, not to what the label showed before;
    // otherwise "Corvik/Dorvik" from the previous opening would still stand in front of "ELVIK".
    EXPECT_EQ(box->LabelLicenseUse->text(), QString::fromUtf8("für Logger Alvik/Corvik/Dorvik ELVIK"));
    EXPECT_EQ(box->LabelVersion->text(), "Version 1.3.3 Build 538_Elvik");
    // The name comes from the running executable, so in this test it is the test program's own
    // file name, extension included, with ".csm" added.
    EXPECT_EQ(BrandingFilePath(), Prog() + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".csm");
}

// Whether the branding file exists decides where missing texts come from: with the file the msg
// texts step in, even if it has no [Customized] section, and without it the captions are shown.
TEST_F(AboutBoxTest, TheBrandingFileReplacesItsLinesAndMissingKeysFallBackToTheMessageTexts)
{
    Start(kOwnTexts);
    // A model with a suffix is set so that the cases can show the suffix staying away while a
    // branding file exists.
    SetLoggerModel(ModelOfDeviceName("LOGGER"));
    struct Case {
        const char *what;
        QString branding;
        QStringList lines;
    };
    const Case cases[] = {
        {"only Company", "[Customized]\r\nCompany=Kältetechnik Nord\r\n",
         {"msg Use", "msg Licence", "msg Copyright", "msg Licensee", QString::fromUtf8("Kältetechnik Nord"),
          "msg Street", "msg Town", "msg Phone", "msg Web"}},
        {"no section", "[Other]\r\nCompany=x\r\n",
         {"msg Use", "msg Licence", "msg Copyright", "msg Licensee", "msg Company", "msg Street", "msg Town",
          "msg Phone", "msg Web"}},
        // Values as they stand, however long; the licence line without the model suffix.
        {"every key",
         "[Customized]\r\nProductUse=Auswertung\r\nLicenseUse=für alle Logger\r\nRealCopyright=(c) Händler\r\n"
         "2ndLicensedTo=lizenziert an Händler\r\nCompany=Händler GmbH\r\nPOBoxStreet=Weg 1\r\nCodeCity=1 Dorf\r\n"
         "TelFax=Tel. 1\r\nInternet=" + QString(300, 'w') + "\r\n",
         {"Auswertung", QString::fromUtf8("für alle Logger"), QString::fromUtf8("(c) Händler"),
          QString::fromUtf8("lizenziert an Händler"), QString::fromUtf8("Händler GmbH"), "Weg 1", "1 Dorf", "Tel. 1",
          QString(300, 'w')}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteBranding(c.branding);
        // Only the first case finds the box closed. The later ones have to close it first, or the
        // new branding file would not be read.
        if (box->isVisible())
            ASSERT_NO_FATAL_FAILURE(Reopen());
        else
            ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Lines(), c.lines);
        // The product name keeps the language file's text in every case, even when the branding
        // file fills all nine lines.
        EXPECT_EQ(box->LabelProductName->text(), "Quorvel");
    }
    // Without the file again, the captions of the language file.
    QFile::remove(BrandingFilePath());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    // The licence line is the exception among the nine: it shows its msg text here too, now with
    // the model suffix.
    EXPECT_EQ(Lines(), (QStringList{"cap Use", "msg Licence Corvik/Dorvik", "cap Copyright", "cap Licensee", "cap Company",
                                    "cap Street", "cap Town", "cap Phone", "cap Web"}));
}

// With an empty file every lookup misses, so each text shows as its own key and is written to the
// log. The recorder and the log must therefore name the same keys in the same order.
TEST_F(AboutBoxTest, AnEmptyLanguageFileShowsTheKeysItReads)
{
    Start("");
    const QString log = ExpectedAllUsersFolder() + "ini/Language.log";
    // Starting the program has already logged missing keys. Removing the log, and making the
    // recorder only now, leaves just the lookups of this one opening.
    QFile::remove(log);
    platform::LanguageLookupRecorder recorder;
    ASSERT_NO_FATAL_FAILURE(Open());
    QStringList keys;
    for (const auto &[section, key] : recorder.lookups()) {
        EXPECT_EQ(section, "UnitAbout");
        keys << key;
    }
    // The order counts: eleven captions first, then the nine message texts.
    EXPECT_EQ(keys, (QStringList{"FormAboutCaption", "LabelProductNameCaption", "LabelCompanyCaption",
                                 "LabelPOBoxCaption", "LabelCodeCityCaption", "LabelTelFaxCaption",
                                 "LabelMailInternetCaption", "LabelCrCompanyCaption", "LabelCopyrightCaption",
                                 "LabelProductUseCaption", "ButtonCloseCaption", "msgProductUse", "msgLicenseUse",
                                 "msgRealCopyright", "msg2ndLicensedTo", "msgCompany", "msgPOBoxStreet", "msgCodeCity",
                                 "msgTelFax", "msgInternet"}));
    // The log holds the bare key on each line, without its section, and ends every line with CR
    // LF.
    EXPECT_EQ(QString::fromLatin1(ReadFile(log)), keys.join("\r\n") + "\r\n");
    EXPECT_EQ(box->windowTitle(), "FormAboutCaption");
    EXPECT_EQ(box->LabelCompany->text(), "LabelCompanyCaption");
    // No model was set in this test, so the key stands without a suffix.
    EXPECT_EQ(box->LabelLicenseUse->text(), "msgLicenseUse");
    EXPECT_EQ(box->ButtonClose->text(), "ButtonCloseCaption");
    // The version label is the program's own.
    EXPECT_EQ(box->LabelVersion->text(), "Version 1.3.3 Build 538_Ganvik");
}
