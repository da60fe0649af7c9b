/*
 * Builds a tabbed dialog of caption and value pairs and serves as the view of StatusNew, the logic
 * it holds. The constructor creates the controls, mostly through make, and files them in
 * m_controls under their enum value, where SetText, Text, SetEnabled and IsChecked find them
 * again. Showing the dialog, selecting a tab and pressing the button or Esc all call into the
 * logic. Hiding it cancels a waiting re-read.
 */
#include "setup/FormStatusNew.h"

#include "setup/DialogHead.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace setup {

TFormStatusNew *FormStatusNew = nullptr;

using S = StatusControl;

namespace {
QString nameOf(S control)
{
    return QString::fromLatin1(StatusControlInfoOf(control).name);
}
// The prefix alone decides which widget a control becomes, so a new control's name must begin with
// its kind, in this exact case.
bool named(S control, const char *prefix)
{
    return nameOf(control).startsWith(QLatin1String(prefix));
}
// The identification texts read from the left; every other value from the right.
bool leftAligned(S value)
{
    switch (value) {
    case S::StaticTextCompany: case S::StaticTextDeviceName: case S::StaticTextSerial: case S::StaticTextLot:
    case S::StaticTextHardware: case S::StaticTextFirmware:
        return true;
    default:
        return false;
    }
}
} // namespace

// Tries the name prefixes in turn; a control that matches none becomes a plain label. Call it once
// per control: a second call would replace the entry in m_controls and leave the first widget out
// of SetText's reach.
QWidget *TFormStatusNew::make(S control, QWidget *parent)
{
    const QString german = QString::fromUtf8(StatusControlInfoOf(control).german);
    QWidget *w = nullptr;
    if (named(control, "GroupBox")) {
        w = new QGroupBox(german, parent);
    } else if (named(control, "TabSheet")) {
        // The page itself carries no text; the constructor passes its German title to addTab.
        w = new QWidget(parent);
    } else if (named(control, "CheckBox")) {
        w = new QCheckBox(german, parent);
    } else if (named(control, "Button")) {
        auto *b = new QPushButton(german, parent);
        // Push buttons in a QDialog are auto-default, so without this Enter would trigger the
        // refresh.
        b->setAutoDefault(false);
        w = b;
    } else {
        auto *l = new QLabel(german, parent);
        // Keeps a value that happens to contain markup characters from being rendered as rich
        // text.
        l->setTextFormat(Qt::PlainText);
        if (named(control, "StaticText")) {
            l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            l->setAlignment((leftAligned(control) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // Room for a full date and time plus 16 pixels, so that shorter values don't change
            // the column's width.
            l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
        }
        w = l;
    }
    w->setObjectName(nameOf(control));
    m_controls[static_cast<size_t>(control)] = w;
    return w;
}

// Each caption label with its value, which follows it in the list of controls.
void TFormStatusNew::addRows(QWidget *parent, QGridLayout *grid, std::initializer_list<S> labels)
{
    // A new grid already counts one row, so the first pair lands in row 1 and row 0 stays empty.
    // Calling this again on the same grid appends below.
    int row = grid->rowCount();
    for (S label : labels) {
        // Relies on the order of StatusControl: a value must directly follow its label. The
        // assertion below checks this in debug builds only.
        const auto value = static_cast<S>(static_cast<int>(label) + 1);
        Q_ASSERT(named(value, "StaticText"));
        grid->addWidget(make(label, parent), row, 0);
        grid->addWidget(make(value, parent), row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
}

// The logic receives this view before any control exists, so its constructor must not call back
// into it.
TFormStatusNew::TFormStatusNew(QWidget *parent) : QDialog(parent), m_logic(*this)
{
    setObjectName(QStringLiteral("FormStatusNew"));
    setWindowTitle(QStringLiteral("Logger-Status"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    const qzlink::ParameterHeader head =
        MakeWhiteHead(this, "LabelStatusHeadline", QString::fromUtf8(StatusControlInfoOf(S::LabelStatusHeadline).german),
                      "Label8", QString::fromUtf8(StatusControlInfoOf(S::Label8).german));
    // The head's labels don't come from make, so they are filed by hand to let SetText reach them.
    m_controls[static_cast<size_t>(S::LabelStatusHeadline)] = head.Title;
    m_controls[static_cast<size_t>(S::Label8)] = head.Text;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    QWidget *hardware = make(S::TabSheetHardware, nullptr);
    auto *hardwareGrid = new QGridLayout(hardware);
    addRows(hardware, hardwareGrid,
            {S::LabelCompany, S::LabelDeviceName, S::LabelSerial, S::LabelLot, S::LabelHardware, S::LabelFirmware,
             S::LabelIsNoVirgin, S::Label9, S::LabelHasDs, S::LabelUseTe, S::LabelIsRing, S::LabelMemory});
    // Twelve pairs fill rows 1 to 12, so this stretches the empty row 13, which takes the spare
    // height and keeps the pairs together at the top.
    hardwareGrid->setRowStretch(hardwareGrid->rowCount(), 1);

    QWidget *details = make(S::TabSheetDetails, nullptr);
    auto *detailsLayout = new QHBoxLayout(details);
    auto *presets = static_cast<QGroupBox *>(make(S::GroupBoxPresets, details));
    addRows(presets, new QGridLayout(presets),
            {S::LabelStartMode, S::LabelStartSources, S::LabelStartTime, S::LabelStopMode, S::LabelStopSources,
             S::LabelStopTime});
    auto *state = static_cast<QGroupBox *>(make(S::GroupBoxLoggerState, details));
    addRows(state, new QGridLayout(state),
            {S::LabelIsLog, S::LabelRecordCount, S::LabelStartedBy, S::LabelStoppedBy, S::LabelLogStart,
             S::LabelLogStop, S::LabelMemoryUsage});
    // Top alignment keeps the box with six rows from being stretched to the height of the one with
    // seven.
    detailsLayout->addWidget(presets, 0, Qt::AlignTop);
    detailsLayout->addWidget(state, 0, Qt::AlignTop);

    QWidget *alarms = make(S::TabSheetAlarmErr, nullptr);
    auto *alarmsLayout = new QVBoxLayout(alarms);
    auto *history = static_cast<QGroupBox *>(make(S::GroupBoxHistory, alarms));
    addRows(history, new QGridLayout(history),
            {S::LabelErrCount, S::LabelErrTime, S::LabelErr, S::LabelAlarmTime, S::LabelLastAlarm, S::LabelAlarmType});
    alarmsLayout->addWidget(history);
    alarmsLayout->addStretch(1);

    QWidget *garbage = make(S::TabSheetStatusGarbage, nullptr);
    auto *garbageLayout = new QVBoxLayout(garbage);
    auto *infoGrid = new QGridLayout;
    addRows(garbage, infoGrid, {S::LabelPcInfo1, S::LabelPcInfo2, S::LabelUsbBuffer});
    garbageLayout->addLayout(infoGrid);
    auto *indexes = static_cast<QGroupBox *>(make(S::GroupBoxMemoryIndex, garbage));
    addRows(indexes, new QGridLayout(indexes), {S::LabelFlStart, S::LabelFlEnd, S::LabelPrefill, S::LabelPreval});
    garbageLayout->addWidget(indexes);
    garbageLayout->addStretch(1);

    // The order must match StatusPage, whose values serve as tab indexes here and in ActivePage.
    // Hiding a tab doesn't shift the others' indexes. addTab also takes ownership of the pages,
    // which were made without a parent.
    for (S page : {S::TabSheetHardware, S::TabSheetDetails, S::TabSheetAlarmErr, S::TabSheetStatusGarbage})
        PageControl1->addTab(Widget(page), QString::fromUtf8(StatusControlInfoOf(page).german));
    // The alarm and expert tabs are never offered.
    PageControl1->setTabVisible(static_cast<int>(StatusPage::AlarmErr), false);
    PageControl1->setTabVisible(static_cast<int>(StatusPage::Garbage), false);

    QWidget *readAll = make(S::CheckBoxReadAll, this);
    auto *refresh = static_cast<QPushButton *>(make(S::ButtonReadRefresh, this));
    connect(refresh, &QPushButton::clicked, this, [this] { ButtonReadRefreshClick(); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(readAll);
    bottom->addStretch(1);
    bottom->addWidget(refresh);

    // Selecting a tab fills it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // A tab change while hidden is ignored; the next showEvent runs FormShow.
        if (!isVisible())
            return;
        if (index == static_cast<int>(StatusPage::Hardware))
            m_logic.TabSheetHardwareShow();
        else if (index == static_cast<int>(StatusPage::Details))
            m_logic.TabSheetDetailsShow();
    });

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 8);
    body->addWidget(PageControl1);
    body->addLayout(bottom);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(head.Panel);
    all->addLayout(body);
    // The dialog keeps to the size its contents ask for and can't be resized by the user.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormStatusNew::SetText(S control, const QString &text)
{
    QWidget *w = Widget(control);
    // Pages come first because they are plain widgets that no cast below would match; their text
    // is on the tab. Hidden tabs are found too, and a control of another kind is left unchanged.
    const int page = PageControl1->indexOf(w);
    if (page >= 0)
        PageControl1->setTabText(page, text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        box->setTitle(text);
}

QString TFormStatusNew::Text(S control) const
{
    QWidget *w = Widget(control);
    const int page = PageControl1->indexOf(w);
    if (page >= 0)
        return PageControl1->tabText(page);
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(w))
        return box->title();
    return QString();
}

void TFormStatusNew::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TFormStatusNew::SetEnabled(S control, bool enabled)
{
    Widget(control)->setEnabled(enabled);
}

bool TFormStatusNew::IsChecked(S control) const
{
    // Controls other than check boxes count as unchecked.
    auto *box = qobject_cast<QCheckBox *>(Widget(control));
    return box && box->isChecked();
}

StatusPage TFormStatusNew::ActivePage() const
{
    return static_cast<StatusPage>(PageControl1->currentIndex());
}

void TFormStatusNew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormStatusNew::hideEvent(QHideEvent *event)
{
    // Closing the view ends a re-read that still waits for the port.
    m_logic.Reread.Cancel();
    // The button may still be disabled by the cancelled re-read; the next opening, and Esc, which
    // tests this state, need it enabled.
    SetEnabled(S::ButtonReadRefresh, true);
    QDialog::hideEvent(event);
}

void TFormStatusNew::keyPressEvent(QKeyEvent *event)
{
    // Esc is the refresh button; the view closes through its title bar.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc is swallowed even while the button is disabled, since passing it on would make
        // QDialog close the view.
        if (Widget(S::ButtonReadRefresh)->isEnabled())
            ButtonReadRefreshClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace setup
