#include "setup/FormLcdSetup.h"

TFormLcdSetup *FormLcdSetup = nullptr;

TFormLcdSetup::TFormLcdSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLcdSetup"));
}
