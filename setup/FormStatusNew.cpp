#include "setup/FormStatusNew.h"

TFormStatusNew *FormStatusNew = nullptr;

TFormStatusNew::TFormStatusNew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStatusNew"));
}
