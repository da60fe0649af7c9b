#include "setup/FormLEDBeeperSetup.h"

TFormLEDBeeperSetup *FormLEDBeeperSetup = nullptr;

TFormLEDBeeperSetup::TFormLEDBeeperSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLEDBeeperSetup"));
}
