#include "link/dialogs/FormSetLoggerDateTime.h"

namespace qzlink {

TFormSetLoggerDateTime *FormSetLoggerDateTime = nullptr;

TFormSetLoggerDateTime::TFormSetLoggerDateTime(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetLoggerDateTime"));
}

} // namespace qzlink
