#pragma once
// Runs f once the dialog has appeared: for modal dialogs, which a test can
// only drive from inside their own event loop.
#include <QDialog>
#include <QTimer>

#include <functional>

namespace test_common {

inline void WhenShown(QDialog *dialog, std::function<void()> f)
{
    auto *poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, f] {
        if (dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            f();
        }
    });
    poll->start();
}

} // namespace test_common
