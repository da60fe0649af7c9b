#include "shell/FormSetDataDirectory.h"

namespace shell {

TFormSetDataDirectory *FormSetDataDirectory = nullptr;

TFormSetDataDirectory::TFormSetDataDirectory(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetDataDirectory"));
}

} // namespace shell
