/*
 * Carries out the main window's view calls on live Qt objects. Each call on a control looks it up
 * by object name again, so no pointer can go stale between calls, and then applies the property to
 * the type it finds. A control that cannot be found goes to the miss handler, after which the call
 * does nothing or returns an empty or false value. Calls that have no counterpart in the tree are
 * passed to function members instead.
 */
#include "shell/WidgetTreeView.h"

#include "platform/gui/Beep.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace shell {

namespace {
// The static inside the function is built at first use, so a handler can be set even during static
// initialisation. One handler serves all views.
std::function<void(Control)> &missHandler()
{
    static std::function<void(Control)> handler;
    return handler;
}

QColor colourOf(PanelColour colour)
{
    switch (colour) {
    case PanelColour::Lime: return QColor(0, 255, 0);
    case PanelColour::Green: return QColor(0, 128, 0);
    case PanelColour::Red: return QColor(255, 0, 0);
    case PanelColour::Yellow: return QColor(255, 255, 0);
    // The button face has no fixed colour; the invalid QColor returned for it makes SetColour take
    // the colour from the application's palette.
    case PanelColour::ButtonFace: break;
    }
    return QColor();
}
}

QWidget *WidgetTreeView::widget(Control control) const
{
    const QLatin1String name(ControlName(control));
    if (!m_root)
        return nullptr;
    // findChild searches only below the object it is called on, so the root's own name needs a
    // test of its own.
    if (m_root->objectName() == name)
        return m_root;
    return m_root->findChild<QWidget *>(name);
}

QAction *WidgetTreeView::action(Control control) const
{
    return m_root ? m_root->findChild<QAction *>(QLatin1String(ControlName(control))) : nullptr;
}

bool WidgetTreeView::Has(Control control) const
{
    return widget(control) || action(control);
}

void WidgetTreeView::SetMissHandler(std::function<void(Control)> handler)
{
    missHandler() = std::move(handler);
}

void WidgetTreeView::miss(Control control) const
{
    if (missHandler())
        missHandler()(control);
    else
        qWarning("The main window has no control named %s", ControlName(control));
}

void WidgetTreeView::SetText(Control control, const QString &text)
{
    // Widgets are tried before actions. A widget of none of these types gives way to an action of
    // the same name; without one the text is dropped silently, since the control exists and is no
    // miss.
    QWidget *w = widget(control);
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        group->setTitle(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (QAction *a = action(control))
        a->setText(text);
    else if (!w)
        miss(control);
}

QString WidgetTreeView::Text(Control control) const
{
    QWidget *w = widget(control);
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (QAction *a = action(control))
        return a->text();
    // As in SetText, a widget that carries no text is no miss; it just yields an empty string.
    if (!w)
        miss(control);
    return QString();
}

void WidgetTreeView::SetVisible(Control control, bool visible)
{
    if (QWidget *w = widget(control))
        w->setVisible(visible);
    else if (QAction *a = action(control))
        a->setVisible(visible);
    else
        miss(control);
}

bool WidgetTreeView::IsVisible(Control control) const
{
    // The design's Visible property: visible unless hidden itself, whatever
    // its parents show.
    if (QWidget *w = widget(control))
        return !w->isHidden();
    if (QAction *a = action(control))
        return a->isVisible();
    miss(control);
    return false;
}

void WidgetTreeView::SetEnabled(Control control, bool enabled)
{
    // Here the action comes first, unlike in SetVisible: when a widget and an action share a name,
    // the action is the one switched. IsEnabled keeps the same order, so it reads back what was
    // set here.
    if (QAction *a = action(control))
        a->setEnabled(enabled);
    else if (QWidget *w = widget(control))
        w->setEnabled(enabled);
    else
        miss(control);
}

bool WidgetTreeView::IsEnabled(Control control) const
{
    if (QAction *a = action(control))
        return a->isEnabled();
    if (QWidget *w = widget(control))
        return w->isEnabled();
    miss(control);
    return false;
}

void WidgetTreeView::SetChecked(Control control, bool checked)
{
    // Qt ignores setChecked on a button that is not checkable, so IsChecked goes on returning
    // false for it.
    QWidget *w = widget(control);
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setChecked(checked);
    else if (QAction *a = action(control))
        a->setChecked(checked);
    else if (!w)
        miss(control);
}

bool WidgetTreeView::IsChecked(Control control) const
{
    QWidget *w = widget(control);
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->isChecked();
    if (QAction *a = action(control))
        return a->isChecked();
    if (!w)
        miss(control);
    return false;
}

void WidgetTreeView::SetColour(Control control, PanelColour colour)
{
    // Only widgets can be coloured, so a name that belongs to an action alone counts as a miss.
    QWidget *w = widget(control);
    if (!w) {
        miss(control);
        return;
    }
    const QColor c = colourOf(colour);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, c.isValid() ? c : QApplication::palette().color(QPalette::Button));
    // Without this flag Qt does not fill a plain child widget with its Window colour, and the new
    // palette would not show.
    w->setAutoFillBackground(true);
    w->setPalette(palette);
    // As the main window's own lamp painting keeps it: invalid is the button face.
    w->setProperty("PanelColor", c);
}

void WidgetTreeView::SetWidth(Control control, int width)
{
    // Sets the minimum and the maximum width together, so a layout can neither stretch nor shrink
    // the control afterwards.
    if (QWidget *w = widget(control))
        w->setFixedWidth(width);
    else
        miss(control);
}

void WidgetTreeView::SetStatusPanel(int panel, const QString &text)
{
    // Calling an empty std::function throws, so this and the other forwarding calls test theirs
    // first and do nothing until the main window has filled it.
    if (StatusPanel)
        StatusPanel(panel, text);
}

void WidgetTreeView::RedrawStatusBar()
{
    if (RedrawStatus)
        RedrawStatus();
}

void WidgetTreeView::SetConnectionPicture(int index)
{
    if (ConnectionPicture)
        ConnectionPicture(index);
}

void WidgetTreeView::SetGridColumns(int columns)
{
    if (GridColumns)
        GridColumns(columns);
}

void WidgetTreeView::SetGridCell(int column, int row, const QString &text)
{
    if (GridCell)
        GridCell(column, row, text);
}

void WidgetTreeView::SetRefreshTimerEnabled(bool enabled)
{
    if (RefreshTimer)
        RefreshTimer(enabled);
}

void WidgetTreeView::ClearComLog()
{
    if (ComLogClear)
        ComLogClear();
}

void WidgetTreeView::EnableLoggerMenus(bool on)
{
    if (LoggerMenus)
        LoggerMenus(on);
}

void WidgetTreeView::ErrorBeep()
{
    platform::gui::MessageBeep();
}

} // namespace shell
