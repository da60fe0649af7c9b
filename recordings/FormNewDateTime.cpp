#include "recordings/FormNewDateTime.h"

namespace recordings {

TFormNewDateTime *FormNewDateTime = nullptr;

TFormNewDateTime::TFormNewDateTime(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewDateTime"));
}

} // namespace recordings
