/*
 * Turns the parameter image of a logger into display texts and starts a re-read of the logger on
 * request. FormShow loads the language texts first and then fills the tab in view, because the
 * fills hand the current message texts to the view. A click on the refresh button locks it and
 * starts Reread with a mask from AreaMask; when Reread reports success, its Done callback refills
 * both tabs from the image. The fills themselves request no re-read, so they show what the image
 * and the link hold at that moment.
 */
#include "setup/StatusNew.h"

#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"

using namespace qzlink;

namespace setup {

namespace UnitFormStatusNew {
// Each list entry becomes a global QString with its German text. The header declares the same list
// and LoadLanguageTexts reads it again, so an entry added there gets its declaration, its
// definition and its language key together.
#define QUORVEL_DEFINE_STATUS_TEXT(key, german) QString key = QString::fromUtf8(german);
QUORVEL_STATUS_TEXTS(QUORVEL_DEFINE_STATUS_TEXT)
#undef QUORVEL_DEFINE_STATUS_TEXT
} // namespace UnitFormStatusNew

using namespace UnitFormStatusNew;
using S = StatusControl;

namespace {
const char *const kSection = "UnitFormStatusNew";

QString decimal(long long value)
{
    return platform::IntToStr(value);
}
} // namespace

StatusNew::StatusNew(StatusNewView &view) : m_view(view)
{
    // The callback captures this, so the object has to stay alive and at its address while a
    // re-read can still report.
    Reread.Done = [this](bool ok) {
        // After a failed re-read the old texts stay; the button is released either way so that the
        // user can try again.
        if (ok)
            RefreshAll();
        m_view.SetEnabled(S::ButtonReadRefresh, true);
    };
}

void StatusNew::SetLink(TQZLogCalls *link)
{
    Reread.SetLink(link);
}

TQZLogCalls &StatusNew::Link() const
{
    return Reread.Link();
}

TFormUlvra &StatusNew::Image() const
{
    // A holder set by SetImageHolder wins; without one the global FormUlvra is used and has to
    // exist before the first fill.
    return m_image ? *m_image : *FormUlvra;
}

QString StatusNew::TimeText(int32_t loggerSeconds)
{
    // Minutes are written nn, since mm already stands for the month.
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                    QZLogDecode.LoggerSecondsToDateTime(loggerSeconds));
}

QString StatusNew::AlarmTypeText(uint8_t type)
{
    // The upper limit codes are the lower ones plus 16: 1 gives "Lo <= Te" and 1 + 16 = 17 gives
    // "Hi >= Te". Codes outside both groups show msgNothing.
    switch (type) {
    case 0: return QStringLiteral("Lo <= Ti");
    case 1: return QStringLiteral("Lo <= Te");
    case 2: return QStringLiteral("Lo <= Fi");
    case 16: return QStringLiteral("Hi >= Ti");
    case 17: return QStringLiteral("Hi >= Te");
    case 18: return QStringLiteral("Hi >= Fi");
    default: return msgNothing;
    }
}

int StatusNew::AreaMask(bool readAll, StatusPage activePage)
{
    // The full mask is the union of the other two (33 | 7 = 39), so with readAll the page no
    // longer matters.
    if (readAll)
        return kReadAllMask;
    return activePage == StatusPage::Hardware ? kHardwareMask : kDetailsMask;
}

// --- Showing ---

void StatusNew::LoadLanguageTexts()
{
    // Lives until the function returns, so the language reads below all run inside it.
    platform::LanguageScope scope;
    const QString section = QString::fromLatin1(kSection);
    m_view.SetCaption(platform::ReadLanguageText(section, QStringLiteral("FormStatusNewCaption")));
    // Enum and table come from the same list, so i is both the control and its row; row 0 asks for
    // the key "LabelStatusHeadlineCaption". Value controls are skipped, which keeps filled values
    // from being overwritten. The loop sets the headline afresh before the logger suffix is
    // appended, so repeated loads don't pile up suffixes.
    for (int i = 0; i < kStatusControlCount; ++i)
        if (kStatusControls[i].hasCaption)
            set(static_cast<S>(i), platform::ReadLanguageText(section, QString::fromLatin1(kStatusControls[i].name)
                                                                           + QStringLiteral("Caption")));
    set(S::LabelStatusHeadline, m_view.Text(S::LabelStatusHeadline) + LoggerModelSuffix);
    LoadStatusViewSharedTexts();
// The variable's name is its key and its address the target. Only the globals change here; values
// already on view need a new fill to follow the language.
#define QUORVEL_STATUS_TEXT_ENTRY(key, german) {#key, &key},
    platform::ReadLanguageTexts(section, {QUORVEL_STATUS_TEXTS(QUORVEL_STATUS_TEXT_ENTRY)});
#undef QUORVEL_STATUS_TEXT_ENTRY
    TQZLogCalls::LoadLanguageTexts();
}

void StatusNew::FormShow()
{
    LoadLanguageTexts();
    // Every page other than Details, AlarmErr and Garbage included, takes the Hardware fill.
    if (m_view.ActivePage() == StatusPage::Details)
        TabSheetDetailsShow();
    else
        TabSheetHardwareShow();
}

void StatusNew::TabSheetDetailsShow()
{
    // The mode and source texts follow the current language.
    TQZLogCalls::LoadLanguageTexts();
    const LoggerParameterImage &read = Image().ReadImage;
    const bool recording = GetFlag(read, "ISLOG");
    // The cast makes times and counts signed, so the tests for zero or below also catch negative
    // values.
    const auto element = [&read](const char *name) { return static_cast<int32_t>(GetElement(read, name)); };
    // Zero or negative seconds mean that no time is set; formatting them would show a date that
    // looks real.
    const auto timeOrNothing = [](int32_t seconds) { return seconds <= 0 ? msgNothing : TimeText(seconds); };

    set(S::StaticTextIsLog, recording ? msgIsActive : msgIsInactive);
    set(S::StaticTextStartedBy, TQZLogCalls::SourceText(static_cast<uint8_t>(element("STARTEDBY"))));
    set(S::StaticTextLogStart, TimeText(element("LOGSTART")));
    set(S::StaticTextStartTime, TimeText(element("STARTTIME")));
    set(S::StaticTextStartMode, Link().StartModeText());
    set(S::StaticTextStartSources, Link().StartSourcesText());

    set(S::StaticTextStopTime, element("LOGSTART") < element("STOPTIME") ? TimeText(element("STOPTIME")) : msgNothing);
    set(S::StaticTextStopMode, Link().StopModeText());
    set(S::StaticTextStopSources, Link().StopSourcesText());

    // The start and stop times set above hold only while recording, when a stop time counts only
    // if it lies after LOGSTART: 900 against a LOGSTART of 1000 shows msgNothing. Once recording
    // has ended, the else branch overwrites both and tests against zero alone, so the same 900
    // appears as a time. It therefore has to come after those lines.
    if (recording) {
        set(S::StaticTextStoppedBy, QStringLiteral("-"));
        set(S::StaticTextLogStop, QStringLiteral("-"));
    } else {
        set(S::StaticTextStartTime, timeOrNothing(element("STARTTIME")));
        set(S::StaticTextStoppedBy, TQZLogCalls::SourceText(static_cast<uint8_t>(element("STOPPEDBY"))));
        set(S::StaticTextLogStop, timeOrNothing(element("LOGSTOP")));
        set(S::StaticTextStopTime, timeOrNothing(element("STOPTIME")));
    }

    // The alarm and error history (a tab nobody is offered).
    if (element("ERRCNT") <= 0) {
        set(S::StaticTextErrTime, msgNothing);
        set(S::StaticTextErrCount, msgNothing);
    } else {
        set(S::StaticTextErrTime, TimeText(element("ERRTIME")));
        set(S::StaticTextErrCount, decimal(element("ERRCNT")));
    }
    set(S::StaticTextErr, decimal(element("ERR")));
    set(S::StaticTextAlarmTime, timeOrNothing(element("ALARMTIME")));
    // ALARMTIME decides whether there was an alarm. ALARMTYPE can't, because its value 0 is itself
    // a valid kind, "Lo <= Ti".
    if (element("ALARMTIME") <= 0) {
        set(S::StaticTextLastAlarm, msgNothing);
        set(S::StaticTextAlarmType, msgNothing);
    } else {
        set(S::StaticTextLastAlarm, TimeText(element("LASTRANGEALARM")));
        set(S::StaticTextAlarmType, AlarmTypeText(static_cast<uint8_t>(element("ALARMTYPE"))));
    }

    // The ring flag is tested first, so a ring memory that is also flagged full still shows its
    // usage behind "... " and not "100%".
    if (GetFlag(read, "ISRING"))
        set(S::StaticTextMemoryUsage, QStringLiteral("... ") + Link().MemoryUsageText());
    else if (GetFlag(read, "ISFULL"))
        set(S::StaticTextMemoryUsage, QStringLiteral("100%"));
    else
        set(S::StaticTextMemoryUsage, Link().MemoryUsageText());
    set(S::StaticTextRecordCount, decimal(element("FLCNT")));
    set(S::StaticTextFlStart, decimal(element("FLSTART")));
    set(S::StaticTextFlEnd, decimal(element("FLEND")));
    set(S::StaticTextPrefill, decimal(element("PREFILL")));
    set(S::StaticTextPreval, decimal(element("PREVAL")));
}

void StatusNew::TabSheetHardwareShow()
{
    TQZLogCalls::LoadLanguageTexts();
    // The identity and the flags come from this image, but the two PcInfo texts come from slots 6
    // and 7 of EditImage, so a change to ReadImage alone doesn't alter them.
    const LoggerParameterImage &read = Image().ReadImage;
    set(S::StaticTextCompany, GetElementText(read, "IDN.COMPANY"));
    set(S::StaticTextDeviceName, GetElementText(read, "IDN.DEVICENAME"));
    set(S::StaticTextSerial, GetElementText(read, "IDN.SERIAL"));
    set(S::StaticTextLot, GetElementText(read, "IDN.LOT"));
    set(S::StaticTextHardware, GetElementText(read, "IDN.HARDWARE"));
    set(S::StaticTextFirmware, GetElementText(read, "IDN.FIRMWARE"));
    // The program's own notes in the logger, as the setup dialogs last left them.
    const auto stringS = std::span<const uint8_t, kStringSSize>(Image().EditImage.StringS);
    set(S::StaticTextPcInfo1, QZLogDecode.StringFieldText(StringSlot(stringS, 6)));
    set(S::StaticTextPcInfo2, QZLogDecode.StringFieldText(StringSlot(stringS, 7)));
    set(S::StaticTextUsbBuffer, GetElementText(read, "USBBUFFER"));

    set(S::StaticTextIsNoVirgin, GetFlag(read, "NOVIRGIN") ? msgHasBeenUsed : msgDevIsVirgin);
    set(S::StaticTextLowPower, GetFlag(read, "LOWPOWER") ? msgDispLcdOff : msgDispLcDisp);
    set(S::StaticTextHasDs, GetFlag(read, "HASDS") ? msgHasDsInbuilt : msgHasNtcInbuilt);
    set(S::StaticTextUseTe, GetFlag(read, "USETE") ? msgUseExtSensor : msgUseNoExtSensor);
    set(S::StaticTextIsRing, GetFlag(read, "ISRING") ? msgIsOn : msgIsOff);
    set(S::StaticTextMemory, decimal(GetElement(read, "MEMORY")));
}

void StatusNew::RefreshAll()
{
    // Both tabs are filled whichever is in view, so the hidden one is refilled as well.
    m_view.SetEnabled(S::ButtonReadRefresh, false);
    TabSheetDetailsShow();
    TabSheetHardwareShow();
    // Enables without asking whether a re-read is running; a call during one would release the
    // button early.
    m_view.SetEnabled(S::ButtonReadRefresh, true);
}

// --- The re-read ---

void StatusNew::ButtonReadRefreshClick()
{
    // Has to precede StartRefresh: if Done ran within that call, locking afterwards would leave
    // the button disabled for good.
    m_view.SetEnabled(S::ButtonReadRefresh, false);
    // Check box and page are read at the click, so a later change of tab doesn't alter the areas
    // requested.
    Reread.StartRefresh(AreaMask(m_view.IsChecked(S::CheckBoxReadAll), m_view.ActivePage()));
}

} // namespace setup
