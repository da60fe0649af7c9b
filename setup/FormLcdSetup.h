#pragma once
// A window of the display settings of its own. The program creates it at
// start and keeps it for the whole run, but nothing shows it: the display
// settings are edited on the tabs of the display-logger setup dialog. It has
// no controls and no language texts.
#include <QDialog>

namespace setup {

class TFormLcdSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcdSetup(QWidget *parent = nullptr);
};

extern TFormLcdSetup *FormLcdSetup;

} // namespace setup
