// The display-logger setup dialog: the controls as its logic addresses them,
// and the events of the form (showing, activation, the Esc key).
#include "setup/FormSetupNew.h"

#include "setup/SetClock.h"

#include "link/dialogs/FormLogInUseMsg.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/MaskEdit.h"
#include "platform/gui/UpDown.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

using platform::gui::DateTimePicker;
using platform::gui::MaskEdit;
using platform::gui::UpDown;

namespace setup {

TFormSetupNew *FormSetupNew = nullptr;

TFormSetupNew::TFormSetupNew(QWidget *parent) : QDialog(parent), m_logic(*this)
{
    setObjectName(QStringLiteral("FormSetupNew"));
    buildForm();
    connectHandlers();
    connectLedBeeperHandlers();
    // The mode fields say what the buttons ticked by design say: a filling
    // that ticks an already ticked button runs no handler.
    m_logic.StartMode = 1;
    m_logic.StopMode = 2;
}

void TFormSetupNew::registerControl(SetupControl control, QObject *object)
{
    object->setObjectName(QString::fromLatin1(SetupControlName(control)));
    m_controls[static_cast<size_t>(control)] = object;
}

QObject *TFormSetupNew::object(SetupControl control) const
{
    return m_controls[static_cast<size_t>(control)];
}

QWidget *TFormSetupNew::Widget(SetupControl control) const
{
    return qobject_cast<QWidget *>(object(control));
}

QAction *TFormSetupNew::Action(SetupControl control) const
{
    return qobject_cast<QAction *>(object(control));
}

// A page of PageControl1: its tab index, or -1 for any other control.
int TFormSetupNew::pageIndex(SetupControl control) const
{
    QWidget *w = Widget(control);
    return w ? m_pages->indexOf(w) : -1;
}

void TFormSetupNew::refitPages()
{
    // Each page is brought to the front once, past the tab bar (so no page
    // handler runs), so that its layout takes the texts it shows now.
    QStackedWidget *stack = m_pages->findChild<QStackedWidget *>();
    if (stack && isVisible()) {
        const int current = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        stack->setCurrentIndex(current);
    }
    m_pages->updateGeometry();
    // The explanation in the head wraps at the width the pages need, so that
    // it does not decide the dialog's width itself.
    QWidget *head = Widget(SetupControl::Panel2);
    QWidget *explanation = Widget(SetupControl::Label8);
    const int besides = head->sizeHint().width() - explanation->sizeHint().width();
    explanation->setFixedWidth(std::max(300, m_pages->sizeHint().width() + kBodyMargin * 2 - besides));
    layout()->activate();
}

void TFormSetupNew::ShowLoggerClock(const QString &text)
{
    SetText(SetupControl::EditLoggerDateTime, text);
}

// --- SetupNewView ---

void TFormSetupNew::SetChecked(SetupControl control, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(object(control)))
        button->setChecked(checked);
}

bool TFormSetupNew::IsChecked(SetupControl control) const
{
    auto *button = qobject_cast<QAbstractButton *>(object(control));
    return button && button->isChecked();
}

void TFormSetupNew::SetText(SetupControl control, const QString &text)
{
    QObject *o = object(control);
    const int page = pageIndex(control);
    if (page >= 0)
        m_pages->setTabText(page, text);
    else if (auto *label = qobject_cast<QLabel *>(o))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(o))
        button->setText(text);
    else if (QLabel *heading = m_groupHeadings.value(static_cast<int>(control)))
        heading->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(o))
        edit->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(o))
        memo->setPlainText(text);
    else if (auto *action = qobject_cast<QAction *>(o))
        action->setText(text);
}

QString TFormSetupNew::Text(SetupControl control) const
{
    QObject *o = object(control);
    const int page = pageIndex(control);
    if (page >= 0)
        return m_pages->tabText(page);
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (QLabel *heading = m_groupHeadings.value(static_cast<int>(control)))
        return heading->text();
    if (auto *edit = qobject_cast<QLineEdit *>(o))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(o))
        return memo->toPlainText();
    if (auto *action = qobject_cast<QAction *>(o))
        return action->text();
    return QString();
}

bool TFormSetupNew::HasCaption(SetupControl control) const
{
    QObject *o = object(control);
    if (pageIndex(control) >= 0)
        return true;
    if (control == SetupControl::Image2)
        return false;   // the logger picture
    if (qobject_cast<QLabel *>(o))
        return true;
    if (qobject_cast<QAbstractButton *>(o))
        return true;
    // A box headed by a label of its own has no caption.
    if (qobject_cast<QGroupBox *>(o))
        return m_groupHeadings.contains(static_cast<int>(control));
    if (auto *action = qobject_cast<QAction *>(o))
        return !action->isSeparator();
    return false;
}

void TFormSetupNew::SetHint(SetupControl control, const QString &hint)
{
    m_hints[static_cast<int>(control)] = hint;
    if (QWidget *w = Widget(control))
        w->setToolTip(m_hiddenHints.contains(static_cast<int>(control)) ? QString() : hint);
}

void TFormSetupNew::SetHintShown(SetupControl control, bool shown)
{
    if (shown)
        m_hiddenHints.remove(static_cast<int>(control));
    else
        m_hiddenHints.insert(static_cast<int>(control));
    if (QWidget *w = Widget(control))
        w->setToolTip(shown ? m_hints.value(static_cast<int>(control)) : QString());
}

void TFormSetupNew::SetEnabled(SetupControl control, bool enabled)
{
    const int page = pageIndex(control);
    if (page >= 0)
        m_pages->setTabEnabled(page, enabled);
    else if (QWidget *w = Widget(control))
        w->setEnabled(enabled);
    else if (QAction *a = Action(control))
        a->setEnabled(enabled);
}

bool TFormSetupNew::IsEnabled(SetupControl control) const
{
    const int page = pageIndex(control);
    if (page >= 0)
        return m_pages->isTabEnabled(page);
    if (QWidget *w = Widget(control))
        return w->isEnabled();
    if (QAction *a = Action(control))
        return a->isEnabled();
    return false;
}

void TFormSetupNew::SetVisible(SetupControl control, bool visible)
{
    const int page = pageIndex(control);
    if (page >= 0)
        m_pages->setTabVisible(page, visible);
    else if (QWidget *w = Widget(control))
        w->setVisible(visible);
    else if (QAction *a = Action(control))
        a->setVisible(visible);
}

// A control's own visibility, as it would show while the dialog is shown.
bool TFormSetupNew::IsVisible(SetupControl control) const
{
    const int page = pageIndex(control);
    if (page >= 0)
        return m_pages->isTabVisible(page);
    if (QWidget *w = Widget(control))
        return !w->isHidden();
    if (QAction *a = Action(control))
        return a->isVisible();
    return false;
}

void TFormSetupNew::SetCursor(SetupControl control, SetupCursor cursor)
{
    if (QWidget *w = Widget(control)) {
        if (cursor == SetupCursor::NoEntry)
            w->setCursor(Qt::ForbiddenCursor);
        else
            w->unsetCursor();
    }
}

void TFormSetupNew::SetPosition(SetupControl control, int position)
{
    if (auto *upDown = qobject_cast<UpDown *>(object(control)))
        upDown->SetPosition(position);
}

int TFormSetupNew::Position(SetupControl control) const
{
    auto *upDown = qobject_cast<UpDown *>(object(control));
    return upDown ? upDown->Position() : 0;
}

void TFormSetupNew::SetMaxPosition(SetupControl control, int max)
{
    if (auto *upDown = qobject_cast<UpDown *>(object(control)))
        upDown->SetMax(max);
}

void TFormSetupNew::SetWidthInCharacters(SetupControl control, int characters)
{
    QWidget *w = Widget(control);
    if (!w)
        return;
    const int text = w->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0')));
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // The frame on both sides and the edit's own margin before the text,
        // but none after it, so that no part of a further character shows.
        QStyleOptionFrame option;
        option.initFrom(edit);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QMargins margins = edit->textMargins();
        constexpr int kMarginBeforeText = 2;
        edit->setFixedWidth(text + 2 * frame + margins.left() + margins.right() + kMarginBeforeText);
    } else {
        const auto *frame = qobject_cast<QFrame *>(w);
        w->setFixedWidth(text + (frame ? 2 * frame->frameWidth() : 0) + 2);
    }
}

void TFormSetupNew::SetDateTime(SetupControl control, platform::TDateTime value)
{
    if (auto *picker = qobject_cast<DateTimePicker *>(object(control)))
        picker->SetDateTime(value);
}

platform::TDateTime TFormSetupNew::DateTime(SetupControl control) const
{
    auto *picker = qobject_cast<DateTimePicker *>(object(control));
    return picker ? picker->DateTime() : 0;
}

void TFormSetupNew::SetSelection(SetupControl control, int start, int length)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object(control)))
        edit->setSelection(start, length);
}

void TFormSetupNew::SetTag(SetupControl control, int tag)
{
    if (auto *edit = qobject_cast<MaskEdit *>(object(control)))
        edit->Tag = tag;
}

int TFormSetupNew::Tag(SetupControl control) const
{
    auto *edit = qobject_cast<MaskEdit *>(object(control));
    return edit ? edit->Tag : 0;
}

void TFormSetupNew::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TFormSetupNew::ShowFirstPage()
{
    m_pages->setCurrentIndex(0);
}

void TFormSetupNew::SetFormEnabled(bool enabled)
{
    setEnabled(enabled);
}

void TFormSetupNew::SetBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TFormSetupNew::SetStartUpTimer(bool enabled)
{
    if (enabled)
        TimerStartUp->start();
    else
        TimerStartUp->stop();
}

void TFormSetupNew::SetStatusText(const QString &text)
{
    m_statusText->setText(text);
}

void TFormSetupNew::SetOpenDialogFilter(const QString &filter)
{
    OpenDialogSettingsFilter = filter;
}

void TFormSetupNew::CloseDialog()
{
    QDialog::reject();
}

void TFormSetupNew::ShowLogInUseMsg()
{
    if (qzlink::FormLogInUseMsg)
        qzlink::FormLogInUseMsg->exec();
}

bool TFormSetupNew::ShowClockDialog()
{
    return ShowLoggerClockDialog();
}

// --- Events ---

void TFormSetupNew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    // A shown dialog becomes the active window; without a window manager
    // (off screen) no activation comes, so it is handled here as well.
    FormActivate();
}

bool TFormSetupNew::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TFormSetupNew::keyPressEvent(QKeyEvent *event)
{
    // Esc is the close button, with its question; the close box closes at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ButtonCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace setup
