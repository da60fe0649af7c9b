#include "link/dialogs/FrameUlvra.h"

TFrameUlvra *FrameUlvra = nullptr;

TFrameUlvra::TFrameUlvra(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameUlvra"));
}
