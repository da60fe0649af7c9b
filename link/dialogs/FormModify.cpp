#include "link/dialogs/FormModify.h"

TFormModify *FormModify = nullptr;

TFormModify::TFormModify(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormModify"));
}
