#pragma once
// The online panel on the left of the main window and its refresh cycle: it
// shows whether a logger is connected, its names, whether it records, its
// clock, battery and recording counts and, while it records, a small table of
// current, minimum and maximum values. A one-second tick keeps it current,
// notices an unplugged logger and reconnects when it is plugged in again. The
// status read also identifies the logger model.
#include "shell/LoggerConnection.h"

#include "link/BatteryGauge.h"
#include "link/QZLogDecode.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace shell {

// The logger model values (LoggerModelCode, LoggerMemorySize, IsDisplayLogger,
// LoggerModelSuffix) live in link/QZLogDecode.h; the status read sets them.
struct LoggerModelValues {
    qzlink::TLoggerModel Code = qzlink::TLoggerModel::None;
    int MemorySize = 20480;
    unsigned char DisplayLogger = 0;
    QString Suffix;
};
// The model of a device name of the identification record (exact text).
LoggerModelValues ModelOfDeviceName(const QString &deviceName);
// Sets LoggerModelCode, LoggerMemorySize, IsDisplayLogger and LoggerModelSuffix.
void SetLoggerModel(const LoggerModelValues &model);

class OnlinePanel : public LoggerStatusDisplay {
public:
    static constexpr int kRefreshIntervalMs = 1000;

    explicit OnlinePanel(LoggerConnection &connection);

    // State of the cycle.
    int32_t PreviousRecordCount = 0;
    int RefreshTickToggle = 0;
    int PreviousPortCount = 0;
    unsigned char BatteryReadRequested = 0;
    // ImageConnected's tag: -1 at design, 0 not connected, 1 connected, 2 searching.
    int DisplayState = -1;

    // Every tick also puts the logger clock text into the clock fields of the
    // setup dialogs and the clock dialog while they are visible.
    // The main window fills this; the panel knows none of those windows.
    std::function<void(const QString &loggerTime)> ShowClockInOtherWindows;
    // After each tick that used the port: the open setup and name dialogs
    // follow what it read of the logger (its own elements, its recording
    // state). The main window fills this too.
    std::function<void()> LoggerStateRead;

    bool ReadLoggerStatus(bool &recording, bool &changed) override;
    void ShowStatusTexts(bool recording);
    // The stored-record count and what it means for a read-out
    // (LabelDumpMaxCount, LabelDumpStatus), after a status read.
    void ShowRecordCount(int32_t count, bool recording);
    // At once when the program itself has just written the logger's count:
    // the panel as the next status read would show it, times and period too.
    void ShowWrittenRecordCount(int32_t count, bool recording);
    void ShowConnected() override;
    void ShowDisconnected() override;
    void ShowSearching() override;
    void TakeAndShowCurrentValues() override;

    void TimerRefreshOnlineTimer();
    void mnuAutoRefreshClick();
    void SetAutoRefresh(bool on);

    // The gauge's width in pixels for a battery voltage in millivolts.
    static int BatteryGaugeWidth(unsigned millivolts) { return qzlink::BatteryGaugeWidth(millivolts); }
    void ShowBatteryGauge(unsigned millivolts);
    void ImageBatteryVoltageClick() { BatteryReadRequested = 1; }

    void TakeCurrentValues();
    void TrackMinMax();
    void ShowCurrentValues();
    void StringGridCurrentValuesDblClick();
    void CheckBoxDispMinMaxClick();

    LoggerConnection &Connection() { return m_connection; }
    // A tick is on the stack (one of its queries let events in).
    bool TickRunning() const { return m_inTick; }

private:
    QString timeText(int32_t loggerSeconds) const;
    // ShowStatusTexts for the logger's record count.
    void showStatusTexts(bool recording, int32_t count);
    // The part of a tick that runs while the cycle owns the port.
    void refreshPort();
    // mnuAutoRefreshClick for a caller: the cycle's own connections run while
    // it owns the port, the command's own while nothing else talks to it.
    void autoRefreshConnect(LoggerConnection::Caller caller);
    void showRecordingState(bool recording);

    LoggerConnection &m_connection;
    LoggerLink &m_link;
    MainWindowView &m_view;
    // A tick is running; its queries process events, and a timer event that
    // arrives there must not start a second tick.
    bool m_inTick = false;
};

} // namespace shell
