/*
 * Defines a dialog whose constructor sets its object name, and a global pointer to it that starts
 * null.
 */
#include "link/FormModify.h"

TFormModify *FormModify = nullptr;

TFormModify::TFormModify(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormModify"));
}
