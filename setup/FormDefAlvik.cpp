#include "setup/FormDefAlvik.h"

TFormDefAlvik *FormDefAlvik = nullptr;

TFormDefAlvik::TFormDefAlvik(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDefAlvik"));
}
