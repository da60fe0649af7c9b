// The test console's widgets: the frame side with legend and interface box,
// the five pages, and the captions the language loader replaces.
#include "link/dialogs/FormQZ_LogTest.h"

#include "link/dialogs/FrameUlvra.h"
#include "platform/LanguageText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qzlink {

namespace {

// Section name that LoadLanguageTexts passes to ReadLanguageText together with the key of a
// caption, so it must match the section in the language texts.
const char *const kSection = "UnitQZ_LogMainTest";
// Tick length of TimerTerminal in milliseconds. The constructor only sets it and does not start
// the timer.
constexpr int kTerminalIntervalMs = 500;

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in its member in one statement. Ownership stays with the Qt parent
// given to the constructor.
template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Buttons never act on Enter by themselves; only "Senden" of the terminal does, while its page is shown.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    // Inside a QDialog a push button is auto-default from the start, so without this line Enter in
    // a line edit could click one of them.
    b->setAutoDefault(false);
    return b;
}

// The start text goes in through the constructor, before connectHandlers runs, so it triggers no
// change handler.
QLineEdit *edit(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLineEdit(text, parent), name);
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = named(new QLabel(text, parent), name);
    // By default QLabel guesses whether a text is rich text. With plain text fixed, angle brackets
    // in a caption or a value show up as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A radio group of the class library: a box of radio buttons, one ticked.
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items,
                      QButtonGroup *&group)
{
    // The title is usually passed empty and set right afterwards through caption, so that it
    // follows the language.
    auto *box = named(new QGroupBox(title, parent), name);
    // The group comes back through the reference parameter and belongs to the box, so it is
    // deleted with the box and the caller must not delete it.
    group = new QButtonGroup(box);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        // The index becomes part of the object name: item 2 of "RadioGroup1" is called
        // "RadioGroup1_2".
        radio->setObjectName(QString::fromLatin1(name) + QStringLiteral("_") + QString::number(i));
        // The id is the position in the item list. LoadLanguageTexts relies on this when it
        // fetches a button by index to change its text.
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    // Needs at least one item, because button(0) is null for an empty group. The tick is set
    // before the handlers are connected, so it starts no click handler.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

// Shows the German text at once and keeps the setter with its key, so that LoadLanguageTexts can
// apply another text later. The setters read their widget member when they are called, so the
// widget must be assigned to its member before caption is called.
void TFormQZ_LogTest::caption(const char *key, const QString &german, std::function<void(const QString &)> set)
{
    set(german);
    // The move comes after the call above, since a moved-from std::function can no longer be
    // relied on.
    m_captions.emplace_back(QString::fromLatin1(key), std::move(set));
}

// Order matters here: the tab widget first, because the pages take it as parent, then the pages,
// then the layout, and the signal connections last, so that filling in start values does not run
// handlers on a half-built form.
TFormQZ_LogTest::TFormQZ_LogTest(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormQZ_LogTest"));
    caption("FormQZ_LogTestCaption", QStringLiteral("QZ_Log Test"), [this](const QString &t) { setWindowTitle(t); });

    // The tabs appear in the order of the build calls below, because each of the five page methods
    // appends its own tab.
    PageControl2 = named(new QTabWidget(this), "PageControl2");
    buildFrameSide();
    buildPrimaryPage();
    buildCommandsPage();
    buildTerminalPage();
    buildTransferTestPage();
    buildSerialPage();
    // QTabWidget makes the first tab added the current one, which is the primary page, so the
    // commands page has to be selected explicitly.
    PageControl2->setCurrentWidget(TabSheetCommands);

    // Left column: the frame takes the spare height, with the legend and the interface box side by
    // side below it.
    auto *left = new QVBoxLayout;
    left->addWidget(FrameUlvra1, 1);
    auto *below = new QHBoxLayout;
    below->addWidget(GroupBoxLegend);
    below->addWidget(GroupBoxInterface, 1);
    left->addLayout(below);
    // Passing the dialog makes this its top-level layout. The nested layouts get their owner when
    // they are added.
    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addWidget(PageControl2, 1);
    // A fixed window: it keeps the size its pages need.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // Created after the pages, so nothing that runs while they are being built may use the timer.
    TimerTerminal = named(new QTimer(this), "TimerTerminal");
    TimerTerminal->setInterval(kTerminalIntervalMs);
    connectHandlers();
}

// Builds the part that stays visible beside the tabs whichever page is open: the value frame, its
// colour legend and the interface box.
void TFormQZ_LogTest::buildFrameSide()
{
    FrameUlvra1 = named(new TFrameUlvra(this), "FrameUlvra1");
    // The frame starts on its LongS page.
    FrameUlvra1->SetCurrentPage(FramePage::LongS);

    // The colours of the frame's value boxes by element type.
    GroupBoxLegend = named(new QGroupBox(this), "GroupBoxLegend");
    auto *legend = new QGridLayout(GroupBoxLegend);
    legend->setSpacing(3);
    // The row order decides the place in the grid and the order in LegendLabels. The texts are
    // type names and are not registered with caption, so a language change leaves them alone.
    const struct {
        const char *name;
        const char *text;
        QColor colour;
    } kinds[] = {
        {"LabelLegendBool", "bool", QColor(192, 220, 192)},   {"LabelLegendByte", "byte", QColor(0, 255, 0)},
        {"LabelLegendChar", "char[]", QColor(166, 202, 240)}, {"LabelLegendWord", "word", QColor(128, 128, 0)},
        {"LabelLegendSword", "sword", QColor(255, 255, 0)},   {"LabelLegendUlong", "ulong", QColor(255, 155, 155)},
    };
    int i = 0;
    for (const auto &kind : kinds) {
        QLabel *l = label(GroupBoxLegend, kind.name, QString::fromLatin1(kind.text));
        // A label does not paint its own background unless told to, so without this the Window
        // colour set below would not show.
        l->setAutoFillBackground(true);
        l->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        // The width of "char[]" in the current font plus 16 pixels gives the six boxes the same
        // minimum width.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("char[]")) + 16);
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, kind.colour);
        // Black is set explicitly, because a dark desktop theme would otherwise put light text on
        // these colours.
        palette.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(palette);
        // Three boxes to a row: "sword" has i = 4 and lands in row 1, column 1.
        legend->addWidget(l, i / 3, i % 3);
        LegendLabels.push_back(l);
        ++i;
    }

    // The box gets its layout only at the end of this method, once the two buttons and two check
    // boxes to be placed exist.
    GroupBoxInterface = named(new QGroupBox(this), "GroupBoxInterface");
    caption("GroupBoxInterfaceCaption", QStringLiteral(" Schnittstelle "),
            [this](const QString &t) { GroupBoxInterface->setTitle(t); });
    ButtonSaveComIni = button(GroupBoxInterface, "ButtonSaveComIni", {});
    caption("ButtonSaveComIniCaption", QStringLiteral("Speichern"), [this](const QString &t) { ButtonSaveComIni->setText(t); });
    // Searching the ports again is the main window's; here the button only holds its place.
    ButtonComSearch = button(GroupBoxInterface, "ButtonComSearch", {});
    caption("ButtonComSearchCaption", QStringLiteral("Neu suchen"), [this](const QString &t) { ButtonComSearch->setText(t); });
    ButtonComSearch->setEnabled(false);
    CheckBoxUlvraIndex = named(new QCheckBox(GroupBoxInterface), "CheckBoxUlvraIndex");
    caption("CheckBoxUlvraIndexCaption", QStringLiteral("Ulvra-Index (0 ... 3) verwenden"),
            [this](const QString &t) { CheckBoxUlvraIndex->setText(t); });
    CheckBoxReadAllLongS = named(new QCheckBox(GroupBoxInterface), "CheckBoxReadAllLongS");
    caption("CheckBoxReadAllLongSCaption", QStringLiteral("LOG-Betrieb: alle LongS-Werte lesen"),
            [this](const QString &t) { CheckBoxReadAllLongS->setText(t); });
    auto *grid = new QGridLayout(GroupBoxInterface);
    grid->addWidget(ButtonSaveComIni, 0, 0);
    grid->addWidget(ButtonComSearch, 1, 0);
    grid->addWidget(CheckBoxUlvraIndex, 0, 1);
    grid->addWidget(CheckBoxReadAllLongS, 1, 1);
    // Spare width goes to the check box column, so the buttons keep their natural width.
    grid->setColumnStretch(1, 1);
}

// Builds the page for single commands: the choice on the left, the command with its parameter
// fields on the right and the reply below. The fields are created first, then laid out in pairs,
// then hidden.
void TFormQZ_LogTest::buildPrimaryPage()
{
    TabSheetPrimary = named(new QWidget(PageControl2), "TabSheetPrimary");
    // The tab starts without a title. The caption setter finds it through indexOf rather than a
    // fixed number, so it still hits the right tab if the order of the pages changes. The other
    // pages do the same.
    PageControl2->addTab(TabSheetPrimary, QString());
    caption("TabSheetPrimaryCaption", QStringLiteral("Primär"),
            [this](const QString &t) { PageControl2->setTabText(PageControl2->indexOf(TabSheetPrimary), t); });

    QStringList items;
    // The button id equals the index given to PrimaryItemText. These item texts are read only
    // here; LoadLanguageTexts renews the box title but not the items.
    for (int i = 0; i < kPrimaryItemCount; ++i)
        items << PrimaryItemText(i);
    RadioGroupCommands = radioGroup(TabSheetPrimary, "RadioGroupCommands", {}, items, m_commandsGroup);
    caption("RadioGroupCommandsCaption", QStringLiteral(" Kommando-Auswahl "),
            [this](const QString &t) { RadioGroupCommands->setTitle(t); });

    GroupBoxCommand = named(new QGroupBox(TabSheetPrimary), "GroupBoxCommand");
    caption("GroupBoxCommandCaption", QStringLiteral(" zu sendendes Kommando "),
            [this](const QString &t) { GroupBoxCommand->setTitle(t); });
    // Item 0 is ticked without running RadioGroupCommandsClick, because the handlers are not
    // connected yet, so the command shown at the start has to be given here.
    EditCommand = edit(GroupBoxCommand, "EditCommand", QStringLiteral("*IDN?"));
    ButtonSend = button(GroupBoxCommand, "ButtonSend", {});
    caption("ButtonSendCaption", QStringLiteral("Senden und Lesen"), [this](const QString &t) { ButtonSend->setText(t); });

    LabelAddr = label(GroupBoxCommand, "LabelAddr", {});
    caption("LabelAddrCaption", QStringLiteral("Adrs.:"), [this](const QString &t) { LabelAddr->setText(t); });
    EditAddr = edit(GroupBoxCommand, "EditAddr", QStringLiteral("0"));
    LabelValueAddr = label(GroupBoxCommand, "LabelValueAddr", {});
    caption("LabelValueAddrCaption", QStringLiteral("Wert:"), [this](const QString &t) { LabelValueAddr->setText(t); });
    EditValueAddr = edit(GroupBoxCommand, "EditValueAddr", QStringLiteral("0"));
    LabelIdx = label(GroupBoxCommand, "LabelIdx", {});
    caption("LabelIdxCaption", QStringLiteral("Index:"), [this](const QString &t) { LabelIdx->setText(t); });
    // The index edit with its up-down control: the edit shows the position.
    UpDownIdx = named(new QSpinBox(GroupBoxCommand), "UpDownIdx");
    // The spin box keeps the index within 0 to 255, for typed values as well as for the arrows.
    UpDownIdx->setRange(0, 255);
    UpDownIdx->setValue(0);
    // QSpinBox offers its inner line edit only to subclasses, so it is fetched as a child widget.
    // It still belongs to the spin box, must not be deleted separately and is not placed in a
    // layout of its own.
    EditIdx = UpDownIdx->findChild<QLineEdit *>();
    EditIdx->setObjectName(QStringLiteral("EditIdx"));
    LabelValueIdx = label(GroupBoxCommand, "LabelValueIdx", {});
    caption("LabelValueIdxCaption", QStringLiteral("Wert:"), [this](const QString &t) { LabelValueIdx->setText(t); });
    EditValueIdx = edit(GroupBoxCommand, "EditValueIdx", QStringLiteral("0"));
    LabelOffset = label(GroupBoxCommand, "LabelOffset", {});
    caption("LabelOffsetCaption", QStringLiteral("Offset:"), [this](const QString &t) { LabelOffset->setText(t); });
    EditOffset = edit(GroupBoxCommand, "EditOffset", QStringLiteral("0"));
    LabelCount = label(GroupBoxCommand, "LabelCount", {});
    caption("LabelCountCaption", QStringLiteral("Count:"), [this](const QString &t) { LabelCount->setText(t); });
    EditCount = edit(GroupBoxCommand, "EditCount", QStringLiteral("100"));

    auto *command = new QGridLayout(GroupBoxCommand);
    command->addWidget(EditCommand, 0, 0, 1, 4);
    command->addWidget(ButtonSend, 1, 0, 1, 4);
    // Label and input of each parameter, in reading order. The index is represented by UpDownIdx,
    // since EditIdx already sits inside it.
    const std::pair<QLabel *, QWidget *> fields[] = {
        {LabelAddr, EditAddr}, {LabelValueAddr, EditValueAddr}, {LabelIdx, UpDownIdx},
        {LabelValueIdx, EditValueIdx}, {LabelOffset, EditOffset}, {LabelCount, EditCount},
    };
    int row = 2;
    // Two pairs share a row, so the table needs an even number of entries, and the bound 6 must
    // follow its length. For i = 2 the row is 3: the index pair goes into columns 0 and 1, its
    // value pair into columns 2 and 3.
    for (int i = 0; i < 6; i += 2, ++row) {
        command->addWidget(fields[i].first, row, 0);
        command->addWidget(fields[i].second, row, 1);
        command->addWidget(fields[i + 1].first, row, 2);
        command->addWidget(fields[i + 1].second, row, 3);
    }
    // Called only now, when the parameter labels and inputs exist and have their place in the
    // grid.
    HideParameterFields();

    GroupBoxReply = named(new QGroupBox(TabSheetPrimary), "GroupBoxReply");
    caption("GroupBoxReplyCaption", QStringLiteral(" Antwort von Corvik "),
            [this](const QString &t) { GroupBoxReply->setTitle(t); });
    EditTextReceived = edit(GroupBoxReply, "EditTextReceived", {});
    EditTextReceived->setReadOnly(true);
    // Shown while a dump runs; the transfer gives no position, so it only says "busy".
    ProgressBarDump = named(new QProgressBar(GroupBoxReply), "ProgressBarDump");
    // With minimum and maximum both 0, Qt draws a moving bar instead of a share of the whole.
    ProgressBarDump->setRange(0, 0);
    ProgressBarDump->setTextVisible(false);
    // A hidden widget takes no room in the layout, so the bar leaves no gap below the reply while
    // it is not shown.
    ProgressBarDump->hide();
    auto *reply = new QVBoxLayout(GroupBoxReply);
    reply->addWidget(EditTextReceived);
    reply->addWidget(ProgressBarDump);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBoxCommand);
    right->addWidget(GroupBoxReply);
    right->addStretch(1);
    auto *page = new QHBoxLayout(TabSheetPrimary);
    // Aligned to the top, so that the radio box keeps its own height and does not stretch with the
    // page.
    page->addWidget(RadioGroupCommands, 0, Qt::AlignTop);
    page->addLayout(right, 1);
}

// Builds the page the dialog opens with: buttons that read one area each, and below them the
// numbered commands with their optional value and date inputs. The start state is set by hand,
// because no handler is connected yet.
void TFormQZ_LogTest::buildCommandsPage()
{
    TabSheetCommands = named(new QWidget(PageControl2), "TabSheetCommands");
    PageControl2->addTab(TabSheetCommands, QString());
    caption("TabSheetCommandsCaption", QStringLiteral("Befehle"),
            [this](const QString &t) { PageControl2->setTabText(PageControl2->indexOf(TabSheetCommands), t); });

    QWidget *p = TabSheetCommands;
    ButtonGetStructure = button(p, "ButtonGetStructure", {});
    caption("ButtonGetStructureCaption", QStringLiteral("Alle Strukturen lesen"),
            [this](const QString &t) { ButtonGetStructure->setText(t); });
    // The area buttons carry the areas' names, the same in every language.
    ButtonGetByteS = button(p, "ButtonGetByteS", QStringLiteral("ByteS"));
    ButtonGetWordS = button(p, "ButtonGetWordS", QStringLiteral("WordS"));
    ButtonGetLongS = button(p, "ButtonGetLongS", QStringLiteral("LongS"));
    ButtonGetStringS = button(p, "ButtonGetStringS", QStringLiteral("StringS"));
    ButtonGetDataS = button(p, "ButtonGetDataS", QStringLiteral("DataS"));
    ButtonGetBlinkLedRdS = button(p, "ButtonGetBlinkLedRdS", QStringLiteral("BlinkLedRdS"));
    ButtonGetBeepS = button(p, "ButtonGetBeepS", QStringLiteral("ButtonGetBeepS"));
    ButtonGetIdnS = button(p, "ButtonGetIdnS", QStringLiteral("IdnS"));
    ButtonGetAddrS = button(p, "ButtonGetAddrS", QStringLiteral("AddrS"));
    ButtonStatusDump = button(p, "ButtonStatusDump", QStringLiteral("Dump LOG:CMD 28"));

    auto *areas = new QGridLayout;
    // The two wide buttons span two of the four columns each and fill row 0.
    areas->addWidget(ButtonGetStructure, 0, 0, 1, 2);
    areas->addWidget(ButtonStatusDump, 0, 2, 1, 2);
    QPushButton *const single[] = {ButtonGetByteS, ButtonGetWordS, ButtonGetLongS, ButtonGetStringS,
                                   ButtonGetDataS, ButtonGetBlinkLedRdS, ButtonGetBeepS, ButtonGetIdnS, ButtonGetAddrS};
    // The nine area buttons follow from row 1, four to a row. ButtonGetBlinkLedRdS has i = 5 and
    // goes to row 2, column 1; the last one, i = 8, starts row 3.
    int i = 0;
    for (QPushButton *b : single) {
        areas->addWidget(b, 1 + i / 4, i % 4);
        ++i;
    }

    ComboBoxNewCommands = named(new QComboBox(p), "ComboBoxNewCommands");
    ComboBoxNewCommands->setEditable(true);
    // Pressing Enter in the edit must not add the typed text as a new item, because the position
    // in the list stands for the command number.
    ComboBoxNewCommands->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, the typed text stays as entered and is not extended to a matching list
    // entry.
    ComboBoxNewCommands->setCompleter(nullptr);
    ComboBoxNewCommands->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Item i belongs to command number i + 1, and LoadLanguageTexts counts on this. The list must
    // supply at least kNumberedCommandCount texts, and at least eleven for the start text below.
    for (const QString &text : UnitQZ_LogMainTest::NumberedCommandTexts())
        ComboBoxNewCommands->addItem(text);
    // Adding the first item to an empty combo box selects it, so the selection is cleared before
    // the start text is set.
    ComboBoxNewCommands->setCurrentIndex(-1);
    // Entry 10 is command number 11, the one EditNewCommand starts with. Only the edit text is
    // set; the current index stays -1.
    ComboBoxNewCommands->setEditText(UnitQZ_LogMainTest::NumberedCommandTexts()[10]);

    LabelNewCommandValue = label(p, "LabelNewCommandValue", {});
    caption("LabelNewCommandValueCaption", QStringLiteral("Wert:"),
            [this](const QString &t) { LabelNewCommandValue->setText(t); });
    EditNewCommandValue = edit(p, "EditNewCommandValue", QStringLiteral("0"));
    LabelDateTime = label(p, "LabelDateTime", {});
    caption("LabelDateTimeCaption", QStringLiteral("Datum:"), [this](const QString &t) { LabelDateTime->setText(t); });
    EditDateTime = edit(p, "EditDateTime", QStringLiteral("25.08.2009 18:37:00"));
    // The type is spelled out because the list mixes label and line edit pointers, from which no
    // common type can be deduced. While hidden, the two rows take no room on the page.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelNewCommandValue, EditNewCommandValue, LabelDateTime, EditDateTime})
        w->hide();
    // Must agree with the entry preselected in the combo box, since ComboBoxNewCommandsChange does
    // not run during construction.
    EditNewCommand = edit(p, "EditNewCommand", QStringLiteral("LOG:CMD 11"));
    ButtonSendNew = button(p, "ButtonSendNew", {});
    caption("ButtonSendNewCaption", QStringLiteral("Senden und Lesen"), [this](const QString &t) { ButtonSendNew->setText(t); });
    EditTextNewCommands = edit(p, "EditTextNewCommands", {});
    EditTextNewCommands->setReadOnly(true);

    auto *values = new QGridLayout;
    values->addWidget(LabelNewCommandValue, 0, 0);
    values->addWidget(EditNewCommandValue, 0, 1);
    values->addWidget(LabelDateTime, 1, 0);
    values->addWidget(EditDateTime, 1, 1);
    values->setColumnStretch(1, 1);

    auto *page = new QVBoxLayout(p);
    page->addLayout(areas);
    page->addSpacing(12);
    page->addWidget(ComboBoxNewCommands);
    page->addLayout(values);
    page->addWidget(EditNewCommand);
    page->addWidget(ButtonSendNew);
    page->addWidget(EditTextNewCommands);
    page->addStretch(1);
}

// Builds the terminal page: the text area above, the input line with its two buttons below it, and
// the choice of the output format at the bottom.
void TFormQZ_LogTest::buildTerminalPage()
{
    TabSheetTerminal = named(new QWidget(PageControl2), "TabSheetTerminal");
    PageControl2->addTab(TabSheetTerminal, QString());
    caption("TabSheetTerminalCaption", QStringLiteral("Terminal"),
            [this](const QString &t) { PageControl2->setTabText(PageControl2->indexOf(TabSheetTerminal), t); });
    // Events for this page now pass through the dialog's eventFilter first. That includes the
    // child events sent while the widgets below are created, so the filter must not assume that
    // Button4, Edit1 or TimerTerminal already exist.
    TabSheetTerminal->installEventFilter(this);

    QWidget *p = TabSheetTerminal;
    MemoTerminal = named(new QPlainTextEdit(p), "MemoTerminal");
    MemoTerminal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long lines run on sideways instead of wrapping, so one line of text stays one line on the
    // screen.
    MemoTerminal->setLineWrapMode(QPlainTextEdit::NoWrap);
    Edit1 = edit(p, "Edit1", QStringLiteral("LOG:DUMP 0 10"));
    Button4 = button(p, "Button4", {});
    caption("Button4Caption", QStringLiteral("Senden"), [this](const QString &t) { Button4->setText(t); });
    Button5 = button(p, "Button5", {});
    caption("Button5Caption", QStringLiteral("Anzeige leeren"), [this](const QString &t) { Button5->setText(t); });
    QStringList formats;
    // The position in OutputFormatTexts becomes the button id. The list must supply
    // kOutputFormatCount entries, because LoadLanguageTexts fetches that many buttons without
    // checking for null.
    for (const QString &text : UnitQZ_LogMainTest::OutputFormatTexts())
        formats << text;
    RadioGroup1 = radioGroup(p, "RadioGroup1", {}, formats, m_formatsGroup);
    caption("RadioGroup1Caption", QStringLiteral(" Ausgabeformat des Loggers "),
            [this](const QString &t) { RadioGroup1->setTitle(t); });

    auto *send = new QHBoxLayout;
    send->addWidget(Edit1, 1);
    send->addWidget(Button4);
    send->addWidget(Button5);
    auto *page = new QVBoxLayout(p);
    page->addWidget(MemoTerminal, 1);
    page->addLayout(send);
    page->addWidget(RadioGroup1);
}

// Builds the page for the transfer test, with the controls and counters in a column on the left
// and the list filling the rest.
void TFormQZ_LogTest::buildTransferTestPage()
{
    TabSheetTransferTest = named(new QWidget(PageControl2), "TabSheetTransferTest");
    PageControl2->addTab(TabSheetTransferTest, QString());
    caption("TabSheetTransferTestCaption", QStringLiteral("Übertragungstest"),
            [this](const QString &t) { PageControl2->setTabText(PageControl2->indexOf(TabSheetTransferTest), t); });

    QWidget *p = TabSheetTransferTest;
    CheckBoxLifeTest = named(new QCheckBox(p), "CheckBoxLifeTest");
    caption("CheckBoxLifeTestCaption", QStringLiteral("solange markiert, läuft der Test weiter ..."),
            [this](const QString &t) { CheckBoxLifeTest->setText(t); });
    // Ticked from the start. No handler is connected to this box, so its state takes effect only
    // where code reads it.
    CheckBoxLifeTest->setChecked(true);
    Button6 = button(p, "Button6", {});
    caption("Button6Caption", QStringLiteral("Übertragungstest"), [this](const QString &t) { Button6->setText(t); });
    ListBox1 = named(new QListWidget(p), "ListBox1");
    // The three counters are not registered with caption, so a language change does not overwrite
    // the numbers shown.
    LabelPentaReadCount = label(p, "LabelPentaReadCount", QStringLiteral("0"));
    LabelPentaReadErrCnt = label(p, "LabelPentaReadErrCnt", QStringLiteral("0"));
    LabelPentaReadRetryCnt = label(p, "LabelPentaReadRetryCnt", QStringLiteral("0"));
    ButtonGetPointer = button(p, "ButtonGetPointer", {});
    caption("ButtonGetPointerCaption", QStringLiteral("Zeigeradresse ermitteln"),
            [this](const QString &t) { ButtonGetPointer->setText(t); });
    ButtonGetOfs = button(p, "ButtonGetOfs", {});
    caption("ButtonGetOfsCaption", QStringLiteral("... aus GetOfs ..."), [this](const QString &t) { ButtonGetOfs->setText(t); });
    Button2 = button(p, "Button2", {});
    caption("Button2Caption", QStringLiteral("Ofs (long)"), [this](const QString &t) { Button2->setText(t); });

    auto *counts = new QVBoxLayout;
    counts->addWidget(CheckBoxLifeTest);
    counts->addWidget(Button6);
    counts->addSpacing(8);
    counts->addWidget(LabelPentaReadCount);
    counts->addWidget(LabelPentaReadErrCnt);
    counts->addWidget(LabelPentaReadRetryCnt);
    counts->addStretch(1);
    counts->addWidget(ButtonGetPointer);
    counts->addWidget(ButtonGetOfs);
    counts->addWidget(Button2);
    auto *page = new QHBoxLayout(p);
    page->addLayout(counts);
    page->addWidget(ListBox1, 1);
}

// Builds the page for serial and charge numbers, with the present values and the values to be
// transferred in two boxes inside a common one.
void TFormQZ_LogTest::buildSerialPage()
{
    TabSheetSerial = named(new QWidget(PageControl2), "TabSheetSerial");
    PageControl2->addTab(TabSheetSerial, QString());
    caption("TabSheetSerialCaption", QStringLiteral("Serien-Nr."),
            [this](const QString &t) { PageControl2->setTabText(PageControl2->indexOf(TabSheetSerial), t); });

    GroupBoxSerial = named(new QGroupBox(TabSheetSerial), "GroupBoxSerial");
    caption("GroupBoxSerialCaption", QStringLiteral(" Seriennummer und Charge eintragen "),
            [this](const QString &t) { GroupBoxSerial->setTitle(t); });

    GroupBoxSerialNow = named(new QGroupBox(GroupBoxSerial), "GroupBoxSerialNow");
    caption("GroupBoxSerialNowCaption", QStringLiteral(" momentan vorhandene Werte "),
            [this](const QString &t) { GroupBoxSerialNow->setTitle(t); });
    LabelSerialNow = label(GroupBoxSerialNow, "LabelSerialNow", {});
    caption("LabelSerialNowCaption", QStringLiteral("Serien-Nr.:"), [this](const QString &t) { LabelSerialNow->setText(t); });
    // This field and StaticTextCharge show values and are not registered with caption, so
    // LoadLanguageTexts leaves their contents in place.
    StaticTextSerial = label(GroupBoxSerialNow, "StaticTextSerial", {});
    StaticTextSerial->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    LabelChargeNow = label(GroupBoxSerialNow, "LabelChargeNow", {});
    caption("LabelChargeNowCaption", QStringLiteral("Chargen-Nr.:"), [this](const QString &t) { LabelChargeNow->setText(t); });
    StaticTextCharge = label(GroupBoxSerialNow, "StaticTextCharge", {});
    StaticTextCharge->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    ButtonNewChargeSerial = button(GroupBoxSerialNow, "ButtonNewChargeSerial", {});
    caption("ButtonNewChargeSerialCaption", QStringLiteral("Neu Lesen"),
            [this](const QString &t) { ButtonNewChargeSerial->setText(t); });
    auto *now = new QGridLayout(GroupBoxSerialNow);
    now->addWidget(LabelSerialNow, 0, 0);
    now->addWidget(StaticTextSerial, 0, 1);
    now->addWidget(LabelChargeNow, 1, 0);
    now->addWidget(StaticTextCharge, 1, 1);
    now->addWidget(ButtonNewChargeSerial, 2, 0, 1, 2);
    now->setColumnStretch(1, 1);

    GroupBoxSerialNew = named(new QGroupBox(GroupBoxSerial), "GroupBoxSerialNew");
    caption("GroupBoxSerialNewCaption", QStringLiteral(" zu übertragende Werte "),
            [this](const QString &t) { GroupBoxSerialNew->setTitle(t); });
    LabelSerial = label(GroupBoxSerialNew, "LabelSerial", {});
    caption("LabelSerialCaption", QStringLiteral("Serien-Nr.:"), [this](const QString &t) { LabelSerial->setText(t); });
    EditSerial = edit(GroupBoxSerialNew, "EditSerial", {});
    // The limit counts characters, not digits, and also cuts longer text that code puts into the
    // edit.
    EditSerial->setMaxLength(4);
    LabelCharge = label(GroupBoxSerialNew, "LabelCharge", {});
    caption("LabelChargeCaption", QStringLiteral("Chargen-Nr.:"), [this](const QString &t) { LabelCharge->setText(t); });
    EditCharge = edit(GroupBoxSerialNew, "EditCharge", {});
    ButtonChargeSerial = button(GroupBoxSerialNew, "ButtonChargeSerial", {});
    caption("ButtonChargeSerialCaption", QStringLiteral("übertragen"),
            [this](const QString &t) { ButtonChargeSerial->setText(t); });
    auto *next = new QGridLayout(GroupBoxSerialNew);
    next->addWidget(LabelSerial, 0, 0);
    next->addWidget(EditSerial, 0, 1);
    next->addWidget(LabelCharge, 1, 0);
    next->addWidget(EditCharge, 1, 1);
    next->addWidget(ButtonChargeSerial, 2, 0, 1, 2);
    next->setColumnStretch(1, 1);

    auto *serial = new QVBoxLayout(GroupBoxSerial);
    serial->addWidget(GroupBoxSerialNow);
    serial->addWidget(GroupBoxSerialNew);
    auto *page = new QVBoxLayout(TabSheetSerial);
    page->addWidget(GroupBoxSerial);
    page->addStretch(1);
}

// Runs once, at the end of the constructor: the widgets must exist by then, and a second call
// would connect the handlers twice, so that one click ran them twice.
void TFormQZ_LogTest::connectHandlers()
{
    // A change of choice emits two signals. Going from item 0 to item 3 reports id 0 as unchecked
    // and id 3 as checked; only the second passes the test, so the handler runs once.
    connect(m_commandsGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroupCommandsClick();
    });
    // textChanged also fires when code sets the text, not just on typing, so a handler that writes
    // to one of these edits sets off that edit's own handler.
    connect(EditAddr, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditAddrChange);
    connect(EditValueAddr, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditValueAddrChange);
    // Follows the numeric value rather than the text, so the handler runs only when the index
    // really changes.
    connect(UpDownIdx, &QSpinBox::valueChanged, this, &TFormQZ_LogTest::EditIdxChange);
    connect(EditValueIdx, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditValueIdxChange);
    connect(EditOffset, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditOffsetChange);
    connect(EditCount, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditCountChange);
    connect(ButtonSend, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonSendClick);

    connect(ButtonGetStructure, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetStructureClick);
    connect(ButtonGetByteS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetByteSClick);
    connect(ButtonGetWordS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetWordSClick);
    connect(ButtonGetLongS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetLongSClick);
    connect(ButtonGetStringS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetStringSClick);
    connect(ButtonGetDataS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetDataSClick);
    connect(ButtonGetBlinkLedRdS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetBlinkLedRdSClick);
    connect(ButtonGetBeepS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetBeepSClick);
    connect(ButtonGetIdnS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetIdnSClick);
    connect(ButtonGetAddrS, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetAddrSClick);
    connect(ButtonStatusDump, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonStatusDumpClick);
    connect(ButtonSaveComIni, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonSaveComIniClick);
    // toggled also fires when code changes the tick, but not when it sets the state the box
    // already has.
    connect(CheckBoxUlvraIndex, &QCheckBox::toggled, this, &TFormQZ_LogTest::CheckBoxUlvraIndexClick);
    connect(CheckBoxReadAllLongS, &QCheckBox::toggled, this, &TFormQZ_LogTest::CheckBoxReadAllLongSClick);

    // A choice from the list (also of the item already shown) and typing in its edit.
    connect(ComboBoxNewCommands, &QComboBox::activated, this, &TFormQZ_LogTest::ComboBoxNewCommandsChange);
    // Picking a different item changes the edit text as well and so emits both signals.
    // ComboBoxNewCommandsChange can therefore run twice for one choice and must give the same
    // result each time.
    connect(ComboBoxNewCommands, &QComboBox::editTextChanged, this, &TFormQZ_LogTest::ComboBoxNewCommandsChange);
    connect(EditNewCommandValue, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditNewCommandValueChange);
    connect(EditDateTime, &QLineEdit::textChanged, this, &TFormQZ_LogTest::EditDateTimeChange);
    connect(ButtonSendNew, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonSendNewClick);

    // The connection alone causes no ticks; the timer has to be started elsewhere.
    connect(TimerTerminal, &QTimer::timeout, this, &TFormQZ_LogTest::TimerTerminalTimer);
    connect(Button4, &QPushButton::clicked, this, &TFormQZ_LogTest::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormQZ_LogTest::Button5Click);
    // Same test as for the command choice, so a new format calls RadioGroup1Click once.
    connect(m_formatsGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });

    connect(ButtonNewChargeSerial, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonNewChargeSerialClick);
    connect(ButtonChargeSerial, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonChargeSerialClick);
    connect(Button6, &QPushButton::clicked, this, &TFormQZ_LogTest::Button6Click);
    connect(ButtonGetPointer, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetPointerClick);
    connect(ButtonGetOfs, &QPushButton::clicked, this, &TFormQZ_LogTest::ButtonGetOfsClick);
    connect(Button2, &QPushButton::clicked, this, &TFormQZ_LogTest::Button2Click);
}

// Puts the texts of the current language into the finished form. It can be called again after a
// further language change, because the setters stay in m_captions and the list items are changed
// in place.
void TFormQZ_LogTest::LoadLanguageTexts()
{
    // Comes first, because the command and format texts used further down are taken from the same
    // unit afterwards.
    UnitQZ_LogMainTest::LoadMessageTexts();
    // Lives until the method ends, so the ReadLanguageText calls below run while it exists.
    platform::LanguageScope scope;
    const QString section = QString::fromLatin1(kSection);
    // The stored setters run again in the order of registration, and what ReadLanguageText returns
    // replaces the text shown before.
    for (const auto &[key, set] : m_captions)
        set(platform::ReadLanguageText(section, key));

    // The lists in the new language; the command chosen stays chosen.
    const int chosen = ChosenCommandNumber();
    // Read before the items change, like the number above: setItemText on the current item also
    // rewrites the edit, and the typed text would be lost.
    const QString typed = ComboBoxNewCommands->currentText();
    // The items are renamed in place rather than cleared and added again, which keeps their
    // positions and the current index.
    for (int i = 0; i < kNumberedCommandCount; ++i)
        ComboBoxNewCommands->setItemText(i, UnitQZ_LogMainTest::NumberedCommandTexts()[size_t(i)]);
    // For command 11 the edit gets the new text of item 10. If no command number was found, the
    // edit keeps what the user typed. A changed text emits editTextChanged, so
    // ComboBoxNewCommandsChange runs here too.
    if (chosen > 0)
        ComboBoxNewCommands->setEditText(ComboBoxNewCommands->itemText(chosen - 1));
    else
        ComboBoxNewCommands->setEditText(typed);
    // Only the button texts change and the tick stays where it is, so RadioGroup1Click is not
    // called.
    for (int i = 0; i < kOutputFormatCount; ++i)
        m_formatsGroup->button(i)->setText(UnitQZ_LogMainTest::OutputFormatTexts()[size_t(i)]);
}

} // namespace qzlink
