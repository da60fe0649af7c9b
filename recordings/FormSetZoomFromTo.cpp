/*
 * Lets the user pick a start and an end, each as a day from a list and a time of day, and shows
 * whether the choice holds. The base class SetZoomFromTo keeps the state and makes the decisions;
 * this class only carries input to it and shows its answers. Each handler passes the new value to
 * the base method of the same name and then calls showState, which writes the whole state back
 * into the widgets. Setting a picker there triggers its handler again, and the flag m_showing
 * stops that from starting a second refresh.
 */
#include "recordings/FormSetZoomFromTo.h"
#include "platform/AppContext.h"
#include "platform/LanguageText.h"
#include "platform/gui/Beep.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/NamedWidgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace recordings {

// Null until a dialog is made; SetZoomFromToForm fills it when it finds it null.
TFormSetZoomFromTo *FormSetZoomFromTo = nullptr;

namespace {
// The section is named differently from the class: it has no "Set" in it. The language texts are
// found under this spelling.
const QString kSection = QStringLiteral("UnitFormZoomFromTo");
// Width of the wrapped info text in pixels. A fixed width gives the text a definite height, which
// the fixed-size layout needs.
constexpr int kInfoWidth = 380;
} // namespace

TFormSetZoomFromTo::TFormSetZoomFromTo(QWidget *parent) : QDialog(parent)
{
    using platform::gui::DateTimePicker;
    using platform::gui::NamedLabel;
    setObjectName(QStringLiteral("FormSetZoomFromTo"));
    setWindowTitle(QStringLiteral("Berechnung von ... bis ..."));

    auto *head = new QFrame(this);
    // A plain frame does not paint its palette's Window colour by itself; without this the white
    // set below would not show.
    head->setAutoFillBackground(true);
    QPalette white = head->palette();
    white.setColor(QPalette::Window, Qt::white);
    head->setPalette(white);
    LabelZoomHeadline = NamedLabel(head, "LabelZoomHeadline", QStringLiteral("Berechnungsgrenzen festlegen"));
    QFont bold = LabelZoomHeadline->font();
    bold.setBold(true);
    LabelZoomHeadline->setFont(bold);
    LabelZoomInfo = NamedLabel(head, "LabelZoomInfo",
                               QStringLiteral("Der hier festgelegte Ausschnitt bestimmt einen neuen Zeitraum zur "
                                              "Berechnung der Statistikwerte Minimum/Maximum/Mittelwert/"
                                              "Standardabweichung ..."));
    LabelZoomInfo->setWordWrap(true);
    LabelZoomInfo->setFixedWidth(kInfoWidth);
    Image1 = NamedLabel(head, "Image1");
    const QPixmap picture(platform::App().ExeDir + QStringLiteral("pictures/graf_mark_table.png"));
    // A picture that is missing or cannot be read gives a null pixmap, and the label then stays
    // empty. Otherwise the picture is fitted into 32 by 32 with its proportions kept, so one of 64
    // by 48 becomes 32 by 24.
    if (!picture.isNull())
        Image1->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
    auto *headLayout = new QHBoxLayout(head);
    auto *headTexts = new QVBoxLayout;
    headTexts->addWidget(LabelZoomHeadline);
    headTexts->addWidget(LabelZoomInfo);
    headLayout->addLayout(headTexts, 1);
    headLayout->addWidget(Image1, 0, Qt::AlignTop);

    GroupBoxFromTo = new QGroupBox(this);
    GroupBoxFromTo->setObjectName(QStringLiteral("GroupBoxFromTo"));
    // The bold font is meant for the group's title, but child widgets inherit it. That is why the
    // loop below gives lists, pickers and their labels the dialog's own font again; LabelStatus is
    // left bold.
    QFont groupFont = GroupBoxFromTo->font();
    groupFont.setBold(true);
    GroupBoxFromTo->setFont(groupFont);
    LabelFrom = NamedLabel(GroupBoxFromTo, "LabelFrom", QStringLiteral("vom:"));
    LabelTo = NamedLabel(GroupBoxFromTo, "LabelTo", QStringLiteral("bis:"));
    LabelStatus = NamedLabel(GroupBoxFromTo, "LabelStatus");
    // Needed for the background that showState changes between yellow and the button colour. The
    // text colour is set to red once and stays so.
    LabelStatus->setAutoFillBackground(true);
    QPalette red = LabelStatus->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelStatus->setPalette(red);
    // Keeps room for one line with a little margin even while there is no status text. With a font
    // height of 16, the label is at least 22 high.
    LabelStatus->setMinimumHeight(LabelStatus->fontMetrics().height() + 6);
    auto *grid = new QGridLayout(GroupBoxFromTo);
    int row = 0;
    // One pass for each end of the period. The tuples hold the addresses of the member pointers,
    // since lists and pickers are created in the loop, while the labels exist already and are
    // passed as they are. After two passes the row number is 2, where the status line goes.
    for (auto [combo, comboName, picker, pickerName, label] :
         {std::tuple{&ComboBoxDateFrom, "ComboBoxDateFrom", &DateTimePickerTimeFrom, "DateTimePickerTimeFrom", LabelFrom},
          std::tuple{&ComboBoxDateTo, "ComboBoxDateTo", &DateTimePickerTimeTo, "DateTimePickerTimeTo", LabelTo}}) {
        *combo = new QComboBox(GroupBoxFromTo);  // a list only: nothing can be typed
        (*combo)->setObjectName(QString::fromLatin1(comboName));
        (*combo)->setFont(font());
        (*combo)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        *picker = new DateTimePicker(DateTimePicker::Kind::Time, GroupBoxFromTo);
        (*picker)->setObjectName(QString::fromLatin1(pickerName));
        (*picker)->setFont(font());
        label->setFont(font());
        grid->addWidget(label, row, 0);
        grid->addWidget(*combo, row, 1);
        grid->addWidget(*picker, row, 2);
        ++row;
    }
    grid->addWidget(LabelStatus, row, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    QHBoxLayout *buttons = platform::gui::AcceptCancelRow(this, QStringLiteral("Übernehmen"), QStringLiteral("Abbrechen"),
                                                          true, ButtonAccept, ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    // No margin at the sides and the top, so the white head reaches the dialog's edges; the body
    // brings its own margins of 9.
    layout->setContentsMargins(0, 0, 0, 9);
    layout->addWidget(head);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 0, 9, 0);
    body->addWidget(GroupBoxFromTo);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lists answer the user's choice only (the window's own settings of
    // them run nothing, as the class library's lists do); the pickers answer
    // every change of their value.
    connect(ComboBoxDateFrom, &QComboBox::activated, this, &TFormSetZoomFromTo::ComboBoxDateFromChange);
    connect(ComboBoxDateTo, &QComboBox::activated, this, &TFormSetZoomFromTo::ComboBoxDateToChange);
    connect(DateTimePickerTimeFrom, &DateTimePicker::Changed, this, &TFormSetZoomFromTo::DateTimePickerTimeFromChange);
    connect(DateTimePickerTimeTo, &DateTimePicker::Changed, this, &TFormSetZoomFromTo::DateTimePickerTimeToChange);
    connect(ButtonAccept, &QPushButton::clicked, this, &TFormSetZoomFromTo::ButtonAcceptClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormSetZoomFromTo::ButtonCancelClick);
}

// The group box gets no text here. Its title comes from GroupCaption in showState, so a call of
// this method alone does not change it.
void TFormSetZoomFromTo::LoadLanguageTexts()
{
    using namespace UnitFormZoomFromTo;
    platform::LanguageScope scope;
    setWindowTitle(platform::ReadLanguageText(kSection, QStringLiteral("ZoomFromToCaption")));
    for (QLabel *label : {LabelZoomHeadline, LabelZoomInfo, LabelFrom, LabelTo})
        label->setText(platform::ReadLanguageText(kSection, label->objectName() + QStringLiteral("Caption")));
    for (QPushButton *button : {ButtonAccept, ButtonCancel})
        button->setText(platform::ReadLanguageText(kSection, button->objectName() + QStringLiteral("Caption")));
    platform::ReadLanguageTexts(kSection, {{"msgGroupBoxFromTo", &msgGroupBoxFromTo},
                                           {"msgStartInvalid", &msgStartInvalid},
                                           {"msgStoppInvalid", &msgStoppInvalid}});
}

// The order matters: the message texts are loaded first, then the base class sets up its state,
// and only then is that state shown.
void TFormSetZoomFromTo::FormShow()
{
    LoadLanguageTexts();
    SetZoomFromTo::FormActivate();
    showState();
}

void TFormSetZoomFromTo::showEvent(QShowEvent *event)
{
    // A modal dialog is activated as it is shown; offscreen it never is.
    FormShow();
    QDialog::showEvent(event);
}

// Writes the state of the base class into the widgets. The flag covers the calls that come back
// through the pickers' handlers: those still reach the base class, but return here at once, so the
// refresh under way is not restarted in the middle.
void TFormSetZoomFromTo::showState(bool warns)
{
    if (m_showing)
        return;
    m_showing = true;
    GroupBoxFromTo->setTitle(GroupCaption);
    for (QComboBox *combo : {ComboBoxDateFrom, ComboBoxDateTo}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The lists are refilled only when the days differ, so an ordinary change leaves them
        // alone. This has to come before the indexes are set, because clearing a list drops its
        // selection.
        if (items != DayItems) {
            combo->clear();
            combo->addItems(DayItems);
        }
    }
    ComboBoxDateFrom->setCurrentIndex(FromIndex);
    ComboBoxDateTo->setCurrentIndex(ToIndex);
    // A picker set here runs its change handler, which checks the time again.
    DateTimePickerTimeFrom->SetDateTime(FromClock);
    // Both pickers are set before the status is read, so the lines below show the result of any
    // check their handlers have just made.
    DateTimePickerTimeTo->SetDateTime(ToClock);
    LabelStatus->setText(StatusText);
    QPalette p = LabelStatus->palette();
    p.setColor(QPalette::Window, StatusWarns ? QColor(Qt::yellow) : palette().color(QPalette::Button));
    LabelStatus->setPalette(p);
    ButtonAccept->setEnabled(AcceptEnabled);
    m_showing = false;
    // The sound comes last, when the widgets already show the reason for it.
    if (warns)
        platform::gui::MessageBeep();
}

// The qualifier is essential: without it the method would call itself. StatusWarns is read after
// the base class has dealt with the new index, so the sound follows the new state and not the
// previous one.
void TFormSetZoomFromTo::ComboBoxDateFromChange(int index)
{
    SetZoomFromTo::ComboBoxDateFromChange(index);
    showState(StatusWarns);
}

void TFormSetZoomFromTo::ComboBoxDateToChange(int index)
{
    SetZoomFromTo::ComboBoxDateToChange(index);
    showState(StatusWarns);
}

// Runs for the user's changes and also when showState sets the picker. In the second case the base
// class still receives the time, but the showState call here does nothing.
void TFormSetZoomFromTo::DateTimePickerTimeFromChange()
{
    SetZoomFromTo::DateTimePickerTimeFromChange(DateTimePickerTimeFrom->DateTime());
    showState(StatusWarns);
}

void TFormSetZoomFromTo::DateTimePickerTimeToChange()
{
    SetZoomFromTo::DateTimePickerTimeToChange(DateTimePickerTimeTo->DateTime());
    showState(StatusWarns);
}

// The base class decides; if it does not set Accepted, the dialog stays open.
void TFormSetZoomFromTo::ButtonAcceptClick()
{
    SetZoomFromTo::ButtonAcceptClick();
    if (Accepted)
        accept();
}

// Goes through the override below, which tells the base class.
void TFormSetZoomFromTo::ButtonCancelClick() { reject(); }

// Escape and closing the window also end up here in a QDialog, so the base class hears of a cancel
// whichever way the user takes.
void TFormSetZoomFromTo::reject()
{
    SetZoomFromTo::ButtonCancelClick();
    QDialog::reject();
}

// Made without a parent, so no other widget deletes it, and callers share its state from one
// showing to the next.
TFormSetZoomFromTo &SetZoomFromToForm()
{
    if (!FormSetZoomFromTo)
        FormSetZoomFromTo = new TFormSetZoomFromTo();  // lives to the end of the run, as the program's does
    return *FormSetZoomFromTo;
}

} // namespace recordings
