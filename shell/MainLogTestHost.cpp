/*
 * Passes the test console's communication text to the main window's list, doing nothing while no
 * main window exists.
 */
#include "shell/MainLogTestHost.h"

#include "shell/MainForm.h"

#include <QAction>
#include <QListWidget>

namespace shell {

void MainLogTestHost::ShowComLog()
{
    if (!MainForm)
        return;
    MainForm->ListBoxComLog->show();
    MainForm->AnsichtListe->setChecked(true);
    MainForm->ListBoxComLog->clear();
}

void MainLogTestHost::SetComLogLines(const QStringList &lines)
{
    if (!MainForm)
        return;
    QListWidget *list = MainForm->ListBoxComLog;
    list->clear();
    list->addItems(lines);
    list->scrollToBottom();
    // repaint() draws at once, without waiting for the event loop.
    list->repaint();
}

} // namespace shell
