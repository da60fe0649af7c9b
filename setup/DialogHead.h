#pragma once
// The white head panel of the calibration and status dialogs: the program's
// picture, a bold headline and a line that says what the dialog is for.
#include "link/dialogs/ParameterHeader.h"

namespace setup {

qzlink::ParameterHeader MakeWhiteHead(QWidget *parent, const char *headlineName, const QString &headline,
                                      const char *textName, const QString &text);

} // namespace setup
