#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace setup {

class TFormLcdSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcdSetup(QWidget *parent = nullptr);
};

extern TFormLcdSetup *FormLcdSetup;

} // namespace setup
