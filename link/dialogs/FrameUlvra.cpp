#include "link/dialogs/FrameUlvra.h"

namespace qzlink {

TFrameUlvra *FrameUlvra = nullptr;

TFrameUlvra::TFrameUlvra(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameUlvra"));
}

} // namespace qzlink
