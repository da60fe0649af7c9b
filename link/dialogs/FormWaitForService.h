#pragma once
// Holds a user action back while the refresh cycle owns the port. It closes
// itself as soon as the refresh cycle has released the port; its button takes
// the port from the refresh cycle at once. An action that waits in a turn
// (PortTurn) shows it without waiting inside it: the tick below the click must
// be able to end.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace qzlink {

// The dialog's logic without widgets. The port-ownership flag lives in the
// link object, the lamp "T" in the main window; both are reached through these
// functions, which the form binds to QZLogCalls and its observer.
class WaitForServiceLogic {
public:
    std::function<bool()> RefreshOwnsPort;
    std::function<void()> ClearRefreshOwnsPort;
    std::function<void()> ShowAutoRunLampIdle;   // lamp "T" back to the button face

    // One look of the 20 ms timer: true when the dialog is to close.
    bool PortReleased() const { return !RefreshOwnsPort || !RefreshOwnsPort(); }
    // "Weiter ...": the user takes the port from the refresh cycle.
    void TakePort();
};

class TFormWaitForService : public QDialog, public WaitForServiceLogic {
    Q_OBJECT
public:
    explicit TFormWaitForService(QWidget *parent = nullptr);
    ~TFormWaitForService() override;

    // The caller protocol: when the refresh cycle owns the port, enable the
    // timer and show the dialog modally; returns when the port is free (or
    // taken with the button). Returns at once when the port is free already.
    void WaitWhileRefreshOwnsPort();
    // The same without blocking: shown application-modal while the refresh
    // cycle owns the port, closed by its timer, its button or EndWait.
    void ShowWhileRefreshOwnsPort();
    void EndWait();

    void LoadLanguageTexts();
    void TimerWaitForServiceTimer();
    void Button1Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *TimerWaitForService = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormWaitForService *FormWaitForService;

} // namespace qzlink
