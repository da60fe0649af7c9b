#include "shell/FormProgramSettings.h"

TFormProgramSettings *FormProgramSettings = nullptr;

TFormProgramSettings::TFormProgramSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProgramSettings"));
}
