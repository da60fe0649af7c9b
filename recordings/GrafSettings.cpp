#include "recordings/GrafSettings.h"

TGrafSettings *GrafSettings = nullptr;

TGrafSettings::TGrafSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GrafSettings"));
}
