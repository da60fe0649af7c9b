// The display-logger setup dialog's widgets: the head panel, the six pages,
// the bottom row and the status bar, with their design captions and states,
// and the handlers each control runs.
#include "setup/FormSetupNew.h"
#include "setup/SetupFormBuilder.h"

#include "platform/AppContext.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/MaskEdit.h"
#include "platform/gui/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using platform::gui::DateTimePicker;
using platform::gui::MaskEdit;
using platform::gui::UpDown;

namespace setup {

using C = SetupControl;

// The display dialog's pages.
class SetupNewFormBuilder : public SetupFormBuilder {
public:
    // No typed reference to the form is kept, as the pages use just what the shared form offers
    // through m_form: SetHint and Widget.
    explicit SetupNewFormBuilder(TFormSetupNew &form) : SetupFormBuilder(form) {}

    // Each page method makes its page without a parent and returns it; buildForm passes it to
    // addTab, which makes the tab widget the owner. A page looks up just controls that it made
    // itself, so the methods don't depend on the order in which they run.
    QWidget *startStoppPage();
    QWidget *alarmLimitsPage();
    QWidget *settingsPage();
    QWidget *messagesPage();
    QWidget *blinkAndBeepPage();
    QWidget *garbagePage();
};

namespace {
// Hint of the start, interval and clock groups: recording is running, changes are not allowed.
const QString kDisabledHint = QStringLiteral("Aufzeichnung läuft - Ändern nicht erlaubt");
// Tells the user of the menu on the right mouse button. It belongs on the two radio buttons to
// which connectHandlers attaches PopupMenu1 and PopupMenu2; a button that gains or loses its menu
// needs the hint changed too.
const QString kQuickChoiceHint = QStringLiteral("Schnellauswahl mit rechter Maustaste");
}

QWidget *SetupNewFormBuilder::startStoppPage()
{
    QWidget *page = make<QWidget>(C::TabSheetStartStopp, nullptr);
    auto *grid = new QGridLayout(page);

    // Set by labelledGroup through its last argument, so the box has to be made before anything is
    // added to start.
    QVBoxLayout *start = nullptr;
    QGroupBox *startBox = labelledGroup(C::GroupBoxStartSettings, C::LabelStartSettings, page,
                                        QStringLiteral(" Starteinstellungen "), start);
    m_form.SetHint(C::GroupBoxStartSettings, kDisabledHint);
    start->addWidget(checkBox(C::CheckBoxCanStartBtn, startBox, QStringLiteral("Start mit Taste zulassen")));
    QCheckBox *startReed = checkBox(C::CheckBoxCanStartReed, startBox, QStringLiteral("Start mit Reed-Kontakt zulassen"));
    // Made disabled, like its counterpart in the stop box; the user can't tick it until code
    // enables it.
    startReed->setEnabled(false);
    start->addWidget(startReed);
    QRadioButton *later = radio(C::RadioButtonStartLater, startBox, QStringLiteral("Auf manuellen Start warten ..."));
    m_form.SetHint(C::RadioButtonStartLater, QStringLiteral("Später mit der Taste, dem Reed-Kontakt oder dem Startknopf des PCs starten"));
    start->addWidget(later);
    // Ticked by design, and the constructor sets StartMode to 1 to say the same. The two have to
    // be changed together: ticking a button that is already ticked runs no handler, so a wrong
    // mode would not be put right by a filling.
    start->addWidget(radio(C::RadioButtonStartImmediate, startBox, QStringLiteral("Sofort (nach Übertragung) starten"), true));
    QRadioButton *atTime = radio(C::RadioButtonCanStartTime, startBox, QStringLiteral("Starten zu festem Zeitpunkt"));
    m_form.SetHint(C::RadioButtonCanStartTime, kQuickChoiceHint);
    start->addWidget(atTime);
    DateTimePicker *startDate = picker(C::DateTimePickerStartDate, startBox, DateTimePicker::Kind::Date);
    DateTimePicker *startTime = picker(C::DateTimePickerStartTime, startBox, DateTimePicker::Kind::Time);
    // Start date and time are disabled because the immediate start is ticked above, so no fixed
    // start time applies in the design state.
    startDate->setEnabled(false);
    startTime->setEnabled(false);
    QHBoxLayout *startPickers = row({startDate, startTime});
    // Indented by 20 pixels to show that the pickers belong to the radio button above them.
    startPickers->setContentsMargins(20, 0, 0, 0);
    start->addLayout(startPickers);
    start->addWidget(checkBox(C::CheckBoxOnlyOnce, startBox, QStringLiteral("gegen Mehrfachstart sichern")));
    start->addStretch(1);

    QVBoxLayout *interval = nullptr;
    QGroupBox *intervalBox = labelledGroup(C::GroupBoxInterval, C::LabelIntervalTitle, page,
                                           QStringLiteral(" Messintervall "), interval);
    m_form.SetHint(C::GroupBoxInterval, kDisabledHint);
    auto *mask = make<MaskEdit>(C::MaskEditInterval, intervalBox);
    // A VCL edit mask in three parts: the pattern with a required digit at each 0, then 1 so that
    // the colons are kept in the text, then the character shown for blanks. Text set from code
    // therefore has to carry its colons, as 00:00:01 does.
    mask->SetEditMask(QStringLiteral("!00:00:00;1;_"));
    mask->setText(QStringLiteral("00:00:01"));
    mask->setFixedWidth(digitsWidth(mask, 8));
    mask->Tag = 6;
    // One step wider than 0 to 59 at both ends, so the counter can still move from 59 to 60 or
    // from 0 to -1 and report a click there. It gets no edit to write to, because the mask holds
    // three numbers and not one.
    UpDown *intervalUpDown = upDown(C::UpDownInterval, intervalBox, -1, 60);
    auto *intervalRow = new QHBoxLayout;
    intervalRow->addWidget(label(C::LabelOneDay, intervalBox, QStringLiteral("hh:mm:ss")));
    intervalRow->addLayout(pair(mask, intervalUpDown));
    intervalRow->addWidget(label(C::Labelhhmmss, intervalBox, QStringLiteral("00:00:01")));
    intervalRow->addStretch(1);
    interval->addLayout(intervalRow);

    QGroupBox *stopBox = group(C::GroupBoxStoppSettings, page, QStringLiteral(" Stoppeinstellungen "));
    QVBoxLayout *stop = content(stopBox);
    stop->addWidget(checkBox(C::CheckBoxCanStoppBtn, stopBox, QStringLiteral("Stopp mit Taste zulassen")));
    QCheckBox *stopReed = checkBox(C::CheckBoxCanStoppReed, stopBox, QStringLiteral("Stopp mit Reed-Kontakt zulassen"));
    stopReed->setEnabled(false);
    stop->addWidget(stopReed);
    stop->addWidget(radio(C::RadioButtonIsRing, stopBox, QStringLiteral("Ringspeicher verwenden (endlos)")));
    stop->addWidget(radio(C::RadioButtonStoppIfFull, stopBox, QStringLiteral("Stopp, wenn Speicher voll ist")));
    // The stop choice ticked by design; the constructor sets StopMode to 2 to agree with it. This
    // is why the stop pickers below stay enabled while the controls for the period and the record
    // count are disabled at the end of this box.
    QRadioButton *stopTime = radio(C::RadioButtonCanStoppTime, stopBox, QStringLiteral("Stoppen zu festem Zeitpunkt"), true);
    m_form.SetHint(C::RadioButtonCanStoppTime, kQuickChoiceHint);
    stop->addWidget(stopTime);
    QHBoxLayout *stopPickers = row({picker(C::DateTimePickerStoppDate, stopBox, DateTimePicker::Kind::Date),
                                    picker(C::DateTimePickerStoppTime, stopBox, DateTimePicker::Kind::Time)});
    stopPickers->setContentsMargins(20, 0, 0, 0);
    stop->addLayout(stopPickers);
    stop->addWidget(radio(C::RadioButtonStoppPeriod, stopBox, QStringLiteral("Stoppen nach Zeitdauer von")));
    QLineEdit *days = edit(C::EditPeriodDaysCount, stopBox, QString(), 0);
    // Five digits are enough for the largest count, 32766. The width is measured on the edit
    // itself, so the edit has to exist first; the 0 passed at its creation is replaced here.
    days->setFixedWidth(digitsWidth(days, 5));
    UpDown *daysUpDown = upDown(C::UpDownPeriodDaysCount, stopBox, 0, 32766, days);
    auto *period = make<MaskEdit>(C::MaskEditPeriod, stopBox);
    // The same mask as for the interval, but this field starts at 00:00:00, since the days beside
    // it can make up the whole period.
    period->SetEditMask(QStringLiteral("!00:00:00;1;_"));
    period->setText(QStringLiteral("00:00:00"));
    period->setFixedWidth(digitsWidth(period, 8));
    period->Tag = 6;
    auto *periodRow = new QHBoxLayout;
    periodRow->setContentsMargins(20, 0, 0, 0);
    periodRow->addLayout(pair(days, daysUpDown));
    periodRow->addWidget(label(C::LabelPeriodDaysCount, stopBox, QStringLiteral("Tagen:")));
    // This counter is made in passing and has no local variable; the loop that disables the stop
    // controls fetches it by its id. That lookup works just because the control has been made by
    // then.
    periodRow->addLayout(pair(period, upDown(C::UpDownPeriod, stopBox, -1, 60)));
    periodRow->addStretch(1);
    stop->addLayout(periodRow);
    stop->addWidget(radio(C::RadioButtonStoppCount, stopBox, QStringLiteral("Stoppen nach Anzahl Datensätzen")));
    QLineEdit *records = edit(C::EditRecordsCount, stopBox, QStringLiteral("100"));
    records->setFixedWidth(digitsWidth(records, 6));
    // No edit is handed over, because position and text are different numbers: the counter stands
    // at 10 while the field shows 100. Passing the edit, as is done for the days, would tie the
    // two together.
    UpDown *recordsUpDown = upDown(C::UpDownRecordsCount, stopBox, 1, 6000);
    recordsUpDown->SetPosition(10);
    auto *recordsRow = new QHBoxLayout;
    recordsRow->setContentsMargins(20, 0, 0, 0);
    recordsRow->addWidget(label(C::LabelRecordsCount, stopBox, QStringLiteral("Datensätze:")));
    recordsRow->addLayout(pair(records, recordsUpDown));
    stop->addLayout(recordsRow);
    stop->addStretch(1);
    // The design state of the stop controls: stop at a fixed time.
    for (QWidget *w : std::initializer_list<QWidget *>{days, daysUpDown, period, m_form.Widget(C::UpDownPeriod),
                                                       m_form.Widget(C::LabelPeriodDaysCount), records, recordsUpDown,
                                                       m_form.Widget(C::LabelRecordsCount)})
        w->setEnabled(false);

    QGroupBox *summary = group(C::GroupBox1, page, QStringLiteral(" Start/Stopp-Einstellungen (Zusammenfassung) "));
    auto *sum = inside<QGridLayout>(summary);
    // One field of the summary. The label goes to the given column and the edit to the next one:
    // "Zeitdauer:" with column 2 puts its edit into column 3. The columns in the table therefore
    // go up in steps of two.
    struct Line { C label; const char *text; C edit; int row, column; };
    const Line lines[] = {
        {C::LabelStartCalculated, "Startzeit:", C::EditStartCalculated, 0, 0},
        {C::LabelStoppCalculated, "Stoppzeit:", C::EditStoppCalculated, 1, 0},
        {C::LabelPeriodCalculated, "Zeitdauer:", C::EditPeriodCalculated, 0, 2},
        {C::LabelRecordsCountCalculated, "Datensätze:", C::EditRecordsCountCalculated, 1, 2},
    };
    for (const Line &line : lines) {
        // The table holds plain char texts, which fromUtf8 turns into QString; a caption with
        // umlauts works here as long as the source is compiled as UTF-8.
        sum->addWidget(label(line.label, summary, QString::fromUtf8(line.text)), line.row, line.column);
        QLineEdit *e = edit(line.edit, summary);
        // These fields show results, so the user can't type into them, but code can still set the
        // text and the user can copy it.
        e->setReadOnly(true);
        e->setMinimumWidth(digitsWidth(e, 19));
        sum->addWidget(e, line.row, line.column + 1);
    }
    // Makes the two warnings, for the start time and for the stop time, in one loop. The id
    // decides both the text and the place, so a third warning would need more than a further entry
    // in the list.
    for (C warning : {C::LabelDateTimeStartWarning, C::LabelDateTimeStoppWarning}) {
        QLabel *w = label(warning, summary, warning == C::LabelDateTimeStartWarning ? QStringLiteral("!!! Startzeit !!!")
                                                                                  : QStringLiteral("!!! Stoppzeit !!!"));
        // font() returns a const reference, so a copy is made bold and set back; family and size
        // stay as they were.
        QFont bold = w->font();
        bold.setBold(true);
        w->setFont(bold);
        w->setStyleSheet(QStringLiteral("QLabel { color: red; background-color: yellow; }"));
        // Hidden explicitly, so the warning does not appear along with the page but waits until
        // code shows it.
        w->hide();
        // Row 2, one row high and two columns wide: the start warning covers columns 0 and 1, the
        // stop warning columns 2 and 3, each below the fields of its half.
        sum->addWidget(w, 2, warning == C::LabelDateTimeStartWarning ? 0 : 2, 1, 2);
    }

    grid->addWidget(startBox, 0, 0);
    grid->addWidget(intervalBox, 1, 0);
    // The stop box is as high as the start and interval boxes together: it begins in row 0 and
    // spans two rows of column 1. The summary then runs across both columns in row 2.
    grid->addWidget(stopBox, 0, 1, 2, 1);
    grid->addWidget(summary, 2, 0, 1, 2);
    // Spare height goes to row 0, where the stretch at the end of the start box absorbs it, so the
    // interval box and the summary don't grow.
    grid->setRowStretch(0, 1);
    return page;
}

QWidget *SetupNewFormBuilder::alarmLimitsPage()
{
    QWidget *page = make<QWidget>(C::TabSheetAlarmLimits, nullptr);
    auto *grid = new QGridLayout(page);

    QGroupBox *settings = group(C::GroupBoxAlarmSettings, page, QStringLiteral(" Alarmeinstellungen "));
    auto *settingsLayout = inside<QHBoxLayout>(settings);
    QGroupBox *temperatures = group(C::GroupBoxTemperatures, settings, QStringLiteral(" Temperaturen "));
    auto *t = inside<QGridLayout>(temperatures);
    // One sensor's row of limits. The members stand in the order of the grid columns: the title in
    // 0, the low limit with box, edit and unit in 1 to 3, the high limit in 4 to 6.
    struct LimitRow { C title; const char *text; C lo, loEdit, loUnit, hi, hiEdit, hiUnit; };
    const LimitRow rows[] = {
        {C::LabelTint, "intern:", C::CheckBoxAlarmTintLo, C::EditAlarmTintLo, C::LabelAlarmTintLoUnit,
         C::CheckBoxAlarmTintHi, C::EditAlarmTintHi, C::LabelAlarmTintHiUnit},
        {C::LabelText, "extern:", C::CheckBoxAlarmTextLo, C::EditAlarmTextLo, C::LabelAlarmTextLoUnit,
         C::CheckBoxAlarmTextHi, C::EditAlarmTextHi, C::LabelAlarmTextHiUnit},
    };
    int r = 0;
    for (const LimitRow &row : rows) {
        t->addWidget(label(row.title, temperatures, QString::fromUtf8(row.text)), r, 0);
        t->addWidget(checkBox(row.lo, temperatures, QStringLiteral("Lo")), r, 1);
        t->addWidget(edit(row.loEdit, temperatures, QStringLiteral("0,0"), 64), r, 2);
        // Both unit labels start as Celsius because the Celsius button is the one ticked in
        // settingsPage; the two pages have to agree on the design unit.
        t->addWidget(label(row.loUnit, temperatures, TextCelsius), r, 3);
        t->addWidget(checkBox(row.hi, temperatures, QStringLiteral("Hi")), r, 4);
        t->addWidget(edit(row.hiEdit, temperatures, QStringLiteral("0,0"), 64), r, 5);
        t->addWidget(label(row.hiUnit, temperatures, TextCelsius), r, 6);
        ++r;
    }
    QCheckBox *useTe = checkBox(C::CheckBoxUseTe, temperatures, QStringLiteral("nutzen"));
    m_form.SetHint(C::CheckBoxUseTe, QStringLiteral("Externen Sensor verwenden?"));
    // Row 1 is the row of the external sensor, the second entry of the table, and column 7 follows
    // its last unit label. If the table is reordered, this fixed row number has to change with it.
    t->addWidget(useTe, 1, 7);
    t->setColumnStretch(8, 1);

    QVBoxLayout *humidityLayout = nullptr;
    QGroupBox *humidity = labelledGroup(C::GroupBoxHumidity, C::LabelUseHumidity, settings,
                                        QStringLiteral(" Feuchte "), humidityLayout);
    // Made without a parent and filled first; addLayout below ties it to the group. The edits and
    // labels get the group as their parent when they are made.
    auto *h = new QGridLayout;
    h->addWidget(checkBox(C::CheckBoxAlarmHumidityLo, humidity, QStringLiteral("Lo")), 0, 0);
    h->addWidget(edit(C::EditAlarmHumidityLo, humidity, QStringLiteral("0,0"), 64), 0, 1);
    h->addWidget(label(C::LabelAlarmHumidityLo, humidity, QStringLiteral("%r.F.")), 0, 2);
    h->addWidget(checkBox(C::CheckBoxAlarmHumidityHi, humidity, QStringLiteral("Hi")), 1, 0);
    h->addWidget(edit(C::EditAlarmHumidityHi, humidity, QStringLiteral("0,0"), 64), 1, 1);
    h->addWidget(label(C::LabelAlarmHumidityHi, humidity, QStringLiteral("%r.F.")), 1, 2);
    h->setColumnStretch(3, 1);
    humidityLayout->addLayout(h);
    // The temperatures take three parts of the spare width and the humidity one, as the
    // temperature rows hold Lo and Hi side by side and humidity stacks them.
    settingsLayout->addWidget(temperatures, 3);
    settingsLayout->addWidget(humidity, 1);

    QVBoxLayout *reportLayout = nullptr;
    QGroupBox *report = labelledGroup(C::GroupBoxAlarmReport, C::LabelAlarmReport, page,
                                      QStringLiteral(" Alarmausgabe (0 sec=aus) "), reportLayout);
    auto *o = new QGridLayout;
    // One alarm output, the red LED or the beeper: every how many seconds it acts, and for how
    // long. The first part has a counter tied to its edit, the second has a counter that stands
    // apart from its edit.
    struct OutputRow { C title; const char *text; C cycleEdit, cycle, cycleSec, periodTitle, periodEdit, period, periodSec; };
    const OutputRow outputs[] = {
        {C::LabelBlinkRedOnAlarm, "Rote LED blinkt alle", C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarm,
         C::LabelBlinkRedOnAlarmSec, C::LabelBlinkRedOnAlarmPeriod, C::EditBlinkRedOnAlarmPeriod,
         C::UpDownBlinkRedOnAlarmPeriod, C::LabelBlinkRedOnAlarmPeriodSec},
        {C::LabelBeepOnErr, "Beeper piepst alle", C::EditBeepOnErr, C::UpDownBeepOnErr, C::LabelBeepOnErrSec,
         C::LabelBeepOnErrPeriod, C::EditBeepOnErrPeriod, C::UpDownBeepOnErrPeriod, C::LabelBeepOnErrPeriodSec},
    };
    // The counter of the limit rows is used again for another grid, so it has to go back to 0.
    r = 0;
    for (const OutputRow &row : outputs) {
        o->addWidget(label(row.title, report, QString::fromUtf8(row.text)), r, 0);
        // The width is measured on the group, because the edit does not exist yet when its
        // arguments are worked out. Four digits hold the largest value, 1000.
        QLineEdit *cycleEdit = edit(row.cycleEdit, report, QString(), digitsWidth(report, 4));
        o->addLayout(pair(cycleEdit, upDown(row.cycle, report, 0, 1000, cycleEdit)), r, 1);
        o->addWidget(label(row.cycleSec, report, QStringLiteral("sec ")), r, 2);
        o->addWidget(label(row.periodTitle, report, QString::fromUtf8("für")), r, 3);
        QLineEdit *periodEdit = edit(row.periodEdit, report, QStringLiteral("0,0"), digitsWidth(report, 4));
        // The text has a decimal comma ("0,0") and the counter holds whole positions, so the edit
        // is not handed over. connectLedBeeperHandlers, which the constructor runs later, adds the
        // on-time handlers.
        UpDown *period = upDown(row.period, report, 0, 100);
        // Positions move by five: 0, 5, 10 and so on up to 100, which makes 20 clicks from end to
        // end.
        period->SetIncrement(5);
        o->addLayout(pair(periodEdit, period), r, 4);
        o->addWidget(label(row.periodSec, report, QStringLiteral("sec")), r, 5);
        ++r;
    }
    o->setColumnStretch(6, 1);
    reportLayout->addLayout(o);
    reportLayout->addStretch(1);

    QVBoxLayout *cumulation = nullptr;
    QGroupBox *evaluation = labelledGroup(C::GroupBoxAlarmCumulation, C::LabelAlarmDelay, page,
                                          QStringLiteral(" Alarmauswertung "), cumulation);
    // By its caption this number counts cycles, not seconds, although the ids end in Sec.
    cumulation->addLayout(row({checkBox(C::CheckBoxUseAlarmDelay, evaluation, QString::fromUtf8("verzögern um:")),
                               edit(C::EditAlarmDelaySec, evaluation, QStringLiteral("10"), digitsWidth(evaluation, 5)),
                               label(C::LabelAlarmDelaySec, evaluation, QStringLiteral("Zyklen"))}));
    cumulation->addWidget(checkBox(C::CheckBoxCumulateAlarms, evaluation, QStringLiteral("Alarme kumulieren")));
    cumulation->addWidget(label(C::LabelAlarmMessageReset, evaluation, QString::fromUtf8("wenn zurück innerhalb der Grenzen,")));
    QCheckBox *reset = checkBox(C::CheckBoxAlarmResetOnDrop, evaluation, QString::fromUtf8("den Alarm zurück nehmen"));
    auto *resetRow = row({reset});
    // Indented because the label above and this check box form one sentence: when back within the
    // limits, withdraw the alarm.
    resetRow->setContentsMargins(20, 0, 0, 0);
    cumulation->addLayout(resetRow);
    cumulation->addStretch(1);

    grid->addWidget(settings, 0, 0, 1, 2);
    grid->addWidget(report, 1, 0);
    grid->addWidget(evaluation, 1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget *SetupNewFormBuilder::settingsPage()
{
    QWidget *page = make<QWidget>(C::TabSheetSettings, nullptr);
    auto *grid = new QGridLayout(page);

    QVBoxLayout *rtc = nullptr;
    QGroupBox *rtcBox = labelledGroup(C::GroupBoxLoggerRtc, C::LabelLoggerRtc, page,
                                      QStringLiteral(" Aktuelle Logger-Uhrzeit "), rtc);
    m_form.SetHint(C::GroupBoxLoggerRtc, kDisabledHint);
    QLineEdit *clock = edit(C::EditLoggerDateTime, rtcBox);
    // Shows the clock and takes no typing; a change goes through the button beside it and
    // BitBtnSetRtcClick.
    clock->setReadOnly(true);
    clock->setMinimumWidth(digitsWidth(clock, 19));
    QPushButton *setRtc = button(C::BitBtnSetRtc, rtcBox, QStringLiteral("Uhrzeit einstellen"));
    m_form.SetHint(C::BitBtnSetRtc, QStringLiteral("Uhrzeit einstellen"));
    // ExeDir has to end with a separator, as none is added here. Without the picture the button
    // can still be used, because unlike in the small-logger dialog it has a caption.
    setRtc->setIcon(QIcon(platform::App().ExeDir + QStringLiteral("pictures/tool_clock.png")));
    rtc->addLayout(row({clock, label(C::LabelSetRtc, rtcBox, QStringLiteral("stellen:")), setRtc}));

    QGroupBox *unit = group(C::GroupBox3, page, QStringLiteral(" Temperaturanzeige "));
    QVBoxLayout *unitLayout = content(unit);
    // Ticked by design, so a filling with Celsius changes no state and runs no tick handler; the
    // unit labels of the limits page are made to suit it.
    unitLayout->addWidget(radio(C::RadioButtonIsCelsius, unit, QString::fromUtf8("°C (Celsius)"), true));
    unitLayout->addWidget(radio(C::RadioButtonIsFahrenheit, unit, QString::fromUtf8("°F (Fahrenheit)")));

    QGroupBox *sleep = group(C::GroupBox4, page, QStringLiteral(" LCD Schlummermodus nach Bedienung "));
    QVBoxLayout *sleepLayout = content(sleep);
    QLineEdit *lcdOn = edit(C::EditRtcLcdOn, sleep, QString(), digitsWidth(sleep, 4));
    auto *sleepRow = new QHBoxLayout;
    sleepRow->addWidget(checkBox(C::CheckBoxRtcLcdOn, sleep, QStringLiteral("verwenden")));
    sleepRow->addWidget(label(C::LabelNach, sleep, QStringLiteral("nach:")));
    // Starts at 1, so the counter offers no 0 for "off": the check box "verwenden" turns the sleep
    // mode on and off. The refresh interval below does start at 0, and its heading explains 0 as
    // off.
    sleepRow->addLayout(pair(lcdOn, upDown(C::UpDownRtcLcdOn, sleep, 1, 1000, lcdOn)));
    sleepRow->addWidget(label(C::LabelSec, sleep, QStringLiteral("sec")));
    sleepRow->addStretch(1);
    sleepLayout->addLayout(sleepRow);
    sleepLayout->addWidget(checkBox(C::CheckBoxLowPower, sleep, QStringLiteral("LCD im Schlummer-Modus ganz aus")));

    QGroupBox *refresh = group(C::GroupBoxLcdInterval, page, QStringLiteral(" LCD Aktualisierungs-Intervalle  (0=aus) "));
    auto *refreshLayout = inside<QHBoxLayout>(refresh);
    QLineEdit *measDisp = edit(C::EditRtcMeasDisp, refresh, QString(), digitsWidth(refresh, 4));
    refreshLayout->addWidget(label(C::LabelRtcMeasDisp, refresh, QStringLiteral("Messwerte (ohne Logbetrieb):")));
    refreshLayout->addLayout(pair(measDisp, upDown(C::UpDownRtcMeasDisp, refresh, 0, 1000, measDisp)));
    refreshLayout->addWidget(label(C::LabelRtcMeasDispSec, refresh, QStringLiteral("sec")));
    refreshLayout->addStretch(1);

    QGroupBox *leds = group(C::GroupBox12, page, QStringLiteral(" LED-Steuerung "));
    QVBoxLayout *ledLayout = content(leds);
    // A tick means that the LEDs are used, so the id has to be read as "not dark". A value that
    // stores darkness has to be turned round when it is shown here.
    ledLayout->addWidget(checkBox(C::CheckBoxNoDark, leds, QStringLiteral("grüne und rote LED verwenden"), true));
    ledLayout->addWidget(checkBox(C::CheckBoxBlinkGnOnMeasClk, leds, QStringLiteral("grüne LED blinkt bei jeder Messung")));
    QGroupBox *beeper = group(C::GroupBox13, page, QStringLiteral(" Beeper "));
    QVBoxLayout *beeperLayout = content(beeper);
    // The same sense as the LED box: ticked means that the beeper is used, not that it is silent.
    beeperLayout->addWidget(checkBox(C::CheckBoxNoMute, beeper, QStringLiteral("Beeper verwenden"), true));
    QGroupBox *keys = group(C::GroupBox7, page, QStringLiteral(" Tastaturfreigabe "));
    QVBoxLayout *keysLayout = content(keys);
    keysLayout->addWidget(checkBox(C::CheckBoxCanMode, keys, QStringLiteral("MODE-Taste bedienbar")));

    QPushButton *stopLogger = button(C::ButtonStopLogger, page, QStringLiteral("Stoppen"));
    // Stays hidden when the page comes up, because the hide is explicit. In the small-logger
    // dialog the same button sits in the bottom row; here it is on this page.
    stopLogger->hide();

    grid->addWidget(rtcBox, 0, 0);
    grid->addWidget(unit, 1, 0);
    grid->addWidget(sleep, 2, 0);
    grid->addWidget(refresh, 3, 0);
    grid->addWidget(leds, 0, 1);
    grid->addWidget(beeper, 1, 1);
    grid->addWidget(keys, 2, 1);
    // The alignment keeps the button at its own size in the lower right corner; without it the
    // layout would stretch it over the width of the cell.
    grid->addWidget(stopLogger, 3, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *SetupNewFormBuilder::messagesPage()
{
    QWidget *page = make<QWidget>(C::TabSheetMessages, nullptr);
    auto *layout = new QVBoxLayout(page);
    QGroupBox *own = group(C::GroupBox2, page, QStringLiteral(" Eigene Loggerkennzeichnung "));
    nameRows(own, {{C::LabelName, "Kennzeichnung:", C::EditName}});
    QGroupBox *more = group(C::GroupBox6, page, QString::fromUtf8(" Weitere Einträge  (jeweils max. 16 Zeichen) "));
    // Each entry names the label, its caption and the edit, so nameRows gets a whole row at once.
    // connectHandlers ties the showing of this page to TabSheetMessagesShow.
    nameRows(more, {{C::LabelCompany, "Anwender (Firma):", C::EditCompany},
                    {C::LabelLocation, "Einsatzort:", C::EditLocation},
                    {C::LabelOperator, "Bediener:", C::EditOperator},
                    {C::LabelHistory0, "Info 1:", C::EditHistory0},
                    {C::LabelHistory1, "Info 2:", C::EditHistory1},
                    {C::LabelDeviceName, "Gerätename:", C::EditDeviceName},
                    {C::LabelManufacturer, "Herstellerbezeichnung:", C::EditManufacturer}});
    layout->addWidget(own);
    layout->addWidget(more);
    layout->addStretch(1);
    return page;
}

QWidget *SetupNewFormBuilder::blinkAndBeepPage()
{
    QWidget *page = make<QWidget>(C::TabSheetBlinkAndBeep, nullptr);
    auto *layout = new QVBoxLayout(page);
    // A fixed-width font makes the slots of the two pattern rows line up, so the same position in
    // both rows lies exactly 16 seconds apart.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // One signal with its cycle and its two pattern rows. LED and beeper are built from the same
    // loop and differ just in ids and texts, so a change of layout applies to both.
    struct Signal { C box; const char *title; C cycleTitle; const char *cycleText; C cycleEdit, cycle, cycleSec;
                    C explanation; const char *explanationText; C rows, row0, pattern0, row1, pattern1; };
    const Signal signalRows[] = {
        {C::GroupBoxBlinkPattern, " Blink-Muster ", C::LabelLedRdCycle, "Blinkzyklus: ", C::EditLedRdCycle,
         C::UpDownLedRdCycle, C::LabelLedRdCycleSec, C::LabelBlinkPattern,
         "Blinkmuster (jede 0 oder 1 steht für 0,5 sec aus oder ein):", C::GroupBox8, C::LabelLedRdPatt_0,
         C::EditBlinkLedRdPatt_0, C::LabelLedRdPatt_1, C::EditBlinkLedRdPatt_1},
        {C::GroupBoxBeepPattern, " Beep-Muster ", C::LabelBeepCycle, "Beepzyklus: ", C::EditBeepCycle,
         C::UpDownBeepCycle, C::LabelBeepCycleSec, C::LabelBeepPattern,
         "Beepmuster (jede 0 oder 1 steht für 0,5 sec aus oder ein):", C::GroupBox9, C::LabelBeepPatt_0,
         C::EditBeepPatt_0, C::LabelBeepPatt_1, C::EditBeepPatt_1},
    };
    for (const Signal &s : signalRows) {
        QGroupBox *box = group(s.box, page, QString::fromUtf8(s.title));
        QLineEdit *cycleEdit = edit(s.cycleEdit, box, QString(), digitsWidth(box, 4));
        auto *cycleRow = inside<QHBoxLayout>(box);
        cycleRow->addWidget(label(s.cycleTitle, box, QString::fromUtf8(s.cycleText)));
        // Counter and edit share one whole number from 0 to 1000. The change handlers for the
        // cycles are not added in this method but by connectLedBeeperHandlers.
        cycleRow->addLayout(pair(cycleEdit, upDown(s.cycle, box, 0, 1000, cycleEdit)));
        cycleRow->addWidget(label(s.cycleSec, box, QStringLiteral("sec")));
        cycleRow->addStretch(1);
        content(box)->addWidget(label(s.explanation, box, QString::fromUtf8(s.explanationText)));
        // The two rows of half-second slots in a frame of their own.
        auto *rows = make<QGroupBox>(s.rows, box);
        auto *grid = new QGridLayout(rows);
        for (int i = 0; i < 2; ++i) {
            // A row holds 32 slots of half a second, which is 16 seconds: row 0 covers seconds 1
            // to 16, row 1 seconds 17 to 32. The fifth character of row 0, for instance, stands
            // for the time from 2.0 to 2.5 seconds.
            grid->addWidget(label(i == 0 ? s.row0 : s.row1, rows, i == 0 ? QStringLiteral("1-16 sec") : QStringLiteral("17-32 sec")),
                            i, 0);
            QLineEdit *pattern = edit(i == 0 ? s.pattern0 : s.pattern1, rows);
            pattern->setFont(fixed);
            // Caps the length at the 32 slots of a row. It limits neither the characters to 0 and
            // 1 nor makes shorter text longer, so code that reads the field can't count on either
            // from this line.
            pattern->setMaxLength(32);
            // Exactly as wide as 32 zeros in the fixed font, plus 12 pixels that are not text, so
            // a full row can be seen without scrolling. Font and length have to match the two
            // lines above.
            pattern->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QString(32, QLatin1Char('0'))) + 12);
            grid->addWidget(pattern, i, 1, Qt::AlignLeft);
        }
        grid->setColumnStretch(2, 1);
        content(box)->addWidget(rows);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

QWidget *SetupNewFormBuilder::garbagePage()
{
    QWidget *page = make<QWidget>(C::TabSheetGarbage, nullptr);
    auto *grid = new QGridLayout(page);
    QLabel *orphans = label(C::Label23, page,
                            QString::fromUtf8("Verwaiste Einträge (nicht benötigte interne Zustände) werden abschließend entfernt ..."));
    // Without word wrap this long sentence would set the minimum width of the page, and with it
    // that of the dialog.
    orphans->setWordWrap(true);
    grid->addWidget(orphans, 0, 0, 1, 2);

    QGroupBox *autoScan = group(C::GroupBoxBattAutoScan, page, QStringLiteral(" Batterie/Autoscan "));
    // The forbidden cursor marks the group as not for use. The group itself stays enabled; its
    // contents are disabled one by one in the loop below.
    autoScan->setCursor(Qt::ForbiddenCursor);
    auto *scan = inside<QGridLayout>(autoScan);
    // A value in seconds with title, edit, counter and unit. Used for two tables on this page: the
    // intervals here, which are disabled, and the blink rhythms further down, which are left
    // enabled.
    struct Interval { C title; const char *text; C editName, upDownName, sec; };
    const Interval intervals[] = {
        {C::LabelRtcAutoScan, "Messwerte im aktiven Logbetrieb:", C::EditRtcAutoScan, C::UpDownRtcAutoScan, C::LabelRtcAutoScanSec},
        {C::LabelRtcBatBlink, "bei kritischem Batteriezustand:", C::EditRtcBatBlink, C::UpDownRtcBatBlink, C::LabelRtcBatBlinkSec},
    };
    int r = 0;
    for (const Interval &i : intervals) {
        QLineEdit *e = edit(i.editName, autoScan, QString(), digitsWidth(autoScan, 4));
        UpDown *u = upDown(i.upDownName, autoScan, 0, 1000, e);
        scan->addWidget(label(i.title, autoScan, QString::fromUtf8(i.text)), r, 0);
        scan->addLayout(pair(e, u), r, 1);
        scan->addWidget(label(i.sec, autoScan, QStringLiteral("sec")), r, 2);
        // The two labels were made inside the addWidget calls, so they are fetched by id.
        // Disabling them too greys out the whole row and not just the number.
        for (QWidget *w : std::initializer_list<QWidget *>{e, u, m_form.Widget(i.title), m_form.Widget(i.sec)})
            w->setEnabled(false);
        ++r;
    }

    QGroupBox *program = group(C::GroupBox5, page, QStringLiteral(" Programm-Kennzeichnungen "));
    auto *programLayout = inside<QGridLayout>(program);
    const struct { C title; const char *text; C editName; } programInfos[] = {
        {C::LabelHistory2, "Programm-Info 1 (intern):", C::EditHistory2},
        {C::LabelHistory3, "Programm-Info 2 (intern):", C::EditHistory3},
    };
    r = 0;
    for (const auto &info : programInfos) {
        QLineEdit *e = edit(info.editName, program, QString(), digitsWidth(program, 18));
        // Read-only and disabled: these internal texts are for display. If code later enables the
        // field, it still can't be edited.
        e->setReadOnly(true);
        e->setEnabled(false);
        // The limit applies to text set from code as well: anything past 16 characters is cut off.
        e->setMaxLength(16);
        programLayout->addWidget(label(info.title, program, QString::fromUtf8(info.text)), r, 0);
        programLayout->addWidget(e, r, 1);
        ++r;
    }

    QVBoxLayout *blink = nullptr;
    QGroupBox *blinkBox = labelledGroup(C::GroupBoxLEDBlink, C::LabelLEDBlink, page,
                                        QStringLiteral(" Blinkrhythmus der roten LED (0=aus) "), blink);
    auto *blinkGrid = new QGridLayout;
    // The heading explains 0 as off, which is why the counters of these rows start at 0.
    const Interval rhythms[] = {
        {C::LabelBlinkRedOnErr, "bei Fehlern:", C::EditBlinkRedOnErr, C::UpDownBlinkRedOnErr, C::LabelBlinkRedOnErrSec},
        {C::LabelBlinkOnArmed, "bei Scharfschaltung:", C::EditBlinkOnArmed, C::UpDownBlinkOnArmed, C::LabelBlinkOnArmedSec},
    };
    r = 0;
    for (const Interval &i : rhythms) {
        QLineEdit *e = edit(i.editName, blinkBox, QString(), digitsWidth(blinkBox, 4));
        blinkGrid->addWidget(label(i.title, blinkBox, QString::fromUtf8(i.text)), r, 0);
        blinkGrid->addLayout(pair(e, upDown(i.upDownName, blinkBox, 0, 1000, e)), r, 1);
        blinkGrid->addWidget(label(i.sec, blinkBox, QStringLiteral("sec")), r, 2);
        ++r;
    }
    blinkGrid->setColumnStretch(3, 1);
    blink->addLayout(blinkGrid);

    QGroupBox *patterns = group(C::GroupBoxPatternTexts, page, QStringLiteral(" Muster "));
    auto *patternGrid = inside<QGridLayout>(patterns);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // One signal with the two labels that show its pattern. They are the read-only counterpart of
    // the two pattern edits on the Blink&Beep page.
    const struct { C title; const char *text; C first, second; } patternRows[] = {
        {C::LabelLedRdPattTexts, "LED:", C::StaticTextLedRdPatt_0, C::StaticTextLedRdPatt_1},
        {C::LabelBeepPattTexts, "Beeper:", C::StaticTextBeepPatt_0, C::StaticTextBeepPatt_1},
    };
    r = 0;
    for (const auto &p : patternRows) {
        // Placed before the inner loop moves r on, so the title stands beside the first of its two
        // lines: "LED:" in row 0 and "Beeper:" in row 2.
        patternGrid->addWidget(label(p.title, patterns, QString::fromUtf8(p.text)), r, 0, Qt::AlignTop);
        for (C text : {p.first, p.second}) {
            // 32 zeros, as many as a pattern edit can hold, so in the fixed font the label already
            // has the width of a full pattern.
            QLabel *l = label(text, patterns, QString(32, QLatin1Char('0')));
            l->setFont(fixed);
            l->setFrameShape(QFrame::StyledPanel);
            // r goes up once for a label, not once for a signal: the LED takes rows 0 and 1, the
            // beeper rows 2 and 3.
            patternGrid->addWidget(l, r++, 1);
        }
    }
    patternGrid->setColumnStretch(2, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(patterns);
    right->addWidget(checkBox(C::CheckBoxUsePattern, page, QStringLiteral("Muster für Blinken und Beepen verwenden ...")));
    right->addLayout(row({button(C::ButtonReadRefresh, page, QStringLiteral("Kontroll-Lesen")),
                          checkBox(C::CheckBoxReadAll, page, QStringLiteral("alles lesen ..."))}));
    auto *memo = make<QPlainTextEdit>(C::Memo1, page);
    memo->setReadOnly(true);
    // Stretch 1 gives the text field all the spare height of the right column; the left column
    // gets an empty stretch at its end for the same purpose.
    right->addWidget(memo, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(autoScan);
    left->addWidget(program);
    left->addWidget(blinkBox);
    left->addStretch(1);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

void TFormSetupNew::buildForm()
{
    // The builder is gone when this method returns. That does no harm, as the controls belong to
    // the widget tree of the form and connectHandlers looks them up in the form.
    SetupNewFormBuilder b(*this);
    setWindowTitle(QStringLiteral("Logger-Setup"));
    // Sets the complete flags, so anything not named here is dropped. It has to come before the
    // dialog is shown, because setWindowFlags hides a visible window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    QWidget *head = b.head(C::LabelSetupHeadline, QString::fromUtf8("Setup-Programm für Logger"), C::Label8,
                           QString::fromUtf8(
        "Dieser Programmabschnitt dient zum Starten und Stoppen der Aufzeichnung, zur Einstellung der Grenzwerte, "
        "des Anzeigeverhaltens für LCD, LEDs und Beeper, zum Eintragen von Bezeichnungen sowie zur Auswahl weiterer "
        "Loggerfunktionen. "));

    m_pages = b.make<QTabWidget>(C::PageControl1, this);
    m_pages->addTab(b.startStoppPage(), QStringLiteral("Starten/Stoppen"));
    m_pages->addTab(b.alarmLimitsPage(), QStringLiteral("Grenzwerte"));
    m_pages->addTab(b.settingsPage(), QStringLiteral("Anzeige/Bedienung"));
    m_pages->addTab(b.messagesPage(), QStringLiteral("Bezeichnungen"));
    // The doubled ampersand shows as a single one; alone it would mark the next letter as a
    // keyboard shortcut.
    m_pages->addTab(b.blinkAndBeepPage(), QStringLiteral("Blink&&Beep"));
    m_pages->addTab(b.garbagePage(), QStringLiteral("Papierkorb"));
    // The page has to be added first, as indexOf gives -1 for an unknown page. A hidden tab keeps
    // its index, here 4 and 5 for the last two, and its controls still exist, so code can fill and
    // read them while the user can't see them.
    m_pages->setTabVisible(m_pages->indexOf(Widget(C::TabSheetBlinkAndBeep)), false);
    m_pages->setTabVisible(m_pages->indexOf(Widget(C::TabSheetGarbage)), false);
    m_pages->setMinimumSize(574, 330);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b.button(C::ButtonLoadSettings, this, QStringLiteral("Laden ...")));
    bottom->addWidget(b.button(C::ButtonSaveSettings, this, QStringLiteral("Speichern ...")));
    bottom->addStretch(1);
    bottom->addWidget(b.button(C::ButtonClose, this, QString::fromUtf8("Schließen")));
    bottom->addWidget(b.button(C::ButtonExecuteTransmission, this, QString::fromUtf8("Einstellungen übertragen")));

    QWidget *status = b.statusBar();
    makeSettingsFileDialogs();

    // Sets both menu pointers. connectHandlers uses them and the menus' actions, so this call
    // can't move behind it.
    b.quickChoiceMenus(PopupMenu1, PopupMenu2);
    b.startUpTimer(SetupNew::kStartUpTimerMs);

    b.layOut(head, {m_pages}, bottom, status);
}

void TFormSetupNew::connectHandlers()
{
    // Refers to the member m_logic. The lambdas capture it by reference and run long after this
    // method has returned, which works because the member lives as long as the form.
    SetupNew &logic = m_logic;
    SetupFormBuilder b(*this);
    b.onTicked(logic, C::RadioButtonStartLater, &SetupNew::RadioButtonStartLaterClick);
    b.onTicked(logic, C::RadioButtonStartImmediate, &SetupNew::RadioButtonStartImmediateClick);
    b.onTicked(logic, C::RadioButtonCanStartTime, &SetupNew::RadioButtonCanStartTimeClick);
    b.onTicked(logic, C::RadioButtonIsRing, &SetupNew::RadioButtonIsRingClick);
    b.onTicked(logic, C::RadioButtonStoppIfFull, &SetupNew::RadioButtonStoppIfFullClick);
    b.onTicked(logic, C::RadioButtonCanStoppTime, &SetupNew::RadioButtonCanStoppTimeClick);
    b.onTicked(logic, C::RadioButtonStoppPeriod, &SetupNew::RadioButtonStoppPeriodClick);
    b.onTicked(logic, C::RadioButtonStoppCount, &SetupNew::RadioButtonStoppCountClick);
    b.onTicked(logic, C::RadioButtonIsCelsius, &SetupNew::RadioButtonIsCelsiusClick);
    b.onTicked(logic, C::RadioButtonIsFahrenheit, &SetupNew::RadioButtonIsFahrenheitClick);

    // A check box runs its click handler whenever its state changes.
    connect(static_cast<QCheckBox *>(Widget(C::CheckBoxUsePattern)), &QCheckBox::toggled, this,
            [&logic] { logic.CheckBoxUsePatternClick(); });

    // Date and time are two controls for one moment, so both report to the same handler. The cast
    // is unchecked: these ids have to stay DateTimePicker objects.
    for (C picker : {C::DateTimePickerStartDate, C::DateTimePickerStartTime})
        connect(static_cast<DateTimePicker *>(Widget(picker)), &DateTimePicker::Changed, this,
                [&logic] { logic.DateTimePickerStartDateChange(); });
    for (C picker : {C::DateTimePickerStoppDate, C::DateTimePickerStoppTime})
        connect(static_cast<DateTimePicker *>(Widget(picker)), &DateTimePicker::Changed, this,
                [&logic] { logic.DateTimePickerStoppDateChange(); });

    b.onClick(logic, C::ButtonClose, &SetupNew::ButtonCloseClick);
    b.onClick(logic, C::BitBtnSetRtc, &SetupNew::BitBtnSetRtcClick);
    b.onClick(logic, C::ButtonReadRefresh, &SetupNew::ButtonReadRefreshClick);
    b.onClick(logic, C::ButtonExecuteTransmission, &SetupNew::ButtonExecuteTransmissionClick);
    b.onClick(logic, C::ButtonStopLogger, &SetupNew::ButtonStopLoggerClick);
    b.onClick(logic, C::ButtonLoadSettings, &SetupNew::ButtonLoadSettingsClick);
    b.onClick(logic, C::ButtonSaveSettings, &SetupNew::ButtonSaveSettingsClick);

    // The timer comes from startUpTimer in buildForm and has to exist here; the constructor's
    // order, first build and then connect, sees to that.
    connect(TimerStartUp, &QTimer::timeout, this, [&logic] { logic.TimerStartUpTimer(); });

    // A page's show handler runs when it comes to the front of the shown dialog.
    connect(m_pages, &QTabWidget::currentChanged, this, [this, &logic](int index) {
        // Tab changes made by code while the dialog is closed are ignored, so the show handlers
        // don't run for a page that nobody sees.
        if (!isVisible())
            return;
        QWidget *page = m_pages->widget(index);
        // Compared by page and not by index, so the order of the tabs is free to change. The
        // start/stop handler is called directly, whereas the one of the names page goes through
        // the logic's Turn().
        if (page == Widget(C::TabSheetStartStopp))
            logic.TabSheetStartStoppShow();
        else if (page == Widget(C::TabSheetMessages))
            logic.Turn().Run([&logic] { logic.TabSheetMessagesShow(); });
    });

    // The quick choices of the start and stop times.
    struct Popup { C button; QMenu *menu; };
    // The same steps for the start and the stop button. The menus are read from the members at
    // this point, so replacing PopupMenu1 or PopupMenu2 later would not change what a right click
    // opens.
    for (const Popup &p : {Popup{C::RadioButtonCanStartTime, PopupMenu1}, Popup{C::RadioButtonCanStoppTime, PopupMenu2}}) {
        QWidget *w = Widget(p.button);
        // Makes Qt send customContextMenuRequested on a right click; without this policy the
        // signal is not sent and the menu does not open.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // A copy for the lambda, since p refers to a temporary list that ends with the loop. The
        // menu opens with popup, which returns at once, at the clicked point turned into screen
        // coordinates.
        QMenu *menu = p.menu;
        connect(w, &QWidget::customContextMenuRequested, this,
                [w, menu](const QPoint &at) { menu->popup(w->mapToGlobal(at)); });
    }
    // The choices act through their actions, found by id like the controls. The menus just display
    // them, so these connections don't depend on which button opens which menu.
    connect(Action(C::mnuNextFullHour), &QAction::triggered, this, [&logic] { logic.mnuNextFullHourClick(); });
    connect(Action(C::mnuSetToLogDateTime), &QAction::triggered, this, [&logic] { logic.mnuSetToLogDateTimeClick(); });
    connect(Action(C::MenuItem1), &QAction::triggered, this, [&logic] { logic.MenuItem1Click(); });
    connect(Action(C::MenuItem2), &QAction::triggered, this, [&logic] { logic.MenuItem2Click(); });
}

} // namespace setup
