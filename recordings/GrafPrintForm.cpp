#include "recordings/GrafPrintForm.h"

TGrafPrintForm *GrafPrintForm = nullptr;

TGrafPrintForm::TGrafPrintForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GrafPrintForm"));
}
