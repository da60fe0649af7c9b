/*
 * Sets up the names dialog for the SmallLogger kind; its global pointer starts null.
 */
#include "setup/FormDefAlvik.h"

namespace setup {

TFormDefAlvik *FormDefAlvik = nullptr;

TFormDefAlvik::TFormDefAlvik(QWidget *parent) : NamesDialogForm(NamesDialog::Kind::SmallLogger, parent)
{
    setObjectName(QStringLiteral("FormDefAlvik"));
}

} // namespace setup
