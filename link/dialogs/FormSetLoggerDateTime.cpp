/*
 * Shows the logger clock beside the PC clock and sends the logger a new time, taken from the PC or
 * from two pickers. Showing the dialog reads the logger clock and fills the fields. A transmit
 * click checks a picked time, sets Transmitted and hands transmit() to m_turn, which converts the
 * time to logger seconds, sends it and ends the dialog through finish(). Cancel, Esc and the close
 * box all go through ButtonCancelClick and the same m_turn, so an ending is ordered against a
 * command that is waiting or being sent.
 */
#include "link/dialogs/FormSetLoggerDateTime.h"

#include "link/dialogs/LoggerClock.h"
#include "link/QZLogCalls.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/MessageBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using platform::gui::DateTimePicker;

namespace qzlink {

// The constructor does not set this pointer; whoever creates the dialog has to.
TFormSetLoggerDateTime *FormSetLoggerDateTime = nullptr;
// The span is that of a non-negative int32_t counting seconds from the lower bound: 2147483647
// seconds after 01.01.2008 00:00:00 is 19.01.2076 03:14:07. The German text holds until
// LoadLanguageTexts replaces it.
QString msgClockOutOfRange =
    QString::fromUtf8("Die Logger-Uhr kann nur Zeiten vom 01.01.2008 00:00:00 bis zum 19.01.2076 03:14:07 führen!");

namespace {
const char *const kSection = "UnitFormSetLoggerDateTime";

// Returns the widget with its own type, so a member can be created, named and assigned in one
// expression.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The window frame shows the caption in a bold face beside the icon and the
// three buttons, each about as wide as the title bar is high, and cuts what
// does not fit; the dialog is made wide enough for its caption in every
// language (its size is fixed by its contents otherwise).
void widenForCaption(QDialog &dialog, QWidget &content)
{
    QFont bold = dialog.font();
    bold.setBold(true);
    const int titleBar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    // With a bold caption of 300 pixels, a title bar of 30 and side margins of 9 each, needed is
    // 300 + 5 * 30 = 450 and the content gets a minimum width of 450 - 18 = 432. The margins come
    // off because the layout adds them around the content again.
    const int needed = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 5 * titleBar;
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    content.setMinimumWidth(std::max(0, needed - margins.left() - margins.right()));
}
}

TFormSetLoggerDateTime::TFormSetLoggerDateTime(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetLoggerDateTime"));
    setWindowTitle(QStringLiteral("Logger Datum und Uhrzeit stellen"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    GroupBox2 = named(new QGroupBox(QStringLiteral(" Logger Datum und Uhrzeit stellen  "), this), "GroupBox2");
    LabelLoggerDateTime = named(new QLabel(QStringLiteral("Aktuelle Logger-Uhr"), GroupBox2), "LabelLoggerDateTime");
    EditLoggerDateTime = named(new QLineEdit(GroupBox2), "EditLoggerDateTime");
    EditLoggerDateTime->setReadOnly(true);
    RadioButtonSetFromPC =
        named(new QRadioButton(QString::fromUtf8("Datum/Uhrzeit vom PC übernehmen"), GroupBox2), "RadioButtonSetFromPC");
    // Checked before the toggled signals are connected, so no handler runs for this first choice;
    // the pickers are therefore disabled by hand below.
    RadioButtonSetFromPC->setChecked(true);
    LabelPCDateTime = named(new QLabel(QStringLiteral("Aktuelle PC-Uhr"), GroupBox2), "LabelPCDateTime");
    EditPCDateTime = named(new QLineEdit(GroupBox2), "EditPCDateTime");
    EditPCDateTime->setReadOnly(true);
    RadioButtonSetFromManual =
        named(new QRadioButton(QStringLiteral("Datum/Uhrzeit manuell einstellen"), GroupBox2), "RadioButtonSetFromManual");
    DateTimePickerDate = named(new DateTimePicker(DateTimePicker::Kind::Date, GroupBox2), "DateTimePickerDate");
    DateTimePickerTime = named(new DateTimePicker(DateTimePicker::Kind::Time, GroupBox2), "DateTimePickerTime");
    DateTimePickerDate->setEnabled(false);
    DateTimePickerTime->setEnabled(false);
    ButtonTransmitDateTime =
        named(new QPushButton(QString::fromUtf8("Datum/Uhrzeit übertragen"), this), "ButtonTransmitDateTime");
    ButtonTransmitDateTime->setDefault(true);
    ButtonCancel = named(new QPushButton(QStringLiteral("Abbrechen"), this), "ButtonCancel");
    // Without auto-default, Cancel does not become the default button when it gets the focus, so
    // Enter keeps meaning transmit.
    ButtonCancel->setAutoDefault(false);
    for (QLabel *label : {LabelLoggerDateTime, LabelPCDateTime})
        label->setTextFormat(Qt::PlainText);
    // Room for the widest usual clock text plus 16 pixels for the frame and inner margins of the
    // edit field.
    const int clockWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 16;
    EditLoggerDateTime->setMinimumWidth(clockWidth);
    EditPCDateTime->setMinimumWidth(clockWidth);

    auto *grid = new QGridLayout(GroupBox2);
    grid->addWidget(LabelLoggerDateTime, 0, 0);
    grid->addWidget(EditLoggerDateTime, 0, 1);
    grid->addWidget(RadioButtonSetFromPC, 1, 0, 1, 2);
    auto *pc = new QHBoxLayout;
    pc->setContentsMargins(20, 0, 0, 0);
    pc->addWidget(LabelPCDateTime);
    grid->addLayout(pc, 2, 0);
    grid->addWidget(EditPCDateTime, 2, 1);
    grid->addWidget(RadioButtonSetFromManual, 3, 0, 1, 2);
    auto *pickers = new QHBoxLayout;
    pickers->setContentsMargins(20, 0, 0, 0);
    pickers->addWidget(DateTimePickerDate);
    pickers->addWidget(DateTimePickerTime);
    pickers->addStretch(1);
    grid->addLayout(pickers, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonTransmitDateTime);
    buttons->addWidget(ButtonCancel);
    auto *all = new QVBoxLayout(this);
    all->addWidget(GroupBox2);
    all->addLayout(buttons);
    // The dialog follows the layout's size hint and cannot be resized by the user. The minimum
    // width put on GroupBox2 is thus what widens the whole window, also when a later language has
    // a longer caption.
    all->setSizeConstraint(QLayout::SetFixedSize);
    widenForCaption(*this, *GroupBox2);

    // A change of choice toggles both radio buttons, one off and one on; testing checked lets just
    // the newly chosen side run its handler.
    connect(RadioButtonSetFromPC, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RadioButtonSetFromPCClick();
    });
    connect(RadioButtonSetFromManual, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RadioButtonSetFromManualClick();
    });
    connect(ButtonTransmitDateTime, &QPushButton::clicked, this, [this] { ButtonTransmitDateTimeClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

void TFormSetLoggerDateTime::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    setWindowTitle(read("FormSetLoggerDateTimeCaption"));
    // Must follow setWindowTitle, because the width is measured from the title now set.
    widenForCaption(*this, *GroupBox2);
    GroupBox2->setTitle(read("GroupBox2Caption"));
    LabelLoggerDateTime->setText(read("LabelLoggerDateTimeCaption"));
    LabelPCDateTime->setText(read("LabelPCDateTimeCaption"));
    RadioButtonSetFromManual->setText(read("RadioButtonSetFromManualCaption"));
    RadioButtonSetFromPC->setText(read("RadioButtonSetFromPCCaption"));
    ButtonTransmitDateTime->setText(read("ButtonTransmitDateTimeCaption"));
    ButtonCancel->setText(read("ButtonCancelCaption"));
    msgClockOutOfRange = read("msgClockOutOfRange");
}

// The dialog object can be shown repeatedly, so this resets what the last showing left: the
// pickers, Transmitted and the transmit button. The choice between PC and manual is not reset and
// carries over.
void TFormSetLoggerDateTime::FormShow()
{
    LoadLanguageTexts();
    TQZLogCalls &link = Link();
    link.LoggerClock = link.ReadLoggerClock();
    // Taken after the logger has been read, so the time that read needs does not make the PC clock
    // shown here old.
    const platform::TDateTime now = platform::Now();
    DateTimePickerDate->SetDateTime(now);
    DateTimePickerTime->SetDateTime(now);
    Transmitted = 0;
    ButtonTransmitDateTime->setEnabled(true);
    // The fields show the clocks at once; the refresh tick keeps them current.
    EditLoggerDateTime->setText(platform::DateTimeToStr(link.LoggerNow()));
    EditPCDateTime->setText(platform::DateTimeToStr(now));
}

void TFormSetLoggerDateTime::FormActivate()
{
    LoadLanguageTexts();
}

void TFormSetLoggerDateTime::RadioButtonSetFromPCClick()
{
    LabelPCDateTime->setEnabled(true);
    EditPCDateTime->setEnabled(true);
    DateTimePickerDate->setEnabled(false);
    DateTimePickerTime->setEnabled(false);
}

void TFormSetLoggerDateTime::RadioButtonSetFromManualClick()
{
    LabelPCDateTime->setEnabled(false);
    EditPCDateTime->setEnabled(false);
    DateTimePickerDate->setEnabled(true);
    DateTimePickerTime->setEnabled(true);
}

// One reading of the PC clock serves the field and both pickers, so the date and the time cannot
// come from different sides of midnight. In manual mode the pickers are left alone, or each tick
// would overwrite what the user is picking.
void TFormSetLoggerDateTime::ShowClocks(const QString &loggerTime)
{
    const platform::TDateTime now = platform::Now();
    EditLoggerDateTime->setText(loggerTime);
    EditPCDateTime->setText(platform::DateTimeToStr(now));
    if (RadioButtonSetFromPC->isChecked()) {
        DateTimePickerDate->SetDateTime(now);
        DateTimePickerTime->SetDateTime(now);
    }
}

bool TFormSetLoggerDateTime::WaitingForPort() const
{
    return m_turn.Pending();
}

void TFormSetLoggerDateTime::ButtonTransmitDateTimeClick()
{
    // A second click while the first command still waits would queue the clock again.
    if (WaitingForPort())
        return;
    // A picked clock the logger cannot hold is refused before anything is sent.
    int32_t seconds = 0;
    // Just the manual choice is checked here, and the converted seconds are dropped; the PC clock
    // is not read until transmit() runs.
    if (RadioButtonSetFromManual->isChecked()
        && !ClockToLoggerSeconds(PickedClock(DateTimePickerDate->DateTime(), DateTimePickerTime->DateTime()), seconds)) {
        platform::gui::MessageDlg(msgClockOutOfRange, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return;
    }
    // Flag and button are set before Run, so they already hold if transmit() is run at once, and
    // transmit() can take them back when it refuses the clock.
    Transmitted = 1;
    ButtonTransmitDateTime->setEnabled(false);
    m_turn.Run([this] { transmit(); });
}

void TFormSetLoggerDateTime::transmit()
{
    TQZLogCalls &link = Link();
    // The source is read when the turn comes, not at the click, so a PC clock does not go out late
    // by the time spent waiting for the port.
    const platform::TDateTime clock = RadioButtonSetFromPC->isChecked()
        ? platform::Now()
        : PickedClock(DateTimePickerDate->DateTime(), DateTimePickerTime->DateTime());
    int32_t seconds = 0;
    if (!ClockToLoggerSeconds(clock, seconds)) {
        // Only a PC clock outside the logger's span comes here.
        Transmitted = 0;
        ButtonTransmitDateTime->setEnabled(true);
        platform::gui::MessageDlg(msgClockOutOfRange, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return;
    }
    SendLoggerClock(link, seconds, [](int ms) { platform::SleepProcessing(ms); });
    // Enabled again before the dialog ends, so the button is not left disabled on the reused
    // object.
    ButtonTransmitDateTime->setEnabled(true);
    finish(QDialog::Accepted);
}

void TFormSetLoggerDateTime::ButtonCancelClick()
{
    // A clock on its way goes out whole and closes the dialog itself, sent.
    m_turn.Close([this] {
        // The dialog may already have ended when this runs; a second ending would turn a sent
        // clock into a cancelled one by clearing Transmitted.
        if (!isVisible())
            return;
        Transmitted = 0;
        ButtonTransmitDateTime->setEnabled(true);
        finish(QDialog::Rejected);
    });
}

// Called from inside FormShow, done() is put off by a zero timer, which fires once the event loop
// turns again; otherwise it runs directly.
void TFormSetLoggerDateTime::finish(int result)
{
    // A modal showing ended before its event loop runs would never end.
    if (m_inShowHandler)
        QTimer::singleShot(0, this, [this, result] { done(result); });
    else
        done(result);
}

// Does not call QDialog::reject, since that would close the dialog at once without asking m_turn.
void TFormSetLoggerDateTime::reject()
{
    ButtonCancelClick();
}

void TFormSetLoggerDateTime::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag covers just FormShow, the stretch in which a button click can arrive before the
    // modal loop has started.
    m_inShowHandler = true;
    FormShow();
    m_inShowHandler = false;
}

bool TFormSetLoggerDateTime::event(QEvent *event)
{
    // The texts are read again at each activation, and the event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

} // namespace qzlink
