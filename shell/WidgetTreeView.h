#pragma once
#include "shell/MainWindowView.h"

#include <functional>

class QAction;
class QWidget;

namespace shell {

// A MainWindowView over a widget tree: every control is found by its object
// name below the root (widgets and actions). What the tree cannot say by itself
// (status panels, the connection picture, the table, the timer, the menus) goes
// through the functions, which the main window fills.
class WidgetTreeView : public MainWindowView {
public:
    explicit WidgetTreeView(QWidget *root) : m_root(root) {}

    // The window has a widget or an action of the control's name.
    bool Has(Control control) const;
    // Called for a control the window lacks, after which the call does
    // nothing; by default a warning. Tests make it a failure.
    static void SetMissHandler(std::function<void(Control)> handler);

    std::function<void(int, const QString &)> StatusPanel;
    std::function<void()> RedrawStatus;
    std::function<void(int)> ConnectionPicture;
    std::function<void(int)> GridColumns;
    std::function<void(int, int, const QString &)> GridCell;
    std::function<void(bool)> RefreshTimer;
    std::function<void()> ComLogClear;
    std::function<void(bool)> LoggerMenus;

    void SetText(Control control, const QString &text) override;
    QString Text(Control control) const override;
    void SetVisible(Control control, bool visible) override;
    bool IsVisible(Control control) const override;
    void SetEnabled(Control control, bool enabled) override;
    bool IsEnabled(Control control) const override;
    void SetChecked(Control control, bool checked) override;
    bool IsChecked(Control control) const override;
    void SetColour(Control control, PanelColour colour) override;
    void SetWidth(Control control, int width) override;
    void SetStatusPanel(int panel, const QString &text) override;
    void RedrawStatusBar() override;
    void SetConnectionPicture(int index) override;
    void SetGridColumns(int columns) override;
    void SetGridCell(int column, int row, const QString &text) override;
    void SetRefreshTimerEnabled(bool enabled) override;
    void ClearComLog() override;
    void EnableLoggerMenus(bool on) override;
    void ErrorBeep() override;

private:
    QWidget *widget(Control control) const;
    QAction *action(Control control) const;
    void miss(Control control) const;

    QWidget *m_root;
};

} // namespace shell
