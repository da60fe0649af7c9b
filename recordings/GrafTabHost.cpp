// The installed host of the measurement windows, and the stand-alone one that
// serves them without a main window.
#include "recordings/GrafTabHost.h"

namespace recordings {

namespace {
class StandaloneHost : public GrafTabHost {
public:
    QString CurrentFileName() const override { return m_current; }
    void SetCurrentFileName(const QString &path) override { m_current = path; }
    QStringList &OpenDiagramFiles() override { return m_files; }
    // No user is asked here: a file already in the list is refused a second window, others are let
    // through.
    bool AskOpenDiagramAgain(const QString &path) override { return !m_files.contains(path); }
    QString ShortenPath(const QString &path, int) const override { return path; }
    void DateiMesswerteLadenExecute() override {}
    bool TakeViewRefreshFlag(int) override { return false; }
    void SetMainWindowTexts(const QString &, const QString &, const QString &) override {}
    void FocusMainWindow() override {}

private:
    QString m_current;
    QStringList m_files;
};
StandaloneHost &Standalone()
{
    // Built at the first call and kept, so the file name and list survive a time in which another
    // host is installed.
    static StandaloneHost host;
    return host;
}
GrafTabHost *g_host = nullptr;
NotesEditorFunction g_notes = nullptr;
} // namespace

// Chosen anew at each call; a reference kept across SetGrafTabHost still points to the earlier
// host.
GrafTabHost &InstalledGrafTabHost() { return g_host ? *g_host : Standalone(); }
// Only the pointer is stored, so the host must stay alive until it is replaced or reset with
// nullptr.
void SetGrafTabHost(GrafTabHost *host) { g_host = host; }
void SetNotesEditor(NotesEditorFunction function) { g_notes = function; }
NotesEditorFunction NotesEditor() { return g_notes; }

} // namespace recordings
