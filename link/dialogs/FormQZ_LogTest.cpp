// The test console's handlers: what each control does, in the console's turn
// on the port wherever it talks to the logger.
#include "link/dialogs/FormQZ_LogTest.h"

#include "link/FormUlvra.h"
#include "link/dialogs/FrameUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/Cp1252.h"
#include "platform/DateTime.h"
#include "platform/Events.h"
#include "platform/FlagScope.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include <array>

namespace qzlink {

// Null until other code assigns it; nothing in these handlers does.
TFormQZ_LogTest *FormQZ_LogTest = nullptr;

using namespace UnitQZ_LogMainTest;

namespace {
// Only reports the text. The caller has to leave by itself afterwards, as RadioGroupCommandsClick
// does.
void conversionError(const QString &text)
{
    // What the class library's conversion error says.
    platform::gui::MessageDlg(platform::FormatText(msgNotAnInteger, text), platform::gui::MsgType::Error,
                              platform::gui::mbOK);
}
} // namespace

// --- Opening and closing ---

void TFormQZ_LogTest::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Skipping it keeps the numbers typed on the serial page, which FormShow would
    // overwrite.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormQZ_LogTest::FormShow()
{
    // Cleared again on each opening, otherwise terminalTick would not restart its timer and the
    // transfer test would end before its first pass.
    m_closing = false;
    FrameUlvra1->ShowImagePages(true);
    presetSerial();
    // Buttons whose action was dropped when the console last closed.
    if (!Logic.Turn.Running())
        for (QPushButton *b : actionButtons())
            b->setEnabled(true);
}

// The flag is set before CloseConsole, so a terminal read or transfer test still under way sees
// it, and neither restarts the timer nor begins another pass.
bool TFormQZ_LogTest::FormCloseQuery()
{
    TimerTerminal->stop();
    m_closing = true;
    Logic.CloseConsole();
    return true;
}

// Runs after the dialog has been hidden. While an action is still running the buttons are left
// alone, because that action enables its own button as its last step; FormShow makes the same
// check on the next opening.
void TFormQZ_LogTest::FormClose()
{
    // The port goes back to the refresh cycle in the console's turn (after the
    // Penta check, and after an action still inside its exchange), never in the
    // middle of an exchange.
    if (!Logic.Turn.Running())
        for (QPushButton *b : actionButtons())
            b->setEnabled(true);
}

// QDialog sends accept, reject, the Escape key and the window's close button through done, so this
// one override covers them. The result of FormCloseQuery can be ignored because it is always true.
void TFormQZ_LogTest::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
    FormClose();
}

bool TFormQZ_LogTest::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog must be installed as event filter on this page for the terminal timer to follow
    // the page. Both events are still passed on to the page.
    if (watched == TabSheetTerminal) {
        if (event->type() == QEvent::Show)
            TabSheetTerminalShow();
        else if (event->type() == QEvent::Hide)
            TabSheetTerminalHide();
    }
    return QDialog::eventFilter(watched, event);
}

// Lists the buttons that are disabled while their action waits or runs. A new button of that kind
// belongs here too, or it stays grey when its action is dropped at closing. ButtonGetIdnS and
// ButtonGetAddrS are absent because they are never disabled.
std::vector<QPushButton *> TFormQZ_LogTest::actionButtons() const
{
    return {ButtonSend,     ButtonGetStructure,    ButtonGetByteS,     ButtonGetWordS, ButtonGetLongS,
            ButtonGetStringS, ButtonGetDataS,      ButtonGetBlinkLedRdS, ButtonGetBeepS, ButtonStatusDump,
            ButtonSendNew,  ButtonNewChargeSerial, ButtonChargeSerial, Button6};
}

// Callers test this before they disable a button or start a turn, so a refusal leaves nothing to
// undo. With extraLineEnd two bytes are kept back: if MaxCommandLength() were 50, the message
// would name 48.
bool TFormQZ_LogTest::commandFitsOrSay(const QByteArray &command, bool extraLineEnd)
{
    if (CommandFits(command, extraLineEnd))
        return true;
    // Cut, it would reach the logger as another command.
    const int most = MaxCommandLength() - (extraLineEnd ? 2 : 0);
    platform::gui::MessageDlg(platform::FormatText(msgCommandTooLong, QString::number(most)),
                              platform::gui::MsgType::Warning, platform::gui::mbOK);
    return false;
}

// --- Page "Primär" ---

int TFormQZ_LogTest::RadioGroupCommandsIndex() const
{
    return m_commandsGroup->checkedId();
}

void TFormQZ_LogTest::HideParameterFields()
{
    // Must name each widget in the table of RadioGroupCommandsClick, otherwise a field shown for
    // one item stays visible for the next. EditIdx is part of UpDownIdx and is hidden with it.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelAddr, EditAddr, LabelValueAddr, EditValueAddr, LabelIdx,
                                                     UpDownIdx, LabelValueIdx, EditValueIdx, LabelOffset, EditOffset,
                                                     LabelCount, EditCount})
        w->hide();
}

// Reads hidden fields too, since hiding does not clear them. The item number passed to
// PrimaryCommandText along with them tells which command is meant.
PrimaryFieldTexts TFormQZ_LogTest::primaryFields() const
{
    PrimaryFieldTexts f;
    f.Addr = EditAddr->text();
    f.ValueAddr = EditValueAddr->text();
    f.Idx = UpDownIdx->value();
    f.ValueIdx = EditValueIdx->text();
    f.Offset = EditOffset->text();
    f.Count = EditCount->text();
    return f;
}

void TFormQZ_LogTest::RadioGroupCommandsClick()
{
    const int item = RadioGroupCommandsIndex();
    HideParameterFields();
    const unsigned fields = PrimaryFieldsOf(item);
    // Ties each field bit to its label and input. If the item's mask is FieldAddr | FieldCount,
    // just those two pairs reappear after HideParameterFields.
    const std::pair<unsigned, std::array<QWidget *, 2>> shown[] = {
        {FieldAddr, {LabelAddr, EditAddr}},       {FieldValueAddr, {LabelValueAddr, EditValueAddr}},
        {FieldIdx, {LabelIdx, UpDownIdx}},        {FieldValueIdx, {LabelValueIdx, EditValueIdx}},
        {FieldOffset, {LabelOffset, EditOffset}}, {FieldCount, {LabelCount, EditCount}},
    };
    for (const auto &[field, widgets] : shown)
        if (fields & field)
            for (QWidget *w : widgets)
                w->show();
    uint32_t value = 0;
    // The fields are already visible at this point, so the user can correct the value the message
    // complains about. For items other than Set the text is not converted at all.
    if (item == int(PrimaryItem::Set) && !SetValueOf(EditValueAddr->text(), true, value)) {
        conversionError(EditValueAddr->text());
        return;   // the command keeps its previous text
    }
    EditCommand->setText(PrimaryCommandText(item, primaryFields(), value));
}

// Runs on edits of a parameter field. An edit that counts replaces the whole command line,
// including changes typed there by hand.
void TFormQZ_LogTest::rebuildPrimaryCommand(unsigned editedField)
{
    const int item = RadioGroupCommandsIndex();
    // A field that the chosen item does not use leaves the command alone: an edit of FieldOffset
    // gives 0 against a mask of FieldAddr | FieldValueAddr.
    if (!(PrimaryFieldsOf(item) & editedField))
        return;
    uint32_t value = 0;
    // The result is ignored and value starts at 0, so a half-typed number brings up no message box
    // while the user is still typing.
    if (item == int(PrimaryItem::Set))
        SetValueOf(EditValueAddr->text(), false, value);
    EditCommand->setText(PrimaryCommandText(item, primaryFields(), value));
}

void TFormQZ_LogTest::EditAddrChange() { rebuildPrimaryCommand(FieldAddr); }
void TFormQZ_LogTest::EditValueAddrChange() { rebuildPrimaryCommand(FieldValueAddr); }
void TFormQZ_LogTest::EditIdxChange() { rebuildPrimaryCommand(FieldIdx); }
void TFormQZ_LogTest::EditValueIdxChange() { rebuildPrimaryCommand(FieldValueIdx); }
void TFormQZ_LogTest::EditOffsetChange() { rebuildPrimaryCommand(FieldOffset); }
void TFormQZ_LogTest::EditCountChange() { rebuildPrimaryCommand(FieldCount); }

void TFormQZ_LogTest::ButtonSendClick()
{
    // Converted first, because the length check works on the bytes to be sent. The lambda takes
    // its own copy, so later edits of the field do not change a command that is waiting for its
    // turn.
    const QByteArray command = platform::toCp1252(EditCommand->text());
    if (!commandFitsOrSay(command, false))
        return;
    // Disabled before the action is handed over, so a second click cannot line up the same command
    // again.
    ButtonSend->setEnabled(false);
    Logic.RunClaimed([this, command] {
        EditTextReceived->clear();
        // Checked inside the action, because the port may have changed while the action waited for
        // its turn.
        if (!Logic.Link().PortOpen) {
            platform::gui::ShowMessage(msgPortNotReady);
        } else if (IsDumpCommand(command)) {
            ProgressBarDump->show();
            QByteArray records;
            int count = 0;
            if (Logic.DumpCommand(command, records, count)) {
                EditTextReceived->setText(platform::fromCp1252(records));
                // The table is prepared for the number of records before they are filled in. A
                // failed dump leaves the table as it was and shows only the time-out text.
                FrameUlvra1->PrepareDumpTable(count);
                FrameUlvra1->ShowDumpRecords(records, count);
            } else {
                EditTextReceived->setText(msgTimeOut);
            }
            ProgressBarDump->hide();
        } else {
            EditTextReceived->setText(Logic.QueryCommand(command));
        }
        // Reached by all three branches. An early return above would leave the button disabled
        // until the console is closed or reopened.
        ButtonSend->setEnabled(true);
    });
}

// --- Page "Befehle": area buttons and the status dump ---

void TFormQZ_LogTest::showPagesOf(AreaButton button)
{
    TFrameUlvra *f = FrameUlvra1;
    // There is no default branch: a new AreaButton value without a case would be read from the
    // logger but shown on no page.
    switch (button) {
    case AreaButton::AllStructures: f->ShowImagePages(true); break;
    case AreaButton::ByteS:
        f->ShowByteS();
        f->ShowBoolS1();
        f->ShowBoolS2();
        break;
    case AreaButton::WordS: f->ShowWordS(); break;
    case AreaButton::LongS: f->ShowLongS(); break;
    case AreaButton::StringS: f->ShowStringS(); break;
    case AreaButton::DataS: f->ShowDataS(); break;
    case AreaButton::BlinkLedRdS: f->ShowBlinkLedRdS(); break;
    case AreaButton::BeepS: f->ShowBeepS(); break;
    case AreaButton::IdnS: f->ShowIdn(); break;
    case AreaButton::AddrS: f->ShowAddrS(); break;
    }
}

// Must run inside the console's turn; the serial page calls it from its own actions. It disables
// the button itself because those callers pass ButtonGetLongS without having done so. The page is
// filled from the image whatever ReadArea returns.
void TFormQZ_LogTest::readAreaButton(QPushButton *button, AreaButton which)
{
    button->setEnabled(false);
    EditTextReceived->clear();
    Logic.ReadArea(which);
    showPagesOf(which);
    button->setEnabled(true);
}

void TFormQZ_LogTest::areaButton(QPushButton *button, AreaButton which)
{
    // Done here as well as in readAreaButton, so the button is already grey while the read waits
    // for its turn.
    button->setEnabled(false);
    // The area read claims the port itself; the turn keeps it out of a refresh tick.
    Logic.Turn.Run([this, button, which] { readAreaButton(button, which); });
}

void TFormQZ_LogTest::ButtonGetStructureClick() { areaButton(ButtonGetStructure, AreaButton::AllStructures); }
void TFormQZ_LogTest::ButtonGetByteSClick() { areaButton(ButtonGetByteS, AreaButton::ByteS); }
void TFormQZ_LogTest::ButtonGetWordSClick() { areaButton(ButtonGetWordS, AreaButton::WordS); }
void TFormQZ_LogTest::ButtonGetLongSClick() { areaButton(ButtonGetLongS, AreaButton::LongS); }
void TFormQZ_LogTest::ButtonGetStringSClick() { areaButton(ButtonGetStringS, AreaButton::StringS); }
void TFormQZ_LogTest::ButtonGetDataSClick() { areaButton(ButtonGetDataS, AreaButton::DataS); }
void TFormQZ_LogTest::ButtonGetBlinkLedRdSClick() { areaButton(ButtonGetBlinkLedRdS, AreaButton::BlinkLedRdS); }
void TFormQZ_LogTest::ButtonGetBeepSClick() { areaButton(ButtonGetBeepS, AreaButton::BeepS); }
// These two read nothing: they show their page as the image holds it.
void TFormQZ_LogTest::ButtonGetIdnSClick() { showPagesOf(AreaButton::IdnS); }
void TFormQZ_LogTest::ButtonGetAddrSClick() { showPagesOf(AreaButton::AddrS); }

void TFormQZ_LogTest::ButtonStatusDumpClick()
{
    ButtonStatusDump->setEnabled(false);
    Logic.RunClaimed([this] {
        Logic.StatusDump();
        ButtonStatusDump->setEnabled(true);
    });
}

// --- The interface box ---

void TFormQZ_LogTest::ButtonSaveComIniClick() { SaveSettings(); }
void TFormQZ_LogTest::SaveSettings() { Logic.SaveSettings(); }
// The box states are handed to Logic at the click, because Logic.SaveSettings is called without
// them.
void TFormQZ_LogTest::CheckBoxUlvraIndexClick() { Logic.UlvraIndex = CheckBoxUlvraIndex->isChecked(); }
void TFormQZ_LogTest::CheckBoxReadAllLongSClick() { Logic.ReadAllLongS = CheckBoxReadAllLongS->isChecked(); }

// --- Page "Befehle": numbered commands ---

int TFormQZ_LogTest::ChosenCommandNumber() const
{
    // Searches for the text instead of using currentIndex, so typed text counts only if it equals
    // an item exactly. The first item has index 0 and gives number 1; no match gives -1 and so 0.
    const int index =
        ComboBoxNewCommands->findText(ComboBoxNewCommands->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 ? index + 1 : 0;
}

void TFormQZ_LogTest::ComboBoxNewCommandsChange()
{
    const int number = ChosenCommandNumber();
    // Set before the command text is built from it, so a newly chosen date command starts with the
    // present time.
    EditDateTime->setText(platform::DateTimeToStr(platform::Now()));
    EditNewCommand->setText(ChosenCommandText(number, EditNewCommandValue->text(), EditDateTime->text()));
    const ValueKind kind = ValueKindOf(number);
    // Three kinds share the value field and Date has its own field; for a command of another kind
    // both are hidden.
    const bool value = kind == ValueKind::Plain || kind == ValueKind::Scaled || kind == ValueKind::Integer;
    LabelNewCommandValue->setVisible(value);
    EditNewCommandValue->setVisible(value);
    LabelDateTime->setVisible(kind == ValueKind::Date);
    EditDateTime->setVisible(kind == ValueKind::Date);
}

void TFormQZ_LogTest::EditNewCommandValueChange()
{
    // An empty result means there is no command to build from this value. The command line then
    // keeps its text, which may have been typed by hand.
    const QString command = ValueCommandText(ChosenCommandNumber(), EditNewCommandValue->text());
    if (!command.isEmpty())
        EditNewCommand->setText(command);
}

void TFormQZ_LogTest::EditDateTimeChange()
{
    const QString command = DateCommandText(ChosenCommandNumber(), EditDateTime->text());
    if (!command.isEmpty())
        EditNewCommand->setText(command);
}

void TFormQZ_LogTest::ButtonSendNewClick()
{
    const QByteArray command = platform::toCp1252(EditNewCommand->text());
    if (!commandFitsOrSay(command, false))
        return;
    // Depends on the item in the combo box, not on the text being sent, and is fixed at the click
    // because the selection may change before the action runs.
    const bool clock = ChosenCommandNumber() == kReadClockCommand;
    ButtonSendNew->setEnabled(false);
    Logic.RunClaimed([this, command, clock] {
        EditTextNewCommands->clear();
        EditTextNewCommands->setText(Logic.NumberedCommand(command, clock));
        ButtonSendNew->setEnabled(true);
    });
}

// --- Page "Terminal" ---

bool TFormQZ_LogTest::terminalPageShown() const
{
    // The tab page stays the current one while the whole dialog is hidden, so isVisible has to be
    // asked as well.
    return isVisible() && PageControl2->currentWidget() == TabSheetTerminal;
}

void TFormQZ_LogTest::TabSheetTerminalShow()
{
    // With Button4 as default button, Return sends the typed command. TabSheetTerminalHide takes
    // this back, so Return on another page sends nothing to the terminal.
    Button4->setDefault(true);
    TimerTerminal->start();
}

void TFormQZ_LogTest::TabSheetTerminalHide()
{
    Button4->setDefault(false);
    TimerTerminal->stop();
}

void TFormQZ_LogTest::TimerTerminalTimer()
{
    // Stopped before the turn is requested, so timeouts do not pile up further reads while this
    // one waits; terminalTick starts the timer again.
    TimerTerminal->stop();
    Logic.Turn.Run([this] { terminalTick(); });
}

void TFormQZ_LogTest::terminalTick()
{
    // A command can arrive while a read is still running. The nested call returns at once and
    // leaves the reading to the outer one.
    if (m_inTerminalTick)
        return;
    platform::FlagScope inTick(m_inTerminalTick);
    // Needed here too, because terminalCommand gets here without passing through the timer
    // handler.
    TimerTerminal->stop();
    Logic.TerminalRead([this](const QByteArray &line) { appendTerminal(line); });
    if (terminalPageShown() && !m_closing)
        TimerTerminal->start();
}

void TFormQZ_LogTest::appendTerminal(const QByteArray &received)
{
    // The text goes on the memo's last line; a line end starts the next one.
    QTextCursor cursor(MemoTerminal->document());
    // A separate cursor is used so that the memo's own caret is not sent to the end. It does not
    // scroll the view, hence the explicit move of the scroll bar.
    cursor.movePosition(QTextCursor::End);
    // Carriage returns are dropped, so a CR LF pair makes one line break even when its two bytes
    // arrive in separate pieces.
    cursor.insertText(platform::fromCp1252(received).remove(QLatin1Char('\r')));
    MemoTerminal->verticalScrollBar()->setValue(MemoTerminal->verticalScrollBar()->maximum());
}

void TFormQZ_LogTest::writeTerminalCommand(const QString &command)
{
    // The last line becomes the command; the replies follow on a new line below it.
    QTextCursor cursor(MemoTerminal->document());
    cursor.movePosition(QTextCursor::End);
    // Selects the last line, which insertText then replaces. If it held "12" and the command is
    // "A", the memo ends with "=>A" and an empty line for the reply.
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("=>") + command + QLatin1Char('\n'));
}

// The echo is decoded from the bytes that will be sent and appears at once, even if the turn has
// to wait. Sending and reading share one turn, so the reply is fetched without waiting for the
// timer.
void TFormQZ_LogTest::terminalCommand(const QByteArray &command)
{
    writeTerminalCommand(platform::fromCp1252(command));
    Logic.Turn.Run([this, command] {
        Logic.TerminalSend(command);
        terminalTick();
    });
}

void TFormQZ_LogTest::Button4Click()
{
    const QByteArray text = platform::toCp1252(Edit1->text());
    // The true asks for room for the line end that goes out with a terminal command.
    if (commandFitsOrSay(text, true))
        terminalCommand(text);
}

void TFormQZ_LogTest::Button5Click()
{
    MemoTerminal->clear();
}

int TFormQZ_LogTest::RadioGroup1Index() const
{
    return m_formatsGroup->checkedId();
}

void TFormQZ_LogTest::RadioGroup1Click()
{
    // Like a command typed into the terminal, so that the refresh cycle does not
    // find the logger in a format it cannot read and take it for lost.
    terminalCommand(OutputFormatCommand(RadioGroup1Index()));
}

// --- Page "Serien-Nr." ---

void TFormQZ_LogTest::presetSerial()
{
    // Taken from the image in memory, with no exchange with the logger. Both the current and the
    // new fields are filled, so the user starts from the present numbers.
    const LoggerParameterImage &image = Logic.Link().ImageHolder()->ReadImage;
    const QString serial = QString::number(GetElement(image, "LongS.SERIAL"));
    const QString lot = QString::number(GetElement(image, "LongS.LOT"));
    EditSerial->setText(serial);
    StaticTextSerial->setText(serial);
    EditCharge->setText(lot);
    StaticTextCharge->setText(lot);
}

// Leaves the input fields alone, unlike presetSerial, so the numbers the user typed survive a
// read. Call it after the LongS read, as it shows only what the image holds.
void TFormQZ_LogTest::showSerialNow()
{
    const LoggerParameterImage &image = Logic.Link().ImageHolder()->ReadImage;
    StaticTextSerial->setText(QString::number(GetElement(image, "LongS.SERIAL")));
    StaticTextCharge->setText(QString::number(GetElement(image, "LongS.LOT")));
}

void TFormQZ_LogTest::ButtonNewChargeSerialClick()
{
    ButtonNewChargeSerial->setEnabled(false);
    Logic.Turn.Run([this] {
        readAreaButton(ButtonGetLongS, AreaButton::LongS);
        showSerialNow();
        ButtonNewChargeSerial->setEnabled(true);
    });
}

void TFormQZ_LogTest::ButtonChargeSerialClick()
{
    QByteArray command;
    QString error;
    // Both texts are checked before anything is disabled or sent; on failure error holds the text
    // for the user.
    if (!SerialCommand(EditSerial->text(), EditCharge->text(), command, error)) {
        platform::gui::MessageDlg(error, platform::gui::MsgType::Warning, platform::gui::mbOK);
        return;
    }
    ButtonChargeSerial->setEnabled(false);
    // Two separate steps: sending needs the port claimed for it, while the read that follows
    // claims the port itself. The read brings the logger's numbers back into the image, and
    // showSerialNow then displays those and not the typed ones.
    Logic.RunClaimed([this, command] { Logic.SendSerial(command); });
    Logic.Turn.Run([this] {
        readAreaButton(ButtonGetLongS, AreaButton::LongS);
        FrameUlvra1->SetCurrentPage(FramePage::LongS);
        // The first sub-page is brought to the front; if the page has no inner tab widget, this
        // step is skipped.
        if (auto *subPages = FrameUlvra1->Page(FramePage::LongS)->findChild<QTabWidget *>())
            subPages->setCurrentIndex(0);
        showSerialNow();
        ButtonChargeSerial->setEnabled(true);
        platform::gui::ShowMessage(msgTransferDone);
    });
}

// --- Transfer-test page ---

void TFormQZ_LogTest::showTransferCounts()
{
    LabelPentaReadCount->setText(msgReadCount + QString::number(Logic.PentaReadCount));
    LabelPentaReadErrCnt->setText(msgErrorCount + QString::number(Logic.PentaReadErrCnt));
    LabelPentaReadRetryCnt->setText(msgRepeatCount + QString::number(Logic.PentaReadRetryCnt));
}

void TFormQZ_LogTest::Button6Click()
{
    ListBox1->clear();
    Logic.PentaReadCount = Logic.PentaReadErrCnt = Logic.PentaReadRetryCnt = 0;
    Button6->setEnabled(false);
    // The whole test runs as one action and keeps the turn until the loop ends.
    Logic.Turn.Run([this] {
        TQZLogCalls &link = Logic.Link();
        // RepeatedAttempts keeps counting across tests, so the label shows the difference: 40 at
        // the start and 43 now gives 3. The unsigned subtraction stays right if the counter wraps.
        const uint32_t repeatsBefore = link.RepeatedAttempts;
        // The user ends the test by unticking the box; the reads let events run.
        while (CheckBoxLifeTest->isChecked() && !m_closing) {
            ButtonGetStructure->setEnabled(false);
            EditTextReceived->clear();
            // Repeats the steps of readAreaButton here because the result is needed for the error
            // count.
            const bool ok = Logic.ReadArea(AreaButton::AllStructures);
            showPagesOf(AreaButton::AllStructures);
            ButtonGetStructure->setEnabled(true);
            ++Logic.PentaReadCount;
            if (!ok)
                ++Logic.PentaReadErrCnt;
            Logic.PentaReadRetryCnt = static_cast<int32_t>(link.RepeatedAttempts - repeatsBefore);
            showTransferCounts();
            // Without a port every pass would only repeat its message.
            if (!link.PortOpen)
                break;
            // Lets a click on the box, or closing the console, take effect before the loop
            // condition is tested again.
            platform::ProcessMessages();
        }
        Button6->setEnabled(true);
    });
}

void TFormQZ_LogTest::ButtonGetPointerClick()
{
    // Positions within the read image stand in for memory addresses.
    const ImageDistances d = ImageDistancesOfReadImage();
    // Four message boxes appear one after another; ButtonGetOfs shows the last of these values
    // alone.
    for (int shown : {d.DataSPosition, d.TIntPosition, d.TIntBytes, d.TIntGroups})
        platform::gui::ShowMessage(QString::number(shown));
}

void TFormQZ_LogTest::ButtonGetOfsClick()
{
    platform::gui::ShowMessage(QString::number(ImageDistancesOfReadImage().TIntGroups));
}

void TFormQZ_LogTest::Button2Click()
{
    platform::gui::ShowMessage(QString::number(ImageDistancesOfReadImage().SerialToFlcntGroups));
}

} // namespace qzlink
