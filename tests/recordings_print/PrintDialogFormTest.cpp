// The print dialog as a window: its controls by name with the language
// file's texts, what the controls show of the logic, the user's clicks and
// typing forwarded, the printer set-up, the missing printer, and the
// choices kept from one showing to the next.
#include "PrintTestSupport.h"

#include "platform/AppContext.h"
#include "recordings/GrafPrintForm.h"
#include "platform/gui/UpDown.h"
#include "tests/common/WhenShown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace recordings;
using namespace print_test;

namespace {

// Runs the print dialog as a real modal window and checks it from the inside. Each showing goes
// through one helper, which sets the record count, lets the test's function act once the window is
// up, and then makes sure the window closes so that the blocking call returns. The form lives for
// the whole test, so a second showing meets the choices the first one left. The form's PageProps
// carries the figures both ways: the tests set the inputs there and read the page count, page
// width and confirmation back.
class PrintDialogFormTest : public PrintFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since path() and the language texts have to be ready before
        // the form is built.
        PrintFixture::SetUp();
        form = std::make_unique<TGrafPrintForm>();
        // PDF output with a file name makes the printer count as ready; the test of the missing
        // printer takes the name away again.
        form->Printer().setOutputFormat(QPrinter::PdfFormat);
        form->Printer().setOutputFileName(path(QStringLiteral("out.pdf")));
        // A fixed portrait start gives the set-up test a known page to compare landscape with.
        form->Printer().setPageOrientation(QPageLayout::Portrait);
        form->FileName = path(QStringLiteral("SN_1_1.dbf"));
        form->PageProps.StatsRows = 6;
        for (int i = 0; i < 2; ++i) {
            form->ChartWidth[i] = 598;
            form->ChartHeight[i] = 344;
        }
    }
    // Shows the dialog modally for a file of `records` records, runs `act`
    // inside it and closes it with the button (nullptr: stays until act closes it).
    void Show(int records, const std::function<void()> &act, QPushButton *close = nullptr)
    {
        form->PageProps.RecordCount = records;
        // Cleared before each showing, so a 1 found afterwards was set by this showing and not by
        // the one before.
        form->PageProps.PrintConfirmed = 0;
        // Has to be arranged before exec(), which returns only once the dialog is closed. A failed
        // ASSERT inside act leaves only act, so the closing steps below still run.
        test_common::WhenShown(form.get(), [this, act, close] {
            act();
            if (close)
                close->click();
            // Closes a dialog that is still open, because no button was given or the button
            // refused; otherwise exec() would not return and the test would hang.
            if (form->isVisible())
                form->reject();
        });
        form->exec();
    }
    static void Leave(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        // The event is sent straight to the edit, so the check on leaving runs even if the edit
        // never had the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    }
    template <typename W>
    W *Find(const char *name) const
    {
        // Looks for both the object name and the type; a control of another class under the same
        // name gives nullptr.
        return form->findChild<W *>(QString::fromLatin1(name));
    }

    std::unique_ptr<TGrafPrintForm> form;
};

TEST_F(PrintDialogFormTest, EveryControlHasItsNameAndTheLanguageFilesText)
{
    struct Control {
        const char *name;
        const char *german;
    };
    // Radio buttons, check boxes and push buttons share one table, because they are all looked up
    // as QAbstractButton.
    const Control buttons[] = {
        {"RadioButtonDiagramOnly", "nur Diagramm drucken"},
        {"RadioButtonDiagramAndTable", "Diagramm und Tabelle drucken"},
        {"RadioButtonTableOnly", "nur Tabelle drucken"},
        {"RadioButtonSelectedRecords", "nur ausgewählte Datensätze"},
        {"RadioButtonSelectedPages", "ausgewählte Seiten"},
        {"ButtonPrtSetup", "Einrichten"},
        {"ButtonPrint", "Drucken"},
        {"ButtonCancel", "Abbrechen"},
        {"CheckBoxUseGridLines", "Tabelle mit Gitterlinien drucken"},
        {"ButtonIndividualHeadlines", "..."},
        {"CheckBoxUserHeadlines", "Eigene Kopfzeilen hinzufügen"},
        {"CheckBoxStandardHeadlines", "Standard-Kopfzeilen Dateiname und -datum hinzufügen"},
        {"RadioButtonLeft", "linksbündig"},
        {"RadioButtonCenter", "zentriert"},
        {"RadioButtonRight", "rechtsbündig"},
    };
    const Control labels[] = {{"LabelPrintOnePage", "1 Seite"},     {"LabelLineFrom", "von Datensatz Nr.:"},
                              {"LabelLineTo", "bis Datensatz Nr.:"}, {"LabelPageFrom", "von Seite Nr.:"},
                              {"LabelPageTo", "bis Seite Nr.:"},     {"LabelEdit", "Bearbeiten"}};
    const Control groups[] = {{"GroupBoxPrintDiagramAndTable", " Auswahl Diagramm/Tabelle "},
                              {"GroupBoxPrintPages", " Anzahl der zu druckenden Seiten "},
                              {"GroupBoxTableLines", " Datensatz-Auswahl "},
                              {"GroupBoxHeadlines", " Kopfzeilen drucken "},
                              {"GroupBoxAlignment", " Ausrichtung "}};
    Show(300, [&] {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Diagramm/Tabelle drucken"));
        for (const Control &c : buttons) {
            auto *b = Find<QAbstractButton>(c.name);
            // Ends the function run inside the dialog, not the test; it keeps the next line from
            // using a null pointer.
            ASSERT_NE(b, nullptr) << c.name;
            EXPECT_EQ(b->text(), QString::fromUtf8(c.german)) << c.name;
        }
        for (const Control &c : labels) {
            auto *l = Find<QLabel>(c.name);
            ASSERT_NE(l, nullptr) << c.name;
            EXPECT_EQ(l->text(), QString::fromUtf8(c.german)) << c.name;
        }
        for (const Control &c : groups) {
            auto *g = Find<QGroupBox>(c.name);
            ASSERT_NE(g, nullptr) << c.name;
            EXPECT_EQ(g->title(), QString::fromUtf8(c.german)) << c.name;
        }
        for (const char *name : {"EditRecordFrom", "EditRecordTo", "EditPageFrom", "EditPageTo"})
            EXPECT_NE(Find<QLineEdit>(name), nullptr) << name;
        for (const char *name : {"UpDownRecordFrom", "UpDownRecordTo", "UpDownPageFrom", "UpDownPageTo"})
            EXPECT_NE(Find<platform::gui::UpDown>(name), nullptr) << name;
        // The counts in their captions; the print's figures below.
        EXPECT_EQ(form->RadioButtonAllRecords->text(), QStringLiteral("Alle 300 Datensätze"));
        // The page count depends on the printer's page, so the caption is compared with the figure
        // the form worked out and not with a fixed number.
        EXPECT_EQ(form->RadioButtonAllPages->text(),
                  QStringLiteral("Alle %1 Seiten").arg(form->PageProps.PageCount));
        EXPECT_EQ(form->LabelRecordsAndPages->text(),
                  QStringLiteral("Drucke die Datensätze 1 bis 300 (Seiten: %1).").arg(form->PageProps.PageCount));
    });
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Language.log")))) << "every text is in the file";

    // The same form is shown again without being rebuilt, so this also proves that the texts are
    // fetched anew for each showing.
    platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_EN.ini"));
    Show(300, [&] {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Print chart/table"));
        EXPECT_EQ(form->ButtonPrtSetup->text(), QStringLiteral("Setup"));
        EXPECT_EQ(form->RadioButtonAllRecords->text(), QStringLiteral("All 300 records"));
        EXPECT_TRUE(form->LabelRecordsAndPages->text().startsWith(QLatin1String("Printing records 1 to 300")));
    });
}

TEST_F(PrintDialogFormTest, TheControlsShowTheLogicsStateAndForwardTheUsersChanges)
{
    // The first showing meets an untouched form, so these are the defaults: chart and table, all
    // records, standard head lines, right-aligned, with grid lines.
    Show(3, [&] {
        // Three records fit on the chart's page: "1 Seite" where the page group stands.
        EXPECT_FALSE(form->GroupBoxPrintPages->isVisible());
        EXPECT_TRUE(form->LabelPrintOnePage->isVisible());
        EXPECT_TRUE(form->RadioButtonDiagramAndTable->isChecked());
        EXPECT_TRUE(form->RadioButtonAllRecords->isChecked());
        EXPECT_FALSE(form->EditRecordFrom->isEnabled());
        EXPECT_TRUE(form->CheckBoxStandardHeadlines->isChecked());
        EXPECT_FALSE(form->CheckBoxUserHeadlines->isChecked());
        EXPECT_TRUE(form->RadioButtonRight->isChecked());
        EXPECT_TRUE(form->CheckBoxUseGridLines->isChecked());
    });

    Show(400, [&] {
        EXPECT_TRUE(form->GroupBoxPrintPages->isVisible());
        EXPECT_FALSE(form->LabelPrintOnePage->isVisible());
        const int pages = form->PageProps.PageCount;
        // While all pages are chosen the edit is locked but still shows the last page, the end of
        // the full range.
        EXPECT_EQ(form->EditPageTo->text(), QString::number(pages));
        EXPECT_FALSE(form->EditPageTo->isEnabled());

        // The chart alone takes one page and has no records to choose, so the record group and the
        // grid lines are locked and the one-page label appears although the file has 400 records.
        form->RadioButtonDiagramOnly->click();
        EXPECT_EQ(form->PrintContents, GrafPrint::Contents::DiagramOnly);
        EXPECT_FALSE(form->GroupBoxTableLines->isEnabled());
        EXPECT_FALSE(form->CheckBoxUseGridLines->isEnabled());
        EXPECT_TRUE(form->LabelPrintOnePage->isVisible());

        form->RadioButtonTableOnly->click();
        EXPECT_TRUE(form->GroupBoxTableLines->isEnabled());
        form->RadioButtonSelectedRecords->click();
        EXPECT_TRUE(form->EditRecordFrom->isEnabled());
        Leave(form->EditRecordFrom, QStringLiteral("101"));
        // A number beyond the file is cut to its last record, 9999 to 400, without a box: the
        // count of one box further down would otherwise be two.
        Leave(form->EditRecordTo, QStringLiteral("9999"));
        EXPECT_EQ(form->EditRecordTo->text(), QStringLiteral("400")) << "within the file";
        EXPECT_EQ(form->RecordFrom, 101);
        EXPECT_TRUE(form->LabelRecordsAndPages->text().startsWith(QStringLiteral("Drucke die Datensätze 101 bis 400")));

        // An up-down arrow steps the range itself.
        form->UpDownRecordFrom->ClickButton(platform::gui::UpDown::Button::Up);
        EXPECT_EQ(form->EditRecordFrom->text(), QStringLiteral("102"));

        // A wrong text: the box, the value held and the focus back on the edit.
        form->activateWindow();
        form->EditRecordFrom->setFocus();
        Leave(form->EditRecordFrom, QStringLiteral("zehn"));
        // The box comes once, and the edit goes back to 102, the value after the arrow's step, not
        // to the 101 typed before it.
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].title, QStringLiteral("Falsche Eingabe"));
        EXPECT_EQ(form->EditRecordFrom->text(), QStringLiteral("102"));

        form->RadioButtonSelectedPages->click();
        EXPECT_TRUE(form->EditPageFrom->isEnabled());
        // Only the text is set here and the edit is not left: the label has to follow while the
        // user is still typing. From page 2 on, the first record printed is SecondPageRecord.
        form->EditPageFrom->setText(QStringLiteral("2"));
        EXPECT_TRUE(form->LabelRecordsAndPages->text().contains(
            QStringLiteral("Datensätze %1 bis").arg(form->PageProps.SecondPageRecord)))
            << form->LabelRecordsAndPages->text();
        // The upper end still stands on the last page, so one step down gives the page count less
        // one.
        form->UpDownPageTo->ClickButton(platform::gui::UpDown::Button::Down);
        EXPECT_EQ(form->EditPageTo->text(), QString::number(form->PageProps.PageCount - 1));

        // The box is checked by default, so the click switches the standard head lines off and
        // leaves no header line.
        form->CheckBoxStandardHeadlines->click();
        EXPECT_EQ(form->PageProps.HeaderLines, 0);
        form->RadioButtonCenter->click();
        EXPECT_EQ(form->HeadlineAlign, GrafPrint::Alignment::Center);
    });
}

TEST_F(PrintDialogFormTest, ChoicesStayForTheNextPrintAndOnlyDruckenConfirms)
{
    Show(
        400,
        [&] {
            form->RadioButtonTableOnly->click();
            form->RadioButtonSelectedPages->click();
            // Page 3 lies within the 400 records' pages, so it is kept as typed.
            Leave(form->EditPageTo, QStringLiteral("3"));
            form->RadioButtonLeft->click();
            // Grid lines are on by default; this click turns them off, hence the 0 in
            // PrintGridLines below.
            form->CheckBoxUseGridLines->click();
        },
        form->ButtonPrint);
    EXPECT_EQ(form->PageProps.PrintConfirmed, 1);
    EXPECT_EQ(form->PageProps.LastPage, 3);
    EXPECT_EQ(form->PageProps.PrintGridLines, 0);

    // Shown with the same 400 records, so that the page range chosen before still fits the file.
    Show(
        400,
        [&] {
            EXPECT_TRUE(form->RadioButtonTableOnly->isChecked());
            EXPECT_TRUE(form->RadioButtonSelectedPages->isChecked());
            EXPECT_EQ(form->EditPageTo->text(), QStringLiteral("3"));
            EXPECT_TRUE(form->RadioButtonLeft->isChecked());
            EXPECT_FALSE(form->CheckBoxUseGridLines->isChecked());
        },
        form->ButtonCancel);
    // The confirmation does not carry over from the first print, while the other choices do.
    EXPECT_EQ(form->PageProps.PrintConfirmed, 0) << "cancelled";
}

TEST_F(PrintDialogFormTest, TheSetUpChangesThePageAndWithoutAPrinterDruckenSaysSo)
{
    int setups = 0;
    // Stands in for the printer's set-up window. Both calls turn the page to landscape, but only
    // the first reports that the user accepted.
    form->RunPrinterSetup = [&](QPrinter &printer) {
        ++setups;
        printer.setPageOrientation(QPageLayout::Landscape);
        return setups == 1;
    };
    Show(400, [&] {
        // Taken before the set-up is opened, as the portrait figures to compare with.
        const int portrait = form->PageProps.PageCount;
        const int width = form->PageProps.PageWidth;
        form->ButtonPrtSetup->click();
        // A landscape page is wider but lower, so fewer table rows fit on it and the same 400
        // records need more pages.
        EXPECT_GT(form->PageProps.PageWidth, width);
        EXPECT_GT(form->PageProps.PageCount, portrait);
        EXPECT_EQ(form->RadioButtonAllPages->text(), QStringLiteral("Alle %1 Seiten").arg(form->PageProps.PageCount));
        // Cancelled: nothing measured anew.
        form->Printer().setPageOrientation(QPageLayout::Portrait);
        form->ButtonPrtSetup->click();
        EXPECT_EQ(setups, 2);
        EXPECT_GT(form->PageProps.PageWidth, width);

        // A PDF printer without a file is no printer: the box, and the dialog stays.
        form->Printer().setOutputFileName(QString());
        form->ButtonPrint->click();
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Warning);
        EXPECT_EQ(asked()[0].text, QStringLiteral("Es ist kein Drucker eingerichtet.\r\n"
                                                  "Unter \"Einrichten\" kann in eine PDF-Datei gedruckt werden."));
    });
    // The refused print has not confirmed anything, although its button was clicked; the dialog
    // was then closed by the helper.
    EXPECT_EQ(form->PageProps.PrintConfirmed, 0);
    QPrinter none;
    // The format is set explicitly, so the result does not depend on a printer installed on the
    // machine.
    none.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(TGrafPrintForm::PrinterReady(none));
    none.setOutputFileName(path(QStringLiteral("x.pdf")));
    EXPECT_TRUE(TGrafPrintForm::PrinterReady(none));
}

// A print to a file is offered beside the measurement file, not in the home
// folder; the offer follows the next file printed, a name the user chose stays.
TEST_F(PrintDialogFormTest, APrintFileIsOfferedBesideTheMeasurementFile)
{
    // The trailing slash belongs to the folder's value here; the cases without a folder below
    // expect their files in Measure under it.
    platform::App().DataDir = path(QStringLiteral("data")) + QLatin1Char('/');
    QPrinter &printer = form->Printer();
    // Removes the name given in SetUp, which would otherwise be kept like one the user chose and
    // no offer would be made.
    printer.setOutputFileName(QString());
    form->FileName = path(QStringLiteral("readouts/SN_1_1.dbf"));
    // Qt's printer set-up: what its file field offers, then a PDF file chosen.
    QString offered;
    // The click on the set-up button blocks until that window is closed, so the test can reach
    // into it only from a timer, which keeps firing in the window's own event loop.
    auto *poll = new QTimer(form.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, form.get(), [this, poll, &offered] {
        auto *setup = form->findChild<QDialog *>(QStringLiteral("PrinterSetupDialog"));
        // The window may not exist yet, or exist without being shown; the next tick tries again.
        if (!setup || !setup->isVisible())
            return;
        // Stopped before anything is changed, so no later tick can act on the window a second
        // time.
        poll->stop();
        auto *file = setup->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *printers = setup->findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_TRUE(file && printers);
        // Read before the printer is changed, because choosing another entry may alter the file
        // field.
        offered = file->text();
        printers->setCurrentIndex(printers->count() - 1);   // "Print to File (PDF)"
        setup->accept();
    });
    // Started ahead of Show, which does not return before the dialog has closed.
    poll->start();
    Show(40, [this] { form->ButtonPrtSetup->click(); }, form->ButtonCancel);
    const QString beside = path(QStringLiteral("readouts/SN_1_1.pdf"));
    // The field shows the path with the system's separators, while the printer's own file name is
    // compared with forward slashes.
    EXPECT_EQ(offered, QDir::toNativeSeparators(beside));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), beside);

    // The next file printed: its own name, in the data folder's Measure
    // folder when it has no folder.
    const struct {
        // Three ways to get the folder and name: a bare name goes to the Measure folder, an empty
        // one becomes print.pdf there, and a name with a folder keeps that folder.
        QString measurementFile, printFile;
    } next[] = {{QStringLiteral("SN_2_1.dbf"), path(QStringLiteral("data/Measure/SN_2_1.pdf"))},
                {QString(), path(QStringLiteral("data/Measure/print.pdf"))},
                {path(QStringLiteral("other/SN_3_1.dbf")), path(QStringLiteral("other/SN_3_1.pdf"))}};
    // The order matters: each round starts with the offer of the round before still on the
    // printer, and that offer has to give way to the new one.
    for (const auto &n : next) {
        SCOPED_TRACE(n.measurementFile.toStdString());
        form->FileName = n.measurementFile;
        // Showing the dialog is enough to renew the offer; nothing is clicked in it but Abbrechen.
        Show(40, [] {}, form->ButtonCancel);
        EXPECT_EQ(printer.outputFileName(), n.printFile);
    }
    // A file the user named himself is kept.
    const QString own = path(QStringLiteral("mine.pdf"));
    // Differs from the last offer, other/SN_3_1.pdf, which marks it as the user's own; the next
    // measurement file must not replace it with SN_4_1.pdf.
    printer.setOutputFileName(own);
    form->FileName = path(QStringLiteral("SN_4_1.dbf"));
    Show(40, [] {}, form->ButtonCancel);
    EXPECT_EQ(printer.outputFileName(), own);
}

} // namespace
