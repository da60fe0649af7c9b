#include "recordings/FormLoadSetAndDisplay.h"

namespace recordings {

TFormLoadSetAndDisplay *FormLoadSetAndDisplay = nullptr;

TFormLoadSetAndDisplay::TFormLoadSetAndDisplay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLoadSetAndDisplay"));
}

} // namespace recordings
