#include "recordings/FormSetZoomFromTo.h"

namespace recordings {

TFormSetZoomFromTo *FormSetZoomFromTo = nullptr;

TFormSetZoomFromTo::TFormSetZoomFromTo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetZoomFromTo"));
}

} // namespace recordings
