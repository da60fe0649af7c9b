#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace qzlink {

class TFormSetLoggerDateTime : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetLoggerDateTime(QWidget *parent = nullptr);
};

extern TFormSetLoggerDateTime *FormSetLoggerDateTime;

} // namespace qzlink
