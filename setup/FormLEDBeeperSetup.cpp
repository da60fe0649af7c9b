/*
 * Gives the bare window its object name and German title; it creates no controls and connects no
 * handlers.
 */
#include "setup/FormLEDBeeperSetup.h"

namespace setup {

TFormLEDBeeperSetup *FormLEDBeeperSetup = nullptr;

TFormLEDBeeperSetup::TFormLEDBeeperSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLEDBeeperSetup"));
    setWindowTitle(QString::fromUtf8("LED/Beeper Grundeinstellungen"));
}

} // namespace setup
