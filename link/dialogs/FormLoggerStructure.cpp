#include "link/dialogs/FormLoggerStructure.h"

namespace qzlink {

TFormLoggerStructure *FormLoggerStructure = nullptr;

TFormLoggerStructure::TFormLoggerStructure(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLoggerStructure"));
}

} // namespace qzlink
