#include "recordings/FormLogDump.h"

TFormLogDump *FormLogDump = nullptr;

TFormLogDump::TFormLogDump(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLogDump"));
}
