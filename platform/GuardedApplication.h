#pragma once
// A QApplication that catches any exception escaping an event handler and
// shows it as the class library's default handler does, instead of ending.
#include <QApplication>

namespace platform {
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
// Shows an exception message box (title: application title, text: the message).
void ShowException(const QString &message);
}
