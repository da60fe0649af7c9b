#include "shell/FrameMKT.h"

TFrameMKT *FrameMKT = nullptr;

TFrameMKT::TFrameMKT(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameMKT"));
}
