#include "recordings/FormRecordsInfo.h"

TFormRecordsInfo *FormRecordsInfo = nullptr;

TFormRecordsInfo::TFormRecordsInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRecordsInfo"));
}
