/*
 * Builds the parameter frame's tabs from the static page descriptions of FrameLayout() and writes
 * values into their boxes. buildPage turns a layout into widgets; buildSection files the labels
 * made by makeBox under their FrameFill in m_boxes. A fill walks one such list, asks BoxValueOf
 * for text and hint from the image holder's data and sets the label; nothing flows back into the
 * image. The dump tab works differently: DumpTable holds the cells, DumpTableModel presents them
 * to the grid, and PrepareDumpTable sizes the table before ShowDumpRecords decodes into it.
 */
#include "link/dialogs/FrameUlvra.h"

#include "link/FormUlvra.h"
#include "link/QZLogDecode.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBox.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace qzlink {

TFrameUlvra *FrameUlvra = nullptr;

namespace UnitFrameUlvra {
// The German text is the default; LoadLanguageTexts overwrites it in place. The %s takes the file
// path, so a translated text needs it too.
QString msgDumpTableNotWritten = QStringLiteral("Die Tabelle konnte nicht gespeichert werden: %s");

void LoadLanguageTexts()
{
    platform::ReadLanguageTexts(QStringLiteral("UnitFrameUlvra"), {
        {"msgDumpTableNotWritten", &msgDumpTableNotWritten},
    });
}
} // namespace UnitFrameUlvra

// The dump table as the grid shows it: the header row is the grid's header
// while it is fixed, a row of its own while the table has no record rows.
class DumpTableModel : public QAbstractTableModel {
public:
    // The model keeps a reference and copies no cells. A change in the table reaches the grid only
    // after Reset or RowsChanged has announced it.
    DumpTableModel(const DumpTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table) {}

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    // Announces new contents of the first count rows while the number of rows stays the same; a
    // changed row count needs Reset. The count is capped at the existing rows: 40 announced for 32
    // rows ends at row 31. With no rows there is no valid index to announce.
    void RowsChanged(int count)
    {
        if (count > 0 && rowCount() > 0)
            emit dataChanged(index(0, 0), index(std::min(count, rowCount()) - 1, DumpTable::kColumnCount - 1));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent means a cell, and cells have no children in a flat table. The fixed
        // header row is left out of the count: 11 table rows with 1 fixed give 10 grid rows.
        return parent.isValid() ? 0 : m_table.RowCount() - m_table.FixedRows();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : DumpTable::kColumnCount;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Model rows start after the fixed rows: with one fixed row, model row 0 is table row 1;
        // with none, it is table row 0.
        return m_table.Cell(index.row() + m_table.FixedRows(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return m_table.Cell(0, section);
    }

private:
    const DumpTable &m_table;
};

namespace {

const QString kSaveFilter = QStringLiteral("Measure (.txt)|*.txt");
const QString kSaveNamePattern = QStringLiteral("yymmdd_hhnnss");

QColor colourOf(BoxColour colour)
{
    switch (colour) {
    case BoxColour::Byte: return QColor(0, 255, 0);        // lime
    case BoxColour::Flag: return QColor(192, 220, 192);    // money green
    case BoxColour::Word: return QColor(255, 255, 0);      // yellow
    case BoxColour::Long: return QColor(255, 155, 155);    // light red
    case BoxColour::Text: return QColor(166, 202, 240);    // sky blue
    case BoxColour::Address: return QColor(255, 0, 0);     // red
    }
    return {};
}

// Wide enough for the longest value of its kind.
int boxWidth(const BoxSource &box, const QFontMetrics &fm)
{
    constexpr int kPadding = 10;
    switch (box.Text) {
    case BoxText::Flag:
        return fm.horizontalAdvance(QStringLiteral("00")) + kPadding;
    case BoxText::LoggerTime:
        return fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + kPadding;
    case BoxText::Text:
        // Element is read for text boxes only, since flag and address boxes have none. A text box
        // gets room for as many X as the element is wide, so a width of 16 measures 16 of them.
        return fm.horizontalAdvance(QString(box.Element->width, QLatin1Char('X'))) + kPadding;
    default:
        // The lowest signed 32-bit number has 11 characters, one more than the highest unsigned
        // one, so it serves for both kinds. Address and empty boxes get the same width.
        return fm.horizontalAdvance(QStringLiteral("-2147483648")) + kPadding;
    }
}

// Plain text is forced because a QLabel otherwise guesses the format, and a text from the image
// that looks like markup would be rendered instead of shown.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFrameUlvra::TFrameUlvra(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameUlvra"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(false);
    // The pages come first: buildPage fills m_pages, which the event filter line needs, and makes
    // the grid and model that PrepareDumpTable uses.
    for (const FramePageLayout &layout : FrameLayout())
        buildPage(layout);
    m_pages[size_t(FramePage::AddrS)]->installEventFilter(this);

    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(PageControl1);
    PrepareDumpTable(0);
}

TFrameUlvra::~TFrameUlvra() = default;

// A holder set with SetImageHolder wins over the global one. Without it FormUlvra must already
// exist, because the pointer is dereferenced unchecked. The choice is made at each call, so a new
// holder counts from the next fill on.
TFormUlvra &TFrameUlvra::ImageHolder() const
{
    return m_image ? *m_image : *FormUlvra;
}

bool TFrameUlvra::eventFilter(QObject *watched, QEvent *event)
{
    // Only the show event of the address page triggers a refill. The event itself is passed on, so
    // the page still handles it normally.
    if (watched == m_pages[size_t(FramePage::AddrS)] && event->type() == QEvent::Show)
        TabSheetAddrSShow();
    return QFrame::eventFilter(watched, event);
}

// Makes one tab. A single section becomes the page itself, several sections become inner tabs or
// group boxes side by side, and the dump page has its own builder because its layout carries no
// sections.
void TFrameUlvra::buildPage(const FramePageLayout &layout)
{
    QWidget *page = nullptr;
    if (layout.Page == FramePage::Dump) {
        page = buildDumpPage();
    } else if (layout.Arrangement == FramePageLayout::Parts::Single) {
        page = buildSection(layout.Sections.front(), PageControl1);
    } else {
        page = new QWidget(PageControl1);
        auto *box = new QHBoxLayout(page);
        QTabWidget *inner = nullptr;
        if (layout.Arrangement == FramePageLayout::Parts::SubPages) {
            inner = new QTabWidget(page);
            inner->setObjectName(QStringLiteral("PageControl") + layout.TabCaption);
            box->addWidget(inner);
        }
        int part = 1;
        for (const FrameSection &section : layout.Sections) {
            if (inner) {
                QWidget *sub = buildSection(section, inner);
                // The inner pages are numbered from 1 after the outer page's name: TabSheetWordS1,
                // TabSheetWordS2.
                sub->setObjectName(layout.ObjectName + QString::number(part++));
                inner->addTab(sub, section.Caption);
            } else {
                auto *group = new QGroupBox(section.Caption, page);
                group->setObjectName(QStringLiteral("GroupBox") + FrameFillName(section.Fill));
                auto *inside = new QVBoxLayout(group);
                inside->setContentsMargins(4, 4, 4, 4);
                inside->addWidget(buildSection(section, group));
                box->addWidget(group, 0, Qt::AlignTop);
            }
        }
        // The stretch keeps the group boxes together at the left; inner tabs are to use the full
        // width instead.
        if (!inner)
            box->addStretch(1);
    }
    page->setObjectName(layout.ObjectName);
    // Stored under the enum value, while the tab position follows from the order of the addTab
    // calls. Code that needs a tab index has to ask indexOf for the widget.
    m_pages[size_t(layout.Page)] = page;
    PageControl1->addTab(page, layout.TabCaption);
}

QWidget *TFrameUlvra::buildSection(const FrameSection &section, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    int row = 0;
    int columns = 0;
    for (const FrameRow &r : section.Rows) {
        grid->addWidget(plainLabel(r.Number, widget), row, 0);
        grid->addWidget(plainLabel(r.Caption, widget), row, 1);
        // Columns 0 and 1 hold number and caption, so the boxes start at 2; a row of three boxes
        // fills columns 2 to 4.
        int column = 2;
        for (const BoxSource &source : r.Boxes) {
            QLabel *label = makeBox(source, widget);
            grid->addWidget(label, row, column++);
            // The stored pointer leads into the layout itself. That holds because FrameLayout()
            // returns a static vector that lives on unchanged; a section from a temporary layout
            // would leave it dangling.
            m_boxes[size_t(section.Fill)].push_back({&source, label});
        }
        columns = std::max(columns, column);
        ++row;
    }
    // The first unused column and row take all spare space, so the boxes stay packed at the top
    // left. With three boxes in the widest row that is column 5.
    grid->setColumnStretch(columns, 1);
    grid->setRowStretch(row, 1);
    return widget;
}

QLabel *TFrameUlvra::makeBox(const BoxSource &source, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent);
    label->setObjectName(source.Name);
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Without this the label would not paint the palette's Window colour, and the box would lose
    // its colour code.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colourOf(source.Colour));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setIndent(3);
    // A fixed width keeps the columns still when a fill writes a shorter or longer value.
    label->setFixedWidth(boxWidth(source, label->fontMetrics()));
    m_boxByName[source.Name] = label;
    return label;
}

QWidget *TFrameUlvra::buildDumpPage()
{
    auto *page = new QWidget(PageControl1);
    StringGridDump = new QTableView(page);
    StringGridDump->setObjectName(QStringLiteral("StringGridDump"));
    m_dumpModel = new DumpTableModel(m_dump, StringGridDump);
    StringGridDump->setModel(m_dumpModel);
    StringGridDump->verticalHeader()->hide();
    StringGridDump->verticalHeader()->setMinimumSectionSize(DumpTable::kRowHeight);
    StringGridDump->verticalHeader()->setDefaultSectionSize(DumpTable::kRowHeight);
    StringGridDump->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridDump->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGridDump->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridDump->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenuDump = new QMenu(StringGridDump);
    PopupMenuDump->setObjectName(QStringLiteral("PopupMenuDump"));
    mnuSaveDump = PopupMenuDump->addAction(QStringLiteral("Tabelle speichern"));
    mnuSaveDump->setObjectName(QStringLiteral("mnuSaveDump"));
    connect(mnuSaveDump, &QAction::triggered, this, &TFrameUlvra::mnuSaveDumpClick);
    // For a scroll area such as the table view, the signal's position is in viewport coordinates,
    // so it is the viewport that maps it to the screen.
    connect(StringGridDump, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenuDump->popup(StringGridDump->viewport()->mapToGlobal(at)); });

    SaveDialogDump = new QFileDialog(this);
    SaveDialogDump->setObjectName(QStringLiteral("SaveDialogDump"));
    SaveDialogDump->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialogDump->setFileMode(QFileDialog::AnyFile);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(StringGridDump);
    return page;
}

// The holder is fetched once, so all boxes of one fill come from the same image. A box outside
// this list keeps its old text.
void TFrameUlvra::fill(FrameFill which)
{
    const TFormUlvra &holder = ImageHolder();
    for (const Box &box : m_boxes[size_t(which)]) {
        const BoxValue value = BoxValueOf(*box.Source, holder.ReadImage, holder.AreaAddresses);
        box.Label->setText(value.Text);
        box.Label->setToolTip(value.Hint);
    }
}

void TFrameUlvra::ShowByteS() { fill(FrameFill::ByteS); }
void TFrameUlvra::ShowBoolS1() { fill(FrameFill::BoolS1); }
void TFrameUlvra::ShowBoolS2() { fill(FrameFill::BoolS2); }
void TFrameUlvra::ShowWordS() { fill(FrameFill::WordS); }
void TFrameUlvra::ShowLongS() { fill(FrameFill::LongS); }
void TFrameUlvra::ShowStringS() { fill(FrameFill::StringS); }
void TFrameUlvra::ShowIdn() { fill(FrameFill::Idn); }
void TFrameUlvra::ShowDataS() { fill(FrameFill::DataS); }
// These two fills share one tab but have separate box lists, so either group can be refreshed
// alone.
void TFrameUlvra::ShowBlinkLedRdS() { fill(FrameFill::BlinkLedRdS); }
void TFrameUlvra::ShowBeepS() { fill(FrameFill::BeepS); }
void TFrameUlvra::ShowAddrS() { fill(FrameFill::AddrS); }
void TFrameUlvra::TabSheetAddrSShow() { ShowAddrS(); }

void TFrameUlvra::ShowImagePages(bool withAddresses)
{
    // Without the addresses, their page keeps its old values until its next show event refills it.
    if (withAddresses)
        ShowAddrS();
    ShowByteS();
    ShowBoolS1();
    ShowBoolS2();
    ShowWordS();
    ShowLongS();
    ShowStringS();
    ShowDataS();
    ShowIdn();
    ShowBlinkLedRdS();
    ShowBeepS();
}

void TFrameUlvra::PrepareDumpTable(int recordCount)
{
    // The table changes first, as Reset makes the grid read it again, and both the header's
    // visibility and the column widths depend on its new state.
    m_dump.Prepare(recordCount);
    m_dumpModel->Reset();
    StringGridDump->horizontalHeader()->setVisible(m_dump.FixedRows() > 0);
    showDumpWidths();
}

void TFrameUlvra::showDumpWidths()
{
    // The design widths, wider where a title or a value text would be cut.
    using namespace UnitQZLogDecode;
    // Widths are measured with the message texts as they stand now; texts loaded later count only
    // at the next PrepareDumpTable.
    const QFontMetrics fm(StringGridDump->font());
    const QStringList temperatures = {msgValueUnused, msgValueUnderrun, msgValueOverflow, msgValueIsEmpty,
                                      QStringLiteral("-218.7")};
    const QStringList humidities = {msgValueError, msgValueOverflow, msgValueIsEmpty, QStringLiteral("100.0")};
    for (int column = 0; column < DumpTable::kColumnCount; ++column) {
        QStringList samples = {m_dump.Cell(0, column)};
        // The samples follow the column pattern: column 0 by itself, odd columns with a plain
        // number, even columns with a value or one of its substitute messages, where column 6
        // takes the humidity set.
        if (column == 0)
            samples << QStringLiteral("60416");
        else if (column % 2 == 1)
            samples << QStringLiteral("8191");
        else
            samples << (column == 6 ? humidities : temperatures);
        // The design width is the lower limit. A sample 60 pixels wide asks for 72, so a narrower
        // column grows to 72 and a wider one stays.
        int width = DumpTable::kColumnWidths[size_t(column)];
        for (const QString &s : samples)
            width = std::max(width, fm.horizontalAdvance(s) + 12);
        StringGridDump->setColumnWidth(column, width);
    }
}

void TFrameUlvra::ShowDumpRecords(const QByteArray &recordChars, int recordCount)
{
    // An empty block leaves the table and RecordWord as they are.
    if (recordCount <= 0)
        return;
    // The word kept from the previous call goes in and the new one is stored, so RecordWord
    // carries on from block to block.
    RecordWord = m_dump.ShowRecords(recordChars, recordCount, RecordWord);
    m_dumpModel->RowsChanged(recordCount);
}

bool TFrameUlvra::chooseSaveFile(const QString &folder, const QString &proposed, QString &chosen)
{
    SaveDialogDump->setDirectory(folder);
    SaveDialogDump->setDefaultSuffix(QStringLiteral("txt"));
    const QStringList filters = platform::gui::NameFilters(kSaveFilter);
    SaveDialogDump->setNameFilters(filters);
    // value(0) gives an empty string instead of failing if the filter list is empty.
    SaveDialogDump->selectNameFilter(filters.value(0));
    SaveDialogDump->selectFile(proposed);
    // On false the caller must not use chosen; the dialog was cancelled, or the responder said so
    // in its place.
    return platform::gui::AskFileDialog(*SaveDialogDump, SaveDialogResponder, chosen);
}

void TFrameUlvra::mnuSaveDumpClick()
{
    // DataDir has to end with a separator, because the subfolder is appended directly. The folder
    // is created before the dialog opens so that the dialog can start in it.
    const QString folder = platform::App().DataDir + QStringLiteral("Measure/");
    QDir().mkpath(folder);
    const QString proposed = platform::FormatDateTime(kSaveNamePattern, platform::Now()) + QStringLiteral(".txt");
    QString chosen;
    if (!chooseSaveFile(folder, proposed, chosen))
        return;
    if (m_dump.Save(chosen))
        return;
    // The message text is loaded only when it is needed, so it follows the language in force at
    // that moment.
    UnitFrameUlvra::LoadLanguageTexts();
    platform::gui::MessageDlg(platform::FormatText(UnitFrameUlvra::msgDumpTableNotWritten,
                                                   QDir::toNativeSeparators(chosen)),
                              platform::gui::MsgType::Error, platform::gui::mbOK);
}

// Finds the page by its widget, so the answer does not depend on tab positions. A current widget
// that is not in m_pages is reported as AddrS.
FramePage TFrameUlvra::CurrentPage() const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), PageControl1->currentWidget());
    return it == m_pages.end() ? FramePage::AddrS : FramePage(it - m_pages.begin());
}

void TFrameUlvra::SetCurrentPage(FramePage page)
{
    PageControl1->setCurrentWidget(m_pages[size_t(page)]);
}

void TFrameUlvra::SetPageVisible(FramePage page, bool visible)
{
    // Hiding a tab keeps its page and boxes alive: fills still reach them, and the page reappears
    // with the last values.
    PageControl1->setTabVisible(PageControl1->indexOf(m_pages[size_t(page)]), visible);
}

bool TFrameUlvra::PageVisible(FramePage page) const
{
    return PageControl1->isTabVisible(PageControl1->indexOf(m_pages[size_t(page)]));
}

QWidget *TFrameUlvra::Page(FramePage page) const
{
    return m_pages[size_t(page)];
}

// An unknown name gives nullptr, so the caller has to test the result.
QLabel *TFrameUlvra::ValueBox(const QString &name) const
{
    const auto it = m_boxByName.find(name);
    return it == m_boxByName.end() ? nullptr : it->second;
}

} // namespace qzlink
