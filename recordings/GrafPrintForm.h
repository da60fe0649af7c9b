#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace recordings {

class TGrafPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TGrafPrintForm(QWidget *parent = nullptr);
};

extern TGrafPrintForm *GrafPrintForm;

} // namespace recordings
