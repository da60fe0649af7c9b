/*
 * Shows a text file in a modal editor window, saves it or a copy, and prints it. ShowNotesEditor
 * hands file name and kind to the one registered form and runs it; showing the form loads the
 * language texts and then the file. Memo1 holds the text being edited and the hidden MemoBak the
 * text as last loaded or saved, and the difference between them decides whether closing asks about
 * saving. Printing runs from the dialog through range, pagination and a confirmation to painting
 * on a print target.
 */
#include "recordings/EditForm.h"

#include "platform/DateTime.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PrintTarget.h"
#include "recordings/GrafTabHost.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHideEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace recordings {

// The form ShowNotesEditor works with. The first instance constructed enters itself here and its
// destructor resets the pointer; the form is not owned through it.
TEditForm *EditForm = nullptr;

namespace UnitEdit {
// German defaults, replaced by LoadLanguageTexts each time the form is activated. The page
// question is put together as msgPrintPagesCount, the number, msgPrintPagesStart, so the blank at
// the end of the first and the line breaks at the start of the last are part of the layout.
QString msgPageNo = QStringLiteral("Seite ");
QString msgPrintPagesCount = QStringLiteral("Anzahl der zu druckenden Seiten: ");
QString msgPrintPagesStart = QStringLiteral("\r\n\r\nAusdruck starten?");
QString msgPrintPagesTitle = QStringLiteral("Drucken");
QString msgFileNotSaved =
    QStringLiteral("Änderungen wurden noch nicht gespeichert!\r\n\r\nÄnderungen vor dem Verlassen speichern?");
QString msgFileNotSavedTitle = QStringLiteral("Editor beenden");
QString msgFileNotRead = QStringLiteral("Die Datei kann nicht gelesen werden:");
QString msgFileNotWritten = QStringLiteral("Die Datei kann nicht geschrieben werden:");
QString msgPrintNotStarted = QStringLiteral("Der Ausdruck kann nicht gestartet werden.");
} // namespace UnitEdit

namespace {

const char *const kSection = "UnitEdit";

// A static inside the function is constructed on first use, so a source can be set even while
// other units are still initializing their globals. The reference lets SetCommunicationListSource
// assign to it.
std::function<QStringList()> &communicationListSource()
{
    static std::function<QStringList()> source;
    return source;
}

// The class library's filter "text|pattern|text|pattern" as Qt's name filters.
QStringList nameFiltersOf(const QString &filter)
{
    // Parts are taken in pairs: "Textdateien|*.txt|Alle Dateien|*.*" gives "Textdateien (*.txt)"
    // and "Alle Dateien (*.*)". A last part without a partner is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt separates patterns by blanks: "*.txt;*.log" becomes "*.txt *.log". A text that
        // already has a parenthesis is passed on unchanged, because Qt takes the patterns from
        // there.
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i]
                                                        : parts[i] + QStringLiteral(" (") + patterns +
                                                              QStringLiteral(")"));
    }
    // An empty filter splits into a single part, so the loop adds nothing; the dialog then shows
    // all files.
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    return filters;
}

// Shared by the memo, the print metrics and the painter. A change here alters the lines per page
// and the print margins too. The style hint picks another sans serif face where this one is not
// installed.
QFont memoFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The name becomes the object name, from which LoadLanguageTexts forms its keys: "FileSave" is
// looked up as "FileSaveCaption" and "FileSaveHint". Renaming an action therefore needs new keys
// in the language file. The owner deletes the action.
QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QKeySequence &key = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

} // namespace

// Replaces the source that EditListEntriesExecute asks for lines; an empty function makes that
// command do nothing.
void SetCommunicationListSource(std::function<QStringList()> source)
{
    communicationListSource() = std::move(source);
}

// Both members have to be set before exec(), since showing the form runs FormActivate, which reads
// them. The call returns when the editor is closed; without a form it does nothing.
void ShowNotesEditor(const QString &fileName, int kind)
{
    if (!EditForm)
        return;
    EditForm->FileName = fileName;
    EditForm->Kind = kind;
    EditForm->exec();
}

TEditForm::TEditForm(QWidget *parent)
    : QDialog(parent)
{
    // A further instance leaves the registration of the first one alone.
    if (!EditForm) {
        EditForm = this;
        recordings::SetNotesEditor(&ShowNotesEditor);
    }
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(QStringLiteral("Quorvel Editor"));
    setModal(true);
    resize(560, 420);

    FileSave = makeAction(this, "FileSave", QStringLiteral("&Speichern"));
    FileSaveCopyAs = makeAction(this, "FileSaveCopyAs", QStringLiteral("Kopie speichern &unter"));
    FileTerminate = makeAction(this, "FileTerminate", QStringLiteral("&Beenden"));
    EditCut = makeAction(this, "EditCut", QStringLiteral("&Ausschneiden"), QKeySequence(QStringLiteral("Ctrl+X")));
    EditCopy = makeAction(this, "EditCopy", QStringLiteral("&Kopieren"), QKeySequence(QStringLiteral("Ctrl+C")));
    EditPaste = makeAction(this, "EditPaste", QStringLiteral("&Einfügen"), QKeySequence(QStringLiteral("Ctrl+V")));
    EditParams = makeAction(this, "EditParams", QStringLiteral("&Parameter einfügen"),
                            QKeySequence(QStringLiteral("Ctrl+I")));
    EditParams->setEnabled(false);   // has no function
    FilePrint = makeAction(this, "FilePrint", QStringLiteral("&Drucken"));
    EditListEntries = makeAction(this, "EditListEntries", QStringLiteral("&Protokoll einfügen"));
    // The memo handles the edit keys itself while it has the focus.
    for (QAction *action : {EditCut, EditCopy, EditPaste})
        action->setShortcutContext(Qt::WidgetShortcut);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    Datei1 = MainMenu->addMenu(QStringLiteral("&Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Datei1->addAction(FileSave);
    Datei1->addAction(FileSaveCopyAs);
    Datei1->addAction(FilePrint);
    Datei1->addSeparator();
    Datei1->addAction(FileTerminate);
    Bearbeiten1 = MainMenu->addMenu(QStringLiteral("&Bearbeiten"));
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    Bearbeiten1->addAction(EditCut);
    Bearbeiten1->addAction(EditCopy);
    Bearbeiten1->addAction(EditPaste);
    Bearbeiten1->addSeparator();
    Bearbeiten1->addAction(EditParams);
    Bearbeiten1->addAction(EditListEntries);

    ToolBarQuorvelEdit = new QToolBar(this);
    ToolBarQuorvelEdit->setObjectName(QStringLiteral("ToolBarQuorvelEdit"));
    ToolBarQuorvelEdit->addAction(FileSave);
    ToolBarQuorvelEdit->addAction(FileSaveCopyAs);
    ToolBarQuorvelEdit->addAction(FilePrint);
    ToolBarQuorvelEdit->addSeparator();
    ToolBarQuorvelEdit->addAction(EditCut);
    ToolBarQuorvelEdit->addAction(EditCopy);
    ToolBarQuorvelEdit->addAction(EditPaste);
    ToolBarQuorvelEdit->addSeparator();
    ToolBarQuorvelEdit->addAction(EditParams);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(memoFont());
    // Without wrapping, a long line of the file stays one line on the screen.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible when the memo loses the focus (to the menu or a dialog).
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    Memo1->setPalette(palette);

    // MemoBak is the comparison text for TextChanged, and Memo2 is scratch space in which
    // SelectionRange splits the selected text. Neither is put into the layout.
    MemoBak = new QPlainTextEdit(this);
    MemoBak->setObjectName(QStringLiteral("MemoBak"));
    MemoBak->hide();
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->hide();

    StatusBarFile = new QStatusBar(this);
    StatusBarFile->setObjectName(QStringLiteral("StatusBarFile"));
    StatusBarFile->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBarQuorvelEdit);
    layout->addWidget(Memo1, 1);
    layout->addWidget(StatusBarFile);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
    // Kept in the "text|pattern" form, the same form in which LoadLanguageTexts fills it;
    // applySaveDialogTexts converts it for Qt.
    SaveDialog1Filter = QStringLiteral("Textdateien|*.txt|Alle Dateien|*.*");
    SaveDialog1Title = QStringLiteral("Speichern unter");
    applySaveDialogTexts();

    connect(FileSave, &QAction::triggered, this, [this] { FileSaveExecute(); });
    connect(FileSaveCopyAs, &QAction::triggered, this, [this] { FileSaveCopyAsExecute(); });
    connect(FileTerminate, &QAction::triggered, this, [this] { FileTerminateExecute(); });
    connect(FilePrint, &QAction::triggered, this, [this] { FilePrintExecute(); });
    connect(EditListEntries, &QAction::triggered, this, [this] { EditListEntriesExecute(); });
    connect(EditCut, &QAction::triggered, Memo1, &QPlainTextEdit::cut);
    connect(EditCopy, &QAction::triggered, Memo1, &QPlainTextEdit::copy);
    connect(EditPaste, &QAction::triggered, Memo1, &QPlainTextEdit::paste);

    // FileSaveCopyAsExecute and FilePrintExecute reach their dialogs through these two members, so
    // another function can answer in place of a window. An empty file name or false means
    // cancelled.
    ChooseCopyFile = [this](const QString &fileName, const QString &folder) { return runCopyDialog(fileName, folder); };
    RunPrintDialog = [this](QPrinter &printer, NotesPrintDialogSetup &setup) { return runPrintDialog(printer, setup); };
}

// Only the registered instance withdraws the editor function; otherwise deleting a second form
// would cut off the one still in use. Afterwards ShowNotesEditor finds no form and returns.
TEditForm::~TEditForm()
{
    if (EditForm == this) {
        EditForm = nullptr;
        recordings::SetNotesEditor(nullptr);
    }
}

// One character is exchanged for one character, so the length stays the same and cursor positions
// of the document are also indexes into this string. SelectionRange relies on that when it cuts
// out the selection.
QString TEditForm::MemoText(const QPlainTextEdit *memo)
{
    // The raw text: the plain-text export would turn no-break spaces (0xA0 of
    // the file) into blanks. Paragraph and line separators end lines.
    QString text = memo->document()->toRawText();
    for (QChar &c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}

QStringList TEditForm::MemoLines(const QPlainTextEdit *memo)
{
    return recordings::NotesLinesOf(MemoText(memo));
}

// Both memos go through the same splitting into lines, so the comparison is between lines and not
// between raw texts.
bool TEditForm::TextChanged() const
{
    return recordings::NotesLinesDiffer(MemoLines(Memo1), MemoLines(MemoBak));
}

// Makes the present text count as unchanged. It belongs after loading and after a successful save
// of the file itself; called elsewhere, it would let the form close without asking about edits.
void TEditForm::TakeSnapshot()
{
    MemoBak->setPlainText(MemoLines(Memo1).join(QLatin1Char('\n')));
}

void TEditForm::applySaveDialogTexts()
{
    SaveDialog1->setNameFilters(nameFiltersOf(SaveDialog1Filter));
    SaveDialog1->setWindowTitle(SaveDialog1Title);
}

// Runs at each activation, so a language changed in between takes effect the next time the editor
// is shown. The scope spans all the reads below.
void TEditForm::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const QString &key) { return platform::ReadLanguageText(QString::fromLatin1(kSection), key); };
    setWindowTitle(read(QStringLiteral("EditFormCaption")));
    StatusBarFile->showMessage(read(QStringLiteral("StatusBarFileSimpleText")));
    // These six have a caption and a hint; the three actions in the next loop have a caption only.
    for (QAction *action : {FileSave, FileSaveCopyAs, FileTerminate, EditCut, EditCopy, EditPaste}) {
        action->setText(read(action->objectName() + QStringLiteral("Caption")));
        const QString hint = read(action->objectName() + QStringLiteral("Hint"));
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    for (QAction *action : {EditParams, FilePrint, EditListEntries})
        action->setText(read(action->objectName() + QStringLiteral("Caption")));
    Datei1->setTitle(read(QStringLiteral("Datei1Caption")));
    Bearbeiten1->setTitle(read(QStringLiteral("Bearbeiten1Caption")));
    OpenDialog1Filter = read(QStringLiteral("OpenDialog1Filter"));
    OpenDialog1Title = read(QStringLiteral("OpenDialog1Title"));
    SaveDialog1Filter = read(QStringLiteral("SaveDialog1Filter"));
    SaveDialog1Title = read(QStringLiteral("SaveDialog1Title"));
    applySaveDialogTexts();

    UnitEdit::msgPageNo = read(QStringLiteral("msgPageNo"));
    UnitEdit::msgPrintPagesCount = read(QStringLiteral("msgPrintPagesCount"));
    UnitEdit::msgPrintPagesStart = read(QStringLiteral("msgPrintPagesStart"));
    UnitEdit::msgPrintPagesTitle = read(QStringLiteral("msgPrintPagesTitle"));
    UnitEdit::msgFileNotSaved = read(QStringLiteral("msgFileNotSaved"));
    UnitEdit::msgFileNotSavedTitle = read(QStringLiteral("msgFileNotSavedTitle"));
    UnitEdit::msgFileNotRead = read(QStringLiteral("msgFileNotRead"));
    UnitEdit::msgFileNotWritten = read(QStringLiteral("msgFileNotWritten"));
    UnitEdit::msgPrintNotStarted = read(QStringLiteral("msgPrintNotStarted"));
}

// Builds the text, the path on the next line and, after a blank line, the reason. With an empty
// reason the message ends at the path.
void TEditForm::reportFailure(const QString &text, const QString &path, const QString &reason)
{
    QString message = text + QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        message += QStringLiteral("\r\n\r\n") + reason;
    platform::gui::MessageDlg(message, platform::gui::MsgType::Error, platform::gui::mbOK);
}

// The language texts come first, so that a read failure is reported in the current language and
// the file name set at the end replaces the general status text.
void TEditForm::FormActivate()
{
    LoadLanguageTexts();
    // A negative Kind hides the two insert commands, in the menu as well as in the toolbar, since
    // both show the same action.
    const bool deviceNotes = Kind >= 0;
    EditParams->setVisible(deviceNotes);
    EditListEntries->setVisible(deviceNotes);

    QString error;
    if (!m_document.Load(FileName, &error))
        reportFailure(UnitEdit::msgFileNotRead, FileName, error);
    Memo1->setPlainText(m_document.Text());
    // Has to follow setPlainText: the two memos then agree, and closing an untouched text asks
    // nothing.
    TakeSnapshot();
    StatusBarFile->showMessage(FileName);
}

void TEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing is this window's activation. It is modal, so while it is shown
    // it is activated again only when one of its own boxes or dialogs closes,
    // or when the user comes back from another program; reloading then would
    // open the same box again and throw away the text being edited.
    if (!m_activatedThisShowing) {
        m_activatedThisShowing = true;
        FormActivate();
    }
}

// A spontaneous hide comes from the window system, for example on minimizing. The flag stays set
// then, so restoring the window does not reload the file over the edits. Hiding by the program
// clears it, and the next showing loads the file anew.
void TEditForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        m_activatedThisShowing = false;
}

// True means the form may close. Unchanged text passes without a question; Yes passes if the save
// succeeds, and No passes and gives up the edits.
bool TEditForm::FormCloseQuery()
{
    if (!TextChanged())
        return true;
    platform::gui::MessageRequest request;
    request.title = UnitEdit::msgFileNotSavedTitle;
    request.text = UnitEdit::msgFileNotSaved;
    request.type = platform::gui::MsgType::Warning;
    request.buttons = platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel;
    request.escapeButton = platform::gui::mbCancel;
    switch (platform::gui::ShowMessageBox(request)) {
    case platform::gui::mrYes:
        // A text that cannot be written keeps the editor open with it.
        return FileSaveExecute();
    case platform::gui::mrNo:
        return true;
    // Cancel and Escape come here, and the editor stays open.
    default:
        return false;
    }
}

// If the query refuses, QDialog::done is not reached: the dialog stays visible and exec() in
// ShowNotesEditor goes on running.
void TEditForm::done(int result)
{
    // Every way of closing (the frame, Escape, "Beenden") comes here.
    if (FormCloseQuery())
        QDialog::done(result);
}

// Writes the memo's present text to the given path. A failure is shown here already, so callers
// just act on the result and need no message of their own.
bool TEditForm::writeTo(const QString &path)
{
    QString error;
    if (!m_document.Save(path, MemoText(Memo1), &error)) {
        reportFailure(UnitEdit::msgFileNotWritten, path, error);
        return false;
    }
    return true;
}

// The snapshot is taken after a successful write only. After a failure the text still counts as
// changed, and closing asks again.
bool TEditForm::FileSaveExecute()
{
    if (!writeTo(FileName))
        return false;
    TakeSnapshot();
    return true;
}

// Returns the chosen path, or an empty string if the dialog was cancelled. Only the name part of
// fileName is proposed; the folder is set separately.
QString TEditForm::runCopyDialog(const QString &fileName, const QString &folder)
{
    SaveDialog1->setDirectory(folder);
    SaveDialog1->selectFile(QFileInfo(fileName).fileName());
    // With this option off the dialog itself asks before an existing file is overwritten.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return {};
    return SaveDialog1->selectedFiles().constFirst();
}

// A copy changes neither FileName nor the snapshot: later saves still go to the original file, and
// unsaved edits stay unsaved for TextChanged.
void TEditForm::FileSaveCopyAsExecute()
{
    const QString chosen = ChooseCopyFile(FileName, QFileInfo(FileName).absolutePath());
    if (chosen.isEmpty())
        return;
    writeTo(chosen);
}

// Goes through done() like the other ways of closing, so the question about unsaved changes is
// asked there and not here.
void TEditForm::FileTerminateExecute()
{
    close();
}

// Appends the lines supplied by the source at the end of the text, wherever the user's cursor
// stands. No source or an empty list leaves the memo untouched.
void TEditForm::EditListEntriesExecute()
{
    const auto &source = communicationListSource();
    if (!source)
        return;
    const QStringList lines = source();
    if (lines.isEmpty())
        return;
    bool empty = MemoText(Memo1).isEmpty();
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::End);
    // The edit block joins all insertions into one undo step.
    cursor.beginEditBlock();
    for (const QString &line : lines) {
        // A new block is started before each line, except for the first line of an empty memo,
        // which uses the block already there. Lines A and B give A, B in an empty memo and x, A, B
        // after the text x.
        if (!empty)
            cursor.insertBlock();
        cursor.insertText(line);
        empty = false;
    }
    cursor.endEditBlock();
}

// Turns the selection into a line range for printing, given by its last line and its number of
// lines. Partly selected lines count as whole ones.
recordings::NotesPrintRange TEditForm::SelectionRange()
{
    const QTextCursor selection = Memo1->textCursor();
    // The selected text split into lines: k lines ending on the line of the
    // last selected character, so that a selection that ends at the start of
    // a line does not print that line in place of its first one.
    Memo2->setPlainText(
        MemoText(Memo1).mid(selection.selectionStart(), selection.selectionEnd() - selection.selectionStart()));
    QString selected = MemoText(Memo2);
    Memo2->clear();
    // A final line break would otherwise risk counting a line of which nothing is selected.
    if (selected.endsWith(QLatin1Char('\n')))
        selected.chop(1);
    // At least 1, so that a bare cursor without selection stands for its own line.
    const int k = std::max<int>(1, int(recordings::NotesLinesOf(selected).size()));
    QTextCursor end(Memo1->document());
    end.setPosition(selection.selectionEnd());
    // Block numbers start at 0. With blocks 2 to 4 selected up to the start of block 5, the text
    // has three lines after the chop and c goes from 5 to 4, so the range is three lines ending on
    // block 4.
    int c = end.blockNumber();
    if (end.atBlockStart() && selection.hasSelection() && c > 0)
        --c;
    return recordings::NotesRangeSelection(c, k);
}

// Created at the first print and then kept, so printer and paper chosen in the dialog are still
// set for the next print from this form.
QPrinter &TEditForm::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// Shows the system's dialog and puts the answer into setup. After a cancel it returns false and
// leaves setup as it was.
bool TEditForm::runPrintDialog(QPrinter &printer, NotesPrintDialogSetup &setup)
{
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintPageRange;
    if (setup.SelectionOffered)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    // The lower limit of 1 keeps the page range valid even if MaxPage is 0.
    dialog.setMinMax(1, std::max(1, setup.MaxPage));
    dialog.setFromTo(1, std::max(1, setup.MaxPage));
    dialog.setPrintRange(setup.SelectionOffered ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection:
        setup.Choice = NotesPrintDialogSetup::Range::Selection;
        break;
    // The page numbers are taken over for this choice only; for the others FromPage and ToPage
    // keep the caller's values.
    case QAbstractPrintDialog::PageRange:
        setup.Choice = NotesPrintDialogSetup::Range::Pages;
        setup.FromPage = dialog.fromPage();
        setup.ToPage = dialog.toPage();
        break;
    default:
        setup.Choice = NotesPrintDialogSetup::Range::All;
        break;
    }
    return true;
}

// Prints the memo's text as it stands, saved or not. Cancelling the dialog or the page question
// ends the method before a print target is opened.
void TEditForm::FilePrintExecute()
{
    using namespace recordings;
    QPrinter &printer = Printer();
    const QStringList lines = MemoLines(Memo1);
    const QTextCursor selection = Memo1->textCursor();

    auto layoutOf = [&printer](const QFontMetrics &metrics) {
        NotesPageLayout layout;
        // Whole lines only: a height of 6850 units with lines of 100 gives 68. The limit of 1
        // prevents a division by zero.
        layout.LinesPerPage = printer.height() / std::max(1, metrics.height());
        return layout;
    };

    NotesPrintDialogSetup setup;
    setup.SelectionOffered = selection.hasSelection();
    setup.Choice = setup.SelectionOffered ? NotesPrintDialogSetup::Range::Selection
                                          : NotesPrintDialogSetup::Range::All;
    // Measured with the printer's present settings, just to give the dialog its page limits.
    setup.MaxPage = layoutOf(QFontMetrics(memoFont(), &printer)).PagesFor(int(lines.size()));
    setup.FromPage = 1;
    setup.ToPage = setup.MaxPage;
    if (!RunPrintDialog(printer, setup))
        return;

    // The dialog may have changed printer or paper: measure again.
    const QFontMetrics metrics(memoFont(), &printer);
    const NotesPageLayout layout = layoutOf(metrics);
    const int h = std::max(1, metrics.height());
    // The width of ten zeros in the print font serves as margin. If it measures 500 on a page 4800
    // wide, the right edge lies at 4300.
    const int margin = metrics.horizontalAdvance(QStringLiteral("0000000000"));
    const int right = printer.width() - margin;

    // The whole text is the default. A selection is used only if one exists, whatever the dialog
    // answered, because SelectionRange would otherwise yield the single line of the cursor.
    NotesPrintRange range = NotesRangeAll(int(lines.size()));
    if (setup.Choice == NotesPrintDialogSetup::Range::Selection && selection.hasSelection()) {
        range = SelectionRange();
    } else if (setup.Choice == NotesPrintDialogSetup::Range::Pages) {
        range = NotesRangePages(layout, setup.FromPage, setup.ToPage);
    }
    // Paginated before the question, so that the number shown there is the number of pages painted
    // below.
    const std::vector<NotesPrintPage> pages = NotesPaginate(layout, range, int(lines.size()));

    platform::gui::MessageRequest question;
    question.title = UnitEdit::msgPrintPagesTitle;
    question.text = UnitEdit::msgPrintPagesCount + QString::number(pages.size()) + UnitEdit::msgPrintPagesStart;
    question.type = platform::gui::MsgType::Confirmation;
    question.buttons = platform::gui::mbOK | platform::gui::mbCancel;
    question.escapeButton = platform::gui::mbCancel;
    if (platform::gui::ShowMessageBox(question) != platform::gui::mrOk)
        return;

    platform::gui::PrintTarget target(printer, windowTitle());
    if (!target.Open()) {
        reportFailure(UnitEdit::msgFileNotWritten, target.FileName(), target.ErrorString());
        return;
    }
    QPagedPaintDevice *device = target.Device();
    QPainter painter;
    // The target is already open here, so it has to be cancelled before leaving.
    if (!painter.begin(device)) {
        target.Cancel();
        platform::gui::MessageDlg(UnitEdit::msgPrintNotStarted, platform::gui::MsgType::Error, platform::gui::mbOK);
        return;
    }
    // The same font that line height and margin were measured with; another one would not match
    // the planned rectangles.
    painter.setFont(memoFont());
    NotesPrintMetrics printMetrics;
    printMetrics.LineHeight = h;
    printMetrics.Margin = margin;
    printMetrics.Right = right;
    const QString caption = windowTitle();
    // Read once, so that all pages carry the same time even if printing takes a while.
    const QString now = platform::DateTimeToStr(platform::Now());
    bool first = true;
    for (const NotesPrintPage &page : pages) {
        // The first page is open as soon as the painter has begun. A break goes before each later
        // page and not after each page, which would add an empty sheet at the end.
        if (!first)
            device->newPage();
        first = false;
        for (const NotesPrintItem &item :
             NotesPagePlan(layout, printMetrics, page, lines, caption, now, UnitEdit::msgPageNo))
            painter.drawText(item.Rect, item.Alignment, item.Text);
    }
    // The order matters: painter.end() completes the drawing on the device before Finish() closes
    // the target. If end() fails, Finish() is not called and the target is cancelled.
    if (!painter.end() || !target.Finish()) {
        target.Cancel();
        if (target.IsFile())
            reportFailure(UnitEdit::msgFileNotWritten, target.FileName(), target.ErrorString());
    }
}

} // namespace recordings
