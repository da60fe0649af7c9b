/*
 * Builds a settings panel of three stacked group boxes and hands its controls out as public
 * pointers, so outside code fills and reads them directly. All widgets are created once, in the
 * constructor, and belong to their Qt parents, so nothing is deleted here. After that the class
 * does two things only: it resolves the unit list's text to an item index, and it keeps one check
 * box standing beside the title of the lifetime group. That check box is in no layout, so the show
 * and resize handlers both place it by hand.
 */
#include "shell/FrameMKT.h"

#include "shell/NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

namespace shell {

// Null until code elsewhere assigns it; the constructor does not register the new frame here.
TFrameMKT *FrameMKT = nullptr;

namespace {
// Gives every entry field the same fixed width of 80 pixels. No validator is attached, so the text
// can be empty or not a number, and whoever reads the field has to cope with that.
QLineEdit *edit(const QString &name, QWidget *parent)
{
    auto *e = MakeNamed<QLineEdit>(name, parent);
    e->setFixedWidth(80);
    return e;
}
} // namespace

TFrameMKT::TFrameMKT(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameMKT"));

    GroupBoxMKTUnit = MakeNamed<QGroupBox>("GroupBoxMKTUnit", " Die MKT-Berechnung (Mean Kinetic Temperature) ist aktiviert ", this);
    LabelMKTTempUnit = PlainLabel(QStringLiteral("LabelMKTTempUnit"),
                             QStringLiteral("Nachfolgende Temperaturangaben in diesem Fenster erfolgen in:  "),
                             GroupBoxMKTUnit);
    ComboBoxMKTTempUnit = new QComboBox(GroupBoxMKTUnit);
    ComboBoxMKTTempUnit->setObjectName(QStringLiteral("ComboBoxMKTTempUnit"));
    // The user may type a unit of their own. NoInsert keeps typed text out of the list, so the
    // items stay at indices 0 to 2, which TempUnitIndex relies on.
    ComboBoxMKTTempUnit->setEditable(true);
    ComboBoxMKTTempUnit->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxMKTTempUnit->addItems({QString::fromUtf8("°C (Celsius)"), QString::fromUtf8("°F (Fahrenheit)"),
                                   QStringLiteral("K (Kelvin)")});
    auto *unitRow = new QHBoxLayout(GroupBoxMKTUnit);
    unitRow->addWidget(LabelMKTTempUnit);
    unitRow->addWidget(ComboBoxMKTTempUnit);
    unitRow->addStretch();

    GroupBoxMKTSettings = MakeNamed<QGroupBox>("GroupBoxMKTSettings",
                                " Einstellungen zu MKT (nur gültig, wenn die MKT-Berechnung aktiviert ist) ", this);
    LabelDeltaHMolK = PlainLabel(QStringLiteral("LabelDeltaHMolK"),
                            QStringLiteral("Aktivierungsenergie (kJ/mol), bezogen auf Temperaturen in Kelvin: "),
                            GroupBoxMKTSettings);
    EditDeltaHMolK = edit(QStringLiteral("EditDeltaHMolK"), GroupBoxMKTSettings);
    LabelStdRefTemp = PlainLabel(QStringLiteral("LabelStdRefTemp"),
                            QStringLiteral("Referenztemperatur Tref (Empfohlene Mindest-Lagertemperatur):"),
                            GroupBoxMKTSettings);
    EditStdRefTemp = edit(QStringLiteral("EditStdRefTemp"), GroupBoxMKTSettings);
    LabelStdRefTempUnit = PlainLabel(QStringLiteral("LabelStdRefTempUnit"), QString::fromUtf8("°C"), GroupBoxMKTSettings);
    CheckBoxMKTLowTemperature =
        MakeNamed<QCheckBox>("CheckBoxMKTLowTemperature",
                 "Minimaltemperatur auf Tref begrenzen (für Werte kleiner Tref wird Tref eingesetzt)",
                 GroupBoxMKTSettings);
    auto *settingsGrid = new QGridLayout(GroupBoxMKTSettings);
    settingsGrid->addWidget(LabelDeltaHMolK, 0, 0);
    settingsGrid->addWidget(EditDeltaHMolK, 0, 1);
    settingsGrid->addWidget(LabelStdRefTemp, 1, 0);
    settingsGrid->addWidget(EditStdRefTemp, 1, 1);
    settingsGrid->addWidget(LabelStdRefTempUnit, 1, 2);
    // Spans columns 0 to 3, so the long text need not fit into the label column.
    settingsGrid->addWidget(CheckBoxMKTLowTemperature, 2, 0, 1, 4);
    // Column 3 holds no widget of its own and takes the spare width, which keeps the entry fields
    // next to their labels.
    settingsGrid->setColumnStretch(3, 1);

    GroupBoxLifetime = MakeNamed<QGroupBox>("GroupBoxLifetime", " Angaben zur Halbbarkeitsberechnung  ", this);
    // A child of the group box but added to none of its layouts: a layout would move it away from
    // the title, where placeRefMarksBox puts it.
    CheckBoxShowRefMarks = MakeNamed<QCheckBox>("CheckBoxShowRefMarks", "verwenden und anzeigen", GroupBoxLifetime);
    // It stands on the frame line and hides the line behind it.
    CheckBoxShowRefMarks->setAutoFillBackground(true);
    LabelLifetimeModel = PlainLabel(
        QStringLiteral("LabelLifetimeModel"),
        QString::fromUtf8(
            "Die Berechnungen zur Haltbarkeit erfolgen gemäß dem Arrhenius Life Stress Modell aus folgenden Angaben:"),
        GroupBoxLifetime);
    // Created without a parent; addLayout below makes it part of the group's layout, which then
    // owns it.
    auto *lifetimeGrid = new QGridLayout;
    // The index serves as name suffix, caption number and grid row alike: i = 1 gives
    // EditRefTemp1, the caption "Haltbarkeit T1" and row 1.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        LabelLifetime[i] = PlainLabel(QStringLiteral("LabelLifetime") + n, QStringLiteral("Haltbarkeit T") + n,
                                 GroupBoxLifetime);
        EditRefTemp[i] = edit(QStringLiteral("EditRefTemp") + n, GroupBoxLifetime);
        LabelRefTempUnit[i] = PlainLabel(QStringLiteral("LabelRefTempUnit") + n, QString::fromUtf8("°C:"), GroupBoxLifetime);
        EditRefDays[i] = edit(QStringLiteral("EditRefDays") + n, GroupBoxLifetime);
        LabelRefDays[i] = PlainLabel(QStringLiteral("LabelRefDays") + n, QStringLiteral("Tage"), GroupBoxLifetime);
        lifetimeGrid->addWidget(LabelLifetime[i], i, 0);
        lifetimeGrid->addWidget(EditRefTemp[i], i, 1);
        lifetimeGrid->addWidget(LabelRefTempUnit[i], i, 2);
        lifetimeGrid->addWidget(EditRefDays[i], i, 3);
        lifetimeGrid->addWidget(LabelRefDays[i], i, 4);
    }
    lifetimeGrid->setColumnStretch(5, 1);
    CheckBoxTabMKTShowLifetime = MakeNamed<QCheckBox>("CheckBoxTabMKTShowLifetime",
                                          "Maximale Lagerzeit gemäß Haltbarkeitsdauerberechnung bei Tref anzeigen",
                                          GroupBoxLifetime);
    CheckBoxTabShowStorage =
        MakeNamed<QCheckBox>("CheckBoxTabShowStorage", "Verbleibende Lagerzeit aus MKT berechnen und anzeigen", GroupBoxLifetime);
    CheckBoxTabShowReduction =
        MakeNamed<QCheckBox>("CheckBoxTabShowReduction", "Lagerzeit-Reduktion aus MKT berechnen und anzeigen", GroupBoxLifetime);
    auto *lifetime = new QVBoxLayout(GroupBoxLifetime);
    // Room under the frame line for the check box standing on it.
    lifetime->setContentsMargins(9, 16, 9, 9);
    lifetime->addWidget(LabelLifetimeModel);
    lifetime->addLayout(lifetimeGrid);
    lifetime->addWidget(CheckBoxTabMKTShowLifetime);
    lifetime->addWidget(CheckBoxTabShowStorage);
    lifetime->addWidget(CheckBoxTabShowReduction);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupBoxMKTUnit);
    layout->addWidget(GroupBoxMKTSettings);
    layout->addWidget(GroupBoxLifetime);
    layout->addStretch();
}

// The index alone is not enough, because typing into an editable combo box can change the text and
// leave currentIndex where it was. With item 0 current and "K (Kelvin)" typed, the texts differ
// and the search returns 2; a typed "K" matches no whole item and returns -1. Callers must handle
// -1.
int TFrameMKT::TempUnitIndex() const
{
    const int current = ComboBoxMKTTempUnit->currentIndex();
    const QString text = ComboBoxMKTTempUnit->currentText();
    if (current >= 0 && ComboBoxMKTTempUnit->itemText(current) == text)
        return current;
    return ComboBoxMKTTempUnit->findText(text, Qt::MatchExactly);
}

void TFrameMKT::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeRefMarksBox();
}

// Placed again on showing, since the font or style that sets the title's size may have changed
// since the last resize.
void TFrameMKT::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    placeRefMarksBox();
}

// Asks the style where it draws the group's title and puts the check box right after it. The
// option is filled by hand because QGroupBox keeps its own initStyleOption protected. All
// coordinates are relative to the group box, the parent of the check box, so moving the group
// needs no new placement.
void TFrameMKT::placeRefMarksBox()
{
    QStyleOptionGroupBox option;
    option.initFrom(GroupBoxLifetime);
    option.text = GroupBoxLifetime->title();
    option.textAlignment = GroupBoxLifetime->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title =
        GroupBoxLifetime->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, GroupBoxLifetime);
    // The size has to be settled first, as the height enters the calculation of y.
    CheckBoxShowRefMarks->adjustSize();
    // Centres the box on the title line. A title centre at 7 and a box height of 20 give 7 - 10 =
    // -3, which is raised to 0 so that the top edge is not cut off by the group box.
    const int y = std::max(0, title.center().y() - CheckBoxShowRefMarks->height() / 2);
    CheckBoxShowRefMarks->move(title.right() + 4, y);
    // The other children of the group are created later and so lie above it in the stacking order;
    // raising it keeps it in front.
    CheckBoxShowRefMarks->raise();
}

} // namespace shell
