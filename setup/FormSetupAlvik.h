#pragma once
// The setup dialog of the small loggers. Created once at start and kept for the
// whole run; its controls and operations are still to come, so for now it only
// holds its place in the start order and the one control the main window
// switches.
#include <QDialog>

class QLabel;

namespace setup {

class TFormSetupAlvik : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetupAlvik(QWidget *parent = nullptr);

    // "(30 sec !)": shown exactly while the expert option "1 sec bei Alvik
    // zulassen" is ticked, and then one-second intervals are allowed. The
    // dialog is hidden most of the time, so read it with isHidden(), not
    // isVisible().
    QLabel *Label30secWarning = nullptr;
};

extern TFormSetupAlvik *FormSetupAlvik;

} // namespace setup
