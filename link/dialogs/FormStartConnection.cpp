/*
 * Runs the connection steps in a fixed order and shows their progress in a dialog.
 * StartConnectionLogic knows no widgets: it calls the functions in Steps, records the outcome in
 * plain fields and calls Changed(), which TFormStartConnection overrides to copy those fields into
 * its widgets. A show event loads the texts and starts a timer, whose first tick runs the
 * sequence. If Ready() holds afterwards the dialog closes as accepted, otherwise a button appears
 * for another trial. BindToLink supplies the steps that reach the link object and the image
 * holder.
 */
#include "link/dialogs/FormStartConnection.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qzlink {

// Set by the constructor to the first instance created; later instances leave it unchanged.
TFormStartConnection *FormStartConnection = nullptr;

namespace {
// The section name differs from the class name, and both LoadLanguageTexts and loadCaptions look
// up their keys under it.
const char *const kSection = "UnitFormConnection";
// Delay between the show event and the sequence. It gives the event loop time to paint the dialog
// before the steps occupy the thread.
constexpr int kStartDelayMs = 200;

// An unset step counts as failed. Calling an empty std::function directly would throw
// std::bad_function_call.
bool call(const std::function<bool()> &f) { return f && f(); }
}

// Starts with German texts, so the logic is usable before LoadLanguageTexts has run. The two data
// area texts carry a %s that runRows fills through FormatText, and loaded replacements need that
// placeholder too. Steps stays empty here; in that state the sequence would fail at its first row.
StartConnectionLogic::StartConnectionLogic()
    : msgPortAvailable(QStringLiteral("Schnittstelle verfügbar")),
      msgOpenPort(QStringLiteral("Schnittstelle öffnen")),
      msgSetPentaMode(QStringLiteral("Übertragung vorbereiten")),
      msgErrorOnSetPentaMode(QStringLiteral("Fehler beim Setzen des Penta-Modus")),
      msgReadLoggerId(QStringLiteral("Gerätekennung auswerten")),
      msgErrorOnReadLoggerId(QStringLiteral("Fehler beim Lesen der Gerätekennung")),
      msgReadAccessAddrs(QStringLiteral("Struktur analysieren")),
      msgErrorOnReadAccessAddrs(QStringLiteral("Fehler beim Lesen der Zugriffsadressen")),
      msgReadDataArea(QStringLiteral("Datenbereich %s lesen")),
      msgErrorOnReadDataArea(QStringLiteral("Fehler beim Lesen von %s")),
      msgErrorsOccured(QStringLiteral("Es sind Fehler aufgetreten")),
      msgNewTrial(QStringLiteral("neuer Versuch ...")),
      msgContinue(QStringLiteral("... weiter"))
{
    ButtonCaption = QStringLiteral("Start");
}

void StartConnectionLogic::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    msgPortAvailable = read("msgPortAvailable");
    msgOpenPort = read("msgOpenPort");
    msgSetPentaMode = read("msgSetPentaMode");
    msgErrorOnSetPentaMode = read("msgErrorOnSetPentaMode");
    msgReadLoggerId = read("msgReadLoggerId");
    msgErrorOnReadLoggerId = read("msgErrorOnReadLoggerId");
    msgReadAccessAddrs = read("msgReadAccessAddrs");
    msgErrorOnReadAccessAddrs = read("msgErrorOnReadAccessAddrs");
    msgReadDataArea = read("msgReadDataArea");
    msgErrorOnReadDataArea = read("msgErrorOnReadDataArea");
    msgErrorsOccured = read("msgErrorsOccured");
    msgNewTrial = read("msgNewTrial");
    msgContinue = read("msgContinue");
}

// Both conditions are needed: an image read earlier can still be marked valid after the port was
// closed, and an open port says nothing about the image. Unset steps give false.
bool StartConnectionLogic::Ready() const
{
    return call(Steps.ImageValid) && call(Steps.PortOpen);
}

void StartConnectionLogic::addRow(const QString &text)
{
    Rows.push_back(Row{text, RowState::Pending});
    Changed();
}

// Works on the last row, so addRow must have come first; back() on an empty vector is undefined.
// The argument is added to the bar and is not an absolute position.
void StartConnectionLogic::tick(int progress)
{
    Rows.back().State = RowState::Ticked;
    Progress += progress;
    Changed();
}

// Returns false in every case, so a step can report and leave with a single return. The row is
// greyed and drawn before the message box opens. An empty message suppresses the box, and the user
// then sees just the closing message of RunSequence.
bool StartConnectionLogic::fail(const QString &message)
{
    Rows.back().State = RowState::Greyed;
    Changed();
    if (!message.isEmpty())
        platform::gui::ShowMessage(message);
    return false;
}

// Adds a row before each step, ticks it on success and stops at the first failure, so the last row
// shows where it ended. A full run adds 5+10+5+5+5 for the first five rows, 16+4 for area [1] and
// 16+32+52 for the next three, 150 in all. That is below kProgressMaximum (168), so new steps can
// add at most 18 before the bar's range must grow.
bool StartConnectionLogic::runRows()
{
    addRow(msgPortAvailable);
    // A closed port gets no message of its own, here or in the next row.
    if (!call(Steps.PortOpen))
        return fail(QString());
    tick(5);

    addRow(msgOpenPort);
    // The port is not opened here; the main window's connection has done that.
    if (!call(Steps.PortOpen))
        return fail(QString());
    tick(10);

    addRow(msgSetPentaMode);
    if (!call(Steps.IsPentaActive))
        return fail(msgErrorOnSetPentaMode);
    tick(5);

    addRow(msgReadLoggerId);
    if (!call(Steps.ReadIdentification))
        return fail(msgErrorOnReadLoggerId);
    // The text getters are optional, and an unset one leaves the field as it was. With BindToLink
    // they take their text from the image, so they are called only after the identification has
    // been read.
    if (Steps.DeviceName) DeviceText = Steps.DeviceName();
    if (Steps.Serial) SerialText = Steps.Serial();
    if (Steps.Firmware) FirmwareText = Steps.Firmware();
    tick(5);

    addRow(msgReadAccessAddrs);
    // The addresses are read only if they are not known yet, since the second call is skipped when
    // AddressesRead gives true. On failure they are marked unread, so that the next trial cannot
    // take them for known.
    if (!call(Steps.AddressesRead) && !call(Steps.ReadAccessAddresses)) {
        if (Steps.MarkAddressesUnread)
            Steps.MarkAddressesUnread();
        return fail(msgErrorOnReadAccessAddrs);
    }
    tick(5);

    // Area [1] consists of two reads under one row.
    addRow(platform::FormatText(msgReadDataArea, QStringLiteral("[1]")));
    if (!call(Steps.ReadStringSName))
        return fail(platform::FormatText(msgErrorOnReadDataArea, QStringLiteral("StringS.Name")));
    // The bar is advanced directly because tick() would already check the row, while the PcInfo
    // read is still to come. From 30 it goes to 46 here and to 50 with the tick below.
    Progress += 16;
    if (Steps.Name) NameText = Steps.Name();
    Changed();
    if (!call(Steps.ReadStringSPcInfo))
        return fail(platform::FormatText(msgErrorOnReadDataArea, QStringLiteral("StringS.PcInfo")));
    tick(4);

    // The read member is a reference into Steps and not a copy, so Steps must stay unchanged while
    // the loop runs. The number labels the row; the name appears only in the error message.
    struct AreaRow { const char *number; const std::function<bool()> &read; const char *name; int progress; };
    const AreaRow areas[] = {
        {"[2]", Steps.ReadByteS, "ByteS", 16},
        {"[3]", Steps.ReadWordS, "WordS", 32},
        {"[4]", Steps.ReadLongS, "LongS", 52},
        {"[5]", Steps.ReadBlinkLedRdS, "BlinkAndBeepS", 0},
        {"[6]", Steps.ReadBeepS, "BeepS", 0},
    };
    // Stops at the first failed area and leaves later ones without a row. Areas [5] and [6] add 0,
    // so their rows are ticked while the bar stands still.
    for (const AreaRow &area : areas) {
        addRow(platform::FormatText(msgReadDataArea, QString::fromLatin1(area.number)));
        if (!call(area.read))
            return fail(platform::FormatText(msgErrorOnReadDataArea, QString::fromLatin1(area.name)));
        tick(area.progress);
    }
    return true;
}

// One complete trial, starting from an empty list and a bar at 0. The identification texts are not
// cleared, so those of an earlier trial stay until they are read again.
bool StartConnectionLogic::RunSequence()
{
    // Message boxes run their own event loop, so the button stays disabled until the trial is
    // over.
    ButtonEnabled = false;
    Rows.clear();
    Progress = 0;
    Changed();

    const bool ok = runRows();
    if (ok) {
        ButtonCaption = msgContinue;
        if (Steps.SetImageValid)
            Steps.SetImageValid(true);
    } else {
        // Port, addresses and image are all reset before the message box opens. Code that runs
        // while the box is waiting then does not find a half-read image marked as valid.
        if (Steps.ClosePort)
            Steps.ClosePort();
        if (Steps.MarkAddressesUnread)
            Steps.MarkAddressesUnread();
        if (Steps.SetImageValid)
            Steps.SetImageValid(false);
        platform::gui::ShowMessage(msgErrorsOccured);
        ButtonCaption = msgNewTrial;
    }
    ButtonEnabled = true;
    Changed();
    return ok;
}

// Binds the steps and builds the widgets. The timer is not started here but on each showing.
TFormStartConnection::TFormStartConnection(QWidget *parent) : QDialog(parent)
{
    if (!FormStartConnection)
        FormStartConnection = this;
    Steps = BindToLink();
    setObjectName(QStringLiteral("FormStartConnection"));
    setWindowTitle(QStringLiteral("Loggereinstellungen laden"));

    GroupBox2 = new QGroupBox(QStringLiteral(" Gerätekennung "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // Creates a label in GroupBox2; right alignment is used for the values, left for their
    // captions.
    auto label = [this](const char *name, const QString &text, bool right) {
        auto *l = new QLabel(text, GroupBox2);
        l->setObjectName(QString::fromLatin1(name));
        if (right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    LabelDevice = label("LabelDevice", QStringLiteral("Gerätename:"), false);
    Label1 = label("Label1", QStringLiteral("Bezeichnung:"), false);
    LabelFirmware = label("LabelFirmware", QStringLiteral("Firmware:"), false);
    LabelSerial = label("LabelSerial", QStringLiteral("Seriennummer:"), false);
    StaticTextDevice = label("StaticTextDevice", QString(), true);
    StaticTextName = label("StaticTextName", QString(), true);
    StaticTextFirmware = label("StaticTextFirmware", QString(), true);
    StaticTextSerial = label("StaticTextSerial", QString(), true);
    auto *idGrid = new QGridLayout(GroupBox2);
    idGrid->addWidget(LabelDevice, 0, 0);
    idGrid->addWidget(StaticTextDevice, 0, 1);
    idGrid->addWidget(Label1, 1, 0);
    idGrid->addWidget(StaticTextName, 1, 1);
    idGrid->addWidget(LabelFirmware, 2, 0);
    idGrid->addWidget(StaticTextFirmware, 2, 1);
    idGrid->addWidget(LabelSerial, 3, 0);
    idGrid->addWidget(StaticTextSerial, 3, 1);

    GroupBox1 = new QGroupBox(QStringLiteral(" Ausgeführte Aktionen "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckListBoxProgress = new QListWidget(GroupBox1);
    CheckListBoxProgress->setObjectName(QStringLiteral("CheckListBoxProgress"));
    CheckListBoxProgress->setMinimumHeight(200);
    ProgressBarRead = new QProgressBar(GroupBox1);
    ProgressBarRead->setObjectName(QStringLiteral("ProgressBarRead"));
    ProgressBarRead->setRange(0, kProgressMaximum);
    ProgressBarRead->setTextVisible(false);
    auto *actions = new QVBoxLayout(GroupBox1);
    actions->addWidget(CheckListBoxProgress);
    actions->addWidget(ProgressBarRead);

    ButtonStartConnection = new QPushButton(QStringLiteral("Start"), this);
    ButtonStartConnection->setObjectName(QStringLiteral("ButtonStartConnection"));
    // Stays hidden until a trial has ended without Ready(); from then on ButtonVisible controls it
    // through Changed().
    ButtonStartConnection->setVisible(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // A repeating timer, so Timer1Timer has to stop it itself.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kStartDelayMs);

    auto *all = new QVBoxLayout(this);
    all->addWidget(GroupBox2);
    all->addWidget(GroupBox1);
    all->addWidget(ButtonStartConnection, 0, Qt::AlignRight);
    all->addWidget(StatusBar1);
    setFixedWidth(360);

    connect(Timer1, &QTimer::timeout, this, &TFormStartConnection::Timer1Timer);
    connect(ButtonStartConnection, &QPushButton::clicked, this, &TFormStartConnection::ButtonStartConnectionClick);
}

void TFormStartConnection::loadCaptions()
{
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    setWindowTitle(read("FormStartConnectionCaption"));
    GroupBox1->setTitle(read("GroupBox1Caption"));
    // Goes into the field and not onto the widget, because Changed() writes ButtonCaption to the
    // button each time. It also replaces the retry caption left by an earlier showing.
    ButtonCaption = read("ButtonStartConnectionCaption");
    GroupBox2->setTitle(read("GroupBox2Caption"));
    LabelDevice->setText(read("LabelDeviceCaption"));
    LabelSerial->setText(read("LabelSerialCaption"));
    LabelFirmware->setText(read("LabelFirmwareCaption"));
    Label1->setText(read("Label1Caption"));
}

// The texts are loaded before Changed() so that the button gets its new caption, and before the
// timer starts so that the rows are built from them.
void TFormStartConnection::FormShow()
{
    loadCaptions();
    LoadLanguageTexts();
    Changed();
    Timer1->start();
}

void TFormStartConnection::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormStartConnection::Timer1Timer()
{
    // Stopped before the sequence, because a message box inside it runs an event loop. A timer
    // still ticking every 200 ms would start a second sequence within the first.
    Timer1->stop();
    RunSequence();
    // Asks Ready() and not the result of RunSequence, so the port must still be open at this
    // moment.
    if (Ready()) {
        done(QDialog::Accepted);
        return;
    }
    ButtonVisible = true;
    Changed();
}

// Accepts at once if everything is already loaded, otherwise makes another trial. A failed trial
// closes the port and nothing here opens it, so a retry gets past the first row only if PortOpen
// reports true again by then.
void TFormStartConnection::ButtonStartConnectionClick()
{
    if (Ready()) {
        done(QDialog::Accepted);
        return;
    }
    RunSequence();
    if (Ready())
        done(QDialog::Accepted);
}

// Brings the list in line with Rows: surplus items are removed from the end, existing ones reused
// and missing ones appended. With 3 items and 0 rows all three go; with 3 items and 4 rows one is
// added.
void TFormStartConnection::Changed()
{
    // The widget pointers are null until the constructor has created them.
    if (!CheckListBoxProgress)
        return;
    // takeItem hands ownership to the caller, so the item must be deleted here.
    while (CheckListBoxProgress->count() > int(Rows.size()))
        delete CheckListBoxProgress->takeItem(CheckListBoxProgress->count() - 1);
    for (size_t i = 0; i < Rows.size(); ++i) {
        QListWidgetItem *item = CheckListBoxProgress->item(int(i));
        if (!item) {
            // Constructing an item with the list as parent appends it. Since the rows are visited
            // in order, it lands at index i.
            item = new QListWidgetItem(CheckListBoxProgress);
            // The check box can be clicked, but the next Changed() sets its state from the row
            // again.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        item->setText(Rows[i].Text);
        switch (Rows[i].State) {
        case RowState::Pending: item->setCheckState(Qt::Unchecked); break;
        case RowState::Ticked: item->setCheckState(Qt::Checked); break;
        case RowState::Greyed:
            item->setCheckState(Qt::PartiallyChecked);
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            break;
        }
        // An empty QVariant removes the item's own colour, so a row that is not greyed uses the
        // list's normal text colour.
        if (Rows[i].State != RowState::Greyed)
            item->setData(Qt::ForegroundRole, QVariant());
    }
    ProgressBarRead->setValue(Progress);
    StaticTextDevice->setText(DeviceText);
    StaticTextSerial->setText(SerialText);
    StaticTextFirmware->setText(FirmwareText);
    StaticTextName->setText(NameText);
    ButtonStartConnection->setText(ButtonCaption);
    ButtonStartConnection->setEnabled(ButtonEnabled);
    ButtonStartConnection->setVisible(ButtonVisible);
    // repaint() draws immediately. The sequence runs inside a single slot, so a mere update()
    // would wait until control is back in the event loop.
    CheckListBoxProgress->repaint();
    ProgressBarRead->repaint();
}

// The lambdas capture each other by value and look up the globals when called, so the returned
// steps can be copied and kept. With no link or holder, checks and reads give false, texts are
// empty and the setters do nothing.
ConnectionSteps BindToLink()
{
    // Looked up at each call: the link object and the image holder are made
    // at start, possibly after this form.
    auto link = [] { return QZLogCalls; };
    // The link's own image holder has priority; FormUlvra is used only while there is no link
    // object.
    auto holder = []() -> TFormUlvra * { return QZLogCalls ? QZLogCalls->ImageHolder() : FormUlvra; };
    // Turns a bool member function of TQZLogCalls into a step that checks for the link object
    // first.
    auto linkCall = [link](bool (TQZLogCalls::*read)()) {
        return [link, read] { return link() && (link()->*read)(); };
    };
    ConnectionSteps s;
    s.PortOpen = [link] { return link() && link()->PortOpen; };
    s.IsPentaActive = linkCall(&TQZLogCalls::IsPentaActive);
    s.ReadIdentification = linkCall(&TQZLogCalls::ReadIdentification);
    s.AddressesRead = [holder] { return holder() && holder()->AddressesRead(); };
    s.ReadAccessAddresses = linkCall(&TQZLogCalls::ReadAccessAddresses);
    s.MarkAddressesUnread = [holder] {
        if (holder())
            holder()->AddrS[0] = -1;
    };
    s.ReadStringSName = linkCall(&TQZLogCalls::ReadStringSName);
    s.ReadStringSPcInfo = linkCall(&TQZLogCalls::ReadStringSPcInfo);
    s.ReadByteS = linkCall(&TQZLogCalls::ReadByteS);
    s.ReadWordS = linkCall(&TQZLogCalls::ReadWordS);
    s.ReadLongS = linkCall(&TQZLogCalls::ReadLongS);
    s.ReadBlinkLedRdS = linkCall(&TQZLogCalls::ReadBlinkLedRdS);
    s.ReadBeepS = linkCall(&TQZLogCalls::ReadBeepS);
    s.ClosePort = [link] {
        if (link())
            link()->ClosePort();
    };
    s.ImageValid = [holder] { return holder() && holder()->ImageValid; };
    s.SetImageValid = [holder](bool valid) {
        if (holder())
            holder()->ImageValid = valid ? 1 : 0;
    };
    // The lambda keeps just the name pointer, so the names must outlive the steps, as string
    // literals do. The image is read at each call and therefore gives the text current at that
    // time.
    auto text = [holder](const char *name) {
        return [holder, name] { return holder() ? GetElementText(holder()->ReadImage, name) : QString(); };
    };
    s.DeviceName = text("IDN.DEVICENAME");
    s.Serial = text("IDN.SERIAL");
    s.Firmware = text("IDN.FIRMWARE");
    s.Name = text("NAME");
    return s;
}

} // namespace qzlink
