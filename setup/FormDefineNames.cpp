#include "setup/FormDefineNames.h"

namespace setup {

TFormDefineNames *FormDefineNames = nullptr;

TFormDefineNames::TFormDefineNames(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDefineNames"));
}

} // namespace setup
