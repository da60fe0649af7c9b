/*
 * Beeps through QApplication after a cast that fails for null and for a plain QCoreApplication.
 */
#include "platform/gui/Beep.h"

#include <QApplication>

namespace platform::gui {

void MessageBeep()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

} // namespace platform::gui
