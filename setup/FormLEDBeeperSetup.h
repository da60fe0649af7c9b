#pragma once
// A window of the LED and beeper settings of its own. The program creates it
// at start and keeps it for the whole run, but nothing shows it: these
// settings are edited on the tabs of the display-logger setup dialog. It has
// no controls and no language texts.
#include <QDialog>

namespace setup {

class TFormLEDBeeperSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormLEDBeeperSetup(QWidget *parent = nullptr);
};

extern TFormLEDBeeperSetup *FormLEDBeeperSetup;

} // namespace setup
