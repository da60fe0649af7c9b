#include "recordings/GrafPrintForm.h"

namespace recordings {

TGrafPrintForm *GrafPrintForm = nullptr;

TGrafPrintForm::TGrafPrintForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GrafPrintForm"));
}

} // namespace recordings
