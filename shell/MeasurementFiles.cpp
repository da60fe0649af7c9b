/*
 * Takes a measurement file from the open dialog to a window in the MDI area, and carries out the
 * print, window arrangement, help and notes commands. A chosen path passes the question about
 * files already open and the check of its records, is entered in the list of open files, and goes
 * to the window factory; if no window results, the entry is taken out again. The list, the current
 * file name and the folder are references to fields held elsewhere, so changes show there at once.
 * Dialogs, window creation and the help viewer are reached through function members that the
 * constructor fills and that can be replaced.
 */
#include "shell/MeasurementFiles.h"

#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "recordings/DBF.h"
#include "recordings/DbfTexts.h"
#include "recordings/EditForm.h"
#include "recordings/GrafTab.h"
#include "recordings/GrafTabForm.h"
#include "recordings/NotesDocument.h"
#include "shell/FormAbout.h"
#include "shell/PrgMainTexts.h"
#include "shell/ShellValues.h"
#include "shell/WaitMsgsForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QStyle>
#include <QUrl>

#include <algorithm>

using namespace recordings;
using namespace setup;

namespace shell {

namespace MeasurementTexts {
// These German texts stand until LoadMeasurementFilesTexts replaces them.
QString msgHelpFileNotFound = QStringLiteral("Die Hilfedatei wurde nicht gefunden:");
QString msgHelpNotShown = QStringLiteral("Die Hilfedatei kann nicht angezeigt werden:");
} // namespace MeasurementTexts

// ShowHelpFile calls this before each use, so its messages take the texts as they are at that
// moment.
void LoadMeasurementFilesTexts()
{
    platform::LanguageScope scope;
    const QString section = QStringLiteral("UnitPrgMain_Files");
    MeasurementTexts::msgHelpFileNotFound = platform::ReadLanguageText(section, QStringLiteral("msgHelpFileNotFound"));
    MeasurementTexts::msgHelpNotShown = platform::ReadLanguageText(section, QStringLiteral("msgHelpNotShown"));
}

namespace {
// New windows are this much smaller than the background picture, so that
// their frames fit inside the client area.
constexpr int kWindowInset = 18;
// Paths shorter than this stay whole in the caption; for longer ones the kept tail has at most 64
// - 6 = 58 characters.
constexpr int kCaptionPathLength = 64;
// A tail of the path must leave room for the drive and "/...".
constexpr int kShortenReserve = 6;
// Valid slots for TakeViewRefreshFlag are 0 to 15, so the array behind ViewRefreshFlags needs at
// least 16 entries.
constexpr int kMdiWindowCount = 16;

// The step from one cascaded window to the next: its title bar with the
// frame above it, so that the title of each window below stays in view.
int cascadeStep(const QMdiSubWindow *sub)
{
    // The y of the inner widget is the height of title bar and frame together. It can still be 0
    // before the window is laid out, and then the style's title bar height stands in. The lower
    // bound of 1 keeps the cascade moving.
    const QWidget *inner = sub->widget();
    return std::max(1, inner && inner->y() > 0 ? inner->y() : sub->style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

// A window at pos with the size it wishes, cut where the workspace ends.
QRect fittedAt(QPoint pos, QSize wish, const QRect &workspace)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. In an 800 x 600
    // workspace at the origin, pos (100, 50) leaves 799 - 100 + 1 = 700 by 550, so a wish of 782 x
    // 582 is cut to 700 x 550.
    const QSize room(workspace.right() - pos.x() + 1, workspace.bottom() - pos.y() + 1);
    return QRect(pos, wish.boundedTo(room));
}

// At pos a window still keeps at least half of the size it wishes.
bool roomAt(QPoint pos, QSize wish, const QRect &workspace)
{
    // Doubling the fitted size avoids the rounding of a halved wish. With a workspace 800 wide and
    // a wish of 782, x = 450 leaves 350, and 700 < 782 means no room.
    const QRect fitted = fittedAt(pos, wish, workspace);
    return fitted.width() * 2 >= wish.width() && fitted.height() * 2 >= wish.height();
}

// Shown as a window of its own (not minimised or maximised).
bool shownNormal(const QMdiSubWindow *sub)
{
    return sub->isVisible() && !sub->isMinimized() && !sub->isMaximized();
}
} // namespace

// Gives "C:" for a drive path, "//server/share" for a network path and an empty string for
// anything else. Network paths are recognised by forward slashes only.
QString ExtractFileDrive(const QString &path)
{
    if (path.size() >= 2 && path[1] == QLatin1Char(':'))
        return path.left(2);
    if (path.startsWith(QLatin1String("//"))) {
        // "//server/share": up to the separator after the share name.
        const qsizetype server = path.indexOf(QLatin1Char('/'), 2);
        // A bare "//server" has no share to cut after and is returned whole.
        if (server < 0)
            return path;
        const qsizetype share = path.indexOf(QLatin1Char('/'), server + 1);
        // For "//srv/data/x.dbf" the separators are found at 5 and 10, and the first 10 characters
        // give "//srv/data".
        return share < 0 ? path : path.left(share);
    }
    return {};
}

// Walks from the end towards the front and keeps the longest tail that starts at a slash and fits.
// "C:/Data/Measure/Station/log1.dbf" with maximum 20 allows tails of 14: "/log1.dbf" has 9 and is
// kept, "/Station/log1.dbf" has 17 and ends the search, so the result is "C:/.../log1.dbf".
QString ShortenPath(const QString &path, int maximum)
{
    if (path.size() < maximum)
        return path;
    QString remembered;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] != QLatin1Char('/'))
            continue;
        // Cutting the tail at maximum cannot hide one that is too long, because maximum itself
        // already exceeds the limit tested next.
        const QString tail = path.mid(i, maximum);
        if (tail.size() > maximum - kShortenReserve)
            break;
        remembered = tail;
    }
    // Nothing was kept because the path has no slash or its last part alone is too long; it then
    // comes back unshortened, even if it exceeds maximum.
    if (remembered.isEmpty())
        return path;
    return ExtractFileDrive(path) + QStringLiteral("/...") + remembered;
}

// A filled Refusal means the file must not be opened and holds the text to show. With an empty
// Refusal, RecordCount tells a usable file from an empty one.
MeasurementFileCheck CheckMeasurementFile(const QString &path)
{
    MeasurementFileCheck check;
    recordings::TDBF reader;
    if (reader.Open(path) <= 0) {
        // A file that cannot be opened at all counts as one without records.
        if (reader.LastError() != recordings::DbfError::CannotOpen)
            check.Refusal = recordings::NotMeasurementFileText(reader.ErrorText());
        return check;
    }
    // Fields, Structure and the last error are read after closing, so this check depends on Close
    // leaving them in place.
    reader.Close();
    check.Refusal = recordings::MeasurementFieldsProblem(path, reader.Fields);
    // A count that comes out negative as an int becomes 0 and is treated as an empty file.
    check.RecordCount = std::max(0, int(reader.Structure.RecordCount));
    // A zero count caused by a header that claims more records than the file holds is refused with
    // the reader's text instead of being reported as empty. A problem with the fields found above
    // takes precedence.
    if (check.Refusal.isEmpty() && check.RecordCount == 0
        && reader.LastError() == recordings::DbfError::RecordCountBeyondFile)
        check.Refusal = recordings::NotMeasurementFileText(reader.ErrorText());
    return check;
}

// The three arguments are kept as references and must outlive this object. The function members
// set here are defaults that may be replaced before use.
MeasurementFiles::MeasurementFiles(QStringList &openDiagramFiles, QString &currentFileName, QString &measureFolder)
    : m_openDiagramFiles(openDiagramFiles), m_currentFileName(currentFileName), m_measureFolder(measureFolder)
{
    ChooseFile = [this](const QString &folder) { return runOpenDialog(folder); };
    CreateWindow = [this](const QString &path, const QString &caption, QSize size) {
        return createGrafTabForm(path, caption, size);
    };
    OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    ShowNotes = [](const QString &file, int kind) { ShowNotesEditor(file, kind); };
    ShowAbout = [] {
        if (FormAbout) {
            // Shown already: it comes to the front and is the active window again.
            FormAbout->show();
            FormAbout->raise();
            FormAbout->activateWindow();
        }
    };
    // Reads the global pointer at each call, so the busy window may be made later or be missing;
    // OpenChosenFile tests for null.
    BusyWindow = [] { return WaitMsgsForm; };
}

MeasurementFiles::~MeasurementFiles()
{
    // Takes the host registration back only if it still points here; a host installed by someone
    // else since then stays in force.
    if (&recordings::InstalledGrafTabHost() == this)
        recordings::SetGrafTabHost(nullptr);
}

void MeasurementFiles::SetCommunicationList(QListWidget *list)
{
    // The source may be asked after the list widget is destroyed. The guarded pointer is null
    // then, and the caller gets an empty list.
    QPointer<QListWidget> guarded(list);
    SetCommunicationListSource([guarded] {
        QStringList lines;
        if (guarded)
            for (int i = 0; i < guarded->count(); ++i)
                lines << guarded->item(i)->text();
        return lines;
    });
}

QString MeasurementFiles::DefaultMeasureFolder() const
{
    return platform::App().DataDir + QStringLiteral("Measure/");
}

QString MeasurementFiles::runOpenDialog(const QString &initialFolder)
{
    // An empty result stands for cancelled, and a missing dialog is reported in the same way.
    if (!OpenDialog)
        return {};
    OpenDialog->setDirectory(initialFolder);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return {};
    return OpenDialog->selectedFiles().constFirst();
}

// True means go on: either no window shows the path, or the user answered yes. The comparison is
// exact, so the same file spelled with other letter case counts as not open.
bool MeasurementFiles::AskOpenDiagramAgain(const QString &path)
{
    if (!m_openDiagramFiles.contains(path, Qt::CaseSensitive))
        return true;
    platform::gui::MessageRequest request;
    request.title = UnitPrgMain::msgNewInstanceTitle;
    request.text = UnitPrgMain::msgNewInstanceQuestion;
    request.type = platform::gui::MsgType::Confirmation;
    request.buttons = platform::gui::mbYes | platform::gui::mbNo;
    return platform::gui::ShowMessageBox(request) == platform::gui::mrYes;
}

MeasurementFiles::OpenResult MeasurementFiles::Open()
{
    const QString chosen = ChooseFile(DefaultMeasureFolder());
    if (chosen.isEmpty())
        return OpenResult::Cancelled;
    return OpenChosenFile(chosen);
}

MeasurementFiles::OpenResult MeasurementFiles::OpenChosenFile(const QString &path)
{
    m_measureFolder = DefaultMeasureFolder();
    // Has to be set before the window is made, because the window reads it while being built. It
    // keeps the new path even if the file is then declined, refused or empty.
    m_currentFileName = path;
    if (!AskOpenDiagramAgain(path))
        return OpenResult::NotAgain;
    const MeasurementFileCheck check = CheckMeasurementFile(path);
    if (!check.Refusal.isEmpty()) {
        platform::gui::MessageDlg(check.Refusal, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return OpenResult::Refused;
    }
    // A file that could not be opened at all also ends up here, since the check gives it no
    // refusal text.
    if (check.RecordCount <= 0) {
        platform::gui::ShowMessage(QFileInfo(path).fileName() + QStringLiteral(": ") + UnitPrgMain::msgFileIsEmpty);
        return OpenResult::Empty;
    }
    // The same path may stand in the list several times, once for each window opened after a yes.
    m_openDiagramFiles.append(path);

    TWaitMsgsForm *busy = BusyWindow ? BusyWindow() : nullptr;
    if (busy) {
        busy->WaitKind = 1;
        busy->show();
    }
    // show() only schedules the painting, so pending events are run here; otherwise the busy
    // window could stay blank while the file loads.
    platform::ProcessMessages();

    const QString caption = UnitPrgMain::msgFile + QStringLiteral(": ") + ShortenPath(path, kCaptionPathLength);
    QWidget *window = ShowWindow(path, caption);

    // Closed before the result is tested, so the busy window goes away on failure too.
    if (busy)
        busy->close();
    if (!window) {
        // No window shows the path, so the list must not claim one does.
        const qsizetype at = m_openDiagramFiles.lastIndexOf(path);
        // lastIndexOf finds the entry added above; earlier entries of the same path belong to
        // windows that are still open.
        if (at >= 0)
            m_openDiagramFiles.removeAt(at);
        return OpenResult::NotCreated;
    }
    return OpenResult::Opened;
}

QWidget *MeasurementFiles::ShowWindow(const QString &path, const QString &caption)
{
    // Used while there is no background picture. With one of 1024 x 768 the size becomes 1006 x
    // 750, and the lower bound of 1 keeps a tiny picture from giving a size of zero or less.
    QSize size(640, 480);
    if (Background)
        size = QSize(std::max(1, Background->width() - kWindowInset), std::max(1, Background->height() - kWindowInset));
    return CreateWindow ? CreateWindow(path, caption, size) : nullptr;
}

QWidget *MeasurementFiles::createGrafTabForm(const QString &path, const QString &caption, QSize size)
{
    if (!MdiArea)
        return nullptr;
    // The window opens CurrentFileName while it is made.
    // A new window goes whole into the workspace, cascaded from the one
    // opened last, at its size or as much of it as the workspace holds there.
    const QRect workspace = MdiArea->viewport()->rect();
    QPoint pos = workspace.topLeft();
    const QList<QMdiSubWindow *> opened = MdiArea->subWindowList(QMdiArea::CreationOrder);
    // Goes from the newest window back to the first one in normal state; the place of a minimised
    // or maximised window is no base for a cascade.
    for (auto it = opened.crbegin(); it != opened.crend(); ++it)
        if (shownNormal(*it)) {
            pos = (*it)->pos() + QPoint(cascadeStep(*it), cascadeStep(*it));
            break;
        }
    // Too far right or down, the cascade starts again at the top left.
    if (!roomAt(pos, size, workspace))
        pos = workspace.topLeft();
    auto *form = new recordings::TGrafTabForm();
    QMdiSubWindow *sub = MdiArea->addSubWindow(form);
    // The sub-window owns the form, so closing it deletes both; the returned pointer must not be
    // kept beyond that.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(fittedAt(pos, size, workspace));
    form->StopAutomaticRefresh();
    form->SetFollowLastRow(0);
    form->SetFileName(path);
    // The form's own title is needed besides the frame's: DateiDruckenExecute uses it in its
    // question and as the document name.
    form->setWindowTitle(caption);
    sub->setWindowTitle(caption);
    sub->show();
    // Activation makes the MDI area send subWindowActivated, the signal on which MainMenuSwap puts
    // this window's menus into the bar.
    MdiArea->setActiveSubWindow(sub);
    return form;
}

bool MeasurementFiles::MeasurementWindowOpen() const
{
    return MdiArea && !MdiArea->subWindowList().isEmpty();
}

void MeasurementFiles::Datei1Click(QAction *printCommand) const
{
    if (printCommand)
        printCommand->setEnabled(MeasurementWindowOpen());
}

QList<QMdiSubWindow *> MeasurementFiles::windowsInOrder() const
{
    // The window list as the menu counts it: the top window first.
    QList<QMdiSubWindow *> list;
    if (!MdiArea)
        return list;
    // Qt lists the stacking order from the bottom up, hence the reversal.
    list = MdiArea->subWindowList(QMdiArea::StackingOrder);
    std::reverse(list.begin(), list.end());
    return list;
}

QMdiSubWindow *MeasurementFiles::ActiveWindow() const
{
    if (!MdiArea)
        return nullptr;
    // There may be no active window while a dialog or another program has the focus; the current
    // one is then the last that was active, and the topmost is the final resort.
    if (QMdiSubWindow *active = MdiArea->activeSubWindow())
        return active;
    if (QMdiSubWindow *current = MdiArea->currentSubWindow())
        return current;
    const QList<QMdiSubWindow *> list = windowsInOrder();
    return list.isEmpty() ? nullptr : list.front();
}

QPrinter &MeasurementFiles::Printer()
{
    // Made at the first print and kept, so printer settings last from one print to the next.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void MeasurementFiles::DateiDruckenExecute()
{
    QMdiSubWindow *sub = MeasurementWindowOpen() ? ActiveWindow() : nullptr;
    if (!sub)
        return;
    QWidget *window = sub->widget() ? sub->widget() : sub;
    platform::gui::MessageRequest request;
    request.title = UnitPrgMain::msgAskForDiagramPrint;
    request.text = window->windowTitle() + QStringLiteral(" ") + UnitPrgMain::msgAskForPrint;
    request.type = platform::gui::MsgType::Confirmation;
    request.buttons = platform::gui::mbOK | platform::gui::mbCancel;
    // Leaving the question with Escape counts as Cancel, so nothing is printed.
    request.escapeButton = platform::gui::mbCancel;
    if (platform::gui::ShowMessageBox(request) != platform::gui::mrOk)
        return;

    // The window's image, as large as the page allows without distortion.
    const QPixmap image = window->grab();
    QPrinter &printer = Printer();
    printer.setDocName(window->windowTitle());
    QPainter painter;
    // The image is tested first, so no print job is begun for an empty one.
    if (image.isNull() || !painter.begin(&printer)) {
        platform::gui::MessageDlg(UnitEdit::msgPrintNotStarted, platform::gui::MsgType::Error, platform::gui::mbOK);
        return;
    }
    const QRect page = painter.viewport();
    // Scales up as well as down: an 800 x 600 image on a 4000 x 6000 page becomes 4000 x 3000.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    painter.end();
}

void MeasurementFiles::WindowCascade()
{
    if (!MdiArea)
        return;
    // Each window keeps its size (cut where the workspace ends), from the
    // bottom one to the top one, which stays on top; a window that would keep
    // less than half of its size starts again at the top left.
    const QRect workspace = MdiArea->viewport()->rect();
    QPoint pos = workspace.topLeft();
    for (QMdiSubWindow *sub : MdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isVisible() || sub->isMinimized())
            continue;
        // Must come before the size is read, or the maximised size would be taken as the wish.
        if (sub->isMaximized())
            sub->showNormal();
        const QSize wish = sub->size();
        if (!roomAt(pos, wish, workspace))
            pos = workspace.topLeft();
        sub->setGeometry(fittedAt(pos, wish, workspace));
        // Raising each window in turn, bottom to top, rebuilds the same stacking. The loop runs
        // over a copy of the list, so this does not disturb it.
        sub->raise();
        const int step = cascadeStep(sub);
        pos += QPoint(step, step);
    }
}

namespace {
void tile(QMdiArea *area, const QList<QMdiSubWindow *> &windows, bool aboveEachOther)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *sub : windows)
        if (sub->isVisible() && !sub->isMinimized())
            shown << sub;
    if (shown.isEmpty())
        return;
    const QRect viewArea = area->viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = shown[i];
        if (sub->isMaximized())
            sub->showNormal();
        QRect cell;
        if (aboveEachOther) {
            // Each edge is computed from the whole length, so rounding leaves neither gaps nor
            // overlaps: a height of 1000 for three windows gives edges 0, 333, 666 and 1000.
            const int top = viewArea.height() * i / n, bottom = viewArea.height() * (i + 1) / n;
            cell = QRect(0, top, viewArea.width(), bottom - top);
        } else {
            const int left = viewArea.width() * i / n, right = viewArea.width() * (i + 1) / n;
            cell = QRect(left, 0, right - left, viewArea.height());
        }
        sub->setGeometry(cell);
    }
}
} // namespace

// Horizontal means that the windows lie above each other at full width; the vertical command sets
// them side by side.
void MeasurementFiles::WindowTileHorizontal()
{
    if (MdiArea)
        tile(MdiArea, windowsInOrder(), true);
}

void MeasurementFiles::WindowTileVertical()
{
    if (MdiArea)
        tile(MdiArea, windowsInOrder(), false);
}

void MeasurementFiles::WindowMinimizeAll()
{
    // Needs no test of MdiArea, because windowsInOrder gives an empty list without one.
    for (QMdiSubWindow *sub : windowsInOrder())
        sub->showMinimized();
}

void MeasurementFiles::WindowArrange()
{
    if (!MdiArea)
        return;
    // The minimised windows in a row along the bottom, left to right, going
    // up a row when one is full.
    const QRect area = MdiArea->viewport()->rect();
    int x = 0, y = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow *sub : windowsInOrder()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // Only the first minimised window sets the bottom row. In an 800 x 600 area with windows
        // of 200 x 30, four stand at y = 570 and the fifth starts a new row at y = 540.
        if (rowHeight == 0)
            y = area.height() - size.height();
        // The test x > 0 lets a window wider than the area have a row to itself instead of moving
        // up needlessly.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
        }
        rowHeight = std::max(rowHeight, size.height());
        // Rows that would run out at the top stay at y = 0, where they remain visible.
        sub->move(x, std::max(0, y));
        x += size.width();
    }
}

void MeasurementFiles::WindowClose1Execute()
{
    // Closing a window may delete it or others, so guarded pointers are collected first and each
    // is tested before use.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *sub : windowsInOrder())
        windows << QPointer<QMdiSubWindow>(sub);
    // The list has the top window first, so counting down closes from the bottom up. A window that
    // refuses to close does not stop the rest.
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        if (windows[i])
            windows[i]->close();
}

void MeasurementFiles::HelpTableContents1Execute()
{
    ShowHelpFile(ApplicationHelpFile);
}

void MeasurementFiles::ShowHelpFile(const QString &helpFile)
{
    LoadMeasurementFilesTexts();
    const QString shown = QDir::toNativeSeparators(helpFile);
    // A folder or an empty name fails this test too and gets the not-found message.
    if (!QFileInfo(helpFile).isFile()) {
        platform::gui::MessageDlg(MeasurementTexts::msgHelpFileNotFound + QStringLiteral("\r\n") + shown,
                             platform::gui::MsgType::Error, platform::gui::mbOK);
        return;
    }
    // A missing opener and one that reports failure give the same message.
    if (!OpenUrl || !OpenUrl(QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath())))
        platform::gui::MessageDlg(MeasurementTexts::msgHelpNotShown + QStringLiteral("\r\n") + shown,
                             platform::gui::MsgType::Error, platform::gui::mbOK);
}

// The notes file's name is derived from the running program's file name, so a renamed program
// looks for different notes.
QString MeasurementFiles::GeneralNotesFile()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return platform::App().ExeDir + recordings::NotesFileOf(program);
}

void MeasurementFiles::HelpNotesEditExecute()
{
    if (ShowNotes)
        ShowNotes(GeneralNotesFile(), TEditForm::kGeneralNotes);
}

void MeasurementFiles::HelpAboutExecute()
{
    if (ShowAbout)
        ShowAbout();
}

// Reading clears the flag, so each request to refresh is reported once. Without an array, or for a
// slot outside the range, the answer is false and nothing is touched.
bool MeasurementFiles::TakeViewRefreshFlag(int slot)
{
    if (!ViewRefreshFlags || slot < 0 || slot >= kMdiWindowCount)
        return false;
    const bool set = ViewRefreshFlags[slot] != 0;
    ViewRefreshFlags[slot] = 0;
    return set;
}

void MeasurementFiles::SetMainWindowTexts(const QString &unitHumidity, const QString &minimum,
                                          const QString &maximum)
{
    // These texts are globals, so the new values hold for every user of them and not just for this
    // object.
    UnitPrgMain::msgUnitHumidity = unitHumidity;
    UnitPrgMain::msgMinimum = minimum;
    UnitPrgMain::msgMaximum = maximum;
}

void MeasurementFiles::FocusMainWindow()
{
    // The program may be ending: the main window goes before its children.
    if (MainWindow && !QCoreApplication::closingDown()) {
        MainWindow->activateWindow();
        MainWindow->setFocus();
    }
}

} // namespace shell
