#include "recordings/GrafSettings.h"

namespace recordings {

TGrafSettings *GrafSettings = nullptr;

TGrafSettings::TGrafSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GrafSettings"));
}

} // namespace recordings
