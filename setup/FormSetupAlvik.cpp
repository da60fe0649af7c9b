#include "setup/FormSetupAlvik.h"

#include <QLabel>
#include <QPalette>

namespace setup {

TFormSetupAlvik *FormSetupAlvik = nullptr;

TFormSetupAlvik::TFormSetupAlvik(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetupAlvik"));
    Label30secWarning = new QLabel(QStringLiteral("(30 sec !)"), this);
    Label30secWarning->setObjectName(QStringLiteral("Label30secWarning"));
    Label30secWarning->setTextFormat(Qt::PlainText);
    QPalette red = Label30secWarning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label30secWarning->setPalette(red);
    Label30secWarning->hide();
}

} // namespace setup
