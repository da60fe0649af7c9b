#pragma once
// The print dialog of the measurement windows: chart and/or table, all or
// some records, all or some pages, the standard and the own headlines with
// their alignment, and the printer's set-up. Created once at start and kept
// for the whole run, so its choices and its printer stay from print to print.
// Its logic is GrafPrint; this class builds the widgets with their component
// names, forwards the handlers and shows what the logic holds.
#include "recordings/GrafPrint.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace platform::gui {
class UpDown;
}

namespace recordings {

class TGrafPrintForm : public QDialog, public GrafPrint {
    Q_OBJECT
public:
    explicit TGrafPrintForm(QWidget *parent = nullptr);
    ~TGrafPrintForm() override;

    // The printer the prints go to (made on first use, set up by "Einrichten").
    QPrinter &Printer();
    // Whether the printer can take a print: a printer of the system, or a PDF
    // file that has a name.
    static bool PrinterReady(const QPrinter &printer);
    // The print font: the font of LabelLineFrom.
    QFont PrintFont() const;

    // Section UnitGrafPrint: the captions and the messages.
    Q_INVOKABLE void LoadLanguageTexts();
    // Shows every control as the logic holds it.
    void ShowState();

    // Handlers that the widgets run.
    void FormShow();
    void FormActivate();
    void ButtonPrintClick();
    void ButtonCancelClick();
    void ButtonPrtSetupClick();
    void ButtonIndividualHeadlinesClick();

    // The printer set-up dialog on the printer; false when cancelled. Tests
    // answer it; by default Qt's print dialog.
    std::function<bool(QPrinter &printer)> RunPrinterSetup;
    // The PDF file a print to a file is offered under: the measurement
    // file's name with ".pdf", in its folder, or in the data folder's
    // Measure folder for a name without one.
    QString PrintFileProposal() const;

    QGroupBox *GroupBoxPrintDiagramAndTable = nullptr;
    QRadioButton *RadioButtonDiagramOnly = nullptr;
    QRadioButton *RadioButtonDiagramAndTable = nullptr;
    QRadioButton *RadioButtonTableOnly = nullptr;
    QCheckBox *CheckBoxUseGridLines = nullptr;
    QGroupBox *GroupBoxTableLines = nullptr;
    QRadioButton *RadioButtonAllRecords = nullptr;
    QRadioButton *RadioButtonSelectedRecords = nullptr;
    QLabel *LabelLineFrom = nullptr;
    QLabel *LabelLineTo = nullptr;
    QLineEdit *EditRecordFrom = nullptr;
    QLineEdit *EditRecordTo = nullptr;
    platform::gui::UpDown *UpDownRecordFrom = nullptr;
    platform::gui::UpDown *UpDownRecordTo = nullptr;
    QGroupBox *GroupBoxPrintPages = nullptr;
    QRadioButton *RadioButtonAllPages = nullptr;
    QRadioButton *RadioButtonSelectedPages = nullptr;
    QLabel *LabelPageFrom = nullptr;
    QLabel *LabelPageTo = nullptr;
    QLineEdit *EditPageFrom = nullptr;
    QLineEdit *EditPageTo = nullptr;
    platform::gui::UpDown *UpDownPageFrom = nullptr;
    platform::gui::UpDown *UpDownPageTo = nullptr;
    QLabel *LabelPrintOnePage = nullptr;
    QGroupBox *GroupBoxHeadlines = nullptr;
    QCheckBox *CheckBoxStandardHeadlines = nullptr;
    QCheckBox *CheckBoxUserHeadlines = nullptr;
    QLabel *LabelEdit = nullptr;
    QPushButton *ButtonIndividualHeadlines = nullptr;
    QGroupBox *GroupBoxAlignment = nullptr;
    QRadioButton *RadioButtonLeft = nullptr;
    QRadioButton *RadioButtonCenter = nullptr;
    QRadioButton *RadioButtonRight = nullptr;
    QLabel *LabelRecordsAndPages = nullptr;
    QPushButton *ButtonPrtSetup = nullptr;
    QPushButton *ButtonPrint = nullptr;
    QPushButton *ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectControls();
    // Runs a handler of the logic for a control the user changed (not while
    // the controls are being shown) and shows the outcome.
    void forward(const std::function<void()> &handler);
    GrafPrint::PageMetrics measurePage();
    bool runPrinterSetup(QPrinter &printer);
    // A PDF file this dialog offered, and the user took, follows the file
    // being printed; a file the user named stays.
    void followPrintFileProposal(QPrinter &printer);

    std::unique_ptr<QPrinter> m_printer;
    QStackedLayout *m_pagesPlace = nullptr;
    bool m_showing = false;
    QString m_offeredPrintFile;   // the proposal last offered in the printer set-up
};

extern TGrafPrintForm *GrafPrintForm;

// GrafPrintForm, or (without the program's start: tests, benches) one made
// on first use and kept.
TGrafPrintForm &GrafPrintDialog();

} // namespace recordings
