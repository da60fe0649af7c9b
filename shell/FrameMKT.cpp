#include "shell/FrameMKT.h"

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

TFrameMKT *FrameMKT = nullptr;

namespace {
QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}
QCheckBox *checkBox(const char *name, const char *text, QWidget *parent)
{
    auto *c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}
QLineEdit *edit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(80);
    return e;
}
QGroupBox *group(const char *name, const char *title, QWidget *parent)
{
    auto *g = new QGroupBox(QString::fromUtf8(title), parent);
    g->setObjectName(QLatin1String(name));
    return g;
}
} // namespace

TFrameMKT::TFrameMKT(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameMKT"));

    GroupBoxMKTUnit = group("GroupBoxMKTUnit", " Die MKT-Berechnung (Mean Kinetic Temperature) ist aktiviert ", this);
    LabelMKTTempUnit = label(QStringLiteral("LabelMKTTempUnit"),
                             QStringLiteral("Nachfolgende Temperaturangaben in diesem Fenster erfolgen in:  "),
                             GroupBoxMKTUnit);
    ComboBoxMKTTempUnit = new QComboBox(GroupBoxMKTUnit);
    ComboBoxMKTTempUnit->setObjectName(QStringLiteral("ComboBoxMKTTempUnit"));
    ComboBoxMKTTempUnit->setEditable(true);
    ComboBoxMKTTempUnit->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxMKTTempUnit->addItems({QString::fromUtf8("°C (Celsius)"), QString::fromUtf8("°F (Fahrenheit)"),
                                   QStringLiteral("K (Kelvin)")});
    auto *unitRow = new QHBoxLayout(GroupBoxMKTUnit);
    unitRow->addWidget(LabelMKTTempUnit);
    unitRow->addWidget(ComboBoxMKTTempUnit);
    unitRow->addStretch();

    GroupBoxMKTSettings = group("GroupBoxMKTSettings",
                                " Einstellungen zu MKT (nur gültig, wenn die MKT-Berechnung aktiviert ist) ", this);
    LabelDeltaHMolK = label(QStringLiteral("LabelDeltaHMolK"),
                            QStringLiteral("Aktivierungsenergie (kJ/mol), bezogen auf Temperaturen in Kelvin: "),
                            GroupBoxMKTSettings);
    EditDeltaHMolK = edit(QStringLiteral("EditDeltaHMolK"), GroupBoxMKTSettings);
    LabelStdRefTemp = label(QStringLiteral("LabelStdRefTemp"),
                            QStringLiteral("Referenztemperatur Tref (Empfohlene Mindest-Lagertemperatur):"),
                            GroupBoxMKTSettings);
    EditStdRefTemp = edit(QStringLiteral("EditStdRefTemp"), GroupBoxMKTSettings);
    LabelStdRefTempUnit = label(QStringLiteral("LabelStdRefTempUnit"), QString::fromUtf8("°C"), GroupBoxMKTSettings);
    CheckBoxMKTLowTemperature =
        checkBox("CheckBoxMKTLowTemperature",
                 "Minimaltemperatur auf Tref begrenzen (für Werte kleiner Tref wird Tref eingesetzt)",
                 GroupBoxMKTSettings);
    auto *settingsGrid = new QGridLayout(GroupBoxMKTSettings);
    settingsGrid->addWidget(LabelDeltaHMolK, 0, 0);
    settingsGrid->addWidget(EditDeltaHMolK, 0, 1);
    settingsGrid->addWidget(LabelStdRefTemp, 1, 0);
    settingsGrid->addWidget(EditStdRefTemp, 1, 1);
    settingsGrid->addWidget(LabelStdRefTempUnit, 1, 2);
    settingsGrid->addWidget(CheckBoxMKTLowTemperature, 2, 0, 1, 4);
    settingsGrid->setColumnStretch(3, 1);

    GroupBoxLifetime = group("GroupBoxLifetime", " Angaben zur Halbbarkeitsberechnung  ", this);
    CheckBoxShowRefMarks = checkBox("CheckBoxShowRefMarks", "verwenden und anzeigen", GroupBoxLifetime);
    // It stands on the frame line and hides the line behind it.
    CheckBoxShowRefMarks->setAutoFillBackground(true);
    LabelLifetimeModel = label(
        QStringLiteral("LabelLifetimeModel"),
        QString::fromUtf8(
            "Die Berechnungen zur Haltbarkeit erfolgen gemäß dem Arrhenius Life Stress Modell aus folgenden Angaben:"),
        GroupBoxLifetime);
    auto *lifetimeGrid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        LabelLifetime[i] = label(QStringLiteral("LabelLifetime") + n, QStringLiteral("Haltbarkeit T") + n,
                                 GroupBoxLifetime);
        EditRefTemp[i] = edit(QStringLiteral("EditRefTemp") + n, GroupBoxLifetime);
        LabelRefTempUnit[i] = label(QStringLiteral("LabelRefTempUnit") + n, QString::fromUtf8("°C:"), GroupBoxLifetime);
        EditRefDays[i] = edit(QStringLiteral("EditRefDays") + n, GroupBoxLifetime);
        LabelRefDays[i] = label(QStringLiteral("LabelRefDays") + n, QStringLiteral("Tage"), GroupBoxLifetime);
        lifetimeGrid->addWidget(LabelLifetime[i], i, 0);
        lifetimeGrid->addWidget(EditRefTemp[i], i, 1);
        lifetimeGrid->addWidget(LabelRefTempUnit[i], i, 2);
        lifetimeGrid->addWidget(EditRefDays[i], i, 3);
        lifetimeGrid->addWidget(LabelRefDays[i], i, 4);
    }
    lifetimeGrid->setColumnStretch(5, 1);
    CheckBoxTabMKTShowLifetime = checkBox("CheckBoxTabMKTShowLifetime",
                                          "Maximale Lagerzeit gemäß Haltbarkeitsdauerberechnung bei Tref anzeigen",
                                          GroupBoxLifetime);
    CheckBoxTabShowStorage =
        checkBox("CheckBoxTabShowStorage", "Verbleibende Lagerzeit aus MKT berechnen und anzeigen", GroupBoxLifetime);
    CheckBoxTabShowReduction =
        checkBox("CheckBoxTabShowReduction", "Lagerzeit-Reduktion aus MKT berechnen und anzeigen", GroupBoxLifetime);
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

void TFrameMKT::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    placeRefMarksBox();
}

void TFrameMKT::placeRefMarksBox()
{
    QStyleOptionGroupBox option;
    option.initFrom(GroupBoxLifetime);
    option.text = GroupBoxLifetime->title();
    option.textAlignment = GroupBoxLifetime->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title =
        GroupBoxLifetime->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, GroupBoxLifetime);
    CheckBoxShowRefMarks->adjustSize();
    const int y = std::max(0, title.center().y() - CheckBoxShowRefMarks->height() / 2);
    CheckBoxShowRefMarks->move(title.right() + 4, y);
    CheckBoxShowRefMarks->raise();
}

} // namespace shell
