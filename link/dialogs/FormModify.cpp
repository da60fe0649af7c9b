/*
 * Builds the parameter dialog as nested tab pages and runs a small battery-gauge simulation on one
 * of them. The constructor creates the pages first, then connects the slider and installs the
 * event filter, because both need widgets that buildBatteryPage stores in members. From then on
 * there are two ways in: showing the battery page loads VCC from the read image into the text and
 * slider, and moving the slider passes its value to Battery. The slider handler then copies the
 * text, gauge width, warning and beep that Battery holds back to the widgets. The controls on the
 * other pages are connected to nothing here.
 */
#include "link/dialogs/FormModify.h"

#include "link/FormUlvra.h"
#include "platform/AppContext.h"
#include "platform/gui/Beep.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qzlink {

// Null until other code assigns it; the constructor does not register itself here.
TFormModify *FormModify = nullptr;

namespace {

constexpr int kGaugeHeight = 16;
constexpr int kPlaceholderEdits = 8;

// The name is copied into a QString, so a caller may pass a pointer that lives only for the call,
// as buildPlaceholderPage does with its QByteArray. The parent given here may change later, when a
// layout places the field in another widget.
QLineEdit *edit(QWidget *parent, const char *name, const QString &text = QStringLiteral("0"))
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(60);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// ExeDir must end with a path separator, since none is added before the folder name. A file that
// cannot be loaded gives a null pixmap, which leaves the label empty and raises no error.
QPixmap picture(const char *file)
{
    return QPixmap(platform::App().ExeDir + QStringLiteral("pictures/") + QString::fromLatin1(file));
}

} // namespace

TFormModify::TFormModify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormModify"));
    setWindowTitle(QStringLiteral("Änderbare Parameter"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *loggerSettings = new QWidget(PageControl1);
    loggerSettings->setObjectName(QStringLiteral("TabSheetLoggerSettings"));
    PageControlLogger = new QTabWidget(loggerSettings);
    PageControlLogger->setObjectName(QStringLiteral("PageControlLogger"));
    // The page builders return widgets without a parent; addTab takes them over, so they are
    // deleted together with the dialog.
    PageControlLogger->addTab(buildLcdPage(), QStringLiteral("LCD"));
    PageControlLogger->addTab(buildSingleValuesPage(), QStringLiteral("Einzelmesswerte"));
    PageControlLogger->addTab(buildBatteryPage(), QStringLiteral("Batterie"));
    auto *loggerBox = new QVBoxLayout(loggerSettings);
    loggerBox->addWidget(PageControlLogger);
    PageControl1->addTab(loggerSettings, QStringLiteral("Logger-Einstellungen"));
    PageControl1->addTab(buildPlaceholderPage(), QStringLiteral("Platzhalter"));
    PageControl1->addTab(buildSoftwareSetupPage(), QStringLiteral("Software-Setup"));

    auto *all = new QVBoxLayout(this);
    all->addWidget(PageControl1);
    // The window cannot be resized by the user; it follows the size the layout asks for.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the pages are built, so the setValue in buildBatteryPage does not reach
    // the handler. That is why the constructor calls the handler once by hand at the end.
    connect(TrackBarBatteryVoltage, &QSlider::valueChanged, this, &TFormModify::TrackBarBatteryVoltageChange);
    TabSheetBattery->installEventFilter(this);
    // The gauge as the track bar's first position shows it.
    TrackBarBatteryVoltageChange();
}

QWidget *TFormModify::buildLcdPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetLcd"));
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Messwerte (ohne Logbetrieb)/sec:"), edit(page, "EditRtcMeasDisp"));
    form->addRow(QStringLiteral("Messwerte im aktiven Logbetrieb/sec:"), edit(page, "EditRtcAutoScan"));
    form->addRow(QStringLiteral("bei kritischem Batteriezustand/sec:"), edit(page, "EditRtcBatBlink"));
    form->addRow(QStringLiteral("LowPower (0=Anzeige \"LC\", 1=LCD aus)"), edit(page, "EditLowPower"));
    return page;
}

QWidget *TFormModify::buildSingleValuesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetSingleValues"));
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("jeden Datensatz automatisch senden:"), checkBox(page, "CheckBoxDump", QString()));
    return page;
}

QWidget *TFormModify::buildBatteryPage()
{
    TabSheetBattery = new QWidget;
    TabSheetBattery->setObjectName(QStringLiteral("TabSheetBattery"));
    auto *group = new QGroupBox(QStringLiteral(" Batteriespannung (Anzeige simulieren) - zum Spielen ... "),
                                TabSheetBattery);
    group->setObjectName(QStringLiteral("GroupBoxBattery"));

    auto *panel = new QFrame(group);
    panel->setObjectName(QStringLiteral("PanelBatteryVoltage"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The 6 extra pixels leave a 3 pixel border on each side of the gauge, matching the offset 3,
    // 3 of the label below. The panel has no layout, otherwise the layout would undo the resize
    // done in TrackBarBatteryVoltageChange.
    panel->setFixedSize(kBatteryGaugeFullWidth + 6, kGaugeHeight + 6);
    // The picture is not stretched: a narrower gauge shows its left part.
    ImageBatteryVoltage = new QLabel(panel);
    ImageBatteryVoltage->setObjectName(QStringLiteral("ImageBatteryVoltage"));
    ImageBatteryVoltage->setPixmap(picture("battery.png"));
    ImageBatteryVoltage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ImageBatteryVoltage->setGeometry(3, 3, kBatteryGaugeFullWidth, kGaugeHeight);

    // The warning keeps its place while it is hidden, so the text does not jump.
    auto *warning = new QWidget(group);
    // The layout only knows this fixed 24 by 24 holder; the picture inside it can be hidden
    // without freeing the space.
    warning->setFixedSize(24, 24);
    ImageAttention = new QLabel(warning);
    ImageAttention->setObjectName(QStringLiteral("ImageAttention"));
    ImageAttention->setPixmap(picture("attention.png"));
    ImageAttention->setFixedSize(24, 24);
    ImageAttention->hide();

    StaticTextBatteryVoltage = new QLabel(group);
    StaticTextBatteryVoltage->setObjectName(QStringLiteral("StaticTextBatteryVoltage"));
    StaticTextBatteryVoltage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the widest expected text plus 4 pixels, so the unit label beside it does not shift
    // while the slider moves.
    StaticTextBatteryVoltage->setMinimumWidth(StaticTextBatteryVoltage->fontMetrics().horizontalAdvance(
                                                  QStringLiteral("0,0000")) + 4);
    auto *unit = new QLabel(QStringLiteral("V"), group);
    unit->setObjectName(QStringLiteral("LabelVolt"));

    TrackBarBatteryVoltage = new QSlider(Qt::Horizontal, group);
    TrackBarBatteryVoltage->setObjectName(QStringLiteral("TrackBarBatteryVoltage"));
    // The range has to come before the value: a slider clamps setValue to its current range, which
    // is 0 to 99 by default.
    TrackBarBatteryVoltage->setRange(BatterySimulation::kMinimumMv, BatterySimulation::kMaximumMv);
    TrackBarBatteryVoltage->setValue(BatterySimulation::kStartMv);
    TrackBarBatteryVoltage->setTickInterval(BatterySimulation::kTickMv);
    TrackBarBatteryVoltage->setSingleStep(1);
    // A page step moves the bar by one tick mark, while the arrow keys move it by 1.
    TrackBarBatteryVoltage->setPageStep(BatterySimulation::kTickMv);
    TrackBarBatteryVoltage->setTickPosition(QSlider::TicksBelow);
    TrackBarBatteryVoltage->setMinimumWidth(300);

    auto *gauge = new QHBoxLayout;
    gauge->addWidget(panel);
    gauge->addWidget(warning);
    gauge->addWidget(StaticTextBatteryVoltage);
    gauge->addWidget(unit);
    gauge->addStretch(1);
    auto *inside = new QVBoxLayout(group);
    inside->addLayout(gauge);
    inside->addWidget(TrackBarBatteryVoltage);
    auto *page = new QVBoxLayout(TabSheetBattery);
    page->addWidget(group);
    page->addStretch(1);
    return TabSheetBattery;
}

QWidget *TFormModify::buildPlaceholderPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetPlaceholder"));
    auto *group = new QGroupBox(QStringLiteral("Platzhalter (zur Zeit nicht verwendet und noch ohne Bedeutung)"), page);
    group->setObjectName(QStringLiteral("GroupBoxPlaceholder"));
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < kPlaceholderEdits; ++i) {
        const QByteArray name = "EditPlaceholder" + QByteArray::number(i + 1);
        // Two label and field pairs share a row. For i = 5 the row is 5 / 2 = 2, the label "06"
        // goes to column 2 and EditPlaceholder6 to column 3.
        grid->addWidget(new QLabel(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), group), i / 2, (i % 2) * 2);
        grid->addWidget(edit(group, name.constData()), i / 2, (i % 2) * 2 + 1);
    }
    // Column 4 stays empty and takes the spare width, which keeps the pairs together on the left.
    grid->setColumnStretch(4, 1);
    auto *box = new QVBoxLayout(page);
    box->addWidget(group);
    box->addStretch(1);
    return page;
}

QWidget *TFormModify::buildSoftwareSetupPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetSoftwareSetup"));
    auto *days = new QSpinBox(page);
    days->setObjectName(QStringLiteral("SpinEditWarningDays"));
    days->setRange(1, 999);
    days->setValue(365);
    auto *warning = new QHBoxLayout;
    warning->addWidget(checkBox(page, "CheckBoxWarningDays", QStringLiteral("Warnung bei Überschreiten von ")));
    warning->addWidget(days);
    warning->addWidget(new QLabel(QStringLiteral("Tagen"), page));
    warning->addStretch(1);
    auto *box = new QVBoxLayout(page);
    box->addLayout(warning);
    box->addWidget(checkBox(page, "CheckBoxCheckLoggerClock", QStringLiteral("gegen Loggeruhr prüfen, Falscheingaben sperren")));
    box->addWidget(checkBox(page, "CheckBoxStopAfterStart", QStringLiteral("Stoppzeitangabe nur nach Startzeitangabe möglich")));
    box->addWidget(checkBox(page, "CheckBoxAllowUse", QStringLiteral("Verwendung zulassen")));
    box->addStretch(1);
    return page;
}

bool TFormModify::eventFilter(QObject *watched, QEvent *event)
{
    // Show arrives when the tab is selected and also when the dialog opens with this tab in front,
    // so the reading is taken anew each time. The event is passed on afterwards and the page still
    // handles it.
    if (watched == TabSheetBattery && event->type() == QEvent::Show)
        TabSheetBatteryShow();
    return QDialog::eventFilter(watched, event);
}

void TFormModify::TabSheetBatteryShow()
{
    // Chosen at each showing, so SetImageHolder also takes effect after construction. With no
    // holder set, FormUlvra must already exist.
    const TFormUlvra &holder = m_image ? *m_image : *FormUlvra;
    const int vcc = int(GetElement(holder.ReadImage, "VCC"));
    // Written before the slider moves. If the slider changes, its handler replaces this text; the
    // slider also clamps VCC to its range, so a reading beyond an end moves the bar to that end.
    StaticTextBatteryVoltage->setText(BatterySimulation::VccText(vcc));
    // Moving the bar runs its change handler; standing already there, the text stays.
    TrackBarBatteryVoltage->setValue(vcc);
}

void TFormModify::TrackBarBatteryVoltageChange()
{
    // Has to run first, because the lines below only copy what Battery holds afterwards in
    // VoltageText and Look.
    Battery.TrackBarChange(TrackBarBatteryVoltage->value(), platform::App().PcSound);
    StaticTextBatteryVoltage->setText(Battery.VoltageText);
    // Only the width varies. The pixmap is left-aligned at its own size, so a smaller label cuts
    // it off on the right like a gauge running empty.
    ImageBatteryVoltage->resize(Battery.Look.Width, kGaugeHeight);
    ImageAttention->setVisible(Battery.Look.Warning);
    if (Battery.Look.Beep)
        platform::gui::MessageBeep();
}

} // namespace qzlink
