#include "shell/FormStringMessages.h"

namespace shell {

TFormStringMessages *FormStringMessages = nullptr;

TFormStringMessages::TFormStringMessages(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStringMessages"));
}

} // namespace shell
