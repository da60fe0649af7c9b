#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QDialog>

namespace recordings {

class TFormGrafTabLimits : public QDialog {
    Q_OBJECT
public:
    explicit TFormGrafTabLimits(QWidget *parent = nullptr);
};

extern TFormGrafTabLimits *FormGrafTabLimits;

} // namespace recordings
