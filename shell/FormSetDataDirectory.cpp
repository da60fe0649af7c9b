#include "shell/FormSetDataDirectory.h"

TFormSetDataDirectory *FormSetDataDirectory = nullptr;

TFormSetDataDirectory::TFormSetDataDirectory(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetDataDirectory"));
}
