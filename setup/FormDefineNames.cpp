#include "setup/FormDefineNames.h"

TFormDefineNames *FormDefineNames = nullptr;

TFormDefineNames::TFormDefineNames(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDefineNames"));
}
