#pragma once
// The main window's measurement-file, window, help and notes commands: the
// open action with its second-window question and its refusal of empty files,
// the shortened paths of window captions, the screen-copy print, the window
// commands on the MDI area, the help file, the general notes and the about box.
//
// It works on the main window's fields by reference, so the main window keeps
// OpenDiagramFiles and CurrentFileName where the rest of the program looks for
// them. It is also the host of the measurement windows (SetGrafTabHost).
#include "recordings/GrafTabHost.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFileDialog;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QUrl;
class QWidget;

namespace shell {

class TWaitMsgsForm;

// TMainForm::ShortenPath: a path of max characters or more shown as its drive,
// "/..." and the longest tail that starts at a '/' and has at most max - 6
// characters; a path that has no such tail stays whole.
QString ShortenPath(const QString &path, int maximum);
// The drive of a path: "C:" of "C:/...", "//server/share" of a network path,
// empty for a path of this system.
QString ExtractFileDrive(const QString &path);
// What the open action makes of a file before a window opens on it: the
// record count in its header (0 when it cannot be opened), or why it is no
// measurement file that a window could show (its header or descriptors are
// damaged, it lacks the fields the window needs, or its header counts
// records of which not one is there).
struct MeasurementFileCheck {
    int RecordCount = 0;
    QString Refusal;   // the message to show; empty for a file that may open
};
MeasurementFileCheck CheckMeasurementFile(const QString &path);

// Texts of the commands that the main window's unit does not name itself
// (section UnitPrgMain_Files: a section of their own, since only the first
// of two equally named sections of a language file is read; German until
// LoadMeasurementFilesTexts replaces them).
namespace MeasurementTexts {
extern QString msgHelpFileNotFound;
extern QString msgHelpNotShown;
} // namespace MeasurementTexts
void LoadMeasurementFilesTexts();

class MeasurementFiles : public recordings::GrafTabHost {
public:
    // The main window's TMainForm::OpenDiagramFiles, TMainForm::CurrentFileName
    // and TMainForm::MeasureFolder.
    MeasurementFiles(QStringList &openDiagramFiles, QString &currentFileName, QString &measureFolder);
    ~MeasurementFiles() override;
    MeasurementFiles(const MeasurementFiles &) = delete;
    MeasurementFiles &operator=(const MeasurementFiles &) = delete;

    // ---- what the main window hands over (each may stay unset in tests)
    QWidget *MainWindow = nullptr;          // takes the focus when a window goes
    QMdiArea *MdiArea = nullptr;            // the measurement windows' frame
    QWidget *Background = nullptr;          // Image1: new windows get its size less 18
    QFileDialog *OpenDialog = nullptr;      // OpenDialog3
    unsigned char *ViewRefreshFlags = nullptr;   // TMainForm::ViewRefreshFlags, 16 entries
    // The communication list whose lines the notes editor inserts.
    void SetCommunicationList(QListWidget *list);

    // ---- seams, each defaulting to the real thing
    // The open dialog: the chosen path, empty when cancelled.
    std::function<QString(const QString &initialFolder)> ChooseFile;
    // Creates the measurement window for the current file, sized, captioned
    // and shown in the MDI area; returns it (nullptr when it could not be made).
    std::function<QWidget *(const QString &path, const QString &caption, QSize size)> CreateWindow;
    // Shows a help file; false when no viewer took it.
    std::function<bool(const QUrl &url)> OpenUrl;
    // Shows the notes editor modally on a file with a kind.
    std::function<void(const QString &file, int kind)> ShowNotes;
    // Shows the about box without waiting.
    std::function<void()> ShowAbout;
    // The busy window of the open action; nullptr for none. Default: WaitMsgsForm.
    std::function<TWaitMsgsForm *()> BusyWindow;

    // ---- open a measurement file
    enum class OpenResult { Cancelled, NotAgain, Empty, Refused, Opened, NotCreated };
    // TMainForm::DateiMesswerteLadenExecute: the dialog, then OpenChosenFile.
    OpenResult Open();
    // The open action from the chosen path on (steps 2 to 9).
    OpenResult OpenChosenFile(const QString &path);
    QString DefaultMeasureFolder() const;
    // A measurement window on a file that an opener has already checked and
    // noted (the read-out's new file): sized to the background less 18.
    QWidget *ShowWindow(const QString &path, const QString &caption);

    // ---- Datei menu: the screen copy
    bool MeasurementWindowOpen() const;
    // TMainForm::Datei1Click: the print command only while a window is open.
    void Datei1Click(QAction *printCommand) const;
    // TMainForm::DateiDruckenExecute.
    void DateiDruckenExecute();
    // The printer of the screen copy (made on first use).
    QPrinter &Printer();
    // The measurement window the Datei and print commands act on.
    QMdiSubWindow *ActiveWindow() const;

    // ---- Fenster menu
    void WindowArrange();
    void WindowCascade();
    void WindowTileHorizontal();   // one above the other
    void WindowTileVertical();     // side by side
    void WindowMinimizeAll();
    // TMainForm::WindowClose1Execute: from the last window to the first;
    // a window may refuse.
    void WindowClose1Execute();

    // ---- Hilfe menu
    // The help file of the current language (ApplicationHelpFile).
    void HelpTableContents1Execute();
    void ShowHelpFile(const QString &helpFile);
    // The general notes: the program file's name with ".txt", in the program folder.
    static QString GeneralNotesFile();
    void HelpNotesEditExecute();
    void HelpAboutExecute();

    // ---- recordings::GrafTabHost
    QString CurrentFileName() const override { return m_currentFileName; }
    void SetCurrentFileName(const QString &path) override { m_currentFileName = path; }
    QStringList &OpenDiagramFiles() override { return m_openDiagramFiles; }
    bool AskOpenDiagramAgain(const QString &path) override;
    QString ShortenPath(const QString &path, int maximum) const override { return shell::ShortenPath(path, maximum); }
    void DateiMesswerteLadenExecute() override { Open(); }
    bool TakeViewRefreshFlag(int slot) override;
    void SetMainWindowTexts(const QString &unitHumidity, const QString &minimum, const QString &maximum) override;
    void FocusMainWindow() override;

private:
    QWidget *createGrafTabForm(const QString &path, const QString &caption, QSize size);
    QString runOpenDialog(const QString &initialFolder);
    QList<QMdiSubWindow *> windowsInOrder() const;

    QStringList &m_openDiagramFiles;
    QString &m_currentFileName;
    QString &m_measureFolder;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace shell
