#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace setup {

class TFormDefineNames : public QDialog {
    Q_OBJECT
public:
    explicit TFormDefineNames(QWidget *parent = nullptr);
};

extern TFormDefineNames *FormDefineNames;

} // namespace setup
