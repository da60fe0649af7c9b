#include "shell/FormProgramSettings.h"

namespace shell {

TFormProgramSettings *FormProgramSettings = nullptr;

TFormProgramSettings::TFormProgramSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProgramSettings"));
}

} // namespace shell
