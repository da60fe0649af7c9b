#pragma once
// The read-out of a logger's recording, without widgets: what the read-out
// dialog shows in which state, the expected count and the counter-repair
// offer, the wait for the port, the transfer with its progress and abort, and
// the save decision with its three files.
//
// The dialog (TFormLogDump) forwards its handlers here and shows the controls
// this class fills; the main window is reached through a ReadoutHost, the
// logger through the link object.
#include "link/dialogs/PortTurn.h"
#include "recordings/ReadoutHost.h"
#include "recordings/ReadoutSaver.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace recordings {

// Texts of the read-out dialog (language section "UnitFormLogDump"), German
// until the dialog's loader replaces them.
namespace UnitFormLogDump {
extern QString msgButtonDumpDisplayCaption;
extern QString msgButtonDumpCancelCaption;
extern QString msgButtonDumpSaveCaption;
extern QString msgDumpData;
extern QString msgSaveStatusInfo;
extern QString msgDataHaveBeenSaved;
extern QString msgDataHaveNotBeenSaved;
extern QString msgActionCancelledByUser;
extern QString msgSavingCancelled;
extern QString msgSaveBackupFile;
extern QString msgSaveRecords;
extern QString msgEstimated;
extern QString msgSended;
extern QString msgFileText;
extern QString msgRepairDataCounter;
extern QString msgRepairTitle;
extern QString msgDriveNotReady;
extern QString msgPathNotReady;
extern QString msgSaveAlternatively;
extern QString msgAlternativePath;
// Our own: a transfer that did not arrive whole, a file that could not be
// written, and a name that is taken already ("%s" is the file).
extern QString msgDumpFailed;
extern QString msgFileNotWritten;
extern QString msgFileExists;

inline constexpr const char *kSection = "UnitFormLogDump";
// Replaces the texts above from the current language file.
void LoadMessageTexts();
} // namespace UnitFormLogDump

enum class DumpColour { Black, Blue, Red };
enum class DumpCursor { Normal, HourGlass, AppStart };

// What the dialog shows; the form copies it onto its widgets.
struct LogDumpControls {
    QString LabelLogStartTime;
    QString LabelLogStoppTime;
    QString LabelLogStoppPeriod;
    QString LabelLogRtcMeas;
    QString LabelDumpMaxCount;
    QString LabelDumpMax;
    QString LabelReportedDumpCount;
    QString LabelReceivedDumpCount;
    QString LabelCurrentCount;
    DumpColour ReportedColour = DumpColour::Black;

    bool ButtonDumpDataVisible = true;
    bool ButtonDumpDataEnabled = true;
    bool ButtonDumpVarioVisible = false;
    QString ButtonDumpVarioCaption;
    DumpCursor ButtonDumpVarioCursor = DumpCursor::Normal;
    bool ButtonDumpCloseVisible = true;
    bool ButtonDumpCloseEnabled = true;

    bool GroupBoxDumpVisible = false;
    bool AdvPicture1Visible = false;
    bool LabelRunningWordVisible = false;
    int RunningWordLeft = 50;
    int ProgressMax = 0;
    int ProgressPosition = 0;

    int Height = 0;
    DumpCursor FormCursor = DumpCursor::Normal;
    QString StatusText;
    bool TimerEnabled = false;
};

// The dialog as the logic sees it.
class LogDumpView {
public:
    virtual ~LogDumpView() = default;
    // Shows the controls now (the dialog is repainted).
    virtual void Repaint(const LogDumpControls &controls) = 0;
    // The dialog's loader: captions, then the message texts.
    virtual void LoadLanguageTexts() { UnitFormLogDump::LoadMessageTexts(); }
    // SaveDialogDump: starts in folder with file proposed; false when cancelled.
    virtual bool ChooseSaveFile(const QString &folder, const QString &file, QString &chosen) = 0;
    virtual void HideDialog() {}
    virtual void ShowDialog() {}
    virtual void CloseDialog() {}
};

class LogDump {
public:
    static constexpr int kTimerIntervalMs = 200;
    static constexpr int kDumpStartPauseMs = 2000;
    static constexpr int kSaveDialogPauseMs = 1000;
    static constexpr int kAfterSavePauseMs = 250;
    static constexpr int kRunningWordStart = 50;
    static constexpr int kRunningWordStep = 20;
    static constexpr int kRunningWordEnd = 306;
    static constexpr int kCaptionPathLength = 64;
    static constexpr int kBusyLoadingFile = 1;

    explicit LogDump(LogDumpView &view);

    // Without these the program's own objects are used: QZLogCalls, FormUlvra
    // and a host that does nothing.
    void SetHost(ReadoutHost *host) { m_host = host; }
    void SetLink(qzlink::TQZLogCalls *link)
    {
        m_link = link;
        Turn.SetLink(link);
    }
    void SetImageHolder(qzlink::TFormUlvra *holder) { m_image = holder; }
    ReadoutHost &Host() const;
    qzlink::TQZLogCalls &Link() const;
    qzlink::TFormUlvra &Image() const;

    // Pauses that keep processing events, and one round of the event loop;
    // tests and the benchmark replace them.
    std::function<void(int ms)> Sleep;
    std::function<void()> ProcessMessages;
    // The read-out's turn on the port: a click that comes in while the
    // refresh cycle owns the port goes on from the event loop once the tick
    // has returned. Tests replace its QueueCall.
    qzlink::PortTurn Turn;

    // --- Fields ---
    uint8_t TimerMode = 0;       // 0 transfer running, 1 final display
    QByteArray DumpData;         // record characters of the last transfer
    QString SavedFileName;       // measurement file of the last save
    int32_t VarioState = 0;      // ButtonDumpVario: 0 abort, 1 save, 2 show
    int32_t TallHeight = 0;
    int32_t ShortHeight = 0;
    uint8_t RepairCount = 0;     // the record counter is repaired before the transfer
    LogDumpControls Controls;

    // The last transfer arrived whole (checked, every record counted); only
    // such a transfer is ever saved.
    bool DumpComplete() const { return m_dumpComplete; }

    // --- Handlers ---
    void FormCreate(int designHeight, int shortMarkerBottom, int statusBarHeight);
    void FormActivate();
    void ButtonDumpDataClick();
    void TimerDumpReadTimer();
    void ButtonDumpVarioClick();
    // Every close request; the close is always allowed.
    bool FormCloseQuery();
    void ButtonDumpCloseClick();

    // --- Operations ---
    void ShowRecordingInfo();
    void SetVarioState(int32_t state);
    void ShowSavedFile(const QString &fileName);
    void SaveWithDialog();
    // True when all three files were written.
    bool SaveFiles(const QString &fileName);

private:
    // ButtonDumpDataClick from claiming the port on.
    void claimPortAndDump();
    // A read-out that ends before it claimed the port (the dialog was closed).
    void endBeforeClaim();
    void repaint();
    void sleep(int ms);
    void processMessages();
    void sendAbort();
    void releasePort();
    QString measureFolderOf() const;
    QString nextFreeName(const QString &folder) const;
    void reportSaveFailure(const recordings::ReadoutSaveResult &result);
    QString countText(int32_t n) const;

    LogDumpView &m_view;
    ReadoutHost *m_host = nullptr;
    qzlink::TQZLogCalls *m_link = nullptr;
    qzlink::TFormUlvra *m_image = nullptr;

    bool m_dumpComplete = false;
    int32_t m_dumpReportedCount = 0;
    // The measurement file's records, made while the transfer runs.
    recordings::ReadoutRecordBuilder m_prepared;
};

} // namespace recordings
