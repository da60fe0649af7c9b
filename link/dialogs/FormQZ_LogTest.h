#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace qzlink {

class TFormQZ_LogTest : public QDialog {
    Q_OBJECT
public:
    explicit TFormQZ_LogTest(QWidget *parent = nullptr);
};

extern TFormQZ_LogTest *FormQZ_LogTest;

} // namespace qzlink
