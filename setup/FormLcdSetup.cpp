#include "setup/FormLcdSetup.h"

namespace setup {

TFormLcdSetup *FormLcdSetup = nullptr;

TFormLcdSetup::TFormLcdSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLcdSetup"));
}

} // namespace setup
