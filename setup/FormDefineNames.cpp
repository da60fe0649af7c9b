/*
 * Sets up the names dialog for the DisplayLogger kind, with a global pointer that starts null.
 */
#include "setup/FormDefineNames.h"

namespace setup {

TFormDefineNames *FormDefineNames = nullptr;

TFormDefineNames::TFormDefineNames(QWidget *parent) : NamesDialogForm(NamesDialog::Kind::DisplayLogger, parent)
{
    setObjectName(QStringLiteral("FormDefineNames"));
}

} // namespace setup
