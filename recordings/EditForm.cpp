#include "recordings/EditForm.h"

TEditForm *EditForm = nullptr;

TEditForm::TEditForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditForm"));
}
