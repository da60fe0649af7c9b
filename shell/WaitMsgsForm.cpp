/*
 * Shows what the program is busy with and holds the window open for a minimum time. The caller
 * sets WaitKind before showing the window; the show, or a later return to it, runs FormActivate,
 * which loads the texts, fills the labels and arms the closing time. closeEvent then waits in
 * WaitForMinimumTime until that time has come. Two flags keep a nested close request and the
 * activation that follows a show from doing the work twice.
 */
#include "shell/WaitMsgsForm.h"

#include "shell/PrgMainTexts.h"

#include "platform/Events.h"
#include "platform/LanguageText.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QShowEvent>

namespace shell {

TWaitMsgsForm *WaitMsgsForm = nullptr;

namespace {
const char *const kSection = "UnitWaitMsgs";
constexpr int kCloseLookMs = 100;
}

// The built-in German texts hold only until LoadLanguageTexts first runs, which FormActivate does
// before it fills the labels.
WaitMsgsLogic::WaitMsgsLogic()
    : Sleep([](int ms) { platform::SleepProcessing(ms); }),
      WaitMsgsFormCaption(QStringLiteral("Einlesen vom Gerät")),
      msgCaptionGraphics(QStringLiteral("Werte für Grafikanzeige laden ...")),
      msgReadingFromFile(QStringLiteral("Messwerte aus Datei lesen ...")),
      msgReloadOfDescriptions(QStringLiteral("Nachladen von Meldungen ...")),
      msgLoadLoggerDescriptions(QStringLiteral("Laden der Loggerkennzeichnungen ...")),
      msgLoggerHasBeenStopped(QStringLiteral("Logger wurde gestoppt")),
      msgStartDumping(),   // has no built-in text
      msgTransmitCommands(QStringLiteral("Einstellungen ans Gerät übertragen ...")),
      msgPleaseWait(QStringLiteral("... bitte warten ...")),
      msgCaptionDefault(QStringLiteral("Wartezeit 1,5 sec")),
      msgDefaultWait(QStringLiteral("... bitte warten ..."))
{
}

void WaitMsgsLogic::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    WaitMsgsFormCaption = read("WaitMsgsFormCaption");
    msgCaptionGraphics = read("msgCaptionGraphics");
    msgReadingFromFile = read("msgReadingFromFile");
    msgReloadOfDescriptions = read("msgReloadOfDescriptions");
    msgLoadLoggerDescriptions = read("msgLoadLoggerDescriptions");
    msgLoggerHasBeenStopped = read("msgLoggerHasBeenStopped");
    msgStartDumping = read("msgStartDumping");
    msgTransmitCommands = read("msgTransmitCommands");
    msgPleaseWait = read("msgPleaseWait");
    msgCaptionDefault = read("msgCaptionDefault");
    msgDefaultWait = read("msgDefaultWait");
}

// The 1500 ms of an unlisted kind match the 1,5 sec in the built-in default caption, so the two
// belong together.
int WaitMsgsLogic::MinimumDisplayMs(int kind)
{
    switch (kind) {
    case 1: return 500;
    case 10: return 0;
    case 11: return 0;
    case 12: return 2500;
    default: return 1500;
    }
}

WaitKindInfo WaitMsgsLogic::KindInfo(int kind) const
{
    WaitKindInfo info;
    // Line2 is common to all kinds; the switch below chooses only Caption and Line1.
    info.Line2 = msgPleaseWait;
    info.MinimumMs = MinimumDisplayMs(kind);
    switch (kind) {
    case 1:
        info.Caption = msgCaptionGraphics;
        info.Line1 = msgReadingFromFile;
        break;
    case 10:
        info.Caption = msgReloadOfDescriptions;
        info.Line1 = msgLoadLoggerDescriptions;
        break;
    case 11:
        info.Caption = msgLoggerHasBeenStopped;
        info.Line1 = msgStartDumping;
        break;
    case 12:
        info.Caption = UnitPrgMain::msgLoggerHasBeenStarted;   // the main window's text
        info.Line1 = msgTransmitCommands;
        break;
    default:
        info.Caption = msgCaptionDefault;
        info.Line1 = msgDefaultWait;
        break;
    }
    return info;
}

void WaitMsgsLogic::Arm(int kind)
{
    // Kind 12 armed at tick 10000 gives 12500, so a close asked for at 11000 still waits about
    // 1500 ms. Kinds 10 and 11 add 0 and let the window close at once.
    m_closeNotBefore = platform::TickCount() + MinimumDisplayMs(kind);
}

void WaitMsgsLogic::WaitForMinimumTime()
{
    // The limit is read afresh on each round: an event processed here can activate the window
    // again, and FormActivate then moves the limit further out.
    while (platform::TickCount() < m_closeNotBefore) {
        platform::ProcessMessages();
        Sleep(kCloseLookMs);
    }
}

TWaitMsgsForm::TWaitMsgsForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint)
{
    // The first instance becomes the global one; a later one leaves it alone.
    if (!WaitMsgsForm)
        WaitMsgsForm = this;
    setObjectName(QStringLiteral("WaitMsgsForm"));
    setWindowTitle(WaitMsgsFormCaption);
    setFixedSize(310, 85);
    setModal(false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(18, 10, 273, 18);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(18, 36, 273, 33);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TWaitMsgsForm::FormActivate()
{
    LoadLanguageTexts();
    setWindowTitle(WaitMsgsFormCaption);
    const WaitKindInfo info = KindInfo(WaitKind);
    setWindowTitle(info.Caption);
    Label1->setText(info.Line1);
    Label2->setText(info.Line2);
    Arm(WaitKind);
    // repaint() draws at once, whereas setText only schedules a paint. The caller's job keeps the
    // GUI thread busy, so a scheduled paint could come too late to be seen.
    Label1->repaint();
    Label2->repaint();
    repaint();
}

void TWaitMsgsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect outer = parentWidget()->window()->frameGeometry();
        // Centres on the parent's top-level window: the middle of a 310 by 85 rectangle is (154,
        // 42), so the corner goes that far left of and above the parent's middle.
        move(outer.center() - rect().center());
    }
    // A shown window becomes the active one; arming here does not depend on the
    // window manager granting the activation (it never does off screen).
    FormActivate();
    m_activatedByShow = true;
}

void TWaitMsgsForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    m_activatedByShow = false;
}

void TWaitMsgsForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_activatedByShow = false;
        return;
    }
    // The first activation after a show only uses up the flag, as FormActivate has already run. A
    // later return to the window finds it cleared and runs FormActivate again, which also restarts
    // the minimum time.
    if (m_activatedByShow)
        m_activatedByShow = false;
    else if (isVisible())
        FormActivate();
}

void TWaitMsgsForm::closeEvent(QCloseEvent *event)
{
    // The wait processes events; a second close request arriving meanwhile
    // must not start a second wait.
    if (!m_closing) {
        m_closing = true;
        WaitForMinimumTime();
        m_closing = false;
    }
    event->accept();
    QDialog::closeEvent(event);
}

} // namespace shell
