#pragma once
// The setup dialog of the display loggers. Created once at start and kept for
// the whole run; its controls and operations are still to come, so for now it
// only holds its place in the start order.
#include <QDialog>
#include <QString>

namespace setup {

class TFormSetupNew : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetupNew(QWidget *parent = nullptr);
};

extern TFormSetupNew *FormSetupNew;

// A text of the main window that both setup dialogs show when the clock may
// not be set. The main window's loader reads it from section UnitFormSetupNew;
// it lives here because the setup dialogs cannot reach the main window's unit.
extern QString msgNoTimeSetWhileRunning;
inline constexpr const char *kNoTimeSetWhileRunningGerman =
    "Die Logger-Uhrzeit darf bei laufender Aufzeichnung nicht verstellt werden!";

} // namespace setup
