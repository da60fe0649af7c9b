#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace setup {

class TFormStatus : public QDialog {
    Q_OBJECT
public:
    explicit TFormStatus(QWidget *parent = nullptr);
};

extern TFormStatus *FormStatus;

} // namespace setup
