#pragma once
// Created once at start and kept for the whole run; its controls and
// operations are still to come, so for now it only holds its place in the
// start order.
#include <QFrame>

namespace shell {

class TFrameMKT : public QFrame {
    Q_OBJECT
public:
    explicit TFrameMKT(QWidget *parent = nullptr);
};

extern TFrameMKT *FrameMKT;

} // namespace shell
