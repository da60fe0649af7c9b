#include "setup/FormSetupNew.h"

TFormSetupNew *FormSetupNew = nullptr;
QString msgNoTimeSetWhileRunning = QString::fromUtf8(kNoTimeSetWhileRunningGerman);

TFormSetupNew::TFormSetupNew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetupNew"));
}
