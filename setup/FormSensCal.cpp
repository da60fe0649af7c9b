#include "setup/FormSensCal.h"

TFormSensCal *FormSensCal = nullptr;

TFormSensCal::TFormSensCal(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSensCal"));
}
