/*
 * Shows one date and one time for editing and hands the result back through the fields of the base
 * class NewDateTime. A caller runs Prepare first, then shows the dialog; showEvent copies
 * InitialDateTime into the controls and loads the language texts. Each step of an up-down control
 * then goes through AdjustDay or ShowNewTime, which refresh the preview texts. OK passes the six
 * edit texts to the base class's Accept, and only its outcome decides whether the dialog closes.
 * The same object serves one showing after another, so values from an earlier one stay until
 * Prepare and FormShow replace them.
 */
#include "recordings/FormNewDateTime.h"
#include "platform/LanguageText.h"
#include "platform/gui/NamedWidgets.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/UpDown.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace recordings {

// Null until a dialog is made; NewDateTimeForm fills it when it finds it null.
TFormNewDateTime *FormNewDateTime = nullptr;

namespace {
const QString kSection = QStringLiteral("UnitFormNewDateTime");
} // namespace

// Builds the widgets with German texts, which stand only until the first showing, when
// LoadLanguageTexts replaces them. The member pointers are filled along the way, so the connects
// have to come last.
TFormNewDateTime::TFormNewDateTime(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewDateTime"));
    setWindowTitle(QStringLiteral("Datum und Uhrzeit"));

    using platform::gui::UpDown;
    // Makes one edit with its up-down control, stores both in the members passed by reference and
    // returns the row that holds them. The limits are per field: the day runs from 1 to 31
    // whatever the month, and AdjustDay and UpDownSetDateDayChangingEx deal with the shorter
    // months.
    auto field = [this](const char *editName, const char *upDownName, int min, int max, int digits,
                        QLineEdit *&edit, UpDown *&upDown) {
        return platform::gui::NamedUpDownEdit(this, editName, upDownName, min, max, digits, edit, upDown);
    };
    // The years 2000 to 2199 are only a starting range; Prepare sets the caller's own.
    QHBoxLayout *year = field("EditSetDateYear", "UpDownSetDateYear", 2000, 2199, 4, EditSetDateYear, UpDownSetDateYear);
    QHBoxLayout *month = field("EditSetDateMonth", "UpDownSetDateMonth", 1, 12, 2, EditSetDateMonth, UpDownSetDateMonth);
    QHBoxLayout *day = field("EditSetDateDay", "UpDownSetDateDay", 1, 31, 2, EditSetDateDay, UpDownSetDateDay);
    QHBoxLayout *hours = field("EditSetTimeHours", "UpDownSetTimeHours", 0, 23, 2, EditSetTimeHours, UpDownSetTimeHours);
    QHBoxLayout *minutes = field("EditSetTimeMinutes", "UpDownSetTimeMinutes", 0, 59, 2, EditSetTimeMinutes,
                                 UpDownSetTimeMinutes);
    QHBoxLayout *seconds = field("EditSetTimeSeconds", "UpDownSetTimeSeconds", 0, 59, 2, EditSetTimeSeconds,
                                 UpDownSetTimeSeconds);

    LabelCurrentDate = platform::gui::NamedLabel(this, "LabelCurrentDate", QStringLiteral("Bisheriges Datum und Uhrzeit"));
    StaticTextOldDate = platform::gui::NamedStaticText(this, "StaticTextOldDate", 80);
    StaticTextOldTime = platform::gui::NamedStaticText(this, "StaticTextOldTime", 80);
    LabelSetDate = platform::gui::NamedLabel(this, "LabelSetDate", QStringLiteral("Datum einstellen"));
    LabelSetTime = platform::gui::NamedLabel(this, "LabelSetTime", QStringLiteral("Uhrzeit einstellen"));
    LabelYearMonthDay = platform::gui::NamedLabel(this, "LabelYearMonthDay", QStringLiteral("Jahr / Monat / Tag:"));
    LabelHourMinuteSecond = platform::gui::NamedLabel(this, "LabelHourMinuteSecond", QStringLiteral("Stunde / Minute / Sekunde:"));
    LabelNewDate = platform::gui::NamedLabel(this, "LabelNewDate", QStringLiteral("neues Datum:"));
    LabelNewTime = platform::gui::NamedLabel(this, "LabelNewTime", QStringLiteral("neue Uhrzeit:"));
    StaticTextSetDate = platform::gui::NamedStaticText(this, "StaticTextSetDate", 80);
    StaticTextSetTime = platform::gui::NamedStaticText(this, "StaticTextSetTime", 80);
    Labelddmmyy = platform::gui::NamedLabel(this, "Labelddmmyy", QStringLiteral("(TT.MM.JJ)"));
    Labelhhmmss = platform::gui::NamedLabel(this, "Labelhhmmss", QStringLiteral("(hh:mm:ss)"));
    QFont bold = LabelCurrentDate->font();
    bold.setBold(true);
    for (QLabel *heading : {LabelCurrentDate, LabelSetDate, LabelSetTime})
        heading->setFont(bold);

    // Creates both buttons and fills ButtonAccept and ButtonCancel, which the connects below rely
    // on.
    QHBoxLayout *buttons = platform::gui::AcceptCancelRow(this, QStringLiteral("&OK"), QStringLiteral("&Abbrechen"),
                                                          false, ButtonAccept, ButtonCancel);

    auto *grid = new QGridLayout;
    // The row number moves on only with the last item of a row, so items sharing a row use the
    // same value. The headings land in rows 0, 2 and 5, the old values in row 1, the entry fields
    // in rows 3 and 6 and the new values in rows 4 and 7.
    int row = 0;
    grid->addWidget(LabelCurrentDate, row++, 0, 1, 4);
    auto *old = new QHBoxLayout;
    old->addWidget(StaticTextOldDate);
    old->addWidget(StaticTextOldTime);
    old->addStretch(1);
    grid->addLayout(old, row++, 1, 1, 3);
    grid->addWidget(LabelSetDate, row++, 0, 1, 4);
    auto *date = new QHBoxLayout;
    for (QHBoxLayout *f : {year, month, day})
        date->addLayout(f);
    date->addStretch(1);
    grid->addWidget(LabelYearMonthDay, row, 1);
    grid->addLayout(date, row++, 2, 1, 2);
    grid->addWidget(LabelNewDate, row, 1);
    grid->addWidget(StaticTextSetDate, row, 2);
    grid->addWidget(Labelddmmyy, row++, 3);
    grid->addWidget(LabelSetTime, row++, 0, 1, 4);
    auto *time = new QHBoxLayout;
    for (QHBoxLayout *f : {hours, minutes, seconds})
        time->addLayout(f);
    time->addStretch(1);
    grid->addWidget(LabelHourMinuteSecond, row, 1);
    grid->addLayout(time, row++, 2, 1, 2);
    grid->addWidget(LabelNewTime, row, 1);
    grid->addWidget(StaticTextSetTime, row, 2);
    grid->addWidget(Labelhhmmss, row++, 3);
    // Headings start in column 0 and everything else in column 1 or later, so this width is the
    // indent of the contents under their headings.
    grid->setColumnMinimumWidth(0, 12);
    grid->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog keeps to its size hint, so it follows longer or shorter texts after a language
    // change and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonAccept, &QPushButton::clicked, this, &TFormNewDateTime::ButtonAcceptClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormNewDateTime::ButtonCancelClick);
    connect(UpDownSetDateYear, &UpDown::Click, this, &TFormNewDateTime::UpDownSetDateYearClick);
    connect(UpDownSetDateMonth, &UpDown::Click, this, &TFormNewDateTime::UpDownSetDateMonthClick);
    connect(UpDownSetDateDay, &UpDown::Click, this, &TFormNewDateTime::UpDownSetDateDayClick);
    // The handler answers through the bool reference, so it must run before the signal returns.
    // The default connection does that here, as both objects live in the same thread; a queued one
    // could not carry the answer back.
    connect(UpDownSetDateDay, &UpDown::ChangingEx, this,
            [this](bool &allow, int newValue, bool upward) { UpDownSetDateDayChangingEx(allow, newValue, upward); });
    connect(UpDownSetTimeHours, &UpDown::Click, this, &TFormNewDateTime::UpDownSetTimeHoursClick);
    connect(UpDownSetTimeMinutes, &UpDown::Click, this, &TFormNewDateTime::UpDownSetTimeMinutesClick);
    connect(UpDownSetTimeSeconds, &UpDown::Click, this, &TFormNewDateTime::UpDownSetTimeSecondsClick);
}

// Must run before each showing: FormShow reads InitialDateTime, and the year's range has to be in
// place before FormShow sets the year's position.
void TFormNewDateTime::Prepare(const QString &caption, const QString &currentDateText, const QString &setDateText,
                               platform::TDateTime initial, int yearMin, int yearMax)
{
    setWindowTitle(caption);
    // Both headings are kept as well as shown, because the showing reloads the language texts over
    // the labels and LoadLanguageTexts then needs them to put the caller's words back. An empty
    // text means that the dialog's own heading is used.
    m_currentDateText = currentDateText;
    m_setDateText = setDateText;
    if (!currentDateText.isEmpty())
        LabelCurrentDate->setText(currentDateText);
    if (!setDateText.isEmpty())
        LabelSetDate->setText(setDateText);
    InitialDateTime = initial;
    UpDownSetDateYear->SetRange(yearMin, yearMax);
    // The dialog is reused, so without this reset an earlier OK would still count after the user
    // cancels this time.
    Accepted = 0;
}

void TFormNewDateTime::LoadLanguageTexts()
{
    using namespace UnitFormNewDateTime;
    platform::LanguageScope scope;
    // The key is the widget's object name with "Caption" added, so LabelSetDate reads
    // "LabelSetDateCaption". Renaming a widget therefore also changes the key it looks up.
    for (QLabel *label : {LabelSetDate, LabelSetTime, LabelYearMonthDay, LabelHourMinuteSecond, Labelddmmyy,
                          Labelhhmmss, LabelCurrentDate, LabelNewDate, LabelNewTime})
        label->setText(platform::ReadLanguageText(kSection, label->objectName() + QStringLiteral("Caption")));
    for (QPushButton *button : {ButtonCancel, ButtonAccept})
        button->setText(platform::ReadLanguageText(kSection, button->objectName() + QStringLiteral("Caption")));
    // The messages are written through the pointers given here. ButtonAcceptClick shows two of
    // them, so this has to run before the user can press OK, which the showing takes care of.
    platform::ReadLanguageTexts(kSection, {{"msgWrongDate", &msgWrongDate},
                                           {"msgWrongTime", &msgWrongTime},
                                           {"msgWrongData", &msgWrongData}});
    // The caller's headings name what is set (the start or the end of the
    // time axis); they stand over the dialog's own.
    if (!m_currentDateText.isEmpty())
        LabelCurrentDate->setText(m_currentDateText);
    if (!m_setDateText.isEmpty())
        LabelSetDate->setText(m_setDateText);
}

// Starts the entry from InitialDateTime. Old and new texts are equal at first; afterwards only the
// StaticTextSet labels follow the controls, so the old value stays readable for comparison.
void TFormNewDateTime::FormShow()
{
    const platform::DateTimeParts p = platform::DecodeDateTime(InitialDateTime);
    UpDownSetDateYear->SetPosition(p.year);
    UpDownSetDateMonth->SetPosition(p.month);
    UpDownSetDateDay->SetPosition(p.day);
    UpDownSetTimeHours->SetPosition(p.hour);
    UpDownSetTimeMinutes->SetPosition(p.minute);
    UpDownSetTimeSeconds->SetPosition(p.second);
    StaticTextOldDate->setText(platform::DateToStr(InitialDateTime));
    StaticTextSetDate->setText(platform::DateToStr(InitialDateTime));
    StaticTextOldTime->setText(platform::TimeToStr(InitialDateTime));
    StaticTextSetTime->setText(platform::TimeToStr(InitialDateTime));
}

void TFormNewDateTime::FormActivate() { LoadLanguageTexts(); }

// Runs at each showing, which makes the reused dialog start from the value Prepare was given and
// not from the last entry. The fields are filled before the base class handles the event.
void TFormNewDateTime::showEvent(QShowEvent *event)
{
    // A modal dialog is activated as it is shown; offscreen it never is, so
    // both run here.
    FormShow();
    FormActivate();
    QDialog::showEvent(event);
}

// Called after a step of year, month or day, since each can leave a day the month lacks: 31
// January stepped to month 4 would be 31 April, a month of 30 days. The base class's AdjustDay of
// the same name works out the day and needs its qualifier, as this method hides it.
void TFormNewDateTime::AdjustDay()
{
    const int year = UpDownSetDateYear->Position();
    const int month = UpDownSetDateMonth->Position();
    UpDownSetDateDay->SetPosition(NewDateTime::AdjustDay(year, month, UpDownSetDateDay->Position()));
    // The day is read back from the control after the correction, so the text shows the day the
    // control now holds.
    StaticTextSetDate->setText(
        platform::DateToStr(platform::EncodeDate(year, month, UpDownSetDateDay->Position())));
}

// Hours, minutes and seconds have ranges that do not depend on each other, so no correction like
// the one in AdjustDay is needed. Milliseconds are given as 0.
void TFormNewDateTime::ShowNewTime()
{
    StaticTextSetTime->setText(platform::TimeToStr(platform::EncodeTime(
        UpDownSetTimeHours->Position(), UpDownSetTimeMinutes->Position(), UpDownSetTimeSeconds->Position(), 0)));
}

// Asked before the day changes, with the current day still in the control. From day 30 in month 4,
// a step up would lead to a 31st that April lacks. Steps down are not examined, as a smaller day
// fits wherever the larger one did. The flag is only ever cleared here, never set to true.
void TFormNewDateTime::UpDownSetDateDayChangingEx(bool &allowChange, int, bool upward)
{
    if (upward && DayStepUpRefused(UpDownSetDateYear->Position(), UpDownSetDateMonth->Position(),
                                   UpDownSetDateDay->Position()))
        allowChange = false;
}

void TFormNewDateTime::ButtonAcceptClick()
{
    using namespace UnitFormNewDateTime;
    // The texts are taken from the edits, not from the up-down positions. All six values are
    // strings, so a changed order would still compile; it has to match the fields of Entered.
    const Entered entered{EditSetDateYear->text(), EditSetDateMonth->text(), EditSetDateDay->text(),
                          EditSetTimeHours->text(), EditSetTimeMinutes->text(), EditSetTimeSeconds->text()};
    QString dateText, timeText;
    const Outcome outcome = Accept(entered, dateText, timeText);
    // A text that Accept filled is shown before the outcome is looked at, so it is already visible
    // behind a message. An empty one leaves the label as it was.
    if (!dateText.isEmpty())
        StaticTextSetDate->setText(dateText);
    if (!timeText.isEmpty())
        StaticTextSetTime->setText(timeText);
    switch (outcome) {
    // Only this outcome closes the dialog. After a message it stays open with the entries intact,
    // and the user can correct them.
    case Outcome::Accepted:
        accept();
        break;
    case Outcome::WrongDate:
        platform::gui::ShowMessage(msgWrongDate);
        break;
    case Outcome::WrongTime:
        platform::gui::ShowMessage(msgWrongTime);
        break;
    }
}

// Leaves Accepted alone, so the 0 from Prepare tells the caller that nothing was taken over.
void TFormNewDateTime::ButtonCancelClick() { reject(); }

// Made without a parent, so no other widget deletes it. As with any widget, the first call needs a
// running QApplication and the GUI thread.
TFormNewDateTime &NewDateTimeForm()
{
    if (!FormNewDateTime)
        FormNewDateTime = new TFormNewDateTime();  // lives to the end of the run, as the program's does
    return *FormNewDateTime;
}

} // namespace recordings
