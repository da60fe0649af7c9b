#include "recordings/FormGrafTabLimits.h"

namespace recordings {

TFormGrafTabLimits *FormGrafTabLimits = nullptr;

TFormGrafTabLimits::TFormGrafTabLimits(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGrafTabLimits"));
}

} // namespace recordings
