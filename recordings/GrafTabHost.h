#pragma once
// What a measurement window needs of the main window, which lives in a higher
// layer: the main window implements this and installs it with SetGrafTabHost.
// Without one installed the windows use a stand-alone host (tests, benches):
// it keeps the current file name and the list of shown files and does nothing
// else.
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace recordings {

class GrafTabHost {
public:
    virtual ~GrafTabHost() = default;

    // TMainForm::CurrentFileName: the file the next window opens.
    virtual QString CurrentFileName() const = 0;
    virtual void SetCurrentFileName(const QString &path) = 0;
    // TMainForm::OpenDiagramFiles: the files shown in open windows.
    virtual QStringList &OpenDiagramFiles() = 0;
    // TMainForm::AskOpenDiagramAgain: false when the file is shown already and
    // the user wants no second window (for the openers).
    virtual bool AskOpenDiagramAgain(const QString &path) = 0;
    // TMainForm::ShortenPath for window captions (for the openers).
    virtual QString ShortenPath(const QString &path, int maxLength) const = 0;
    // TMainForm::DateiMesswerteLadenExecute: the window's own open command runs it.
    virtual void DateiMesswerteLadenExecute() = 0;
    // TMainForm::ViewRefreshFlags[slot]: returns the byte and clears it.
    virtual bool TakeViewRefreshFlag(int slot) = 0;
    // The main window's texts msgUnitHumidity, msgMinimum, msgMaximum, which
    // the window's language loader reloads from its own section.
    virtual void SetMainWindowTexts(const QString &unitHumidity, const QString &minimum,
                                    const QString &maximum) = 0;
    // A window is destroyed: the main window takes the focus.
    virtual void FocusMainWindow() = 0;
};

GrafTabHost &InstalledGrafTabHost();
// nullptr restores the stand-alone host.
void SetGrafTabHost(GrafTabHost *host);

// The notes editor for a file's notes (TEditForm with its FileName and Kind,
// shown modally). Installed by whoever creates the editor; unset, the notes
// command does nothing.
using NotesEditorFunction = void (*)(const QString &notesFile, int kind);
void SetNotesEditor(NotesEditorFunction function);
NotesEditorFunction NotesEditor();

} // namespace recordings
