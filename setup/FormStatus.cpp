/*
 * A bare dialog with just a name and title; its global pointer starts null.
 */
#include "setup/FormStatus.h"

namespace setup {

TFormStatus *FormStatus = nullptr;

TFormStatus::TFormStatus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStatus"));
    setWindowTitle(QString::fromUtf8("Logger-Status"));
}

} // namespace setup
