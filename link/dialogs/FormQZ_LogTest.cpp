#include "link/dialogs/FormQZ_LogTest.h"

namespace qzlink {

TFormQZ_LogTest *FormQZ_LogTest = nullptr;

TFormQZ_LogTest::TFormQZ_LogTest(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormQZ_LogTest"));
}

} // namespace qzlink
