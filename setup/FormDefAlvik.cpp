#include "setup/FormDefAlvik.h"

namespace setup {

TFormDefAlvik *FormDefAlvik = nullptr;

TFormDefAlvik::TFormDefAlvik(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDefAlvik"));
}

} // namespace setup
