#include "recordings/FormRecordsInfo.h"

namespace recordings {

TFormRecordsInfo *FormRecordsInfo = nullptr;

TFormRecordsInfo::TFormRecordsInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRecordsInfo"));
}

} // namespace recordings
