#pragma once
// The setup dialog of the small loggers. Created once at start and kept for the
// whole run; most of its controls and operations are still to come. It holds
// its place in the start order, the controls the main window reaches (the
// one-second warning and the clock field) and the set-clock handler, which
// the main window's clock commands run for every logger kind.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace setup {

class TFormSetupAlvik : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetupAlvik(QWidget *parent = nullptr);

    // Refused while the logger records; otherwise the clock dialog, and the
    // logger clock read again when it sent a clock. Also run whether or not
    // the dialog is shown.
    void BitBtnSetRtcClick();

    // "(30 sec !)": shown exactly while the expert option "1 sec bei Alvik
    // zulassen" is ticked, and then one-second intervals are allowed. The
    // dialog is hidden most of the time, so read it with isHidden(), not
    // isVisible().
    QLabel *Label30secWarning = nullptr;
    // The logger clock, which the main window's refresh tick fills while the
    // dialog is visible, and the button that sets it.
    QLineEdit *EditLoggerDateTime = nullptr;
    QPushButton *BitBtnSetRtc = nullptr;
};

extern TFormSetupAlvik *FormSetupAlvik;

} // namespace setup
