#pragma once
// The busy window: a small stay-on-top window that says what the program is
// busy with while a longer job runs on the GUI thread. The caller sets the kind,
// shows it without waiting, does its work and closes it; the close waits until
// the kind's minimum display time has passed, so a short job does not flicker.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;

namespace shell {

// The texts and minimum display time of one kind.
struct WaitKindInfo {
    QString Caption;
    QString Line1;
    QString Line2;
    int MinimumMs = 0;
};

// Window logic without widgets: the kind table, the texts and the wait.
class WaitMsgsLogic {
public:
    WaitMsgsLogic();

    // Reloads the texts of the window's own section from the current language
    // file. Kind 12 shows the main window's msgLoggerHasBeenStarted.
    void LoadLanguageTexts();

    // The caption, lines and minimum time that a kind shows.
    WaitKindInfo KindInfo(int kind) const;
    static int MinimumDisplayMs(int kind);

    // Activation: arms the close-not-before time (milliseconds of TickCount).
    void Arm(int kind);
    // Close request: processes events and sleeps 100 ms at a time until the
    // close-not-before time has passed. Never refuses.
    void WaitForMinimumTime();
    long long CloseNotBefore() const { return m_closeNotBefore; }

    // The pause between two looks at the clock; tests replace it so that no
    // test has to sleep for real.
    std::function<void(int ms)> Sleep;

    // The window's own caption; the kind's caption always replaces it.
    QString WaitMsgsFormCaption;
    QString msgCaptionGraphics;
    QString msgReadingFromFile;
    QString msgReloadOfDescriptions;
    QString msgLoadLoggerDescriptions;
    QString msgLoggerHasBeenStopped;
    QString msgStartDumping;
    QString msgTransmitCommands;
    QString msgPleaseWait;
    QString msgCaptionDefault;
    QString msgDefaultWait;

private:
    long long m_closeNotBefore = 0;
};

class TWaitMsgsForm : public QDialog, public WaitMsgsLogic {
    Q_OBJECT
public:
    explicit TWaitMsgsForm(QWidget *parent = nullptr);

    int WaitKind = 0;   // set by the caller before showing the window

    // Each time the window becomes active: reloads the texts, shows the kind's
    // texts and arms the minimum time.
    void FormActivate();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closing = false;
    // The show ran the activation; the window manager's activation that
    // follows it is the same one.
    bool m_activatedByShow = false;
};

// Created once at start and kept for the whole run.
extern TWaitMsgsForm *WaitMsgsForm;

} // namespace shell
