#pragma once
// The notes editor: a small modal text editor for the notes of a measurement
// file, the general notes and the own print headlines of a measurement file
// (the same file as its notes). The caller sets FileName and Kind and shows it
// modally (ShowNotesEditor does both). Created once at start and kept for the
// whole run; closing hides it.
#include "recordings/NotesDocument.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QStatusBar;
class QToolBar;

namespace recordings {

// Texts of section "UnitEdit" (German until TEditForm::LoadLanguageTexts replaces them).
namespace UnitEdit {
extern QString msgPageNo;
extern QString msgPrintPagesCount;
extern QString msgPrintPagesStart;
extern QString msgPrintPagesTitle;
extern QString msgFileNotSaved;
extern QString msgFileNotSavedTitle;
// A notes file that cannot be read or written, and a print that cannot start.
extern QString msgFileNotRead;
extern QString msgFileNotWritten;
extern QString msgPrintNotStarted;
} // namespace UnitEdit

// What the print dialog starts with and what the user chose in it.
struct NotesPrintDialogSetup {
    enum class Range { All, Pages, Selection };
    bool SelectionOffered = false;
    int MaxPage = 1;
    Range Choice = Range::All;
    int FromPage = 1;
    int ToPage = 1;
};

class TEditForm : public QDialog {
    Q_OBJECT
public:
    // The kinds the program's callers set.
    static constexpr int kMeasurementNotes = -1;
    static constexpr int kGeneralNotes = -2;
    static constexpr int kPrintHeadlines = -3;

    explicit TEditForm(QWidget *parent = nullptr);
    ~TEditForm() override;

    QString FileName;   // the file edited
    int Kind = 0;       // -1, -2, -3 as above; 0 or more: notes of a device

    // ---- handlers
    // Runs once for each showing (see showEvent).
    void FormActivate();
    // Whether the editor may close; asks about unsaved changes.
    bool FormCloseQuery();
    // Saves to FileName; false (reported) when the file cannot be written.
    bool FileSaveExecute();
    void FileSaveCopyAsExecute();
    void FileTerminateExecute();
    void FilePrintExecute();
    void EditListEntriesExecute();

    // ---- own operations
    void LoadLanguageTexts();
    // Copies the lines of Memo1 into MemoBak: the state last loaded or saved.
    void TakeSnapshot();

    // The text of a memo with '\n' between its lines, every character as typed.
    static QString MemoText(const QPlainTextEdit *memo);
    // The memo's lines (an empty memo has none).
    static QStringList MemoLines(const QPlainTextEdit *memo);
    // Whether Memo1 differs from MemoBak (the change test of the close question).
    bool TextChanged() const;
    // The memo lines a print of the selection covers.
    recordings::NotesPrintRange SelectionRange();

    // The printer the print uses (made on first use); tests point it at a PDF file.
    QPrinter &Printer();

    // Seams for the two dialogs, so tests can answer them. Each defaults to
    // the real dialog.
    // Returns the file chosen for a copy, empty when cancelled.
    std::function<QString(const QString &fileName, const QString &folder)> ChooseCopyFile;
    // Shows the print dialog on the printer; false when cancelled.
    std::function<bool(QPrinter &printer, NotesPrintDialogSetup &setup)> RunPrintDialog;

    // ---- components
    QMenuBar *MainMenu = nullptr;
    QMenu *Datei1 = nullptr;
    QMenu *Bearbeiten1 = nullptr;
    QToolBar *ToolBarQuorvelEdit = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *MemoBak = nullptr;   // hidden
    QPlainTextEdit *Memo2 = nullptr;     // hidden, scratch
    QStatusBar *StatusBarFile = nullptr;
    QFileDialog *SaveDialog1 = nullptr;

    QAction *FileSave = nullptr;
    QAction *FileSaveCopyAs = nullptr;
    QAction *FileTerminate = nullptr;
    QAction *EditCut = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditParams = nullptr;
    QAction *FilePrint = nullptr;
    QAction *EditListEntries = nullptr;

    // The texts of the file dialogs, as the class library writes filters.
    QString OpenDialog1Filter;
    QString OpenDialog1Title;
    QString SaveDialog1Filter;
    QString SaveDialog1Title;

    // The document behind Memo1: how the file read last ended its lines.
    const recordings::NotesDocument &Document() const { return m_document; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool writeTo(const QString &path);
    void reportFailure(const QString &text, const QString &path, const QString &reason);
    QString runCopyDialog(const QString &fileName, const QString &folder);
    bool runPrintDialog(QPrinter &printer, NotesPrintDialogSetup &setup);
    void applySaveDialogTexts();

    recordings::NotesDocument m_document;
    std::unique_ptr<QPrinter> m_printer;
    bool m_activatedThisShowing = false;
};

extern TEditForm *EditForm;

// Sets the editor's file and kind and shows it modally (does nothing while no
// editor exists). The first editor made installs this as the measurement
// windows' notes editor.
void ShowNotesEditor(const QString &fileName, int kind);

// Where the editor's "insert protocol" takes the communication list's lines
// from; the main window installs it. Unset, the list counts as empty.
void SetCommunicationListSource(std::function<QStringList()> source);

} // namespace recordings
