/*
 * Sets only the object name and German title of an otherwise empty dialog.
 */
#include "setup/FormLcdSetup.h"

namespace setup {

TFormLcdSetup *FormLcdSetup = nullptr;

TFormLcdSetup::TFormLcdSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLcdSetup"));
    setWindowTitle(QString::fromUtf8("LCD Einstellungen"));
}

} // namespace setup
