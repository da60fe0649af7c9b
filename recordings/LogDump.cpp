/*
 * Reads the logger's records over the link, shows the progress and saves the result as files that
 * share a base name. FormActivate fills the labels from the read image and settles the expected
 * record count in FLCNT. ButtonDumpDataClick sets up the display and hands claimPortAndDump to
 * Turn; that takes the port, transfers while the timer handler reports progress and prepares
 * records, and goes on to SaveWithDialog and SaveFiles. The methods share Controls, which is
 * passed to the view by repaint, and the link's abort flags, through which a click or a closing
 * dialog stops a transfer.
 */
#include "recordings/LogDump.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Environment.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFileInfo>

using namespace qzlink;

namespace recordings {

namespace UnitFormLogDump {

QString msgButtonDumpDisplayCaption = QStringLiteral("Diagramm zeigen");
QString msgButtonDumpCancelCaption = QStringLiteral("Abbrechen");
QString msgButtonDumpSaveCaption = QStringLiteral("Speichern");
QString msgDumpData = QStringLiteral("Daten auslesen ...");
QString msgSaveStatusInfo = QStringLiteral("Statusinformationen speichern ...");
QString msgDataHaveBeenSaved = QStringLiteral("Dateien wurden gespeichert.");
QString msgDataHaveNotBeenSaved = QStringLiteral("Dateien wurden nicht gespeichert!");
QString msgActionCancelledByUser = QStringLiteral("Aktion vom Benutzer beendet ...");
QString msgSavingCancelled = QStringLiteral("Speichern abgebrochen");
QString msgSaveBackupFile = QStringLiteral("Sicherungsdatei speichern ...");
QString msgSaveRecords = QStringLiteral("Datensätze speichern ...");
QString msgEstimated = QStringLiteral("Erwartet");
QString msgSended = QStringLiteral("Gesendet");
QString msgFileText = QStringLiteral("Datei");
QString msgRepairDataCounter = QStringLiteral(
    "Es wurden keine Daten gefunden.\r\n"
    "Möchten Sie den Datensatzzähler restaurieren\r\n"
    "um danach eventuell wieder Daten auslesen zu können?");
QString msgRepairTitle = QStringLiteral("Reparaturversuch starten ...");
QString msgDriveNotReady = QStringLiteral(
    "Auf den voreingestellten Pfad\r\n"
    "%s\r\n"
    "kann nicht zugegriffen werden!\r\n"
    "\r\n"
    "Datenträger einlegen oder Laufwerk verbinden und \"Wiederholen\" oder\r\n"
    "anderen Pfad wählen mit \"Weiter\"");
QString msgPathNotReady = QStringLiteral("Zielpfad nicht vorhanden");
QString msgSaveAlternatively = QStringLiteral("Speichern alternativ unter ...");
QString msgAlternativePath = QStringLiteral(
    "Zum Speichern wird jetzt das Verzeichnis\r\n"
    "%s\r\n"
    "vorgeschlagen - oder wählen Sie einen anderen Ort.");
QString msgDumpFailed = QStringLiteral(
    "Die Daten wurden nicht vollständig übertragen.\r\n"
    "Es wurde nichts gespeichert; der Datensatzzähler des Loggers bleibt erhalten.\r\n"
    "Bitte lesen Sie den Logger noch einmal aus.");
QString msgFileNotWritten = QStringLiteral(
    "Die Datei\r\n"
    "%s\r\n"
    "konnte nicht geschrieben werden.\r\n"
    "Es wurde nichts gespeichert; der Datensatzzähler des Loggers bleibt erhalten.");
QString msgFileExists = QStringLiteral(
    "Die Datei\r\n"
    "%s\r\n"
    "ist bereits vorhanden und wird nicht überschrieben.\r\n"
    "Bitte wählen Sie einen anderen Namen.");

// Overwrites each text with what is read for its key in the section kSection. A new message needs
// a line in the table as well, or it keeps its German default in any language.
void LoadMessageTexts()
{
    platform::LanguageScope scope;
    const QString section = QString::fromLatin1(kSection);
    struct Entry {
        QString *text;
        const char *key;
    };
    const Entry entries[] = {
        {&msgButtonDumpDisplayCaption, "msgButtonDumpDisplayCaption"},
        {&msgButtonDumpCancelCaption, "msgButtonDumpCancelCaption"},
        {&msgButtonDumpSaveCaption, "msgButtonDumpSaveCaption"},
        {&msgDumpData, "msgDumpData"},
        {&msgSaveStatusInfo, "msgSaveStatusInfo"},
        {&msgDataHaveBeenSaved, "msgDataHaveBeenSaved"},
        {&msgDataHaveNotBeenSaved, "msgDataHaveNotBeenSaved"},
        {&msgActionCancelledByUser, "msgActionCancelledByUser"},
        {&msgSavingCancelled, "msgSavingCancelled"},
        {&msgSaveBackupFile, "msgSaveBackupFile"},
        {&msgSaveRecords, "msgSaveRecords"},
        {&msgEstimated, "msgEstimated"},
        {&msgSended, "msgSended"},
        {&msgFileText, "msgFileText"},
        {&msgRepairDataCounter, "msgRepairDataCounter"},
        {&msgRepairTitle, "msgRepairTitle"},
        {&msgDriveNotReady, "msgDriveNotReady"},
        {&msgPathNotReady, "msgPathNotReady"},
        {&msgSaveAlternatively, "msgSaveAlternatively"},
        {&msgAlternativePath, "msgAlternativePath"},
        {&msgDumpFailed, "msgDumpFailed"},
        {&msgFileNotWritten, "msgFileNotWritten"},
        {&msgFileExists, "msgFileExists"},
    };
    for (const Entry &e : entries)
        *e.text = platform::ReadLanguageText(section, QString::fromLatin1(e.key));
}

} // namespace UnitFormLogDump

using namespace UnitFormLogDump;

// A name that is not in the table comes back unchanged, so a label then shows the key instead of
// staying empty.
QString ReadoutMainTextDefault(const QString &name)
{
    static const struct {
        const char *name;
        const char *text;
    } defaults[] = {
        {"msgStartTime", "Startzeit"},   {"msgStoppTime", "Stoppzeit: "}, {"msgLogPeriod", "Zeitdauer: "},
        {"msgLogInterval", "Messintervall: "}, {"msgTimeSec", "sec"},   {"msgRecords", "Datensätze"},
    };
    for (const auto &d : defaults)
        if (name == QLatin1String(d.name))
            return QString::fromUtf8(d.text);
    return name;
}

namespace {

using platform::gui::kIdYes;
using platform::gui::kMbIconWarning;
using platform::gui::kMbOk;
using platform::gui::kMbYesNo;

// Shared by all LogDump objects that have no host of their own; it is created on the first call.
ReadoutHost &defaultHost()
{
    static ReadoutHost host;
    return host;
}

// The running number of a name made by NextFileName ("SN_00120345_7.dbf").
long long runningNumberOf(const QString &name)
{
    // For "SN_00120345_7.dbf" the stem is "SN_00120345_7" and the part after the last underscore
    // gives 7. Without an underscore the whole stem is converted, and text that is no number gives
    // 0.
    const QString stem = QFileInfo(name).completeBaseName();
    return stem.mid(stem.lastIndexOf(QLatin1Char('_')) + 1).toLongLong();
}

} // namespace

// Both waits are replaceable functions; sleep and processMessages skip one that has been set
// empty.
LogDump::LogDump(LogDumpView &view) : m_view(view)
{
    Sleep = [](int ms) { platform::SleepProcessing(ms); };
    ProcessMessages = [] { platform::ProcessMessages(); };
}

ReadoutHost &LogDump::Host() const
{
    return m_host ? *m_host : defaultHost();
}

TQZLogCalls &LogDump::Link() const
{
    // Without a link of its own the object uses the global one, which must exist before the first
    // call; Image follows the same rule with FormUlvra.
    return m_link ? *m_link : *QZLogCalls;
}

TFormUlvra &LogDump::Image() const
{
    return m_image ? *m_image : *FormUlvra;
}

void LogDump::repaint()
{
    m_view.Repaint(Controls);
}

void LogDump::sleep(int ms)
{
    if (Sleep)
        Sleep(ms);
}

void LogDump::processMessages()
{
    if (ProcessMessages)
        ProcessMessages();
}

QString LogDump::countText(int32_t n) const
{
    return platform::IntToStr(n) + QLatin1Char(' ') + Host().MainText(QStringLiteral("msgRecords"));
}

// Keeps the two heights the dialog switches between: tall while a read-out runs, short otherwise.
// A marker ending at 200 with a status bar of 20 gives a short height of 220.
void LogDump::FormCreate(int designHeight, int shortMarkerBottom, int statusBarHeight)
{
    TallHeight = designHeight;
    ShortHeight = shortMarkerBottom + statusBarHeight;
    Controls.Height = TallHeight;
}

void LogDump::FormActivate()
{
    Controls.Height = ShortHeight;
    // What the status bar said belongs to the last read-out; left standing,
    // "Dateien wurden gespeichert." would claim a save of this one.
    Controls.StatusText.clear();
    // Comes before ShowRecordingInfo, which composes its labels from language texts.
    m_view.LoadLanguageTexts();
    Controls.AdvPicture1Visible = false;
    ShowRecordingInfo();
    Controls.ButtonDumpDataVisible = true;
    Controls.ButtonDumpCloseVisible = true;
    Controls.ButtonDumpCloseEnabled = true;
    Controls.ButtonDumpVarioVisible = false;
    repaint();
}

// Fills the recording labels and settles the record count in three steps: a positive FLCNT is
// taken as it is, else a positive ERRCNT, else, if the user agrees, a count worked out from the
// memory range. RepairCount is 1 for the last two and makes claimPortAndDump write the counter
// before it dumps.
void LogDump::ShowRecordingInfo()
{
    LoggerParameterImage &image = Image().ReadImage;
    const ReadoutHost &host = Host();
    const int32_t logStart = int32_t(GetElement(image, "LOGSTART"));
    const int32_t logStop = int32_t(GetElement(image, "LOGSTOP"));
    const int32_t interval = int32_t(GetElement(image, "RTCMEAS"));
    const QString seconds = QLatin1Char(' ') + host.MainText(QStringLiteral("msgTimeSec"));

    // The start text has no colon of its own in the defaults, unlike the stop, period and interval
    // texts, so it is added here.
    Controls.LabelLogStartTime = host.MainText(QStringLiteral("msgStartTime")) + QStringLiteral(": ")
        + platform::DateTimeToStr(QZLogDecode.LoggerSecondsToDateTime(logStart));
    Controls.LabelLogStoppTime = host.MainText(QStringLiteral("msgStoppTime"))
        + platform::DateTimeToStr(QZLogDecode.LoggerSecondsToDateTime(logStop));
    // The logger's 32-bit difference, wrapping as the logger's own arithmetic does.
    const int32_t period = int32_t(uint32_t(logStop) - uint32_t(logStart));
    Controls.LabelLogStoppPeriod = host.MainText(QStringLiteral("msgLogPeriod")) + platform::IntToStr(period) + seconds;
    Controls.LabelLogRtcMeas = host.MainText(QStringLiteral("msgLogInterval")) + platform::IntToStr(interval) + seconds;

    const int32_t stored = int32_t(GetElement(image, "FLCNT"));
    const int32_t lastReadOut = int32_t(GetElement(image, "ERRCNT"));
    int32_t n = 0;
    DumpColour colour = DumpColour::Black;
    if (stored > 0) {
        n = stored;
        Controls.ButtonDumpDataEnabled = true;
        // A repair offered for an earlier image must not reach this logger,
        // whose counter is sound: the flag is decided afresh by every image.
        RepairCount = 0;
    } else if (lastReadOut > 0) {
        // The count of the last read-out is offered; the counter is repaired first.
        n = lastReadOut;
        // The count goes back into the image because ButtonDumpDataClick takes the expected number
        // from there, and SaveWithDialog decides by it whether to clear the logger's counter.
        SetElement(image, "FLCNT", n);
        RepairCount = 1;
        colour = DumpColour::Blue;
        Controls.ButtonDumpDataEnabled = true;
    } else {
        RepairCount = 0;
        // Brings the labels set so far to the view before the message box waits for an answer.
        repaint();
        const int answer = platform::gui::WinMessageBox(msgRepairDataCounter, msgRepairTitle, kMbYesNo | kMbIconWarning);
        // With any answer but Yes FLCNT stays as it is and RepairCount stays 0, so no counter is
        // written to the logger.
        if (answer != kIdYes)
            return;
        RepairCount = 1;
        // Four bytes of logger memory per record.
        const int32_t flStart = int32_t(GetElement(image, "FLSTART"));
        const int32_t flEnd = int32_t(GetElement(image, "FLEND"));
        // The number of records that fit between the two addresses, not the number really stored:
        // a start of 4096 and an end of 36864 give 32768 / 4 = 8192.
        n = int32_t(uint32_t(flEnd) - uint32_t(flStart)) / 4;
        SetElement(image, "FLCNT", n);
        colour = DumpColour::Red;
    }
    Controls.LabelDumpMaxCount = countText(n);
    Controls.LabelDumpMax = Controls.LabelDumpMaxCount;
    Controls.LabelReportedDumpCount = msgEstimated + QStringLiteral(": ") + platform::IntToStr(n);
    // Black stands for a count found in FLCNT, blue for one taken over from ERRCNT and red for one
    // worked out from the memory range.
    Controls.ReportedColour = colour;
}

// One button serves three purposes, and the state kept here decides what ButtonDumpVarioClick
// does: 0 cancels the transfer, 1 tries the save again, 2 opens the saved file. Another value
// leaves caption and cursor as they were, and a click then does nothing.
void LogDump::SetVarioState(int32_t state)
{
    VarioState = state;
    Controls.ButtonDumpVarioVisible = true;
    switch (state) {
    case 0:
        Controls.ButtonDumpVarioCaption = msgButtonDumpCancelCaption;
        Controls.ButtonDumpVarioCursor = DumpCursor::AppStart;
        break;
    case 1:
        Controls.ButtonDumpVarioCaption = msgButtonDumpSaveCaption;
        Controls.ButtonDumpVarioCursor = DumpCursor::Normal;
        // ButtonDumpDataClick hid the close button; when a save did not take place, the user can
        // either try again or leave.
        Controls.ButtonDumpCloseVisible = true;
        break;
    case 2:
        Controls.ButtonDumpVarioCaption = msgButtonDumpDisplayCaption;
        Controls.ButtonDumpVarioCursor = DumpCursor::Normal;
        break;
    default:
        break;
    }
}

// Gives the port back and clears DumpRunning, which also keeps a later timer tick from feeding
// m_prepared.
void LogDump::releasePort()
{
    TQZLogCalls &link = Link();
    link.SetAppOwnsPort(false);
    link.DumpRunning = false;
}

// Prepares display and flags for a new transfer; the transfer itself runs in claimPortAndDump.
void LogDump::ButtonDumpDataClick()
{
    TQZLogCalls &link = Link();
    // Disabled first, so that a second click cannot start another read-out; endBeforeClaim and the
    // end of claimPortAndDump enable it again.
    Controls.ButtonDumpDataEnabled = false;
    Controls.FormCursor = DumpCursor::HourGlass;

    const int32_t n = int32_t(GetElement(Image().ReadImage, "FLCNT"));
    Controls.Height = TallHeight;
    Controls.StatusText = msgDumpData;
    Controls.LabelReportedDumpCount = msgEstimated + QStringLiteral(": ") + platform::IntToStr(n);
    // The progress bar counts records, not bytes; the timer handler sets its position in the same
    // unit.
    Controls.ProgressMax = n;
    Controls.ProgressPosition = 0;
    Controls.GroupBoxDumpVisible = true;
    Controls.AdvPicture1Visible = true;
    Controls.LabelRunningWordVisible = true;

    // FormCloseQuery and the cancel button leave AbortRequest set, and a leftover would end this
    // read-out before it claims the port. Both flags must be cleared before Turn.Run, since from
    // then on a set flag is meant for this read-out.
    link.AbortRequest = false;
    link.Aborted = false;
    Controls.ButtonDumpCloseVisible = false;
    repaint();
    TimerMode = 0;
    // Until this transfer has arrived whole, SaveFiles refuses to save, so the data of an earlier
    // read-out cannot be stored in its place.
    m_dumpComplete = false;
    Turn.Run([this] { claimPortAndDump(); });
}

// Takes back what ButtonDumpDataClick changed on the display. The port is not claimed and the
// timer not started at this point, so neither needs to be undone.
void LogDump::endBeforeClaim()
{
    Controls.StatusText = msgActionCancelledByUser;
    Controls.AdvPicture1Visible = false;
    Controls.LabelRunningWordVisible = false;
    Controls.Height = ShortHeight;
    Controls.ProgressPosition = 0;
    Controls.GroupBoxDumpVisible = false;
    Controls.FormCursor = DumpCursor::Normal;
    Controls.ButtonDumpDataEnabled = true;
    Controls.ButtonDumpCloseVisible = true;
    repaint();
}

// Runs the whole transfer. An abort is looked for before the port is claimed, after the start
// pause and, as link.Aborted, after the transfer. Once the port is claimed there is no early
// return: aborted, failed and complete transfers all run down to the common clean-up at the end.
void LogDump::claimPortAndDump()
{
    TQZLogCalls &link = Link();
    // Closing the dialog ends the read-out that waits for the port.
    if (link.AbortRequest) {
        endBeforeClaim();
        return;
    }
    // The turn has waited for the refresh cycle to finish its tick.
    link.SetAppOwnsPort(true);
    link.DumpRunning = true;

    sleep(kDumpStartPauseMs);
    // The dialog may have been closed during the pause, so the flag is read again before anything
    // is written. The counter must be repaired before the dump command goes out.
    if (RepairCount && !link.AbortRequest)
        Host().WriteRecordCount();

    // Started before ReadDump, so that ticks during the transfer can show its progress.
    Controls.TimerEnabled = true;
    SetVarioState(0);
    repaint();

    // Records prepared from an earlier transfer must not mix with those of this one.
    m_prepared.Reset();
    // A memory size of 262144 gives the command "LOG:DUMP 0 262144".
    const QByteArray command = QByteArrayLiteral("LOG:DUMP 0 ") + QByteArray::number(Host().LoggerMemorySize());
    QByteArray data;
    // A dialog closed during the pause sends no dump: it ends as aborted.
    bool transferred = false;
    if (link.AbortRequest)
        link.Aborted = true;
    else
        transferred = link.ReadDump(command, data);
    DumpData = data;
    // Kept together with DumpData, so that a save repeated later uses the count that belongs to
    // this transfer.
    m_dumpReportedCount = link.ReportedCount;

    if (link.Aborted) {
        releasePort();
        // Nothing is read any more, so the status bar no longer says so.
        Controls.StatusText = msgActionCancelledByUser;
        // Nothing arrives any more; the progress display has nothing to show.
        Controls.TimerEnabled = false;
        Controls.AdvPicture1Visible = false;
        Controls.LabelRunningWordVisible = false;
        Controls.Height = ShortHeight;
        repaint();
    } else {
        // For the finished transfer 9 bytes are taken off before the division: a length of 5009
        // gives 5000 / 5 = 1000, where the running count of the timer handler would give 1001.
        const int32_t m = (link.DumpLength - 9) / 5;
        Controls.LabelCurrentCount = platform::IntToStr(m);
        Controls.LabelReceivedDumpCount = msgSended + QStringLiteral(": ") + platform::IntToStr(m);
        Controls.ProgressPosition = Controls.ProgressMax;
        // In mode 1 the direct call below replaces the estimated numbers with the reported and
        // received counts of the link.
        TimerMode = 1;
        TimerDumpReadTimer();
        // TimerDumpReadTimer switches the timer on again as it ends, so it has to be stopped after
        // that call.
        Controls.TimerEnabled = false;
        Controls.AdvPicture1Visible = false;
        Controls.LabelRunningWordVisible = false;
        Controls.Height = ShortHeight;
        Controls.ButtonDumpDataVisible = false;
        Controls.ButtonDumpCloseVisible = true;
        repaint();

        // Only a transfer that arrived whole is saved: a damaged, refused or
        // cut-off one leaves the files and the logger's counter alone.
        m_dumpComplete = transferred && !DumpData.isEmpty();
        if (!transferred) {
            Controls.StatusText = msgDataHaveNotBeenSaved;
            // The button still carries the cancel function of state 0, which has nothing left to
            // stop; the dump button returns instead for a new attempt.
            Controls.ButtonDumpVarioVisible = false;
            Controls.ButtonDumpDataVisible = true;
            repaint();
            platform::gui::WinMessageBox(msgDumpFailed, msgDataHaveNotBeenSaved, kMbOk | kMbIconWarning);
        } else if (DumpData.isEmpty()) {
            platform::gui::ShowMessage(QStringLiteral("No records to save"));
        } else {
            // The port is still held here, because a successful save goes on to clear the logger's
            // record counter.
            SaveWithDialog();
        }
    }

    // Common end of all transfers; an aborted one has already released the port above and passes
    // through here again.
    releasePort();
    Controls.ProgressPosition = 0;
    Controls.GroupBoxDumpVisible = false;
    Controls.AdvPicture1Visible = false;
    Controls.FormCursor = DumpCursor::Normal;
    Controls.ButtonDumpDataEnabled = true;
    repaint();
}

// Shows the progress of the transfer. In mode 0 the numbers come from the bytes received so far,
// in mode 1 from the counts of the link; claimPortAndDump also calls it directly once the data are
// in.
void LogDump::TimerDumpReadTimer()
{
    // Off while the tick is handled and on again at the end, so that a long Feed is not followed
    // by ticks that came due meanwhile.
    Controls.TimerEnabled = false;
    const TQZLogCalls &link = Link();
    if (TimerMode == 0) {
        // Five received bytes count as one record, and an incomplete one is dropped: 1234 bytes
        // give 246.
        const int32_t k = link.DumpLength / 5;
        Controls.LabelCurrentCount = platform::IntToStr(k);
        Controls.LabelReceivedDumpCount = msgSended + QStringLiteral(": ") + platform::IntToStr(k);
        Controls.ProgressPosition = k;
        // While the data line comes in (the receive buffer holds it from its
        // start), the measurement file's records are made from what is there;
        // the save checks them against the finished transfer.
        if (link.DumpRunning && link.DumpLength > 0 && link.ReceiveBuffer.size() == link.DumpLength)
            m_prepared.Feed(Image().ReadImage, Host().LoggerMemorySize(), link.ReportedCount, link.ReceiveBuffer);
    } else {
        Controls.LabelReportedDumpCount = msgEstimated + QStringLiteral(": ") + platform::IntToStr(link.ReportedCount);
        Controls.LabelReceivedDumpCount = msgSended + QStringLiteral(": ") + platform::IntToStr(link.ReceivedCount);
    }
    if (Controls.LabelRunningWordVisible) {
        // Moves the running word one step per tick and sets it back to its start once it has
        // passed the end position.
        Controls.RunningWordLeft += kRunningWordStep;
        if (Controls.RunningWordLeft > kRunningWordEnd)
            Controls.RunningWordLeft = kRunningWordStart;
    }
    Controls.TimerEnabled = true;
    repaint();
}

// Sends the abort byte to the logger and then sets the flag that claimPortAndDump checks. The flag
// stays set until the next ButtonDumpDataClick clears it.
void LogDump::sendAbort()
{
    TQZLogCalls &link = Link();
    link.WriteRaw(QByteArray(1, TQZLogCalls::kDumpAbortByte));
    link.AbortRequest = true;
    processMessages();
}

void LogDump::ButtonDumpVarioClick()
{
    switch (VarioState) {
    case 0:
        // This only asks for the end: claimPortAndDump releases the port and sets the status text
        // when it sees link.Aborted.
        sendAbort();
        Controls.LabelRunningWordVisible = false;
        Controls.ButtonDumpVarioVisible = false;
        Controls.ButtonDumpCloseVisible = true;
        Controls.Height = ShortHeight;
        repaint();
        break;
    case 1:
        // Repeats the save from the data still held in DumpData, without reading the logger again;
        // an aborted or incomplete transfer has nothing to offer.
        if (!Link().Aborted && m_dumpComplete)
            SaveWithDialog();
        break;
    case 2:
        if (!SavedFileName.isEmpty()) {
            ShowSavedFile(SavedFileName);
            processMessages();
            m_view.CloseDialog();
        }
        break;
    default:
        break;
    }
}

// Closing is never refused. The abort goes out even when no transfer runs, so that a read-out
// still waiting for its turn ends in endBeforeClaim and a running one is told to stop.
// FormActivate enables the close button again.
bool LogDump::FormCloseQuery()
{
    Controls.ButtonDumpCloseEnabled = false;
    repaint();
    sendAbort();
    return true;
}

void LogDump::ButtonDumpCloseClick()
{
    m_view.CloseDialog();
}

// Opens the file in the measurement window, unless the host's question is answered with no. The
// dialog is hidden and a busy notice shown meanwhile; both are undone in reverse order afterwards.
void LogDump::ShowSavedFile(const QString &fileName)
{
    ReadoutHost &host = Host();
    if (!host.AskOpenDiagramAgain(fileName))
        return;
    host.NoteOpenedFile(fileName);
    m_view.HideDialog();
    host.ShowBusy(kBusyLoadingFile);
    processMessages();
    host.OpenMeasurementWindow(fileName,
                               msgFileText + QStringLiteral(": ") + host.ShortenPath(fileName, kCaptionPathLength));
    host.CloseBusy();
    m_view.ShowDialog();
}

// Ends in a slash because callers append file names directly. A DataDir of "/data" gives
// "/data/Measure/"; an empty one gives the relative folder "Measure/".
QString LogDump::measureFolderOf() const
{
    QString folder = platform::App().DataDir;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Measure/");
}

// If the next free numbers are 7 for .dbf, 9 for .bin and 8 for .set, the name with 9 is taken, as
// 7 and 8 could meet an existing .bin file.
QString LogDump::nextFreeName(const QString &folder) const
{
    // The three files share their base name, so the number is one past the
    // highest that any of them uses.
    const TQZLogCalls &link = Link();
    QString best = link.NextFileName(folder, QStringLiteral(".dbf"));
    for (const char *extension : {".bin", ".set"}) {
        const QString name = link.NextFileName(folder, QString::fromLatin1(extension));
        if (runningNumberOf(name) > runningNumberOf(best))
            best = name;
    }
    // The winning name may come from .bin or .set, while the save dialog is to suggest the .dbf
    // file.
    return recordings::ChangeFileExt(best, QStringLiteral(".dbf"));
}

// Finds a folder, lets the user choose the name and saves. Each way out that saved nothing sets
// state 1, so the records stay in memory and the button offers another attempt; success sets state
// 2.
void LogDump::SaveWithDialog()
{
    QString folder = measureFolderOf();
    while (!QFileInfo(folder).isDir()) {
        // Where the folder can be made, it is made; otherwise its medium is missing.
        if (QDir().mkpath(folder))
            break;
        platform::gui::MessageRequest request;
        request.title = msgPathNotReady;
        request.text = platform::FormatText(msgDriveNotReady, folder);
        request.type = platform::gui::MsgType::Warning;
        request.buttons = platform::gui::mbCancel | platform::gui::mbTryAgain | platform::gui::mbContinue;
        request.defaultButton = platform::gui::mbTryAgain;
        request.escapeButton = platform::gui::mbCancel;
        const int answer = platform::gui::ShowMessageBox(request);
        // Goes back to the loop condition, so a medium inserted or a drive connected in the
        // meantime is found.
        if (answer == platform::gui::mrTryAgain)
            continue;
        if (answer == platform::gui::mrContinue) {
            QString alternative = platform::AppDataFolder();
            if (!alternative.endsWith(QLatin1Char('/')))
                alternative += QLatin1Char('/');
            // The fallback lies below the application data folder and is only a suggestion, since
            // the save dialog still lets the user go elsewhere.
            folder = alternative + QStringLiteral("Quorvel/Measure/");
            platform::gui::WinMessageBox(platform::FormatText(msgAlternativePath, folder), msgSaveAlternatively,
                                    kMbOk | kMbIconWarning);
            QDir().mkpath(folder);
            break;
        }
        // Reached by Cancel, which is also the escape button.
        SetVarioState(1);
        repaint();
        return;
    }

    const QString name = nextFreeName(folder);
    repaint();
    sleep(kSaveDialogPauseMs);
    QString chosen;
    if (m_view.ChooseSaveFile(folder, folder + name, chosen)) {
        if (SaveFiles(chosen)) {
            Controls.StatusText = msgDataHaveBeenSaved;
            repaint();
            sleep(kAfterSavePauseMs);
            // The logger's counter is cleared only after SaveFiles has succeeded; after a failed
            // or cancelled save the records can still be read out once more.
            if (GetElement(Image().ReadImage, "FLCNT") > 0)
                Host().ClearRecordCount();
            SetVarioState(2);
        } else {
            Controls.StatusText = msgDataHaveNotBeenSaved;
            SetVarioState(1);
        }
    } else {
        platform::gui::WinMessageBox(msgDataHaveNotBeenSaved + QStringLiteral("\r\n\r\n") + msgActionCancelledByUser,
                                msgDataHaveNotBeenSaved, kMbOk | kMbIconWarning);
        Controls.StatusText = msgSavingCancelled;
        SetVarioState(1);
    }
    repaint();
}

// An existing target gets its own message, which asks for another name; any other error is
// reported as a file that could not be written.
void LogDump::reportSaveFailure(const recordings::ReadoutSaveResult &result)
{
    const QString &text = result.Error == recordings::ReadoutSaveError::TargetExists ? msgFileExists : msgFileNotWritten;
    platform::gui::WinMessageBox(platform::FormatText(text, QDir::toNativeSeparators(result.File)), msgDataHaveNotBeenSaved,
                            kMbOk | kMbIconWarning);
}

// Hands the last complete transfer to a ReadoutSaver and reports a failure to the user itself, so
// callers only set status and button state.
bool LogDump::SaveFiles(const QString &fileName)
{
    if (!m_dumpComplete)
        return false;
    recordings::ReadoutSaver saver;
    // The saver reports its steps through this function, and the repaint makes each one visible
    // while the save is still running.
    saver.ShowStatus = [this](const QString &text) {
        Controls.StatusText = text;
        repaint();
    };
    saver.Sleep = [this](int ms) { sleep(ms); };
    saver.StatusBackupFile = msgSaveBackupFile;
    saver.StatusSettingsFile = msgSaveStatusInfo;
    saver.StatusRecords = msgSaveRecords;
    // Records built during the transfer are passed along with the full data, so the saver need not
    // start from nothing.
    saver.Prepared = &m_prepared;

    recordings::ReadoutRecording recording;
    recording.Records = DumpData;
    recording.ReportedCount = m_dumpReportedCount;
    recording.Image = Image().ReadImage;
    recording.MemorySize = Host().LoggerMemorySize();
    // The measurement folder is passed separately because the user may have chosen a file name in
    // another place.
    const recordings::ReadoutSaveResult result = saver.SaveFiles(fileName, measureFolderOf(), recording);
    if (!result.Saved()) {
        reportSaveFailure(result);
        return false;
    }
    // Set only on success and taken from the saver's result; this is the file the button opens in
    // state 2.
    SavedFileName = result.DbfFile;
    return true;
}

} // namespace recordings
