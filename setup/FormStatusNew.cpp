#include "setup/FormStatusNew.h"

namespace setup {

TFormStatusNew *FormStatusNew = nullptr;

TFormStatusNew::TFormStatusNew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStatusNew"));
}

} // namespace setup
