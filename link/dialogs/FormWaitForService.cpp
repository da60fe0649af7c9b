/*
 * Holds the user in a small dialog while the refresh cycle owns the port, either blocking the
 * caller (WaitWhileRefreshOwnsPort) or returning at once (ShowWhileRefreshOwnsPort). A timer looks
 * for the release every 20 ms and closes the dialog; the button instead takes the port over
 * through TakePort. The port flag and the lamp are reached through replaceable functions, which
 * the constructor binds to the link object.
 */
#include "link/dialogs/FormWaitForService.h"

#include "link/QZLogCalls.h"
#include "platform/LanguageText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qzlink {

TFormWaitForService *FormWaitForService = nullptr;

namespace {
const char *const kSection = "UnitFormWaitForService";
constexpr int kLookIntervalMs = 20;
}

// Either function may be left empty and is then skipped.
void WaitForServiceLogic::TakePort()
{
    if (ClearRefreshOwnsPort)
        ClearRefreshOwnsPort();
    if (ShowAutoRunLampIdle)
        ShowAutoRunLampIdle();
}

TFormWaitForService::TFormWaitForService(QWidget *parent) : QDialog(parent)
{
    // The first instance becomes the global one; further instances leave it alone, and the
    // destructor clears it just for the instance it points to.
    if (!FormWaitForService)
        FormWaitForService = this;
    // By default the flag is the link object's and the lamp the link host's.
    RefreshOwnsPort = [] { return QZLogCalls && QZLogCalls->RefreshOwnsPort; };
    // QZLogCalls is looked up at each call, so the dialog may be created before the link object;
    // without one there is nothing to clear.
    ClearRefreshOwnsPort = [] {
        if (QZLogCalls)
            QZLogCalls->RefreshOwnsPort = false;
    };
    ShowAutoRunLampIdle = [] {
        if (QZLogCalls && QZLogCalls->Host())
            QZLogCalls->Host()->SetLamp(Lamp::AutoRun, false);
    };
    setObjectName(QStringLiteral("FormWaitForService"));
    setWindowTitle(QStringLiteral("Warten auf Freigabe der Kommunikation ..."));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    Label1 = new QLabel(QStringLiteral("Das Programm wartet auf das Beenden eines Schreib- oder Lesezyklus mit dem Logger ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Klicken Sie auf \"Weiter\" um fortzufahren."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Button1 = new QPushButton(QStringLiteral("Weiter ..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    TimerWaitForService = new QTimer(this);
    TimerWaitForService->setObjectName(QStringLiteral("TimerWaitForService"));
    // Sets the interval only; the timer is started by the two waiting methods.
    TimerWaitForService->setInterval(kLookIntervalMs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto *all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addWidget(Label2);
    all->addLayout(buttons);
    setFixedWidth(380);

    connect(TimerWaitForService, &QTimer::timeout, this, &TFormWaitForService::TimerWaitForServiceTimer);
    connect(Button1, &QPushButton::clicked, this, &TFormWaitForService::Button1Click);
}

TFormWaitForService::~TFormWaitForService()
{
    if (FormWaitForService == this)
        FormWaitForService = nullptr;
}

void TFormWaitForService::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    setWindowTitle(read("FormWaitForServiceCaption"));
    Label1->setText(read("Label1Caption"));
    Label2->setText(read("Label2Caption"));
    Button1->setText(read("Button1Caption"));
}

void TFormWaitForService::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LoadLanguageTexts();
}

void TFormWaitForService::TimerWaitForServiceTimer()
{
    if (PortReleased()) {
        TimerWaitForService->stop();
        // The dialog may have been closed with Esc while the timer ran on; done() would then
        // report a second ending.
        if (isVisible())
            done(QDialog::Accepted);
    }
}

// Does not wait for the cycle: it clears the ownership flag itself. The result is Accepted, as
// after a release, so it does not tell the two apart.
void TFormWaitForService::Button1Click()
{
    TimerWaitForService->stop();
    TakePort();
    done(QDialog::Accepted);
}

void TFormWaitForService::WaitWhileRefreshOwnsPort()
{
    if (PortReleased())
        return;
    // Started before exec(), which does not return until the dialog has closed.
    TimerWaitForService->start();
    exec();
    // Esc and the close box end exec() without passing the timer or button handler, so the timer
    // is stopped here too.
    TimerWaitForService->stop();
}

void TFormWaitForService::ShowWhileRefreshOwnsPort()
{
    if (PortReleased() || isVisible())
        return;
    // Qt applies a changed modality only to a hidden window, which the test above ensures.
    // Application modality blocks the other windows although show() returns at once.
    setWindowModality(Qt::ApplicationModal);
    TimerWaitForService->start();
    show();
}

// Ends the wait from outside without TakePort, so the ownership flag stays as it is; also usable
// when no wait is running.
void TFormWaitForService::EndWait()
{
    TimerWaitForService->stop();
    if (isVisible())
        done(QDialog::Accepted);
}

} // namespace qzlink
