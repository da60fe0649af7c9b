/*
 * Lets the read-out dialog act on the main window by forwarding its calls to the logger actions,
 * the measurement files and the window's own fields. NoteOpenedFile has to come before
 * OpenMeasurementWindow: it enters the path that the second call takes out again on failure, and
 * it sets the CurrentFileName that a new window opens.
 */
#include "shell/MainReadoutHost.h"

#include "shell/LoggerActions.h"
#include "shell/MainForm.h"
#include "shell/MeasurementFiles.h"
#include "shell/PrgMainTexts.h"
#include "shell/WaitMsgsForm.h"

#include <QFileInfo>

namespace shell {

bool MainReadoutHost::WriteRecordCount()
{
    return m_actions.WriteRecordCount();
}

bool MainReadoutHost::ClearRecordCount()
{
    return m_actions.ClearRecordCount();
}

bool MainReadoutHost::AskOpenDiagramAgain(const QString &path)
{
    return m_files.AskOpenDiagramAgain(path);
}

void MainReadoutHost::NoteOpenedFile(const QString &path)
{
    m_main.OpenDiagramFiles.append(path);
    m_main.MeasureFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    m_main.CurrentFileName = path;
}

void MainReadoutHost::OpenMeasurementWindow(const QString &path, const QString &caption)
{
    if (!m_files.ShowWindow(path, caption)) {
        // No window shows the file, so the list must not claim one does.
        const qsizetype at = m_main.OpenDiagramFiles.lastIndexOf(path);
        // The last match is the entry just added; earlier entries for the same path belong to
        // other windows.
        if (at >= 0)
            m_main.OpenDiagramFiles.removeAt(at);
    }
}

QString MainReadoutHost::ShortenPath(const QString &path, int maximum)
{
    // Without the qualifier the name would find this method again and recurse without end.
    return shell::ShortenPath(path, maximum);
}

void MainReadoutHost::ShowBusy(int kind)
{
    if (!WaitMsgsForm)
        return;
    WaitMsgsForm->WaitKind = kind;
    WaitMsgsForm->show();
}

void MainReadoutHost::CloseBusy()
{
    if (WaitMsgsForm)
        WaitMsgsForm->close();
}

QString MainReadoutHost::MainText(const QString &name) const
{
    using namespace UnitPrgMain;
    if (name == QLatin1String("msgStartTime")) return msgStartTime;
    if (name == QLatin1String("msgStoppTime")) return msgStoppTime;
    if (name == QLatin1String("msgLogPeriod")) return msgLogPeriod;
    if (name == QLatin1String("msgLogInterval")) return msgLogInterval;
    if (name == QLatin1String("msgTimeSec")) return msgTimeSec;
    if (name == QLatin1String("msgRecords")) return msgRecords;
    // Names not matched above are left to the base class.
    return ReadoutHost::MainText(name);
}

} // namespace shell
