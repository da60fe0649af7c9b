#pragma once
// The status view without its widgets: the connected logger's identity,
// equipment, start and stop presets and recording state as ReadImage holds
// them, on the tab in view, and the re-read of the areas that tab shows.
//
// The view's controls are addressed by name (StatusControl). Two of its four
// tabs ("Alarme/Fehler", "Papierkorb") are never offered; their fields are
// filled all the same.
#include "link/dialogs/LoggerStructure.h"

#include "platform/DateTime.h"

#include <QString>

#include <cstdint>
#include <iterator>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

namespace UnitFormStatusNew {
#define QUORVEL_STATUS_TEXTS(X) \
    X(msgHasBeenUsed, "benutzt") \
    X(msgDevIsVirgin, "fabrikneu") \
    X(msgDispLcdOff, "LCD aus") \
    X(msgDispLcDisp, "LC zeigen") \
    X(msgHasDsInbuilt, "eingebaut") \
    X(msgHasNtcInbuilt, "anderer") \
    X(msgUseExtSensor, "verwenden") \
    X(msgUseNoExtSensor, "Nein") \
    X(msgIsOn, "Ein") \
    X(msgIsOff, "Aus") \
    X(msgIsActive, "aktiv") \
    X(msgIsInactive, "inaktiv")

#define QUORVEL_DECLARE_STATUS_TEXT(key, german) extern QString key;
QUORVEL_STATUS_TEXTS(QUORVEL_DECLARE_STATUS_TEXT)
#undef QUORVEL_DECLARE_STATUS_TEXT
} // namespace UnitFormStatusNew

// The view's controls: C a caption the language loader sets (key: the name +
// "Caption"), V a value a fill writes; with the German design text.
#define QUORVEL_STATUS_CONTROLS(C, V) \
    C(LabelStatusHeadline, "Logger-Status") \
    C(Label8, "Dieser Programmabschnitt zeigt die Ausstattung und den Zustand des angeschlossenen Loggers.") \
    C(TabSheetHardware, "Hardware") C(TabSheetDetails, "Status/Start/Stopp") \
    C(TabSheetAlarmErr, "Alarme/Fehler") C(TabSheetStatusGarbage, "Papierkorb") \
    /* "Hardware" */ \
    C(LabelCompany, "Hersteller:") V(StaticTextCompany) \
    C(LabelDeviceName, "Gerätename:") V(StaticTextDeviceName) \
    C(LabelSerial, "Seriennummer:") V(StaticTextSerial) \
    C(LabelLot, "Chargennummer:") V(StaticTextLot) \
    C(LabelHardware, "Hardware-Version:") V(StaticTextHardware) \
    C(LabelFirmware, "Firmware-Version:") V(StaticTextFirmware) \
    C(LabelIsNoVirgin, "Gerätegrundzustand (Virgin):") V(StaticTextIsNoVirgin) \
    C(Label9, "Anzeige im Schlummermodus:") V(StaticTextLowPower) \
    C(LabelHasDs, "Sensirion-Fühler eingebaut:") V(StaticTextHasDs) \
    C(LabelUseTe, "Externen Fühler verwenden:") V(StaticTextUseTe) \
    C(LabelIsRing, "Ringspeicher verwenden:") V(StaticTextIsRing) \
    C(LabelMemory, "Maximale Datensatzanzahl:") V(StaticTextMemory) \
    /* "Status/Start/Stopp" */ \
    C(GroupBoxPresets, " Übertragene Start/Stopp-Vorgaben ") \
    C(LabelStartMode, "Starteinstellung:") V(StaticTextStartMode) \
    C(LabelStartSources, "Start-Optionen:") V(StaticTextStartSources) \
    C(LabelStartTime, "Startzeitvorgabe:") V(StaticTextStartTime) \
    C(LabelStopMode, "Stoppeinstellung:") V(StaticTextStopMode) \
    C(LabelStopSources, "Stopp-Optionen:") V(StaticTextStopSources) \
    C(LabelStopTime, "Stoppzeitvorgabe:") V(StaticTextStopTime) \
    C(GroupBoxLoggerState, " Logger-Status ") \
    C(LabelIsLog, "Log-Betrieb:") V(StaticTextIsLog) \
    C(LabelRecordCount, "Aufgezeichnete Datensätze:") V(StaticTextRecordCount) \
    C(LabelStartedBy, "Log gestartet durch:") V(StaticTextStartedBy) \
    C(LabelStoppedBy, "Log beendet durch:") V(StaticTextStoppedBy) \
    C(LabelLogStart, "Startzeitpunkt:") V(StaticTextLogStart) \
    C(LabelLogStop, "Stoppzeitpunkt:") V(StaticTextLogStop) \
    C(LabelMemoryUsage, "Speicherfüllzustand:") V(StaticTextMemoryUsage) \
    /* "Alarme/Fehler" */ \
    C(GroupBoxHistory, " Verlauf ") \
    C(LabelErrCount, "Fehleranzahl:") V(StaticTextErrCount) \
    C(LabelErrTime, "Fehlerzeitpunkt:") V(StaticTextErrTime) \
    C(LabelErr, "Letzter Fehler:") V(StaticTextErr) \
    C(LabelAlarmTime, "Erster Alarm:") V(StaticTextAlarmTime) \
    C(LabelLastAlarm, "Letzter Alarm:") V(StaticTextLastAlarm) \
    C(LabelAlarmType, "Alarmart:") V(StaticTextAlarmType) \
    /* "Papierkorb"; the memory-index group has no caption of its own */ \
    C(LabelPcInfo1, "Programm-Info 1 (intern):") V(StaticTextPcInfo1) \
    C(LabelPcInfo2, "Programm-Info 2 (intern):") V(StaticTextPcInfo2) \
    C(LabelUsbBuffer, "USB-Puffergröße:") V(StaticTextUsbBuffer) \
    V(GroupBoxMemoryIndex) \
    C(LabelFlStart, "FLSTART:") V(StaticTextFlStart) \
    C(LabelFlEnd, "FLEND:") V(StaticTextFlEnd) \
    C(LabelPrefill, "PREFILL:") V(StaticTextPrefill) \
    C(LabelPreval, "PREVAL:") V(StaticTextPreval) \
    /* below the tabs */ \
    C(CheckBoxReadAll, "alles lesen ...") C(ButtonReadRefresh, "Aktualisieren")

enum class StatusControl {
#define QUORVEL_STATUS_ENUM(name, ...) name,
    QUORVEL_STATUS_CONTROLS(QUORVEL_STATUS_ENUM, QUORVEL_STATUS_ENUM)
#undef QUORVEL_STATUS_ENUM
};

struct StatusControlInfo {
    const char *name;
    bool hasCaption;
    const char *german;   // the design caption; empty for a value
};
inline constexpr StatusControlInfo kStatusControls[] = {
#define QUORVEL_STATUS_CAPTION_INFO(name, german) {#name, true, german},
#define QUORVEL_STATUS_VALUE_INFO(name) {#name, false, ""},
    QUORVEL_STATUS_CONTROLS(QUORVEL_STATUS_CAPTION_INFO, QUORVEL_STATUS_VALUE_INFO)
#undef QUORVEL_STATUS_CAPTION_INFO
#undef QUORVEL_STATUS_VALUE_INFO
};
inline constexpr int kStatusControlCount = static_cast<int>(std::size(kStatusControls));

inline const StatusControlInfo &StatusControlInfoOf(StatusControl control)
{
    return kStatusControls[static_cast<int>(control)];
}

// The tabs in page order.
enum class StatusPage { Hardware = 0, Details = 1, AlarmErr = 2, Garbage = 3 };

class StatusNewView {
public:
    virtual ~StatusNewView() = default;
    // A label's, tab's, box's or button's caption; a value's text.
    virtual void SetText(StatusControl control, const QString &text) = 0;
    virtual QString Text(StatusControl control) const = 0;
    virtual void SetCaption(const QString &caption) = 0;
    virtual void SetEnabled(StatusControl control, bool enabled) = 0;
    virtual bool IsChecked(StatusControl control) const = 0;
    virtual StatusPage ActivePage() const = 0;
};

class StatusNew {
public:
    // The area masks of the re-read: ByteS, WordS, LongS and IDN with
    // "alles lesen ..."; else ByteS and IDN for "Hardware", ByteS, WordS and
    // LongS for the other tabs.
    static constexpr int kReadAllMask = 39;
    static constexpr int kHardwareMask = 33;
    static constexpr int kDetailsMask = 7;

    explicit StatusNew(StatusNewView &view);

    void SetLink(qzlink::TQZLogCalls *link);
    void SetImageHolder(qzlink::TFormUlvra *holder) { m_image = holder; }
    qzlink::TQZLogCalls &Link() const;
    qzlink::TFormUlvra &Image() const;

    void FormShow();
    void LoadLanguageTexts();
    void TabSheetHardwareShow();
    void TabSheetDetailsShow();
    void ButtonReadRefreshClick();
    void RefreshAll();
    static int AreaMask(bool readAll, StatusPage activePage);

    // The re-read, which goes on from the event loop while the refresh cycle
    // owns the port; the form installs its queue, the main window the
    // release of the refresh cycle.
    qzlink::LoggerStructureLogic Reread;

    // A logger time as "dd/mm/yyyy hh:nn:ss" with the system's separators.
    static QString TimeText(int32_t loggerSeconds);
    // The kind of the last limit alarm (ALARMTYPE(R)).
    static QString AlarmTypeText(uint8_t type);

private:
    void set(StatusControl control, const QString &text) { m_view.SetText(control, text); }

    StatusNewView &m_view;
    qzlink::TFormUlvra *m_image = nullptr;
};

} // namespace setup
