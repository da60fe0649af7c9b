#include "link/dialogs/FormSetLoggerDateTime.h"

TFormSetLoggerDateTime *FormSetLoggerDateTime = nullptr;

TFormSetLoggerDateTime::TFormSetLoggerDateTime(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetLoggerDateTime"));
}
