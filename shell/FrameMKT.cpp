#include "shell/FrameMKT.h"

namespace shell {

TFrameMKT *FrameMKT = nullptr;

TFrameMKT::TFrameMKT(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameMKT"));
}

} // namespace shell
