#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace qzlink {

class TFormModify : public QDialog {
    Q_OBJECT
public:
    explicit TFormModify(QWidget *parent = nullptr);
};

extern TFormModify *FormModify;

} // namespace qzlink
