/*
 * Builds a dialog that edits a low and a high limit for two temperatures and a humidity, and hands
 * the outcome back through Accepted. Showing it runs FormShow, which picks the visible groups and
 * the temperature unit, then FormActivate, which reloads the captions by object name. Accepting
 * passes the six edit texts through ReadLimits and closes the dialog if that succeeds; cancelling
 * ends in reject. LimitEdit and LimitCheckBox map one common index order onto the widgets. The
 * form is reused between shows, so Accepted has to be set anew at each close.
 */
#include "recordings/FormGrafTabLimits.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/NamedWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace recordings {

// Null until the form exists; GrafTabLimitsForm fills it on first use if nothing else has.
TFormGrafTabLimits *FormGrafTabLimits = nullptr;

namespace {
const QString kSection = QStringLiteral("UnitGrafTabLimits");

// A short line in a sensor's colour on a white field, as the chart draws
// its curve.
class SensorLine : public QWidget {
public:
    SensorLine(QWidget *parent, const QColor &colour) : QWidget(parent), m_colour(colour) { setFixedSize(40, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(m_colour, 2));
        // With the fixed size of 40 by 14 pixels the line runs from x = 4 to x = 35 at y = 7,
        // which leaves a white margin at both ends.
        p.drawLine(4, height() / 2, width() - 5, height() / 2);
    }

private:
    QColor m_colour;
};
} // namespace

TFormGrafTabLimits::TFormGrafTabLimits(QWidget *parent) : QDialog(parent)
{
    using platform::gui::NamedLabel;
    setObjectName(QStringLiteral("FormGrafTabLimits"));
    setWindowTitle(QStringLiteral("Grenzwerte bearbeiten"));
    GroupBoxAlarmSettings = new QGroupBox(QStringLiteral(" Grenzwerte "), this);
    GroupBoxAlarmSettings->setObjectName(QStringLiteral("GroupBoxAlarmSettings"));

    // One sensor's group: label, line, and a Lo and a Hi row of box, edit and unit.
    struct Row {
        // Addresses of the dialog's member pointers, so that the lambda below can store the
        // widgets it creates in them.
        QCheckBox **box;
        const char *boxName;
        QLineEdit **edit;
        const char *editName;
        QLabel **unit;
        const char *unitName;
    };
    // Creates one sensor's group and stores the widgets in the members passed by reference or by
    // address. The object names given here are also what LoadLanguageTexts builds its keys from,
    // so renaming a widget changes the text it looks up.
    auto group = [this](QGroupBox *&box, const char *name, const QString &caption, QLabel *&label,
                        const char *labelName, const QColor &colour, const QString &unit, Row lo, Row hi) {
        box = new QGroupBox(caption, GroupBoxAlarmSettings);
        box->setObjectName(QString::fromLatin1(name));
        label = NamedLabel(box, labelName, QStringLiteral("intern:"));
        auto *grid = new QGridLayout(box);
        grid->addWidget(label, 0, 0);
        grid->addWidget(new SensorLine(box, colour), 0, 1, 1, 2, Qt::AlignLeft);
        // Row 0 holds the label and the colour line, so Lo goes to row 1 and Hi to row 2. The
        // counter also picks the caption, which ties it to the order {lo, hi}.
        int row = 1;
        for (const Row &r : {lo, hi}) {
            *r.box = new QCheckBox(row == 1 ? QStringLiteral("Lo") : QStringLiteral("Hi"), box);
            (*r.box)->setObjectName(QString::fromLatin1(r.boxName));
            *r.edit = new QLineEdit(box);
            (*r.edit)->setObjectName(QString::fromLatin1(r.editName));
            (*r.edit)->setAlignment(Qt::AlignRight);
            (*r.edit)->setFixedWidth((*r.edit)->fontMetrics().horizontalAdvance(QStringLiteral("-0000,0")) + 14);
            *r.unit = NamedLabel(box, r.unitName, unit);
            grid->addWidget(*r.box, row, 0);
            grid->addWidget(*r.edit, row, 1);
            grid->addWidget(*r.unit, row, 2);
            ++row;
        }
        // Column 3 is empty and takes the spare width, which keeps box, edit and unit together at
        // the left.
        grid->setColumnStretch(3, 1);
    };
    group(GroupBoxTint, "GroupBoxTint", QStringLiteral(" Temperatur "), LabelTint, "LabelTint", Qt::red,
          QStringLiteral("°C"),
          {&CheckBoxAlarmTintLo, "CheckBoxAlarmTintLo", &EditAlarmTintLo, "EditAlarmTintLo", &LabelAlarmTintLoUnit,
           "LabelAlarmTintLoUnit"},
          {&CheckBoxAlarmTintHi, "CheckBoxAlarmTintHi", &EditAlarmTintHi, "EditAlarmTintHi", &LabelAlarmTintHiUnit,
           "LabelAlarmTintHiUnit"});
    group(GroupBoxText, "GroupBoxText", QStringLiteral(" Temperatur "), LabelText, "LabelText", QColor(0, 255, 0),
          QStringLiteral("°C"),
          {&CheckBoxAlarmTextLo, "CheckBoxAlarmTextLo", &EditAlarmTextLo, "EditAlarmTextLo", &LabelAlarmTextLoUnit,
           "LabelAlarmTextLoUnit"},
          {&CheckBoxAlarmTextHi, "CheckBoxAlarmTextHi", &EditAlarmTextHi, "EditAlarmTextHi", &LabelAlarmTextHiUnit,
           "LabelAlarmTextHiUnit"});
    // The lambda writes "intern:" into the label of whichever group it builds, so the external
    // sensor's label is overwritten afterwards.
    LabelText->setText(QStringLiteral("extern:"));
    group(GroupBoxHumidity, "GroupBoxHumidity", QStringLiteral(" Feuchte "), LabelHumidity, "LabelHumidity", Qt::blue,
          QStringLiteral("%r.F."),
          {&CheckBoxAlarmHumidityLo, "CheckBoxAlarmHumidityLo", &EditAlarmHumidityLo, "EditAlarmHumidityLo",
           &LabelAlarmHumidityLoUnit, "LabelAlarmHumidityLoUnit"},
          {&CheckBoxAlarmHumidityHi, "CheckBoxAlarmHumidityHi", &EditAlarmHumidityHi, "EditAlarmHumidityHi",
           &LabelAlarmHumidityHiUnit, "LabelAlarmHumidityHiUnit"});
    auto *groups = new QHBoxLayout(GroupBoxAlarmSettings);
    for (QGroupBox *g : {GroupBoxTint, GroupBoxText, GroupBoxHumidity})
        groups->addWidget(g);

    // Both button members have to be filled by this call, as the connects below use them.
    QHBoxLayout *buttons = platform::gui::AcceptCancelRow(this, QStringLiteral("Übernehmen"), QStringLiteral("Abbrechen"),
                                                          true, ButtonAccept, ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxAlarmSettings);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it shrinks when FormShow hides groups, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonAccept, &QPushButton::clicked, this, &TFormGrafTabLimits::ButtonAcceptClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormGrafTabLimits::ButtonCancelClick);
}

// edit has to lie between 0 and EditCount - 1. The three low limits come first, then the three
// high ones in the same sensor order: 1 gives EditAlarmTextLo and 1 + 3 = 4 gives EditAlarmTextHi.
// LimitCheckBox has to keep the same order, or a limit would be paired with another limit's box.
QLineEdit *TFormGrafTabLimits::LimitEdit(int edit) const
{
    QLineEdit *const edits[EditCount] = {EditAlarmTintLo, EditAlarmTextLo, EditAlarmHumidityLo,
                                         EditAlarmTintHi, EditAlarmTextHi, EditAlarmHumidityHi};
    return edits[edit];
}

QCheckBox *TFormGrafTabLimits::LimitCheckBox(int edit) const
{
    QCheckBox *const boxes[EditCount] = {CheckBoxAlarmTintLo, CheckBoxAlarmTextLo, CheckBoxAlarmHumidityLo,
                                         CheckBoxAlarmTintHi, CheckBoxAlarmTextHi, CheckBoxAlarmHumidityHi};
    return boxes[edit];
}

void TFormGrafTabLimits::LoadLanguageTexts()
{
    using namespace UnitGrafTabLimits;
    platform::LanguageScope scope;
    // The key is the object name followed by "Caption", for example ButtonAcceptCaption.
    auto caption = [](const QString &name) { return platform::ReadLanguageText(kSection, name + QStringLiteral("Caption")); };
    setWindowTitle(platform::ReadLanguageText(kSection, QStringLiteral("FormGrafTabLimitsCaption")));
    for (QGroupBox *group : {GroupBoxAlarmSettings, GroupBoxTint, GroupBoxText, GroupBoxHumidity})
        group->setTitle(caption(group->objectName()));
    for (QLabel *label : {LabelTint, LabelText, LabelHumidity})
        label->setText(caption(label->objectName()));
    for (int i = 0; i < EditCount; ++i)
        LimitCheckBox(i)->setText(caption(LimitCheckBox(i)->objectName()));
    for (QPushButton *button : {ButtonAccept, ButtonCancel})
        button->setText(caption(button->objectName()));
    // These keys lack the "Unit" of the labels' object names, so they are spelled out. The
    // temperature units are not read here; FormShow sets them.
    LabelAlarmHumidityLoUnit->setText(caption(QStringLiteral("LabelAlarmHumidityLo")));
    LabelAlarmHumidityHiUnit->setText(caption(QStringLiteral("LabelAlarmHumidityHi")));
    platform::ReadLanguageTexts(kSection, {{"msgInvalidEntry", &msgInvalidEntry},
                                           {"msgInvalidEntryTitle", &msgInvalidEntryTitle}});
}

void TFormGrafTabLimits::FormShow()
{
    // Hiding a group only takes it off the screen: its edits keep their texts, and
    // ButtonAcceptClick still reads them.
    GroupBoxTint->setVisible(ShowTint);
    GroupBoxText->setVisible(ShowText);
    GroupBoxHumidity->setVisible(ShowHumidity);
    for (QLabel *unit : {LabelAlarmTintLoUnit, LabelAlarmTintHiUnit, LabelAlarmTextLoUnit, LabelAlarmTextHiUnit})
        unit->setText(TemperatureUnit());
}

void TFormGrafTabLimits::FormActivate() { LoadLanguageTexts(); }

void TFormGrafTabLimits::showEvent(QShowEvent *event)
{
    // A modal dialog is activated as it is shown; offscreen it never is.
    FormShow();
    FormActivate();
    QDialog::showEvent(event);
}

void TFormGrafTabLimits::ButtonAcceptClick()
{
    using namespace UnitGrafTabLimits;
    QString texts[EditCount];
    double values[EditCount];
    for (int i = 0; i < EditCount; ++i)
        texts[i] = LimitEdit(i)->text();
    // The texts go in by LimitEdit's index order, those of hidden groups included. On failure the
    // dialog stays open after the message, so the user can correct the entry.
    if (!ReadLimits(texts, values)) {
        platform::gui::WinMessageBox(msgInvalidEntry, msgInvalidEntryTitle,
                                     platform::gui::kMbOk | platform::gui::kMbIconWarning);
        return;
    }
    // Set before accept(), so that slots on the dialog's signals already find the outcome.
    Accepted = 1;
    accept();
}

void TFormGrafTabLimits::ButtonCancelClick() { reject(); }

void TFormGrafTabLimits::reject()
{
    // A 1 left from an earlier accept would otherwise make this cancel look like an acceptance.
    Accepted = 0;
    QDialog::reject();
}

TFormGrafTabLimits &GrafTabLimitsForm()
{
    // Built without a parent, so no parent widget deletes it. A QApplication has to exist by the
    // first call.
    if (!FormGrafTabLimits)
        FormGrafTabLimits = new TFormGrafTabLimits();  // lives to the end of the run, as the program's does
    return *FormGrafTabLimits;
}

} // namespace recordings
