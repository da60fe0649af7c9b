#include "recordings/FormGrafTabLimits.h"

TFormGrafTabLimits *FormGrafTabLimits = nullptr;

TFormGrafTabLimits::TFormGrafTabLimits(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGrafTabLimits"));
}
