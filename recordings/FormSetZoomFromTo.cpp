#include "recordings/FormSetZoomFromTo.h"

TFormSetZoomFromTo *FormSetZoomFromTo = nullptr;

TFormSetZoomFromTo::TFormSetZoomFromTo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetZoomFromTo"));
}
