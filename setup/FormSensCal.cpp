#include "setup/FormSensCal.h"

namespace setup {

TFormSensCal *FormSensCal = nullptr;

TFormSensCal::TFormSensCal(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSensCal"));
}

} // namespace setup
