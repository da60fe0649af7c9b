#include "setup/FormStatus.h"

TFormStatus *FormStatus = nullptr;

TFormStatus::TFormStatus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStatus"));
}
