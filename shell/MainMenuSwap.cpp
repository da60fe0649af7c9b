#include "shell/MainMenuSwap.h"

#include "recordings/GrafTabForm.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace shell {

MainMenuSwap::MainMenuSwap(QMenuBar *bar, QMdiArea *area, QMenu *own) : m_bar(bar), m_area(area), m_own(own)
{
    connect(area, &QMdiArea::subWindowActivated, this, &MainMenuSwap::follow);
}

recordings::TGrafTabForm *MainMenuSwap::ShownWindow() const
{
    return m_shown;
}

recordings::TGrafTabForm *MainMenuSwap::currentWindow() const
{
    if (!m_area)
        return nullptr;
    // The current window stays current while a dialog of its own is the
    // active window (its menus stay while its save dialog is open); a window
    // that is closing is no longer current.
    QMdiSubWindow *sub = m_area->currentSubWindow();
    if (!sub || sub->isHidden() || !m_area->subWindowList().contains(sub))
        return nullptr;
    return qobject_cast<recordings::TGrafTabForm *>(sub->widget());
}

void MainMenuSwap::follow()
{
    if (!m_bar || !m_own)
        return;
    recordings::TGrafTabForm *window = currentWindow();
    if (window == m_shown && (window || m_own->menuAction()->isVisible()))
        return;
    for (const QPointer<QAction> &item : m_inserted)
        if (item)
            m_bar->removeAction(item);
    m_inserted.clear();
    m_shown = window;
    if (window) {
        for (QMenu *menu : window->MainMenus()) {
            m_bar->insertAction(m_own->menuAction(), menu->menuAction());
            m_inserted.append(menu->menuAction());
        }
        // A window that goes takes its menus with it; the bar follows the
        // window that is current then.
        connect(window, &QObject::destroyed, this, &MainMenuSwap::follow,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    m_own->menuAction()->setVisible(!window);
}

void MainMenuSwap::ReloadCommandTexts()
{
    if (!m_area)
        return;
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (auto *window = qobject_cast<recordings::TGrafTabForm *>(sub->widget()))
            window->LoadCommandTexts();
}

} // namespace shell
