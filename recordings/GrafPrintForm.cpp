/*
 * Builds the print dialog and ties its widgets to the GrafPrint state that the same object
 * carries. A control's signal goes through forward, which runs the GrafPrint handler on that state
 * and then ShowState, which writes the state back into the widgets. While ShowState writes,
 * m_showing is set, so the signals its own changes raise do not count as user input. Language
 * texts go in before the state, because some of the labels they fill carry computed figures. One
 * QPrinter, kept by Printer, serves the readiness check, the setup dialog and the page
 * measurement, so a choice made in the setup reaches the layout.
 */
#include "recordings/GrafPrintForm.h"
#include "platform/AppContext.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/NamedWidgets.h"
#include "platform/gui/UpDown.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace recordings {

// Null until GrafPrintDialog makes the shared dialog, and null again once that dialog is
// destroyed. A form constructed directly is not entered here.
TGrafPrintForm *GrafPrintForm = nullptr;

namespace {

const QString kSection = QStringLiteral("UnitGrafPrint");

// Makes a widget of type W with its text, owned by its Qt parent. The object name is more than a
// label: LoadLanguageTexts builds the text key from it, so renaming a widget here also changes the
// key that is looked up.
template <typename W>
W *named(QWidget *parent, const char *name, const QString &text)
{
    auto *w = new W(text, parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// The order matters: connectControls needs the widgets that buildControls creates, and ShowState
// comes last to bring them to the defaults GrafPrint's members already hold. The signals this
// first ShowState raises are dropped by forward, so no handler runs during construction.
TGrafPrintForm::TGrafPrintForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GrafPrintForm"));
    setWindowTitle(QStringLiteral("Diagramm/Tabelle drucken"));
    setModal(true);
    buildControls();
    connectControls();
    // Measures anew at each call, so a printer or paper changed in the setup is seen the next time
    // the layout asks.
    MeasurePage = [this] { return measurePage(); };
    RunPrinterSetup = [this](QPrinter &printer) { return runPrinterSetup(printer); };
    ShowState();
}

// Clears the global pointer only when it points to this form, so the end of another instance
// leaves the shared one in place, and GrafPrintDialog never returns a destroyed dialog.
TGrafPrintForm::~TGrafPrintForm()
{
    if (GrafPrintForm == this)
        GrafPrintForm = nullptr;
}

// Creates the widgets and their layouts without connecting anything. The German texts stand until
// LoadLanguageTexts replaces them. The order of creation is also Qt's default tab order, so moving
// a block changes how the Tab key travels through the dialog.
void TGrafPrintForm::buildControls()
{
    using platform::gui::NamedLabel;
    using platform::gui::UpDown;

    // An edit for a number with its up-down.
    auto numberField = [this](QWidget *box, const char *editName, const char *upDownName, QLineEdit *&edit,
                              UpDown *&upDown) {
        // The edit and the up-down go back through the reference parameters, while the returned
        // layout holds both. The layout has no parent yet; rangeGrid's addLayout hands it to the
        // grid.
        edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        // Sends the edit's events to eventFilter first, where losing the focus starts the check of
        // the typed number. A number field without this line would never be checked on leaving.
        edit->installEventFilter(this);
        upDown = new UpDown(box, Qt::Vertical);
        upDown->setObjectName(QString::fromLatin1(upDownName));
        upDown->SetAssociate(edit);
        auto *field = new QHBoxLayout;
        field->setSpacing(0);
        field->addWidget(edit);
        field->addWidget(upDown);
        field->addStretch(1);
        return field;
    };

    // "All" and "selected" with the from-to range beneath the second, indented.
    auto rangeGrid = [](QGroupBox *box, QRadioButton *all, QRadioButton *selected, QLabel *fromLabel,
                        QLayout *fromField, QLabel *toLabel, QLayout *toField) {
        auto *grid = new QGridLayout(box);
        grid->addWidget(all, 0, 0, 1, 3);
        grid->addWidget(selected, 1, 0, 1, 3);
        grid->addWidget(fromLabel, 2, 1);
        grid->addLayout(fromField, 2, 2);
        grid->addWidget(toLabel, 3, 1);
        grid->addLayout(toField, 3, 2);
        // Column 0 stays empty in the from and to rows and gives the indent, as the two radio
        // buttons span all three columns. The stretch on the unused row 4 takes up spare height,
        // so the rows stay together at the top.
        grid->setColumnMinimumWidth(0, 12);
        grid->setColumnStretch(2, 1);
        grid->setRowStretch(4, 1);
    };

    GroupBoxPrintDiagramAndTable = named<QGroupBox>(this, "GroupBoxPrintDiagramAndTable",
                                                    QStringLiteral(" Auswahl Diagramm/Tabelle "));
    RadioButtonDiagramOnly = named<QRadioButton>(GroupBoxPrintDiagramAndTable, "RadioButtonDiagramOnly",
                                                 QStringLiteral("nur Diagramm drucken"));
    RadioButtonDiagramAndTable = named<QRadioButton>(GroupBoxPrintDiagramAndTable, "RadioButtonDiagramAndTable",
                                                     QStringLiteral("Diagramm und Tabelle drucken"));
    RadioButtonTableOnly = named<QRadioButton>(GroupBoxPrintDiagramAndTable, "RadioButtonTableOnly",
                                               QStringLiteral("nur Tabelle drucken"));
    CheckBoxUseGridLines = named<QCheckBox>(GroupBoxPrintDiagramAndTable, "CheckBoxUseGridLines",
                                            QStringLiteral("Tabelle mit Gitterlinien drucken"));
    auto *contents = new QVBoxLayout(GroupBoxPrintDiagramAndTable);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButtonDiagramOnly, RadioButtonDiagramAndTable,
                                                       RadioButtonTableOnly})
        contents->addWidget(w);
    contents->addSpacing(6);
    contents->addWidget(CheckBoxUseGridLines);
    contents->addStretch(1);

    GroupBoxTableLines = named<QGroupBox>(this, "GroupBoxTableLines", QStringLiteral(" Datensatz-Auswahl "));
    // Left without text here because the caption carries a count: ShowState fills it from
    // AllRecordsCaption, as it does for RadioButtonAllPages from AllPagesCaption.
    RadioButtonAllRecords = named<QRadioButton>(GroupBoxTableLines, "RadioButtonAllRecords", QString());
    RadioButtonSelectedRecords = named<QRadioButton>(GroupBoxTableLines, "RadioButtonSelectedRecords",
                                                     QStringLiteral("nur ausgewählte Datensätze"));
    LabelLineFrom = NamedLabel(GroupBoxTableLines, "LabelLineFrom", QStringLiteral("von Datensatz Nr.:"));
    LabelLineTo = NamedLabel(GroupBoxTableLines, "LabelLineTo", QStringLiteral("bis Datensatz Nr.:"));
    rangeGrid(GroupBoxTableLines, RadioButtonAllRecords, RadioButtonSelectedRecords, LabelLineFrom,
              numberField(GroupBoxTableLines, "EditRecordFrom", "UpDownRecordFrom", EditRecordFrom, UpDownRecordFrom),
              LabelLineTo,
              numberField(GroupBoxTableLines, "EditRecordTo", "UpDownRecordTo", EditRecordTo, UpDownRecordTo));
    // The record up-downs step the range themselves; their own range is the design's.
    UpDownRecordFrom->SetRange(1, 32767);
    UpDownRecordTo->SetRange(1, 32767);

    GroupBoxPrintPages = named<QGroupBox>(this, "GroupBoxPrintPages",
                                          QStringLiteral(" Anzahl der zu druckenden Seiten "));
    RadioButtonAllPages = named<QRadioButton>(GroupBoxPrintPages, "RadioButtonAllPages", QString());
    RadioButtonSelectedPages = named<QRadioButton>(GroupBoxPrintPages, "RadioButtonSelectedPages",
                                                   QStringLiteral("ausgewählte Seiten"));
    LabelPageFrom = NamedLabel(GroupBoxPrintPages, "LabelPageFrom", QStringLiteral("von Seite Nr.:"));
    LabelPageTo = NamedLabel(GroupBoxPrintPages, "LabelPageTo", QStringLiteral("bis Seite Nr.:"));
    rangeGrid(GroupBoxPrintPages, RadioButtonAllPages, RadioButtonSelectedPages, LabelPageFrom,
              numberField(GroupBoxPrintPages, "EditPageFrom", "UpDownPageFrom", EditPageFrom, UpDownPageFrom),
              LabelPageTo, numberField(GroupBoxPrintPages, "EditPageTo", "UpDownPageTo", EditPageTo, UpDownPageTo));
    // The print font is LabelLineFrom's; the labels of both ranges show it.
    QFont printFont(QStringLiteral("MS Sans Serif"), 8);
    printFont.setStyleHint(QFont::SansSerif);
    for (QLabel *label : {LabelLineFrom, LabelLineTo, LabelPageFrom, LabelPageTo})
        label->setFont(printFont);

    // "1 Seite" stands where the page group stands while the print has one page.
    LabelPrintOnePage = NamedLabel(this, "LabelPrintOnePage", QStringLiteral("1 Seite"));
    LabelPrintOnePage->setAlignment(Qt::AlignCenter);
    LabelPrintOnePage->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    GroupBoxHeadlines = named<QGroupBox>(this, "GroupBoxHeadlines", QStringLiteral(" Kopfzeilen drucken "));
    CheckBoxStandardHeadlines = named<QCheckBox>(GroupBoxHeadlines, "CheckBoxStandardHeadlines",
                                                 QStringLiteral("Standard-Kopfzeilen Dateiname und -datum hinzufügen"));
    CheckBoxUserHeadlines = named<QCheckBox>(GroupBoxHeadlines, "CheckBoxUserHeadlines",
                                             QStringLiteral("Eigene Kopfzeilen hinzufügen"));
    LabelEdit = NamedLabel(GroupBoxHeadlines, "LabelEdit", QStringLiteral("Bearbeiten"));
    ButtonIndividualHeadlines = named<QPushButton>(GroupBoxHeadlines, "ButtonIndividualHeadlines",
                                                   QStringLiteral("..."));
    // Push buttons in a QDialog are auto-default, so one that has the focus would take the Enter
    // key. This one, the setup button and the cancel button give that up, which leaves Enter to
    // ButtonPrint.
    ButtonIndividualHeadlines->setAutoDefault(false);
    ButtonIndividualHeadlines->setFixedWidth(ButtonIndividualHeadlines->fontMetrics().horizontalAdvance(
                                                 QStringLiteral("......")) + 16);
    GroupBoxAlignment = named<QGroupBox>(GroupBoxHeadlines, "GroupBoxAlignment", QStringLiteral(" Ausrichtung "));
    RadioButtonLeft = named<QRadioButton>(GroupBoxAlignment, "RadioButtonLeft", QStringLiteral("linksbündig"));
    RadioButtonCenter = named<QRadioButton>(GroupBoxAlignment, "RadioButtonCenter", QStringLiteral("zentriert"));
    RadioButtonRight = named<QRadioButton>(GroupBoxAlignment, "RadioButtonRight", QStringLiteral("rechtsbündig"));
    auto *alignment = new QHBoxLayout(GroupBoxAlignment);
    for (QRadioButton *r : {RadioButtonLeft, RadioButtonCenter, RadioButtonRight})
        alignment->addWidget(r);
    alignment->addStretch(1);
    auto *headlines = new QGridLayout(GroupBoxHeadlines);
    headlines->addWidget(CheckBoxStandardHeadlines, 0, 0, 1, 3);
    headlines->addWidget(CheckBoxUserHeadlines, 1, 0);
    auto *edit = new QHBoxLayout;
    edit->addStretch(1);
    edit->addWidget(LabelEdit);
    edit->addWidget(ButtonIndividualHeadlines);
    headlines->addLayout(edit, 1, 1, 1, 2);
    headlines->addWidget(GroupBoxAlignment, 2, 0, 1, 3);
    headlines->setColumnStretch(1, 1);

    LabelRecordsAndPages = NamedLabel(this, "LabelRecordsAndPages", QStringLiteral("Datensätze: Seiten"));
    QFont bold = LabelRecordsAndPages->font();
    bold.setBold(true);
    LabelRecordsAndPages->setFont(bold);

    ButtonPrtSetup = named<QPushButton>(this, "ButtonPrtSetup", QStringLiteral("Einrichten"));
    ButtonPrint = named<QPushButton>(this, "ButtonPrint", QStringLiteral("Drucken"));
    ButtonCancel = named<QPushButton>(this, "ButtonCancel", QStringLiteral("Abbrechen"));
    ButtonPrint->setDefault(true);
    ButtonPrtSetup->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(GroupBoxPrintDiagramAndTable, 0, 0);
    auto *pagesPlace = new QWidget(this);
    // Both pages share one place and the stacked layout takes the size of the larger, so switching
    // between the page group and the one-page label does not make the dialog jump.
    m_pagesPlace = new QStackedLayout(pagesPlace);
    m_pagesPlace->setContentsMargins(0, 0, 0, 0);
    m_pagesPlace->addWidget(GroupBoxPrintPages);
    m_pagesPlace->addWidget(LabelPrintOnePage);
    grid->addWidget(pagesPlace, 0, 1);
    grid->addWidget(GroupBoxTableLines, 1, 0);
    grid->addWidget(GroupBoxHeadlines, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonPrtSetup);
    buttons->addStretch(1);
    buttons->addWidget(ButtonPrint);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(4);
    layout->addWidget(LabelRecordsAndPages);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Holds the dialog at its size hint: the user cannot resize it, and it adapts by itself when
    // loaded texts or new captions need more or less room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The way from a control's signal to a handler. A handler changes members only, and the ShowState
// after it makes side effects visible, such as a range that becomes enabled or a new page count.
// Calls that arrive while ShowState is writing are dropped; without that, each setChecked or
// setText there would start a handler and another ShowState inside the first.
void TGrafPrintForm::forward(const std::function<void()> &handler)
{
    if (m_showing)
        return;
    handler();
    ShowState();
}

void TGrafPrintForm::connectControls()
{
    // A change of choice raises toggled twice, off for the old button and on for the new one.
    // Acting on the on signal alone runs one handler per choice.
    auto radio = [this](QRadioButton *button, void (GrafPrint::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                forward([this, handler] { (this->*handler)(); });
        });
    };
    radio(RadioButtonDiagramOnly, &GrafPrint::RadioButtonDiagramOnlyClick);
    radio(RadioButtonDiagramAndTable, &GrafPrint::RadioButtonDiagramAndTableClick);
    radio(RadioButtonTableOnly, &GrafPrint::RadioButtonTableOnlyClick);
    radio(RadioButtonAllRecords, &GrafPrint::RadioButtonAllRecordsClick);
    radio(RadioButtonSelectedRecords, &GrafPrint::RadioButtonSelectedRecordsClick);
    radio(RadioButtonAllPages, &GrafPrint::RadioButtonAllPagesClick);
    radio(RadioButtonSelectedPages, &GrafPrint::RadioButtonSelectedPagesClick);
    const struct {
        QRadioButton *button;
        Alignment alignment;
    } alignments[] = {{RadioButtonLeft, Alignment::Left},
                      {RadioButtonCenter, Alignment::Center},
                      {RadioButtonRight, Alignment::Right}};
    // The alignment is copied into the lambda, because the table it comes from is a local that is
    // gone when the signal arrives.
    for (const auto &a : alignments)
        connect(a.button, &QRadioButton::toggled, this, [this, alignment = a.alignment](bool on) {
            if (on)
                forward([this, alignment] { HeadlineAlign = alignment; });
        });

    // Unlike the radio buttons, a check box passes both directions on, since its handler needs to
    // know whether it was set or cleared.
    auto check = [this](QCheckBox *box, void (GrafPrint::*handler)(bool)) {
        connect(box, &QCheckBox::toggled, this,
                [this, handler](bool on) { forward([this, handler, on] { (this->*handler)(on); }); });
    };
    check(CheckBoxUseGridLines, &GrafPrint::CheckBoxUseGridLinesClick);
    check(CheckBoxUserHeadlines, &GrafPrint::CheckBoxUserHeadlinesClick);
    check(CheckBoxStandardHeadlines, &GrafPrint::CheckBoxStandardHeadlinesClick);

    // Runs at each change of the text, so the handlers also meet half-typed and empty input.
    // Errors are reported by the separate handlers that eventFilter calls when the edit is left.
    auto edit = [this](QLineEdit *line, void (GrafPrint::*handler)(const QString &)) {
        connect(line, &QLineEdit::textChanged, this, [this, handler](const QString &text) {
            forward([this, handler, text] { (this->*handler)(text); });
        });
    };
    edit(EditRecordFrom, &GrafPrint::EditRecordFromChange);
    edit(EditRecordTo, &GrafPrint::EditRecordToChange);
    edit(EditPageFrom, &GrafPrint::EditPageFromChange);
    edit(EditPageTo, &GrafPrint::EditPageToChange);

    using platform::gui::UpDown;
    auto recordStep = [this](UpDown *upDown, void (GrafPrint::*handler)(bool)) {
        connect(upDown, &UpDown::ChangingEx, this, [this, handler](bool &allow, int, bool upward) {
            // The refusal keeps the up-down from moving its own position. The handler makes the
            // step on the record range instead, and the ShowState in forward writes the resulting
            // text into the edit.
            allow = false;
            forward([this, handler, upward] { (this->*handler)(upward); });
        });
    };
    recordStep(UpDownRecordFrom, &GrafPrint::UpDownRecordFromChangingEx);
    recordStep(UpDownRecordTo, &GrafPrint::UpDownRecordToChangingEx);
    // The page up-downs are not refused a step: they have a real range, set in ShowState from
    // PageFromState and PageToState, and the handler runs on their Click signal.
    connect(UpDownPageFrom, &UpDown::Click, this, [this] { forward([this] { UpDownPageFromMouseUp(); }); });
    connect(UpDownPageTo, &UpDown::Click, this, [this] { forward([this] { UpDownPageToMouseUp(); }); });

    // The buttons are connected directly, not through forward, because their slots open message
    // boxes or other dialogs or close this one. The slots that change the state call forward or
    // ShowState themselves.
    connect(ButtonPrint, &QPushButton::clicked, this, &TGrafPrintForm::ButtonPrintClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TGrafPrintForm::ButtonCancelClick);
    connect(ButtonPrtSetup, &QPushButton::clicked, this, &TGrafPrintForm::ButtonPrtSetupClick);
    connect(ButtonIndividualHeadlines, &QPushButton::clicked, this, &TGrafPrintForm::ButtonIndividualHeadlinesClick);
}

// Runs the exit handler of a number edit that loses the focus and brings the focus back when the
// text is refused. With "abc" in EditRecordFrom, the Tab key leads to EditRecordFromExit, which
// returns false, and the edit is focused again. ShowState can itself take the focus away by
// disabling an edit, hence the test of m_showing. The event goes on to the base class in each
// case, so the edit still handles its own focus loss.
bool TGrafPrintForm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving an edit (not the window: a box it opens takes the focus too).
    if (event->type() == QEvent::FocusOut && !m_showing) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const struct {
                QLineEdit *edit;
                bool (GrafPrint::*handler)(const QString &);
            } exits[] = {{EditRecordFrom, &GrafPrint::EditRecordFromExit},
                         {EditRecordTo, &GrafPrint::EditRecordToExit},
                         {EditPageFrom, &GrafPrint::EditPageFromExit},
                         {EditPageTo, &GrafPrint::EditPageToExit}};
            for (const auto &e : exits) {
                if (watched != e.edit)
                    continue;
                // Taken before the handler runs, so the handler judges what the user left in the
                // edit.
                const QString text = e.edit->text();
                bool ok = true;
                // If forward drops the call, ok keeps its true and the focus is not pulled back.
                forward([&] { ok = (this->*e.handler)(text); });
                if (!ok)
                    e.edit->setFocus();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Writes the complete state into the widgets and reads nothing from them, so it can be called
// after any change. An early return added here would leave m_showing set, and from then on forward
// would ignore every control.
void TGrafPrintForm::ShowState()
{
    m_showing = true;
    // Qt refuses to uncheck the checked button of an exclusive group. Going from DiagramOnly to
    // TableOnly, the setChecked(false) on the first button has no effect, and the setChecked(true)
    // on the third then switches the first off. So one call with true per group is what decides.
    RadioButtonDiagramOnly->setChecked(PrintContents == Contents::DiagramOnly);
    RadioButtonDiagramAndTable->setChecked(PrintContents == Contents::DiagramAndTable);
    RadioButtonTableOnly->setChecked(PrintContents == Contents::TableOnly);
    CheckBoxUseGridLines->setChecked(UseGridLines);
    RadioButtonAllRecords->setChecked(AllRecords);
    RadioButtonSelectedRecords->setChecked(!AllRecords);
    RadioButtonAllPages->setChecked(AllPages);
    RadioButtonSelectedPages->setChecked(!AllPages);
    CheckBoxStandardHeadlines->setChecked(StandardHeadlines);
    CheckBoxUserHeadlines->setChecked(UserHeadlines);
    RadioButtonLeft->setChecked(HeadlineAlign == Alignment::Left);
    RadioButtonCenter->setChecked(HeadlineAlign == Alignment::Center);
    RadioButtonRight->setChecked(HeadlineAlign == Alignment::Right);

    // Writes only a text that differs, because setText moves the cursor to the end. Typing a 1 in
    // front of 25 gives 125 in the edit; if the state holds the same text, the cursor stays behind
    // the 1.
    auto showText = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    showText(EditRecordFrom, RecordFromText);
    showText(EditRecordTo, RecordToText);
    // The ranges come before the texts, so the edits end up with the text of the state whatever
    // the up-downs do on a new range.
    UpDownPageFrom->SetRange(PageFromState.Min, PageFromState.Max);
    UpDownPageTo->SetRange(PageToState.Min, PageToState.Max);
    showText(EditPageFrom, PageFromState.Text);
    showText(EditPageTo, PageToState.Text);

    // CheckBoxUseGridLines sits in another group box and has to be switched by itself, while
    // disabling GroupBoxTableLines covers everything inside it.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxUseGridLines, RadioButtonAllRecords,
                                                       RadioButtonSelectedRecords, GroupBoxTableLines})
        w->setEnabled(TableOptionsEnabled);
    // These are children of GroupBoxTableLines, so they stay grey while that box is disabled, even
    // with RecordRangeEnabled true; Qt applies their own setting once the box is enabled again.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelLineFrom, LabelLineTo, EditRecordFrom, EditRecordTo,
                                                       UpDownRecordFrom, UpDownRecordTo})
        w->setEnabled(RecordRangeEnabled);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelPageFrom, LabelPageTo, EditPageFrom, EditPageTo,
                                                       UpDownPageFrom, UpDownPageTo})
        w->setEnabled(PageRangeEnabled);
    m_pagesPlace->setCurrentWidget(PagesGroupVisible ? static_cast<QWidget *>(GroupBoxPrintPages)
                                                     : static_cast<QWidget *>(LabelPrintOnePage));
    RadioButtonAllRecords->setText(AllRecordsCaption);
    RadioButtonAllPages->setText(AllPagesCaption);
    LabelRecordsAndPages->setText(RecordsAndPagesText);
    m_showing = false;
}

// Replaces the built-in texts with those of the language section. It also overwrites
// LabelRecordsAndPages with its plain caption, so a ShowState has to follow before the user sees
// the figures; FormActivate does that.
void TGrafPrintForm::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto text = [](const QString &key) { return platform::ReadLanguageText(kSection, key); };
    setWindowTitle(text(QStringLiteral("GrafPrintFormCaption")));
    // The key is the object name plus "Caption", for example "LabelLineFromCaption" for
    // LabelLineFrom. A label added to the dialog needs an entry in this list to be translated.
    for (QLabel *l : {LabelPrintOnePage, LabelLineFrom, LabelLineTo, LabelPageFrom, LabelPageTo,
                      LabelRecordsAndPages, LabelEdit})
        l->setText(text(l->objectName() + QStringLiteral("Caption")));
    // RadioButtonAllRecords and RadioButtonAllPages are left out on purpose of this list: their
    // captions contain counts and are formatted below from msgAllRecords and msgAllPages.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             RadioButtonDiagramOnly, RadioButtonDiagramAndTable, RadioButtonTableOnly, RadioButtonSelectedRecords,
             RadioButtonSelectedPages, ButtonPrtSetup, ButtonPrint, ButtonCancel, CheckBoxUseGridLines,
             ButtonIndividualHeadlines, CheckBoxUserHeadlines, CheckBoxStandardHeadlines, RadioButtonLeft,
             RadioButtonCenter, RadioButtonRight})
        b->setText(text(b->objectName() + QStringLiteral("Caption")));
    for (QGroupBox *g : {GroupBoxPrintDiagramAndTable, GroupBoxPrintPages, GroupBoxTableLines, GroupBoxHeadlines,
                         GroupBoxAlignment})
        g->setTitle(text(g->objectName() + QStringLiteral("Caption")));
    using namespace UnitGrafPrint;
    platform::ReadLanguageTexts(kSection, {{"msgAllRecords", &msgAllRecords},
                                           {"msgAllPages", &msgAllPages},
                                           {"msgErrorOnEdit", &msgErrorOnEdit},
                                           {"msgPrintPageRecords", &msgPrintPageRecords},
                                           {"msgNoHeadlinesCreated", &msgNoHeadlinesCreated},
                                           {"msgCreateHeadlines", &msgCreateHeadlines},
                                           {"msgNoPrinter", &msgNoPrinter},
                                           {"msgPrintNotStarted", &msgPrintNotStarted},
                                           {"msgPrintFileNotWritten", &msgPrintFileNotWritten},
                                           {"msgNothingToPrint", &msgNothingToPrint}});
    // Must come after the messages are read, otherwise the two captions would be formatted from
    // the texts of the previous language.
    FormatCountCaptions();
    RadioButtonAllRecords->setText(AllRecordsCaption);
    RadioButtonAllPages->setText(AllPagesCaption);
}

// Makes the printer on first use and returns the same object from then on, so the printer, paper
// and output file chosen in the setup last as long as the form.
QPrinter &TGrafPrintForm::Printer()
{
    // At the screen's resolution: the chart is laid out in screen pixels and
    // its texts must come out at the sizes that layout measured.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return *m_printer;
}

// Tells whether the printer has somewhere to print to. For PDF output a file name is enough, and
// whether that file can be written is not tested here; any other output needs a valid printer with
// a name.
bool TGrafPrintForm::PrinterReady(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

// The label's font is the print font, so changing the font of LabelLineFrom in buildControls also
// changes the line height and the margin of the printed page.
QFont TGrafPrintForm::PrintFont() const
{
    return LabelLineFrom->font();
}

GrafPrint::PageMetrics TGrafPrintForm::measurePage()
{
    QPrinter &printer = Printer();
    // Given the printer as paint device, the metrics come out in the printer's pixels, the same
    // unit as its width and height. Metrics of the screen could differ from these and would put
    // the lines in the wrong places.
    const QFontMetrics metrics(PrintFont(), &printer);
    PageMetrics m;
    m.PageWidth = printer.width();
    m.PageHeight = printer.height();
    m.LineHeight = metrics.height();
    m.MarginWidth = metrics.horizontalAdvance(QStringLiteral("0000000000"));
    return m;
}

void TGrafPrintForm::FormShow() { LoadLanguageTexts(); }

// The qualified call runs the GrafPrint part; without the qualifier the method would call itself.
// ShowState comes last, because loading the texts has just overwritten LabelRecordsAndPages.
void TGrafPrintForm::FormActivate()
{
    LoadLanguageTexts();
    GrafPrint::FormActivate();
    ShowState();
}

// Prepares texts, layout and state before the base class handles the event, so the dialog appears
// with current values. The output file is adjusted first, as the form is reused and FileName may
// have changed since the last showing.
void TGrafPrintForm::showEvent(QShowEvent *event)
{
    followPrintFileProposal(Printer());
    // Offscreen a modal dialog is never activated: both run as it is shown.
    FormShow();
    FormActivate();
    QDialog::showEvent(event);
}

// Receives clicks that no child widget has taken, such as those on the space between the groups.
void TGrafPrintForm::mousePressEvent(QMouseEvent *event)
{
    forward([this] { FormClick(); });
    QDialog::mousePressEvent(event);
}

// Checks the printer first and then the choices, and returns with the dialog still open if either
// fails. When both pass, the GrafPrint handler completes the state before accept closes the
// dialog, so a caller that sees Accepted finds the state finished.
void TGrafPrintForm::ButtonPrintClick()
{
    if (!PrinterReady(Printer())) {
        platform::gui::MessageDlg(UnitGrafPrint::msgNoPrinter, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return;
    }
    // The dialog stays open for another choice.
    const QString nothing = NothingToPrintText();
    if (!nothing.isEmpty()) {
        platform::gui::MessageDlg(nothing, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return;
    }
    GrafPrint::ButtonPrintClick();
    ShowState();
    accept();
}

void TGrafPrintForm::ButtonCancelClick() { reject(); }

// Suggests a PDF beside the measurement file: "/data/run.7.dat" gives "/data/run.7.pdf", as only
// the last suffix is dropped. A FileName without a slash leads to the Measure folder, and an empty
// one to "print.pdf" there. DataDir is joined to "Measure" without a separator, so it has to end
// with one.
QString TGrafPrintForm::PrintFileProposal() const
{
    const QFileInfo file(FileName);
    const QString base = file.completeBaseName().isEmpty() ? QStringLiteral("print") : file.completeBaseName();
    const QString folder = FileName.contains(QLatin1Char('/')) ? file.absolutePath()
                                                                : platform::App().DataDir + QStringLiteral("Measure");
    return QDir(folder).filePath(base + QStringLiteral(".pdf"));
}

void TGrafPrintForm::followPrintFileProposal(QPrinter &printer)
{
    if (!m_offeredPrintFile.isEmpty() && printer.outputFileName() == m_offeredPrintFile) {
        m_offeredPrintFile = PrintFileProposal();
        printer.setOutputFileName(m_offeredPrintFile);
    }
}

// Opens Qt's printer dialog on the given printer and returns true only when it is accepted. The
// options are set as a whole, so whatever is not named there, such as Qt's page range, is switched
// off.
bool TGrafPrintForm::runPrinterSetup(QPrinter &printer)
{
    // Read before the dialog opens: a printer that already has an output file keeps it, and no new
    // name is offered.
    const bool offer = printer.outputFileName().isEmpty();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    // The pages and the records are chosen in this dialog; Qt's offers the
    // printer (or a PDF file), its properties and the paper.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Qt would offer a PDF file in the home folder: this one goes beside
    // the measurement file.
    if (offer) {
        // Looks for a line edit inside Qt's own dialog by its internal object name. Where the
        // dialog has no such child, as with a native one, the pointer is null and the setup runs
        // without the offer.
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
            m_offeredPrintFile = PrintFileProposal();
            file->setText(QDir::toNativeSeparators(m_offeredPrintFile));
        }
    }
    return dialog.exec() == QDialog::Accepted;
}

// An empty RunPrinterSetup or a cancelled setup changes nothing here. After acceptance, the
// handler runs through forward, so the new page's figures are shown at once.
void TGrafPrintForm::ButtonPrtSetupClick()
{
    if (RunPrinterSetup && RunPrinterSetup(Printer()))
        forward([this] { PrinterSetupConfirmed(); });
}

// Hides the GrafPrint method of the same name and calls it with the qualifier, adding the
// ShowState that forward brings.
void TGrafPrintForm::ButtonIndividualHeadlinesClick()
{
    forward([this] { GrafPrint::ButtonIndividualHeadlinesClick(); });
}

// Creates the dialog at the first call and returns the same one later, so the user's choices and
// the printer carry over from one print to the next. It has no parent, so no window takes it along
// when it closes.
TGrafPrintForm &GrafPrintDialog()
{
    if (!GrafPrintForm)
        GrafPrintForm = new TGrafPrintForm();  // lives to the end of the run, as the program's does
    return *GrafPrintForm;
}

} // namespace recordings
