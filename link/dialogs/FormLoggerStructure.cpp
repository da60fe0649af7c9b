#include "link/dialogs/FormLoggerStructure.h"

TFormLoggerStructure *FormLoggerStructure = nullptr;

TFormLoggerStructure::TFormLoggerStructure(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLoggerStructure"));
}
