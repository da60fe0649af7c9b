#pragma once
// The measurement windows' menus in the main window's menu bar. Qt merges no
// menus, so while a measurement window is the MDI area's current window its
// menus (GrafMenu: "Diagramm" with copy, save, print, views, grid lines,
// zoom, settings and notes) stand in the bar in the place of the main
// window's own "Diagramm" menu, whose one command ("Messwertdatei laden ...")
// the window's menu carries too. Another window brings its own menus; when
// the last one closes, the main window's menu comes back.
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace recordings {
class TGrafTabForm;
}

namespace shell {

class MainMenuSwap : public QObject {
public:
    // `own` is the main window's menu in the bar that a measurement window's
    // menus stand in for.
    MainMenuSwap(QMenuBar *bar, QMdiArea *area, QMenu *own);

    // The window whose menus stand in the bar, nullptr when none does.
    recordings::TGrafTabForm *ShownWindow() const;
    // After a language switch: the commands of every open measurement window
    // take the texts of the new language, in the bar and on the windows.
    void ReloadCommandTexts();

private:
    // Puts the current window's menus into the bar (and takes the ones
    // before out).
    void follow();
    recordings::TGrafTabForm *currentWindow() const;

    QPointer<QMenuBar> m_bar;
    QPointer<QMdiArea> m_area;
    QPointer<QMenu> m_own;
    QPointer<recordings::TGrafTabForm> m_shown;
    QList<QPointer<QAction>> m_inserted;   // the menu items put into the bar
};

} // namespace shell
