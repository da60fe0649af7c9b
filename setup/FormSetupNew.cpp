#include "setup/FormSetupNew.h"

namespace setup {

TFormSetupNew *FormSetupNew = nullptr;
QString msgNoTimeSetWhileRunning = QString::fromUtf8(kNoTimeSetWhileRunningGerman);

TFormSetupNew::TFormSetupNew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetupNew"));
}

} // namespace setup
