/*
 * Turns what is read from a logger into texts, colours and visible controls of the main window,
 * and repeats this from a timer tick. A tick first repaints the clock, then, if the port is free,
 * takes it and either looks for a logger, polls a recording one or checks that an idle one still
 * answers. The read functions fill the link's parameter image and the display functions mostly
 * print from that image, so a read has to come before the display that depends on it. DisplayState
 * and the visibility of some controls serve as memory between ticks.
 */
#include "shell/OnlinePanel.h"

#include "shell/PrgMainTexts.h"

#include "link/BatteryGauge.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Events.h"
#include "platform/FlagScope.h"
#include "platform/Format.h"

using namespace qzlink;

namespace shell {

using namespace UnitPrgMain;

namespace {
constexpr int kSmallLoggerMemory = 20480;
constexpr int kDisplayLoggerMemory = 60416;

// 32-bit wrap-around as the logger's arithmetic has it, without relying on
// signed overflow.
int32_t wrap32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }
// Unsigned multiplication wraps modulo 2^32. 60415 intervals of 86400 s would be 5219856000 and
// come out as 924888704, where a signed product would be undefined behaviour.
int32_t mul32(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }
int32_t sub32(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
int32_t add32(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

// Scope of the refresh cycle's port ownership: released on every way out.
class RefreshOwnership {
public:
    RefreshOwnership(LoggerLink &link, MainWindowView &view) : m_link(link), m_view(view)
    {
        m_link.SetRefreshOwnsPort(true);
        m_view.SetColour(Control::PanelAutoRun, PanelColour::Green);
    }
    // Sets fixed values instead of restoring earlier ones, so these scopes must not be nested: the
    // end of an inner one would give up the port of the outer one. The m_inTick guard of the timer
    // tick keeps that from happening.
    ~RefreshOwnership()
    {
        m_view.SetColour(Control::PanelAutoRun, PanelColour::ButtonFace);
        m_link.SetRefreshOwnsPort(false);
    }
private:
    LoggerLink &m_link;
    MainWindowView &m_view;
};
}

// Names are compared exactly, including case. A name that matches none of the three, an empty one
// included, yields the Alvik values, so the result is usable for every input.
LoggerModelValues ModelOfDeviceName(const QString &deviceName)
{
    LoggerModelValues m;
    if (deviceName == QLatin1String("LOGGER"))
        m = {TLoggerModel::CorvikDorvik, kDisplayLoggerMemory, 1, QStringLiteral(" Corvik/Dorvik")};
    else if (deviceName == QLatin1String("Elvik"))
        m = {TLoggerModel::Elvik, kDisplayLoggerMemory, 1, QStringLiteral(" ELVIK")};
    else if (deviceName == QLatin1String("Bervik"))
        m = {TLoggerModel::Bervik, kSmallLoggerMemory, 0, QStringLiteral(" Bervik")};
    else
        m = {TLoggerModel::Alvik, kSmallLoggerMemory, 0, QStringLiteral(" Alvik")};
    return m;
}

// Writes values shared beyond this panel. showStatusTexts computes the end of a recording from
// LoggerMemorySize, so the model has to be set before those texts can be right for another logger.
void SetLoggerModel(const LoggerModelValues &model)
{
    LoggerModelCode = model.Code;
    LoggerMemorySize = model.MemorySize;
    IsDisplayLogger = model.DisplayLogger;
    LoggerModelSuffix = model.Suffix;
}

OnlinePanel::OnlinePanel(LoggerConnection &connection)
    : m_connection(connection), m_link(connection.Link()), m_view(connection.View())
{
    // The connection keeps a pointer to this panel from here on, so the panel must stay alive for
    // as long as the connection may use it.
    m_connection.Status = this;
}

QString OnlinePanel::timeText(int32_t loggerSeconds) const
{
    return platform::DateTimeToStr(QZLogDecode.LoggerSecondsToDateTime(loggerSeconds));
}

// Returns false when the identification or the status flags cannot be read; recording is then
// false and changed is left untouched, so the caller has to initialise changed.
// ReidentifyRequested selects the long path with identification, clock and battery, and is cleared
// here after a full pass, so that a failed one is repeated in full unless someone else clears it.
bool OnlinePanel::ReadLoggerStatus(bool &recording, bool &changed)
{
    MainWindowFields &fields = m_connection.Fields();
    LoggerParameterImage &image = m_link.ReadImage();
    recording = false;
    bool ok = true;

    if (fields.ReidentifyRequested) {
        ok = m_link.ReadIdentification();
        // Decided from what the record holds now, also after a failed read.
        SetLoggerModel(ModelOfDeviceName(GetElementText(image, "IDN.DEVICENAME")));
        if (ok) {
            ok = m_link.ReadStringSName();
            if (ok) {
                m_link.ReadLoggerClock();
                m_view.SetText(Control::StaticTextLoggerDateTime, platform::DateTimeToStr(m_link.LoggerNow()));
                m_link.ReadBatteryWord();
                // VCC counts millivolts: 3600 is shown as 3.6, and the gauge gets the unscaled
                // 3600.
                const long long vcc = GetElement(image, "VCC");
                m_view.SetText(Control::StaticTextBatteryVoltage, platform::FormatFloat(QStringLiteral("0.0##"), vcc * 0.001L));
                ShowBatteryGauge(unsigned(vcc));
            }
        }
    }
    if (!ok)
        return false;
    if (!m_link.ReadStatusFlags())
        return false;

    if (GetFlag(image, "ISLOG")) {
        recording = true;
        m_view.SetText(Control::LabelDumpStatus, msgLoggerIsRecording);
        m_view.SetText(Control::StaticTextIsLog, msgIsRecording);
        // The visibility of this box marks a recording that has already been noticed. The first
        // pass that finds it hidden does the LongS read and fills the texts; later passes skip
        // this. refreshPort relies on the same mark.
        if (!m_view.IsVisible(Control::CheckBoxDispMinMax)) {
            m_view.SetVisible(Control::CheckBoxDispMinMax, true);
            m_link.ReadLongS();
            ShowStatusTexts(true);
        }
        // The grid is set up once, when the box is ticked and the grid still hidden. Cells are
        // addressed as column, row: column 0 holds the row names, column 1 temperature, and column
        // 2 humidity, which needs the third column that HASDS grants.
        if (m_view.IsChecked(Control::CheckBoxDispMinMax) && !m_view.IsVisible(Control::StringGridCurrentValues)) {
            m_view.SetGridColumns(GetFlag(image, "HASDS") ? 3 : 2);
            m_view.SetGridCell(0, 1, msgCurrent);
            m_view.SetGridCell(0, 2, msgMinimum);
            m_view.SetGridCell(0, 3, msgMaximum);
            m_view.SetGridCell(1, 0, GetFlag(image, "ISFAHR") ? msgTempAndFahr : msgTempAndCels);
            m_view.SetGridCell(2, 0, msgHumidityAndUnit);
            m_view.SetVisible(Control::StringGridCurrentValues, true);
        }
        showRecordingState(true);
    } else {
        m_view.SetVisible(Control::CheckBoxDispMinMax, false);
        m_view.SetVisible(Control::StringGridCurrentValues, false);
        showRecordingState(false);
        m_view.SetText(Control::StaticTextIsLog, msgIsProgrammable);
        // ISLOG is taken a second time after this read, so the value handed back follows what the
        // image holds now and not the flag tested above.
        m_link.ReadByteS();
        recording = GetFlag(image, "ISLOG");
    }

    // A recording logger costs only its record count; a full LongS read
    // follows a change of state or a new identification.
    if (recording && !fields.ReidentifyRequested) {
        m_link.ReadRecordCount();
    } else {
        m_link.ReadLongS();
        fields.ReidentifyRequested = 0;
    }

    // Must follow the reads above, which bring the count in the image up to date.
    const int32_t count = int32_t(GetElement(image, "FLCNT"));
    ShowRecordCount(count, recording);

    m_view.SetText(Control::StaticTextIdnDevicename, GetElementText(image, "IDN.DEVICENAME"));
    m_view.SetText(Control::StaticTextIdnIdentname, GetElementText(image, "NAME"));
    ShowStatusTexts(recording);

    // Compares with the count of the previous successful call: 10 and then 12 reports a change, 12
    // and again 12 does not. refreshPort fetches new current values on a change.
    changed = count != PreviousRecordCount;
    PreviousRecordCount = count;
    return true;
}

// Start and stop commands are enabled as opposites, so the menu entries and the actions never
// offer both at once through this function.
void OnlinePanel::showRecordingState(bool recording)
{
    m_view.SetEnabled(Control::mnuLogStart, !recording);
    m_view.SetEnabled(Control::ActionLoggerStarten, !recording);
    m_view.SetEnabled(Control::mnuLogStopp, recording);
    m_view.SetEnabled(Control::ActionLoggerStoppen, recording);
    m_view.SetEnabled(Control::ActionLoggerStoppAndRead, recording);
}

void OnlinePanel::ShowRecordCount(int32_t count, bool recording)
{
    // While a logger records, its state line says so whatever it has stored.
    if (count < 1)
        m_view.SetText(Control::LabelDumpStatus, msgWaitForStart);
    else if (!recording)
        m_view.SetText(Control::LabelDumpStatus, msgReadyToDump);
    m_view.SetText(Control::LabelDumpMaxCount, QString::number(count) + QStringLiteral(" ") + msgRecords);
}

// For a count known to the caller but not taken from the image. Interval, start and stop times
// still come from the image.
void OnlinePanel::ShowWrittenRecordCount(int32_t count, bool recording)
{
    ShowRecordCount(count, recording);
    showStatusTexts(recording, count);
}

void OnlinePanel::ShowStatusTexts(bool recording)
{
    showStatusTexts(recording, int32_t(GetElement(m_link.ReadImage(), "FLCNT")));
}

// While recording, the end is a forecast, with the cases tested in this order: ring memory has no
// end, a record limit below the logger's memory sets it, then a stop preset later than the start
// preset, and otherwise the full memory. Once stopped, the recorded start and stop times are shown
// instead.
void OnlinePanel::showStatusTexts(bool recording, int32_t count)
{
    const LoggerParameterImage &image = m_link.ReadImage();
    auto value = [&](const char *name) { return int32_t(GetElement(image, name)); };
    const int32_t interval = value("RTCMEAS");
    const int32_t logStart = value("LOGSTART");
    const QString dashes = QStringLiteral("---");
    const QString seconds = QStringLiteral(" ") + msgTimeSec;

    m_view.SetText(Control::LabelDumpMaxCount, QString::number(count) + QStringLiteral(" ") + msgRecords);
    if (recording) {
        m_view.SetText(Control::LabelLogStartTime, msgStartTime + QStringLiteral(": ") + timeText(logStart));
        m_view.SetText(Control::LabelLogRtcMeas, msgLogInterval + QString::number(interval) + seconds);
        const int32_t memory = value("MEMORY");
        const int32_t startPreset = value("STARTTIME");
        const int32_t stopPreset = value("STOPTIME");
        if (GetFlag(image, "ISRING")) {
            m_view.SetText(Control::LabelLogStoppTime, msgStoppTime + dashes);
            m_view.SetText(Control::LabelLogStoppPeriod,
                           msgLogPeriod + dashes + QStringLiteral("(") + msgCycleMemory + QStringLiteral(")"));
        } else if (memory < LoggerMemorySize) {
            // The first record falls on the start itself, so n records span n - 1 intervals: 100
            // records at 60 s last 99 * 60 = 5940 s, and the stop time is LOGSTART plus 5940.
            const int32_t period = mul32(sub32(memory, 1), interval);
            m_view.SetText(Control::LabelLogStoppPeriod, msgLogPeriod + QString::number(period) + seconds);
            m_view.SetText(Control::LabelLogStoppTime, msgStoppTime + timeText(add32(period, logStart)));
        } else if (startPreset < stopPreset) {
            // The presets count as a time window when start lies before stop; equal presets fall
            // through to the full memory. The period runs from LOGSTART, not from the start
            // preset: LOGSTART 1000 and STOPTIME 4600 give 3600 s.
            m_view.SetText(Control::LabelLogStoppTime, msgStoppTime + timeText(stopPreset));
            m_view.SetText(Control::LabelLogStoppPeriod,
                           msgLogPeriod + QString::number(sub32(stopPreset, logStart)) + seconds);
        } else {
            // Full memory follows the same n - 1 rule: 20480 records at 60 s last 20479 * 60 =
            // 1228740 s.
            const int32_t period = mul32(wrap32(int64_t(LoggerMemorySize) - 1), interval);
            m_view.SetText(Control::LabelLogStoppPeriod, msgLogPeriod + QString::number(period) + seconds);
            m_view.SetText(Control::LabelLogStoppTime, msgStoppTime + timeText(add32(period, logStart)));
        }
    } else {
        // With nothing stored there is no recording to describe, so dashes replace the times that
        // the image may still hold.
        if (count < 1) {
            m_view.SetText(Control::LabelLogStartTime, msgStartTime + QStringLiteral(": ") + dashes);
            m_view.SetText(Control::LabelLogStoppTime, msgStoppTime + dashes);
            m_view.SetText(Control::LabelLogStoppPeriod, msgLogPeriod + dashes);
        } else {
            // The period is the difference of the two recorded times; the record count and
            // interval play no part in it.
            const int32_t logStop = value("LOGSTOP");
            m_view.SetText(Control::LabelLogStartTime, msgStartTime + QStringLiteral(": ") + timeText(logStart));
            m_view.SetText(Control::LabelLogStoppTime, msgStoppTime + timeText(logStop));
            m_view.SetText(Control::LabelLogStoppPeriod,
                           msgLogPeriod + QString::number(sub32(logStop, logStart)) + seconds);
        }
        m_view.SetText(Control::LabelLogRtcMeas, msgLogInterval + QString::number(interval) + seconds);
    }
}

// DisplayState is 0 for disconnected, 1 for connected and 2 for searching. Each of the three
// functions returns at once when its state is already shown, so they can be called on every tick
// without repainting.
void OnlinePanel::ShowConnected()
{
    if (DisplayState == 1)
        return;
    m_view.SetConnectionPicture(1);
    DisplayState = 1;
    m_view.SetColour(Control::PanelOnline, PanelColour::Green);
    m_view.SetText(Control::LabelOnline, msgIsReady);
    m_view.SetVisible(Control::GroupBoxBattery, true);
    m_view.SetVisible(Control::GroupBoxLoggerRtc, true);
    m_view.SetVisible(Control::GroupBoxLoggerState, true);
}

void OnlinePanel::ShowDisconnected()
{
    if (DisplayState == 0)
        return;
    m_view.SetConnectionPicture(0);
    DisplayState = 0;
    m_view.SetStatusPanel(1, msgNotConnected);
    // Known ports mean that a connection was lost or is absent, shown in red; otherwise the port
    // still has to be set up, which is shown as neutral.
    if (m_connection.ComSet().PortsKnown) {
        m_view.SetColour(Control::PanelOnline, PanelColour::Red);
        m_view.SetText(Control::LabelOnline, msgInterrupted);
        // An enabled logger menu tells that a logger was in use until now. Disabling it here also
        // limits the beep to one per loss, since later calls find it disabled.
        if (m_view.IsEnabled(Control::mnuLogger)) {
            m_view.EnableLoggerMenus(false);
            m_view.ErrorBeep();   // also without PcSound: the logger was lost
        }
    } else {
        m_view.SetColour(Control::PanelOnline, PanelColour::ButtonFace);
        m_view.SetText(Control::LabelOnline, msgMustSetUp);
    }
    m_link.MarkAddressesUnread();
    m_view.SetVisible(Control::GroupBoxBattery, false);
    m_view.SetVisible(Control::GroupBoxLoggerRtc, false);
    m_view.SetVisible(Control::GroupBoxLoggerState, false);
    // Hiding this box also resets the mark of a noticed recording, so the next recording logger
    // gets the full set of texts again.
    m_view.SetVisible(Control::CheckBoxDispMinMax, false);
    m_view.SetVisible(Control::StringGridCurrentValues, false);
}

// Leaves the min/max box and the grid alone. refreshPort calls ShowDisconnected first, which hides
// them.
void OnlinePanel::ShowSearching()
{
    if (DisplayState == 2)
        return;
    m_view.SetConnectionPicture(2);
    DisplayState = 2;
    m_view.SetStatusPanel(1, msgCheckConnection);
    m_view.SetColour(Control::PanelOnline, PanelColour::Yellow);
    m_view.SetText(Control::LabelOnline, msgCheckConnection);
    // Values of an earlier connection must not pass as current while the search runs.
    m_link.SetImageValid(false);
    m_view.SetVisible(Control::GroupBoxBattery, false);
    m_view.SetVisible(Control::GroupBoxLoggerRtc, false);
    m_view.SetVisible(Control::GroupBoxLoggerState, false);
}

void OnlinePanel::TimerRefreshOnlineTimer()
{
    // Work done in a tick may let events through, and a second tick would then enter while the
    // first still holds the port. The nested call leaves without touching the timer.
    if (m_inTick)
        return;
    platform::FlagScope ticking(m_inTick);
    m_view.SetRefreshTimerEnabled(false);

    // The clock: PC time plus the offset of the last clock read, no logger access.
    const QString loggerTime = platform::DateTimeToStr(m_link.LoggerNow());
    m_view.SetText(Control::StaticTextLoggerDateTime, loggerTime);
    if (ShowClockInOtherWindows)
        ShowClockInOtherWindows(loggerTime);

    // A user action owns the port, or a connection asked for by the program is
    // waiting inside one of its queries: the port is not the cycle's now.
    if (!m_link.AppOwnsPort() && !m_connection.Connecting()) {
        {
            // The inner block ends the ownership before LoggerStateRead is called, so the callback
            // runs with the port released.
            RefreshOwnership owner(m_link, m_view);
            refreshPort();
        }
        if (LoggerStateRead)
            LoggerStateRead();
    }

    // The timer was switched off above and comes back on just while the panel is visible; a tick
    // that finds it hidden leaves the timer stopped.
    if (m_view.IsVisible(Control::PanelMainDisp))
        m_view.SetRefreshTimerEnabled(true);
}

// Runs inside RefreshOwnership. A closed port leads to a search, a running transfer or dump is
// left undisturbed, and an open idle port is polled.
void OnlinePanel::refreshPort()
{
    MainWindowFields &fields = m_connection.Fields();
    LoggerParameterImage &image = m_link.ReadImage();
    if (!m_link.PortOpen()) {
        ShowDisconnected();
        ShowSearching();
        m_view.SetStatusPanel(1, msgDoConnection);
        // The same number of ports as before means that nothing was plugged in, so the display
        // returns to disconnected. The connection is attempted in either case.
        const int found = m_connection.ScanComPorts(LogComSetLogic::RefreshScan);
        if (found == PreviousPortCount)
            ShowDisconnected();
        // autoRefreshConnect does nothing while this entry is unchecked, so it has to be set
        // first.
        m_view.SetChecked(Control::mnuAutoRefresh, true);
        autoRefreshConnect(LoggerConnection::Caller::RefreshCycle);
        return;
    }
    if (m_link.TransferState() != 0 || m_link.DumpRunning())
        return;

    if (BatteryReadRequested) {
        // Compared as text, which matches numeric order for four-digit, zero-padded versions:
        // "0610" passes, "0431" and an empty text do not.
        if (GetElementText(image, "IDN.FIRMWARE") >= QLatin1String("0522")) {
            const int mv = m_link.ReadBatteryVoltage();
            m_view.SetText(Control::StaticTextBatteryVoltage, platform::FormatFloat(QStringLiteral("0.000"), mv * 0.001L));
            ShowBatteryGauge(unsigned(mv));
            // Keeps the image in step with the voltage shown, for later readers of VCC.
            SetElement(image, "VCC", mv);
        }
        // Cleared for older firmware too, or the request would be looked at again on every tick.
        BatteryReadRequested = 0;
    }
    // Judges by the flag left in the image by the last read. For an idle logger the next branch
    // reads the flags anew, so a recording begun meanwhile is noticed on the following tick.
    if (GetFlag(image, "ISLOG")) {
        if (!m_view.IsVisible(Control::CheckBoxDispMinMax)) {
            m_view.SetChecked(Control::mnuAutoRefresh, true);
            autoRefreshConnect(LoggerConnection::Caller::RefreshCycle);
        }
        // Halves the polling rate: starting at 0, the first tick gives 1 and reads nothing, the
        // second gives 0 and polls.
        RefreshTickToggle = RefreshTickToggle == 0 ? 1 : 0;
        if (RefreshTickToggle == 0 && fields.OnlineRefreshActive) {
            bool recording = false, changed = false;
            const bool ok = m_connection.ConnectLogger(recording, changed, LoggerConnection::Caller::RefreshCycle);
            if (ok && recording && changed && m_view.IsChecked(Control::CheckBoxDispMinMax)) {
                // A ticked box asks once for the logger's own minimum and maximum, which replace
                // the tracked ones. Otherwise the current values alone are read and the extremes
                // are carried on here.
                if (m_view.IsChecked(Control::CheckBoxRefreshMinMax)) {
                    m_link.ReadDataS();
                    TakeCurrentValues();
                    m_view.SetChecked(Control::CheckBoxRefreshMinMax, false);
                } else {
                    m_link.ReadCurrentValues();
                    TrackMinMax();
                }
                ShowCurrentValues();
            }
            // Set after a failed attempt as well, so polling continues two ticks later.
            fields.OnlineRefreshActive = 1;
            m_view.SetStatusPanel(2, platform::IntToHex(unsigned(m_link.TransferState()), 2));
        }
    } else if (!m_link.ReadStatusFlags()) {
        // An idle logger that no longer answers has been unplugged.
        ShowDisconnected();
        m_link.ClosePort();
        // The count taken with the logger gone is the baseline for the search: a later scan that
        // finds a different number shows that the ports have changed.
        PreviousPortCount = m_connection.ScanComPorts(LogComSetLogic::ConnectScan);
        m_connection.FillPortList(LogComSetLogic::ConnectScan);
    } else if (m_view.IsVisible(Control::CheckBoxDispMinMax)) {
        // The logger has just stopped.
        m_view.SetVisible(Control::CheckBoxDispMinMax, false);
        m_view.SetVisible(Control::StringGridCurrentValues, false);
        // The stop texts are printed from the image, so this read has to come before them. With
        // the box now hidden, the next tick does not come here again.
        m_link.ReadLongS();
        ShowStatusTexts(false);
        m_view.SetText(Control::LabelDumpStatus, msgReadyToDump);
    }
}

void OnlinePanel::mnuAutoRefreshClick()
{
    autoRefreshConnect(LoggerConnection::Caller::Program);
}

// Clears ReidentifyRequested to ask for the short status path without a new identification.
// Polling is switched on for a recording logger; in other cases OnlineRefreshActive keeps its
// value.
void OnlinePanel::autoRefreshConnect(LoggerConnection::Caller caller)
{
    if (!m_view.IsChecked(Control::mnuAutoRefresh))
        return;
    MainWindowFields &fields = m_connection.Fields();
    fields.ReidentifyRequested = 0;
    bool recording = false, changed = false;
    if (m_connection.ConnectLogger(recording, changed, caller) && recording)
        fields.OnlineRefreshActive = 1;
}

// Switching off stops the polling of a recording logger through OnlineRefreshActive; the timer
// itself goes on. Switching on asks for a new identification, so a different logger gets its own
// model values.
void OnlinePanel::SetAutoRefresh(bool on)
{
    MainWindowFields &fields = m_connection.Fields();
    m_view.SetChecked(Control::mnuAutoRefresh, on);
    if (!on) {
        fields.OnlineRefreshActive = 0;
        return;
    }
    fields.ReidentifyRequested = 1;
    // Pending events are handled here, before the connection blocks. Their handlers may run other
    // code of the program, so the local flags are set up afterwards.
    platform::ProcessMessages();
    bool recording = false, changed = false;
    if (m_connection.ConnectLogger(recording, changed) && recording)
        fields.OnlineRefreshActive = 1;
}

void OnlinePanel::ShowBatteryGauge(unsigned mv)
{
    // The look depends on whether the warning is already showing, so it must be determined before
    // ImageAttention is changed below.
    const BatteryGaugeLook look =
        BatteryGaugeFor(mv, m_view.IsVisible(Control::ImageAttention), platform::App().PcSound);
    m_view.SetWidth(Control::ImageBatteryVoltage, look.Width);
    m_view.SetVisible(Control::ImageAttention, look.Warning);
    if (look.Beep)
        m_view.ErrorBeep();
}

// The image holds hundredths: 2150 becomes 21.5. All six fields are replaced, which also sets the
// starting extremes for TrackMinMax.
void OnlinePanel::TakeCurrentValues()
{
    const LoggerParameterImage &image = m_link.ReadImage();
    MainWindowFields &f = m_connection.Fields();
    f.TempNow = GetElement(image, "NOW_TINT") * 0.01;
    f.TempMin = GetElement(image, "MIN_TINT") * 0.01;
    f.TempMax = GetElement(image, "MAX_TINT") * 0.01;
    f.HumNow = GetElement(image, "NOW_HUM") * 0.01;
    f.HumMin = GetElement(image, "MIN_HUM") * 0.01;
    f.HumMax = GetElement(image, "MAX_HUM") * 0.01;
}

// Needs extremes from an earlier TakeCurrentValues. As long as the minimum does not exceed the
// maximum, a value can pass just one of them, hence the else: with 18.0 and 24.0, a new 24.5 moves
// the maximum alone.
void OnlinePanel::TrackMinMax()
{
    const LoggerParameterImage &image = m_link.ReadImage();
    MainWindowFields &f = m_connection.Fields();
    f.TempNow = GetElement(image, "NOW_TINT") * 0.01;
    f.HumNow = GetElement(image, "NOW_HUM") * 0.01;
    if (f.TempNow < f.TempMin)
        f.TempMin = f.TempNow;
    else if (f.TempNow > f.TempMax)
        f.TempMax = f.TempNow;
    if (f.HumNow < f.HumMin)
        f.HumMin = f.HumNow;
    else if (f.HumNow > f.HumMax)
        f.HumMax = f.HumNow;
}

// Fahrenheit is applied to the shown text alone. The fields stay in Celsius, so TrackMinMax
// compares like with like even when the logger's unit setting changes.
void OnlinePanel::ShowCurrentValues()
{
    const LoggerParameterImage &image = m_link.ReadImage();
    const MainWindowFields &f = m_connection.Fields();
    const bool fahrenheit = GetFlag(image, "ISFAHR");
    auto temp = [&](double celsius) {
        const double shown = fahrenheit ? QZLogDecode.CelsiusToFahrenheit(celsius) : celsius;
        return platform::FormatFloat(QStringLiteral("#0.0"), shown);
    };
    m_view.SetGridCell(1, 1, temp(f.TempNow));
    m_view.SetGridCell(1, 2, temp(f.TempMin));
    m_view.SetGridCell(1, 3, temp(f.TempMax));
    if (GetFlag(image, "HASDS")) {
        m_view.SetGridCell(2, 1, platform::FormatFloat(QStringLiteral("#0.0"), f.HumNow));
        m_view.SetGridCell(2, 2, platform::FormatFloat(QStringLiteral("#0.0"), f.HumMin));
        m_view.SetGridCell(2, 3, platform::FormatFloat(QStringLiteral("#0.0"), f.HumMax));
    }
}

void OnlinePanel::TakeAndShowCurrentValues()
{
    TakeCurrentValues();
    ShowCurrentValues();
}

// Places a request only; refreshPort carries it out when the next new record is seen and then
// unticks the box.
void OnlinePanel::StringGridCurrentValuesDblClick()
{
    m_view.SetChecked(Control::CheckBoxRefreshMinMax, true);
}

// Ticking has no immediate effect here: ReadLoggerStatus sets up and shows the grid on its next
// pass with a recording logger.
void OnlinePanel::CheckBoxDispMinMaxClick()
{
    if (!m_view.IsChecked(Control::CheckBoxDispMinMax))
        m_view.SetVisible(Control::StringGridCurrentValues, false);
}

} // namespace shell
