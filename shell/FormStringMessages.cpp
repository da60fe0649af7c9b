#include "shell/FormStringMessages.h"

TFormStringMessages *FormStringMessages = nullptr;

TFormStringMessages::TFormStringMessages(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStringMessages"));
}
