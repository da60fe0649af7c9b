#include "link/dialogs/FormModify.h"

namespace qzlink {

TFormModify *FormModify = nullptr;

TFormModify::TFormModify(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormModify"));
}

} // namespace qzlink
