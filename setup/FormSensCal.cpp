/*
 * Builds the dialog for adjusting the sensor curves and passes its events on to m_logic, which is
 * constructed with the dialog itself. The constructor makes one box per sensor group through
 * makeGroup, then the buttons and the status bar; button clicks go straight to m_logic. Cell and
 * the Set functions reach the widgets by sensor group or caption, so a caller needs no widget
 * pointers. Showing the dialog runs FormShow, and the event filter on the value grids turns Return
 * in an open cell editor into a press of ButtonCalcAndSave.
 */
#include "setup/FormSensCal.h"

#include "setup/DialogHead.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace setup {

// Null until the creator of the dialog assigns it; the constructor does not set it.
TFormSensCal *FormSensCal = nullptr;

// Object names for one group's widgets, read as Latin-1. Only captionText is shown to the user; it
// is decoded as UTF-8 because it can hold a degree sign.
struct TFormSensCal::GroupNames {
    const char *box, *caption, *captionText, *head, *grid, *reset;
};

namespace {
constexpr int kColumns = 4;
// Row 0 holds the column headings, so calibration point n (from 1) sits in row n.
constexpr int kRows = 1 + kCalibrationPoints;

// A grid cell: the heading row and the current columns are fixed (grey, not editable).
QTableWidgetItem *cell(bool fixed)
{
    auto *item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (fixed) {
        // Replaces the whole flag set: without the editable and selectable flags the user cannot
        // change the cell, while setText from code still works.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QPalette().button());
    }
    return item;
}

// A grid of fixed cells without headers or scroll bars, exactly as large as its cells.
void shapeGrid(QTableWidget *grid, int columnWidth, int rowHeight)
{
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, columnWidth);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, rowHeight);
    const int frame = 2 * grid->frameWidth();
    // Both frame edges are added; without them the last column and row would be cut off, with no
    // scroll bar to reach them.
    grid->setFixedSize(columnWidth * grid->columnCount() + frame, rowHeight * grid->rowCount() + frame);
}
} // namespace

// Creates the widgets of one group and fills every cell of both grids with an item. SetHeadings
// depends on that, as it uses the head items without a null check.
TFormSensCal::GroupWidgets TFormSensCal::makeGroup(const GroupNames &names)
{
    GroupWidgets g;
    g.box = new QGroupBox(this);
    g.box->setObjectName(QString::fromLatin1(names.box));
    g.caption = new QLabel(QString::fromUtf8(names.captionText), g.box);
    g.caption->setObjectName(QString::fromLatin1(names.caption));
    g.caption->setTextFormat(Qt::PlainText);
    QFont bold = g.caption->font();
    bold.setBold(true);
    g.caption->setFont(bold);

    const QFontMetrics metrics(font());
    // Two grid columns together carry one heading, hence half the text width plus room. A text 130
    // pixels wide gives 65 + 24 = 89 per column and a head cell of 178.
    const int columnWidth = metrics.horizontalAdvance(QStringLiteral("Momentane Einstellung")) / 2 + 24;
    const int rowHeight = metrics.height() + 8;

    g.head = new QTableWidget(1, 2, g.box);
    g.head->setObjectName(QString::fromLatin1(names.head));
    g.head->setFocusPolicy(Qt::NoFocus);
    g.head->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < 2; ++c) {
        QTableWidgetItem *item = cell(true);
        item->setTextAlignment(Qt::AlignCenter);
        g.head->setItem(0, c, item);
    }
    // Two head columns of double width equal the four columns of the grid below, so each heading
    // spans exactly its pair of columns.
    shapeGrid(g.head, 2 * columnWidth, rowHeight);

    g.grid = new QTableWidget(kRows, kColumns, g.box);
    g.grid->setObjectName(QString::fromLatin1(names.grid));
    g.grid->setTabKeyNavigation(true);
    g.grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Fixed are row 0 and the two current columns. With three calibration points that makes 10 of
    // 16 cells fixed and leaves 6 for typing.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g.grid->setItem(r, c, cell(r == 0 || c == kCurrentSetPoint || c == kCurrentMeasured));
    shapeGrid(g.grid, columnWidth, rowHeight);
    g.grid->installEventFilter(this);

    g.reset = new QPushButton(QStringLiteral("auf Standard setzen"), g.box);
    g.reset->setObjectName(QString::fromLatin1(names.reset));
    // An auto-default button would become the default as soon as it has the focus, and Return
    // would then reset the group instead of calculating.
    g.reset->setAutoDefault(false);

    auto *grids = new QVBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(g.head);
    grids->addWidget(g.grid);
    auto *row = new QHBoxLayout;
    row->addLayout(grids);
    row->addWidget(g.reset, 0, Qt::AlignBottom);
    row->addStretch(1);
    auto *content = new QVBoxLayout(g.box);
    content->addWidget(g.caption);
    content->addLayout(row);
    return g;
}

// m_logic receives the dialog before any widget exists, so the Cell and Set functions must not be
// called until the body has run.
TFormSensCal::TFormSensCal(QWidget *parent) : QDialog(parent), m_logic(*this)
{
    setObjectName(QStringLiteral("FormSensCal"));
    setWindowTitle(QStringLiteral("Sensorkennlinien justieren"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    const qzlink::ParameterHeader head = MakeWhiteHead(
        this, "LabelSensCalHeadline", QStringLiteral("Sensorkennlinien justieren"), "LabelUseCalibration",
        QString::fromUtf8("Tragen Sie für jeden Fühler bis zu drei Sollwerte und die dabei gemessenen Werte ein. "
                          "Der Logger berechnet daraus seine neue Kennlinie."));
    LabelSensCalHeadline = head.Title;
    LabelUseCalibration = head.Text;

    // The order must match the SensorGroup values: the groups are stored by position here but
    // looked up by enum value below, and SetCaption uses the positions 0, 1 and 2 directly.
    const GroupNames names[kSensorGroupCount] = {
        {"GroupBoxTint", "LabelCalTempInt", " Temperatursensor (intern) / Einheit in °C ", "StringGridTintHead",
         "StringGridTint", "ButtonTintReset"},
        {"GroupBoxHum", "LabelCalHumidity", " Feuchtesensor (extern) / Einheit in %r.F.  ", "StringGridHumHead",
         "StringGridHum", "ButtonHumiReset"},
        {"GroupBoxText", "LabelCalTempExt", " Temperatursensor (extern) / Einheit in °C ", "StringGridTextHead",
         "StringGridText", "ButtonTextReset"},
    };
    for (int i = 0; i < kSensorGroupCount; ++i)
        m_groups[static_cast<size_t>(i)] = makeGroup(names[i]);

    GroupWidgets &external = m_groups[static_cast<size_t>(SensorGroup::TempExt)];
    LabelAdjustText = new QLabel(
        QString::fromUtf8("Die Einstellungen können auch ohne externen Sensor geändert werden, wenn die Werte bekannt sind. "),
        external.box);
    LabelAdjustText->setObjectName(QStringLiteral("LabelAdjustText"));
    LabelAdjustText->setTextFormat(Qt::PlainText);
    LabelAdjustText->setWordWrap(true);
    // The cast holds only because makeGroup gives each box a QVBoxLayout; a different layout there
    // must be followed here.
    static_cast<QVBoxLayout *>(external.box->layout())->addWidget(LabelAdjustText);

    connect(ResetButton(SensorGroup::TempInt), &QPushButton::clicked, this, [this] { m_logic.ButtonTintResetClick(); });
    connect(ResetButton(SensorGroup::Humidity), &QPushButton::clicked, this, [this] { m_logic.ButtonHumiResetClick(); });
    connect(ResetButton(SensorGroup::TempExt), &QPushButton::clicked, this, [this] { m_logic.ButtonTextResetClick(); });

    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { m_logic.ButtonCancelClick(); });
    ButtonCalcAndSave = new QPushButton(QStringLiteral("Berechnen und speichern"), this);
    ButtonCalcAndSave->setObjectName(QStringLiteral("ButtonCalcAndSave"));
    ButtonCalcAndSave->setDefault(true);
    connect(ButtonCalcAndSave, &QPushButton::clicked, this, [this] { m_logic.ButtonCalcAndSaveClick(); });

    StatusBarCal = new QStatusBar(this);
    StatusBarCal->setObjectName(QStringLiteral("StatusBarCal"));
    StatusBarCal->setSizeGripEnabled(false);
    // An ordinary label in the bar keeps its text until SetStatusText replaces it, with no
    // timeout.
    m_statusText = new QLabel(StatusBarCal);
    m_statusText->setTextFormat(Qt::PlainText);
    StatusBarCal->addWidget(m_statusText, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonCalcAndSave);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 4);
    for (const GroupWidgets &g : m_groups)
        body->addWidget(g.box);
    body->addLayout(buttons);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(head.Panel);
    all->addLayout(body);
    all->addWidget(StatusBarCal);
    // A fixed size: the dialog keeps the size its groups need.
    all->setSizeConstraint(QLayout::SetFixedSize);
    // The explanations wrap at the width of the groups.
    const int width = m_groups[0].box->sizeHint().width();
    // The width comes from the first box, which holds no wrapping label that could influence it. A
    // box of 400 pixels gives 336 here and 376 for the adjust text.
    LabelUseCalibration->setFixedWidth(width - 48 - 16);
    LabelAdjustText->setFixedWidth(width - 24);
}

// Takes column before row, the reverse of QTableWidget::item: column 3, row 1 reads item(1, 3). A
// position outside the grid yields an empty string.
QString TFormSensCal::Cell(SensorGroup group, int column, int row) const
{
    const QTableWidgetItem *item = Grid(group)->item(row, column);
    return item ? item->text() : QString();
}

// Same argument order as Cell; a position outside the grid is ignored.
void TFormSensCal::SetCell(SensorGroup group, int column, int row, const QString &text)
{
    if (QTableWidgetItem *item = Grid(group)->item(row, column))
        item->setText(text);
}

void TFormSensCal::SetHeadings(SensorGroup group, const QString &current, const QString &newSetting)
{
    HeadGrid(group)->item(0, 0)->setText(current);
    HeadGrid(group)->item(0, 1)->setText(newSetting);
}

// A hidden box drops out of the layout, and the fixed-size constraint then shrinks the dialog to
// the remaining groups.
void TFormSensCal::SetGroupVisible(SensorGroup group, bool visible)
{
    Group(group)->setVisible(visible);
}

void TFormSensCal::SetCaption(SensCalCaption caption, const QString &text)
{
    switch (caption) {
    case SensCalCaption::Form: setWindowTitle(text); break;
    case SensCalCaption::Headline: LabelSensCalHeadline->setText(text); break;
    case SensCalCaption::UseCalibration: LabelUseCalibration->setText(text); break;
    case SensCalCaption::TempInt: m_groups[0].caption->setText(text); break;
    case SensCalCaption::Humidity: m_groups[1].caption->setText(text); break;
    case SensCalCaption::TempExt: m_groups[2].caption->setText(text); break;
    // One text serves the reset buttons of all groups.
    case SensCalCaption::ResetButtons:
        for (const GroupWidgets &g : m_groups)
            g.reset->setText(text);
        break;
    case SensCalCaption::CalcAndSave: ButtonCalcAndSave->setText(text); break;
    case SensCalCaption::Cancel: ButtonCancel->setText(text); break;
    case SensCalCaption::AdjustText: LabelAdjustText->setText(text); break;
    }
}

void TFormSensCal::SetStatusText(const QString &text)
{
    m_statusText->setText(text);
}

void TFormSensCal::CloseDialog()
{
    // The qualified call runs the base version without virtual dispatch and ends the dialog with
    // the Rejected result, whoever calls it.
    QDialog::reject();
}

void TFormSensCal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs at every show rather than once in the constructor, so a dialog object that is kept and
    // shown again goes through it each time.
    FormShow();
}

bool TFormSensCal::eventFilter(QObject *watched, QEvent *event)
{
    // Return in a cell's editor ends up at its grid, which swallows it while
    // it edits: the cell takes the typed text (the grid's own queued step),
    // then the default button is pressed, as for Return anywhere else.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *grid = qobject_cast<QTableWidget *>(watched);
        // indexWidget returns the open editor of the current cell, or null when none is open; in
        // that case Return takes its normal path.
        if (grid && (key == Qt::Key_Return || key == Qt::Key_Enter) && grid->indexWidget(grid->currentIndex())) {
            // Queued so that it runs after the grid's own pending step; a direct click would let
            // Cell return the text from before the edit.
            QMetaObject::invokeMethod(ButtonCalcAndSave, &QPushButton::click, Qt::QueuedConnection);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace setup
