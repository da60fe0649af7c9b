#include "recordings/FormNewDateTime.h"

TFormNewDateTime *FormNewDateTime = nullptr;

TFormNewDateTime::TFormNewDateTime(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewDateTime"));
}
