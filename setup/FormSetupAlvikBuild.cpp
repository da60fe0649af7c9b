// The small-logger setup dialog's widgets: the head, the settings and names
// tabs, the buttons below them and the status bar, with their design
// captions and states, and the handlers each control runs.
#include "setup/FormSetupAlvik.h"
#include "setup/EditExitFilter.h"
#include "setup/SetupFormBuilder.h"
#include "setup/SetupTexts.h"

#include "platform/AppContext.h"
#include "platform/gui/MaskEdit.h"

#include <QGridLayout>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

using platform::gui::MaskEdit;
using platform::gui::UpDown;

namespace setup {

using C = SetupControl;

// Builds the two tabs of the small-logger dialog and then hangs the handlers of its logic on them.
// buildForm makes a builder for the length of the call, takes a page from settingsPage and one
// from messagesPage and puts both into the tab widget; the box methods supply the groups of the
// settings page. Controls are made under a SetupControl id, by which connectHandlers finds them
// again through the form's Widget(), so buildForm has to run first. Three controls are also stored
// in public pointers of the form.
class SetupAlvikFormBuilder : public SetupFormBuilder {
public:
    explicit SetupAlvikFormBuilder(TFormSetupAlvik &form) : SetupFormBuilder(form), m_alvik(form) {}

    QWidget *settingsPage();
    QWidget *messagesPage();

private:
    QGroupBox *clockBox(QWidget *page);
    QGroupBox *startBox(QWidget *page);
    QGroupBox *stopBox(QWidget *page);
    QGroupBox *intervalBox(QWidget *page);
    QGroupBox *unitBox(QWidget *page);
    QGroupBox *sleepBox(QWidget *page);
    QGroupBox *alarmBox(QWidget *page);
    QGroupBox *evaluationBox(QWidget *page);

    // The form under its own class, because the clock and interval boxes store pointers in members
    // that TFormSetupAlvik itself declares.
    TFormSetupAlvik &m_alvik;
};

namespace {
// Hint of the clock, start and interval groups: recording is running, changes are not allowed. The
// unnamed namespace keeps it apart from the constant of the same name in the display dialog's
// build.
const QString kDisabledHint = QStringLiteral("Aufzeichnung läuft - Ändern nicht erlaubt");
}

QGroupBox *SetupAlvikFormBuilder::clockBox(QWidget *page)
{
    // Filled in by labelledGroup, which takes it as its last argument; nothing can be added to rtc
    // before that call.
    QVBoxLayout *rtc = nullptr;
    QGroupBox *box = labelledGroup(C::GroupBoxLoggerRtc, C::LabelLoggerRtc, page,
                                   QStringLiteral(" Aktuelle Logger-Uhrzeit "), rtc);
    m_form.SetHint(C::GroupBoxLoggerRtc, kDisabledHint);
    QLineEdit *clock = edit(C::EditLoggerDateTime, box);
    // Read-only, not disabled: the text can still be selected and copied, and code can still set
    // it, which the main window's refresh tick relies on.
    clock->setReadOnly(true);
    clock->setMinimumWidth(digitsWidth(clock, 19));
    QPushButton *setRtc = button(C::BitBtnSetRtc, box, QString());
    m_form.SetHint(C::BitBtnSetRtc, QStringLiteral("Uhrzeit einstellen"));
    // ExeDir is joined without a separator, so it has to end with one. The button has no design
    // caption; if the picture can't be loaded, just the hint and the label before it say what it
    // does.
    setRtc->setIcon(QIcon(platform::App().ExeDir + QStringLiteral("pictures/tool_clock.png")));
    rtc->addLayout(row({clock, label(C::LabelSetRtc, box, QStringLiteral("stellen:")), setRtc}));
    // Both pointers are null until settingsPage has run.
    m_alvik.EditLoggerDateTime = clock;
    m_alvik.BitBtnSetRtc = setRtc;
    return box;
}

QGroupBox *SetupAlvikFormBuilder::startBox(QWidget *page)
{
    QVBoxLayout *start = nullptr;
    QGroupBox *box = labelledGroup(C::GroupBoxStartSettings, C::LabelStartSettings, page,
                                   QStringLiteral(" Starteinstellungen "), start);
    m_form.SetHint(C::GroupBoxStartSettings, kDisabledHint);
    start->addWidget(radio(C::RadioButtonStartLater, box, QStringLiteral("Auf manuellen Start warten ...")));
    m_form.SetHint(C::RadioButtonStartLater,
                   QStringLiteral("Später mit der Taste, dem Reed-Kontakt oder dem Startknopf des PCs starten"));
    // Ticked by design. A filling that makes the same choice changes no state and so runs no tick
    // handler; whatever relies on that handler has to start out in step with this button.
    start->addWidget(radio(C::RadioButtonStartImmediate, box, QStringLiteral("Sofort (nach Übertragung) starten"), true));
    start->addWidget(checkBox(C::CheckBoxOnlyOnce, box, QStringLiteral("gegen Mehrfachstart sichern")));
    return box;
}

QGroupBox *SetupAlvikFormBuilder::stopBox(QWidget *page)
{
    QGroupBox *box = group(C::GroupBoxStoppSettings, page, QStringLiteral(" Stoppeinstellungen "));
    QVBoxLayout *stop = content(box);
    stop->addWidget(radio(C::RadioButtonIsRing, box, QStringLiteral("Ringspeicher verwenden (endlos)")));
    stop->addWidget(radio(C::RadioButtonStoppIfFull, box, QStringLiteral("Stopp, wenn Speicher voll ist")));
    return box;
}

QGroupBox *SetupAlvikFormBuilder::intervalBox(QWidget *page)
{
    QVBoxLayout *interval = nullptr;
    QGroupBox *box = labelledGroup(C::GroupBoxInterval, C::LabelIntervalTitle, page, QStringLiteral(" Messintervall "),
                                   interval);
    m_form.SetHint(C::GroupBoxInterval, kDisabledHint);
    auto *mask = make<MaskEdit>(C::MaskEditInterval, box);
    // The mask has the three parts of a VCL edit mask: the pattern with a required digit at each
    // 0, then 1 to keep the colons in the text, then the character shown for blanks. As the colons
    // belong to the text, the start value is 00:00:01 and not 000001.
    mask->SetEditMask(QStringLiteral("!00:00:00;1;_"));
    mask->setText(QStringLiteral("00:00:01"));
    mask->setFixedWidth(digitsWidth(mask, 8));
    mask->Tag = 6;
    // The range goes one step past 0 to 59 at both ends, so a click at 59 still moves the counter
    // to 60 instead of stopping. No edit is handed over, since a single number can't stand for
    // hh:mm:ss; connectHandlers sends the clicks to UpDownIntervalClick.
    UpDown *intervalUpDown = upDown(C::UpDownInterval, box, -1, 60);
    QLabel *warning = label(C::Label30secWarning, box, QStringLiteral("(30 sec !)"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    // An explicit hide outlasts showing the dialog, so the warning stays away until code shows it.
    // It also lets isHidden() give the warning's own state while the dialog is closed.
    warning->hide();
    m_alvik.Label30secWarning = warning;
    auto *intervalRow = new QHBoxLayout;
    intervalRow->addWidget(label(C::LabelOneDay, box, QStringLiteral("hh:mm:ss")));
    intervalRow->addLayout(pair(mask, intervalUpDown));
    intervalRow->addWidget(label(C::Labelhhmmss, box, QStringLiteral("00:00:01")));
    intervalRow->addWidget(warning);
    intervalRow->addStretch(1);
    interval->addLayout(intervalRow);
    return box;
}

QGroupBox *SetupAlvikFormBuilder::unitBox(QWidget *page)
{
    QGroupBox *box = group(C::GroupBox3, page, QStringLiteral(" Temperaturanzeige "));
    QVBoxLayout *unit = content(box);
    unit->addWidget(radio(C::RadioButtonIsCelsius, box, QStringLiteral("°C (Celsius)"), true));
    unit->addWidget(radio(C::RadioButtonIsFahrenheit, box, QStringLiteral("°F (Fahrenheit)")));
    return box;
}

QGroupBox *SetupAlvikFormBuilder::sleepBox(QWidget *page)
{
    QGroupBox *box = group(C::GroupBox4, page, QStringLiteral(" LCD Schlummermodus nach Bedienung "));
    QVBoxLayout *sleep = content(box);
    QLineEdit *lcdOn = edit(C::EditRtcLcdOn, box, QString(), digitsWidth(box, 4));
    // The edit is handed over here, unlike with the interval, because counter and text are one
    // plain number. The lowest value is 1, not 0: turning the sleep mode off is left to the check
    // box.
    UpDown *lcdOnUpDown = upDown(C::UpDownRtcLcdOn, box, 1, 1000, lcdOn);
    lcdOnUpDown->SetPosition(1);
    auto *sleepRow = new QHBoxLayout;
    sleepRow->addWidget(checkBox(C::CheckBoxRtcLcdOn, box, QStringLiteral("verwenden")));
    sleepRow->addWidget(label(C::LabelNach, box, QStringLiteral("nach:")));
    sleepRow->addLayout(pair(lcdOn, lcdOnUpDown));
    sleepRow->addWidget(label(C::LabelSec, box, QStringLiteral("sec")));
    sleepRow->addStretch(1);
    sleep->addLayout(sleepRow);
    sleep->addWidget(checkBox(C::CheckBoxLowPower, box, QStringLiteral("LCD im Schlummer-Modus ganz aus")));
    return box;
}

QGroupBox *SetupAlvikFormBuilder::alarmBox(QWidget *page)
{
    QGroupBox *settings = group(C::GroupBoxAlarmSettings, page, QStringLiteral(" Alarmeinstellungen "));
    auto *settingsLayout = inside<QHBoxLayout>(settings);
    QGroupBox *temperatures = group(C::GroupBoxTemperatures, settings, QStringLiteral(" Temperaturen "));
    auto *t = inside<QGridLayout>(temperatures);
    // Spans rows 0 and 1, aligned to the top, so one title serves the Lo row and the Hi row.
    t->addWidget(label(C::Label10, temperatures, QStringLiteral("intern:")), 0, 0, 2, 1, Qt::AlignTop);
    t->addWidget(checkBox(C::CheckBoxAlarmTintLo, temperatures, QStringLiteral("Lo")), 0, 1);
    t->addWidget(edit(C::EditAlarmTintLo, temperatures, QStringLiteral("0,00"), 64), 0, 2);
    // Starts as Celsius to agree with the button ticked in unitBox; if that design choice changes,
    // this label and the one of the Hi row have to follow.
    t->addWidget(label(C::LabelAlarmTintLoUnit, temperatures, TextCelsius), 0, 3);
    t->addWidget(checkBox(C::CheckBoxAlarmTintHi, temperatures, QStringLiteral("Hi")), 1, 1);
    t->addWidget(edit(C::EditAlarmTintHi, temperatures, QStringLiteral("0,00"), 64), 1, 2);
    t->addWidget(label(C::LabelAlarmTintHiUnit, temperatures, TextCelsius), 1, 3);
    // Column 4 stays empty and takes the spare width, which keeps the four used columns together
    // on the left.
    t->setColumnStretch(4, 1);

    QGroupBox *humidity = group(C::GroupBoxHumidity, settings, QStringLiteral(" Humidity "));
    auto *h = inside<QGridLayout>(humidity);
    h->addWidget(label(C::Label1, humidity, QStringLiteral("intern:")), 0, 0, 2, 1, Qt::AlignTop);
    h->addWidget(checkBox(C::CheckBoxAlarmHumidityLo, humidity, QStringLiteral("Lo")), 0, 1);
    h->addWidget(edit(C::EditAlarmHumidityLo, humidity, QStringLiteral("0,00"), 64), 0, 2);
    h->addWidget(label(C::LabelAlarmHumidityLo, humidity, QStringLiteral("%r.F.")), 0, 3);
    h->addWidget(checkBox(C::CheckBoxAlarmHumidityHi, humidity, QStringLiteral("Hi")), 1, 1);
    h->addWidget(edit(C::EditAlarmHumidityHi, humidity, QStringLiteral("0,00"), 64), 1, 2);
    h->addWidget(label(C::LabelAlarmHumidityHi, humidity, QStringLiteral("%r.F.")), 1, 3);
    h->setColumnStretch(4, 1);
    settingsLayout->addWidget(temperatures, 1);
    settingsLayout->addWidget(humidity, 1);
    return settings;
}

QGroupBox *SetupAlvikFormBuilder::evaluationBox(QWidget *page)
{
    QVBoxLayout *cumulation = nullptr;
    QGroupBox *box = labelledGroup(C::GroupBoxAlarmCumulation, C::LabelAlarmDelay, page,
                                   QStringLiteral(" Alarmauswertung "), cumulation);
    // By its caption the number counts cycles, not seconds, although the ids end in Sec.
    cumulation->addLayout(row({checkBox(C::CheckBoxUseAlarmDelay, box, QStringLiteral("verzögern um:")),
                               edit(C::EditAlarmDelaySec, box, QStringLiteral("10"), digitsWidth(box, 5)),
                               label(C::LabelAlarmDelaySec, box, QStringLiteral("Zyklen"))}));
    cumulation->addWidget(checkBox(C::CheckBoxCumulateAlarms, box, QStringLiteral("Alarme kumulieren")));
    cumulation->addWidget(label(C::LabelAlarmMessageReset, box, QStringLiteral("wenn zurück innerhalb der Grenzen,")));
    auto *resetRow = row({checkBox(C::CheckBoxAlarmResetOnDrop, box, QStringLiteral("den Alarm zurück nehmen"))});
    // Indented because the caption finishes the sentence begun by the label above: when back
    // within the limits, withdraw the alarm.
    resetRow->setContentsMargins(20, 0, 0, 0);
    cumulation->addLayout(resetRow);
    return box;
}

QWidget *SetupAlvikFormBuilder::settingsPage()
{
    // Made without a parent; addTab in buildForm makes the tab widget its owner.
    QWidget *page = make<QWidget>(C::TabSheetSettings, nullptr);
    auto *grid = new QGridLayout(page);
    grid->addWidget(clockBox(page), 0, 0);
    grid->addWidget(unitBox(page), 0, 1);
    grid->addWidget(startBox(page), 1, 0);
    grid->addWidget(sleepBox(page), 1, 1);
    grid->addWidget(intervalBox(page), 2, 0);
    grid->addWidget(stopBox(page), 2, 1);
    grid->addWidget(alarmBox(page), 3, 0);
    grid->addWidget(evaluationBox(page), 3, 1);
    // The boxes fill rows 0 to 3. The empty row 4 takes the spare height, which would otherwise be
    // spread among them.
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *SetupAlvikFormBuilder::messagesPage()
{
    QWidget *page = make<QWidget>(C::TabSheetMessages, nullptr);
    auto *layout = new QVBoxLayout(page);
    QGroupBox *own = group(C::GroupBox2, page, QStringLiteral(" Eigene Loggerkennzeichnung "));
    nameRows(own, {{C::LabelName, "Kennzeichnung:", C::EditName}});
    QGroupBox *more = group(C::GroupBox6, page, QStringLiteral(" Weitere Einträge  (jeweils max. 16 Zeichen) "));
    nameRows(more, {{C::LabelCompany, "Anwender (Firma):", C::EditCompany},
                    {C::LabelHistory0, "Info 1:", C::EditHistory0},
                    {C::LabelHistory1, "Info 2:", C::EditHistory1}});
    layout->addWidget(own);
    layout->addWidget(more);
    layout->addStretch(1);
    return page;
}

void TFormSetupAlvik::buildForm()
{
    SetupAlvikFormBuilder b(*this);
    setWindowTitle(QStringLiteral("Logger-Setup"));
    // This replaces the whole set of window flags. setWindowFlags hides a window that is already
    // on screen, so it belongs here, before the dialog is first shown.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    QWidget *head = b.head(C::LabelSetupHeadline, QStringLiteral("Setup-Programm für Logger Alvik"), C::Label8,
                           QStringLiteral(
        "Dieser Programmabschnitt dient zum Starten und Stoppen der Aufzeichnung, zur Einstellung der Grenzwerte, "
        "des Anzeigeverhaltens für LCD, LEDs und Beeper, zum Eintragen von Bezeichnungen sowie zur Auswahl weiterer "
        "Loggerfunktionen. "));

    m_pages = b.make<QTabWidget>(C::PageControl1, this);
    m_pages->addTab(b.settingsPage(), QStringLiteral("Einstellungen"));
    m_pages->addTab(b.messagesPage(), QStringLiteral("Bezeichnungen"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b.button(C::ButtonLoadSettings, this, QStringLiteral("Laden ...")));
    bottom->addWidget(b.button(C::ButtonSaveSettings, this, QStringLiteral("Speichern ...")));
    bottom->addStretch(1);
    QPushButton *stop = b.button(C::ButtonStopLogger, this, QStringLiteral("Stoppen"));
    // Explicitly hidden, so showing the dialog does not bring it up. Its click handler is
    // connected all the same and works as soon as code shows the button.
    stop->hide();
    bottom->addWidget(stop);
    bottom->addWidget(b.button(C::ButtonClose, this, QStringLiteral("Schließen")));
    bottom->addWidget(b.button(C::ButtonExecuteTransmission, this, QStringLiteral("Einstellungen übertragen")));

    QWidget *status = b.statusBar();
    makeSettingsFileDialogs();

    // Kept with their captions; attached to no control.
    b.quickChoiceMenus(PopupMenu1, PopupMenu2);
    // connectHandlers connects the timeout of TimerStartUp, so the timer has to be set up within
    // buildForm.
    b.startUpTimer(SetupAlvik::kStartUpTimerMs);

    b.layOut(head, {m_pages}, bottom, status);
}

void TFormSetupAlvik::connectHandlers()
{
    // A reference to the member m_logic, not to a local object: the lambdas below that capture it
    // stay valid after this method returns, for as long as the form exists.
    SetupAlvik &logic = m_logic;
    SetupFormBuilder b(*this);
    b.onTicked(logic, C::RadioButtonStartLater, &SetupAlvik::RadioButtonStartLaterClick);
    b.onTicked(logic, C::RadioButtonStartImmediate, &SetupAlvik::RadioButtonStartImmediateClick);
    b.onTicked(logic, C::RadioButtonIsRing, &SetupAlvik::RadioButtonIsRingClick);
    b.onTicked(logic, C::RadioButtonStoppIfFull, &SetupAlvik::RadioButtonStoppIfFullClick);
    b.onTicked(logic, C::RadioButtonIsCelsius, &SetupAlvik::RadioButtonIsCelsiusClick);
    b.onTicked(logic, C::RadioButtonIsFahrenheit, &SetupAlvik::RadioButtonIsFahrenheitClick);

    // A check box runs its click handler whenever its state changes.
    for (C box : {C::CheckBoxAlarmTintLo, C::CheckBoxAlarmTintHi, C::CheckBoxAlarmHumidityLo, C::CheckBoxAlarmHumidityHi})
        b.onToggled(logic, box, &SetupAlvik::CheckBoxAlarmTintLoClick);
    b.onToggled(logic, C::CheckBoxUseAlarmDelay, &SetupAlvik::CheckBoxUseAlarmDelayClick);
    b.onToggled(logic, C::CheckBoxAlarmResetOnDrop, &SetupAlvik::CheckBoxAlarmResetOnDropClick);
    b.onToggled(logic, C::CheckBoxRtcLcdOn, &SetupAlvik::CheckBoxRtcLcdOnClick);

    // Pairs an edit with the handler to run when the user leaves it, so one loop serves the four
    // limit fields. The lambda copies the handler pointer because e refers to a temporary list
    // that is gone after the loop.
    struct Exit { C edit; void (SetupAlvik::*handler)(); };
    for (const Exit &e : {Exit{C::EditAlarmTintLo, &SetupAlvik::EditAlarmTintLoExit},
                          Exit{C::EditAlarmTintHi, &SetupAlvik::EditAlarmTintHiExit},
                          Exit{C::EditAlarmHumidityLo, &SetupAlvik::EditAlarmHumidityLoExit},
                          Exit{C::EditAlarmHumidityHi, &SetupAlvik::EditAlarmHumidityHiExit}})
        new EditExitFilter(static_cast<QLineEdit *>(Widget(e.edit)), [&logic, handler = e.handler] { (logic.*handler)(); });

    // The casts are unchecked: these ids must keep the classes they were made with, MaskEdit and
    // UpDown. Another class under the same id would still compile and then fail at run time.
    auto *interval = static_cast<MaskEdit *>(Widget(C::MaskEditInterval));
    connect(interval, &MaskEdit::MouseUp, this, [&logic](int x) { logic.MaskEditIntervalMouseUp(x); });
    connect(interval, &MaskEdit::KeyUp, this, [&logic] { logic.MaskEditIntervalKeyUp(); });
    connect(static_cast<UpDown *>(Widget(C::UpDownInterval)), &UpDown::Click, this,
            [&logic] { logic.UpDownIntervalClick(); });

    b.onClick(logic, C::ButtonClose, &SetupAlvik::ButtonCloseClick);
    b.onClick(logic, C::BitBtnSetRtc, &SetupAlvik::BitBtnSetRtcClick);
    b.onClick(logic, C::ButtonExecuteTransmission, &SetupAlvik::ButtonExecuteTransmissionClick);
    b.onClick(logic, C::ButtonStopLogger, &SetupAlvik::ButtonStopLoggerClick);
    b.onClick(logic, C::ButtonLoadSettings, &SetupAlvik::ButtonLoadSettingsClick);
    b.onClick(logic, C::ButtonSaveSettings, &SetupAlvik::ButtonSaveSettingsClick);

    connect(TimerStartUp, &QTimer::timeout, this, [&logic] { logic.TimerStartUpTimer(); });

    // The names tab's show handler runs when it comes to the front of the shown dialog.
    connect(m_pages, &QTabWidget::currentChanged, this, [this, &logic](int index) {
        // The page is compared rather than its index, so tabs can be reordered freely. isVisible()
        // keeps out tab changes made by code while the dialog is closed.
        if (isVisible() && m_pages->widget(index) == Widget(C::TabSheetMessages))
            logic.Turn().Run([&logic] { logic.TabSheetMessagesShow(); });
    });
}

} // namespace setup
