/*
 * Asks how to go on while the logger records and leaves the answer in Choice. A radio button that
 * becomes checked runs its logic method, which sets Choice and the two later-warning flags, and
 * showLaterWarn then copies the flags to the check box. Showing the dialog sets everything back to
 * stopping and reading. Button2 leaves Choice as it is, while the cancel button and plain Esc
 * overwrite it with Cancelled, so a caller has to read Choice after closing and before the next
 * show.
 */
#include "link/dialogs/FormLoggerInUse.h"

#include "platform/LanguageText.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qzlink {

TFormLoggerInUse *FormLoggerInUse = nullptr;

namespace {
const char *const kSection = "UnitFormLoggerInUse";

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}
}

TFormLoggerInUse::TFormLoggerInUse(QWidget *parent) : QDialog(parent)
{
    // Only the first instance registers itself as the global dialog.
    if (!FormLoggerInUse)
        FormLoggerInUse = this;
    setObjectName(QStringLiteral("FormLoggerInUse"));
    setWindowTitle(QStringLiteral("Logger ist in Betrieb ..."));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    Label1 = makeLabel(this, "Label1", QStringLiteral("Der Logger zeichnet zur Zeit auf!"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("Folgende Einstellungen können nur geändert werden, nachdem der Logger gestoppt wurde."));
    Label4 = makeLabel(this, "Label4", QStringLiteral("- die Logger-Uhrzeit"));
    Label5 = makeLabel(this, "Label5", QStringLiteral("- neue Starteinstellungen"));
    Label6 = makeLabel(this, "Label6", QStringLiteral("- das Messintervall"));
    Label3 = makeLabel(this, "Label3", QStringLiteral("- externer Sensor"));
    StaticText1 = makeLabel(this, "StaticText1",
                            QStringLiteral("Am sichersten ist es, den Logger jetzt anzuhalten und die Daten sofort zu lesen."));
    StaticText1->setFont(bold);
    StaticText1->setStyleSheet(QStringLiteral("color: red; background-color: yellow;"));

    // The three radio buttons share one parent, which makes them exclusive: checking one unchecks
    // the others without further code.
    RadioButtonStopReadGo = new QRadioButton(QStringLiteral("Logger stoppen und sofort auslesen ..."), this);
    RadioButtonStopReadGo->setObjectName(QStringLiteral("RadioButtonStopReadGo"));
    RadioButtonStopGo = new QRadioButton(QStringLiteral("Logger stoppen, nicht auslesen ..."), this);
    RadioButtonStopGo->setObjectName(QStringLiteral("RadioButtonStopGo"));
    RadioButtonNoStopGo = new QRadioButton(QStringLiteral("Sofort mit Einstellungen weiter ..."), this);
    RadioButtonNoStopGo->setObjectName(QStringLiteral("RadioButtonNoStopGo"));
    CheckBox1 = new QCheckBox(QStringLiteral("später nochmals warnen ..."), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setEnabled(false);

    Button2 = new QPushButton(QStringLiteral("Weiter"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button2->setAutoDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Without this the cancel button would become the default button when it gets the focus, as
    // push buttons in a dialog do.
    ButtonCancel->setAutoDefault(false);

    auto *head = new QHBoxLayout;
    head->addWidget(picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addWidget(Label4);
    texts->addWidget(Label5);
    texts->addWidget(Label6);
    texts->addWidget(Label3);
    head->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(ButtonCancel);
    auto *all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(StaticText1);
    all->addWidget(RadioButtonStopReadGo);
    all->addWidget(RadioButtonStopGo);
    all->addWidget(RadioButtonNoStopGo);
    all->addWidget(CheckBox1);
    all->addLayout(buttons);

    // Radio buttons act when they become checked, also when code checks them.
    connect(RadioButtonStopReadGo, &QRadioButton::toggled, this, [this](bool on) {
        // Changing the selection sends a toggle from the button that goes off as well; that one is
        // ignored, so only the newly checked button sets Choice. The flags must be set before
        // showLaterWarn copies them.
        if (on) { RadioButtonStopReadGoClick(); showLaterWarn(); }
    });
    connect(RadioButtonStopGo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) { RadioButtonStopGoClick(); showLaterWarn(); }
    });
    connect(RadioButtonNoStopGo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) { RadioButtonNoStopGoClick(); showLaterWarn(); }
    });
    // Choice already holds the selected radio button's value, so accepting has nothing to store.
    connect(Button2, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] {
        // Choice is set before done, because done ends the dialog and whoever waits for that may
        // read it at once.
        ButtonCancelClick();
        done(QDialog::Rejected);
    });
}

void TFormLoggerInUse::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    setWindowTitle(read("FormLoggerInUseCaption"));
    Label1->setText(read("Label1Caption"));
    Label2->setText(read("Label2Caption"));
    Label4->setText(read("Label4Caption"));
    Label5->setText(read("Label5Caption"));
    Label6->setText(read("Label6Caption"));
    Label3->setText(read("Label3Caption"));
    Button2->setText(read("Button2Caption"));
    ButtonCancel->setText(read("ButtonCancelCaption"));
    RadioButtonStopGo->setText(read("RadioButtonStopGoCaption"));
    RadioButtonStopReadGo->setText(read("RadioButtonStopReadGoCaption"));
    RadioButtonNoStopGo->setText(read("RadioButtonNoStopGoCaption"));
    StaticText1->setText(read("StaticText1Caption"));
    CheckBox1->setText(read("CheckBox1Caption"));
}

// Brings the data and the buttons back to the same start state. If the last answer was StopOnly,
// Reset sets Choice to 1 while that radio button is still checked; checking RadioButtonStopReadGo
// then moves the selection, and its handler sets 1 again.
void TFormLoggerInUse::FormShow()
{
    LoadLanguageTexts();
    Reset();
    if (RadioButtonStopReadGo->isChecked())
        RadioButtonStopReadGoClick();   // no toggle comes when it already is checked
    else
        RadioButtonStopReadGo->setChecked(true);
    // Needed for the branch without a toggle, where no handler has updated the check box.
    showLaterWarn();
}

// The flow is one way: the flags set the box, and a tick by the user is not written back to them.
void TFormLoggerInUse::showLaterWarn()
{
    CheckBox1->setChecked(LaterWarnChecked);
    CheckBox1->setEnabled(LaterWarnEnabled);
}

// The texts and the start state are set on showing rather than on construction, so one instance
// can be used again and starts afresh.
void TFormLoggerInUse::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormLoggerInUse::keyPressEvent(QKeyEvent *event)
{
    // Esc is the cancel button's key, unlike the close box, which keeps the choice.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button by code takes the same path as the mouse, so Choice becomes
        // Cancelled before the dialog ends. The return keeps the base class from handling Esc too,
        // which would call reject and leave Choice as selected.
        ButtonCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog result is Rejected here just as after cancelling, so only Choice tells the two apart:
// with StopOnly selected, the close box leaves 2 and the cancel button leaves 255.
void TFormLoggerInUse::reject()
{
    QDialog::reject();
}

} // namespace qzlink
