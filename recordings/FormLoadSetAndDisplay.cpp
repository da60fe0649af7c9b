#include "recordings/FormLoadSetAndDisplay.h"

TFormLoadSetAndDisplay *FormLoadSetAndDisplay = nullptr;

TFormLoadSetAndDisplay::TFormLoadSetAndDisplay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLoadSetAndDisplay"));
}
