// The controls of a setup or name dialog as its logic addresses them, and
// the events of the form (showing, activation, the Esc key).
#include "setup/SetupDialogForm.h"

#include "setup/SetClock.h"

#include "link/dialogs/FormLogInUseMsg.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "link/dialogs/PortTurn.h"
#include "platform/FlagScope.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MaskEdit.h"
#include "platform/gui/UpDown.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

using platform::gui::DateTimePicker;
using platform::gui::MaskEdit;
using platform::gui::UpDown;

namespace setup {

namespace {
// The key-up handlers rewrite the interval while the user types into it;
// the caret stays where the typing goes on.
void setTextKeepingCaret(MaskEdit *edit, const QString &text)
{
    const int caret = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(caret);
}
} // namespace

SetupDialogForm::SetupDialogForm(QWidget *parent) : QDialog(parent) {}

void SetupDialogForm::refitPages()
{
    // Each page is brought to the front once, past the tab bar (so no page
    // handler runs), so that its layout takes the texts it shows now.
    if (m_pages) {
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
    }
    // The explanation in the head wraps at the width the body needs, so that
    // it does not decide the dialog's width itself.
    // What stands beside it is taken from the head's layout, not from size
    // hints: once fixed, the explanation's own hint no longer matches the
    // width the head's hint holds for it, and a second fitting would shrink it.
    QWidget *head = Widget(SetupControl::Panel2);
    QWidget *explanation = Widget(m_explanation);
    if (head && explanation && m_pages) {
        const QMargins margins = head->layout()->contentsMargins();
        const int besides = margins.left() + margins.right() + head->layout()->spacing()
            + Widget(SetupControl::Image2)->sizeHint().width();
        explanation->setFixedWidth(std::max(300, m_pages->sizeHint().width() + kBodyMargin * 2 - besides));
    }
    if (layout())
        layout()->activate();
}

void SetupDialogForm::registerControl(SetupControl control, QObject *object)
{
    object->setObjectName(QString::fromLatin1(SetupControlName(control)));
    m_controls[static_cast<size_t>(control)] = object;
}

QObject *SetupDialogForm::object(SetupControl control) const
{
    return m_controls[static_cast<size_t>(control)];
}

QWidget *SetupDialogForm::Widget(SetupControl control) const
{
    return qobject_cast<QWidget *>(object(control));
}

QAction *SetupDialogForm::Action(SetupControl control) const
{
    return qobject_cast<QAction *>(object(control));
}

// A page of PageControl1: its tab index, or -1 for any other control.
int SetupDialogForm::pageIndex(SetupControl control) const
{
    QWidget *w = Widget(control);
    return w && m_pages ? m_pages->indexOf(w) : -1;
}

void SetupDialogForm::ShowLoggerClock(const QString &text)
{
    SetText(SetupControl::EditLoggerDateTime, text);
}

// --- SetupNewView ---

void SetupDialogForm::SetChecked(SetupControl control, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(object(control)))
        button->setChecked(checked);
}

bool SetupDialogForm::IsChecked(SetupControl control) const
{
    auto *button = qobject_cast<QAbstractButton *>(object(control));
    return button && button->isChecked();
}

void SetupDialogForm::SetText(SetupControl control, const QString &text)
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
    else if (auto *mask = qobject_cast<MaskEdit *>(o))
        setTextKeepingCaret(mask, text);
    else if (auto *edit = qobject_cast<QLineEdit *>(o))
        edit->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(o))
        memo->setPlainText(text);
    else if (auto *action = qobject_cast<QAction *>(o))
        action->setText(text);
}

QString SetupDialogForm::Text(SetupControl control) const
{
    QObject *o = object(control);
    const int page = pageIndex(control);
    if (page >= 0)
        return m_pages->tabText(page);
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    // A mask edit's text keeps its blanks in their places.
    if (auto *mask = qobject_cast<MaskEdit *>(o))
        return mask->displayText();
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

bool SetupDialogForm::HasCaption(SetupControl control) const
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

void SetupDialogForm::SetHint(SetupControl control, const QString &hint)
{
    m_hints[static_cast<int>(control)] = hint;
    if (QWidget *w = Widget(control))
        w->setToolTip(m_hiddenHints.contains(static_cast<int>(control)) ? QString() : hint);
}

void SetupDialogForm::SetHintShown(SetupControl control, bool shown)
{
    if (shown)
        m_hiddenHints.remove(static_cast<int>(control));
    else
        m_hiddenHints.insert(static_cast<int>(control));
    if (QWidget *w = Widget(control))
        w->setToolTip(shown ? m_hints.value(static_cast<int>(control)) : QString());
}

void SetupDialogForm::SetEnabled(SetupControl control, bool enabled)
{
    const int page = pageIndex(control);
    if (page >= 0)
        m_pages->setTabEnabled(page, enabled);
    else if (QWidget *w = Widget(control))
        w->setEnabled(enabled);
    else if (QAction *a = Action(control))
        a->setEnabled(enabled);
}

// A control's own enabled state, whatever its parents' (the form is disabled
// for a second after opening).
bool SetupDialogForm::IsEnabled(SetupControl control) const
{
    const int page = pageIndex(control);
    if (page >= 0)
        return m_pages->isTabEnabled(page);
    if (QWidget *w = Widget(control))
        return !w->testAttribute(Qt::WA_ForceDisabled);
    if (QAction *a = Action(control))
        return a->isEnabled();
    return false;
}

void SetupDialogForm::SetVisible(SetupControl control, bool visible)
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
bool SetupDialogForm::IsVisible(SetupControl control) const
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

void SetupDialogForm::SetCursor(SetupControl control, SetupCursor cursor)
{
    if (QWidget *w = Widget(control)) {
        if (cursor == SetupCursor::NoEntry)
            w->setCursor(Qt::ForbiddenCursor);
        else
            w->unsetCursor();
    }
}

void SetupDialogForm::SetPosition(SetupControl control, int position)
{
    if (auto *upDown = qobject_cast<UpDown *>(object(control)))
        upDown->SetPosition(position);
}

int SetupDialogForm::Position(SetupControl control) const
{
    auto *upDown = qobject_cast<UpDown *>(object(control));
    return upDown ? upDown->Position() : 0;
}

void SetupDialogForm::SetMaxPosition(SetupControl control, int max)
{
    if (auto *upDown = qobject_cast<UpDown *>(object(control)))
        upDown->SetMax(max);
}

void SetupDialogForm::SetWidthInCharacters(SetupControl control, int characters)
{
    QWidget *w = Widget(control);
    if (!w)
        return;
    // Glyphs advance in fractions of a pixel: the next whole pixel holds all
    // of the characters, and no part of a further one shows.
    constexpr double kLayoutSlack = 1.0 / 64;
    const int text = static_cast<int>(
        std::ceil(QFontMetricsF(w->font()).horizontalAdvance(QString(characters, QLatin1Char('0'))) - kLayoutSlack));
    // The frame on both sides and a small margin before the text, but none
    // after it (an edit draws its text up to its frame).
    constexpr int kMarginBeforeText = 2;
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QMargins margins = edit->textMargins();
        edit->setFixedWidth(text + 2 * frame + margins.left() + margins.right() + kMarginBeforeText);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        // A framed label would indent its text by half an "x" otherwise.
        label->setIndent(kMarginBeforeText);
        label->setFixedWidth(text + 2 * label->frameWidth() + 2 * label->margin() + kMarginBeforeText);
    } else {
        const auto *frame = qobject_cast<QFrame *>(w);
        w->setFixedWidth(text + (frame ? 2 * frame->frameWidth() : 0) + kMarginBeforeText);
    }
}

void SetupDialogForm::SetDateTime(SetupControl control, platform::TDateTime value)
{
    if (auto *picker = qobject_cast<DateTimePicker *>(object(control)))
        picker->SetDateTime(value);
}

platform::TDateTime SetupDialogForm::DateTime(SetupControl control) const
{
    auto *picker = qobject_cast<DateTimePicker *>(object(control));
    return picker ? picker->DateTime() : 0;
}

void SetupDialogForm::SetSelection(SetupControl control, int start, int length)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object(control)))
        edit->setSelection(start, length);
}

void SetupDialogForm::SetTag(SetupControl control, int tag)
{
    if (auto *edit = qobject_cast<MaskEdit *>(object(control)))
        edit->Tag = tag;
}

int SetupDialogForm::Tag(SetupControl control) const
{
    auto *edit = qobject_cast<MaskEdit *>(object(control));
    return edit ? edit->Tag : 0;
}

void SetupDialogForm::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void SetupDialogForm::ShowFirstPage()
{
    if (m_pages)
        m_pages->setCurrentIndex(0);
}

void SetupDialogForm::SetFormEnabled(bool enabled)
{
    setEnabled(enabled);
}

void SetupDialogForm::SetBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void SetupDialogForm::SetStartUpTimer(bool enabled)
{
    if (!TimerStartUp)
        return;
    if (enabled)
        TimerStartUp->start();
    else
        TimerStartUp->stop();
}

void SetupDialogForm::SetStatusText(const QString &text)
{
    m_statusText->setText(text);
}

void SetupDialogForm::SetOpenDialogFilter(const QString &filter)
{
    OpenDialogSettingsFilter = filter;
}

void SetupDialogForm::CloseDialog()
{
    // Closed while it shows (the names read at its showing lets events in),
    // its modal loop has not begun and would never end: the close follows.
    if (m_inShowEvent) {
        QTimer::singleShot(kCloseRetryMs, this, [this] {
            if (isVisible())
                CloseDialog();
        });
        return;
    }
    QDialog::reject();
}

void SetupDialogForm::reject()
{
    qzlink::PortTurn *turn = DialogTurn();
    if (!turn) {
        CloseDialog();
        return;
    }
    turn->Close([this] {
        if (isVisible())
            CloseDialog();
    });
}

void SetupDialogForm::ShowLogInUseMsg()
{
    if (qzlink::FormLogInUseMsg)
        qzlink::FormLogInUseMsg->exec();
}

bool SetupDialogForm::ShowClockDialog()
{
    return ShowLoggerClockDialog();
}

void SetupDialogForm::SetStatusBold(bool bold)
{
    QFont font = m_statusText->font();
    font.setBold(bold);
    m_statusText->setFont(font);
}

void SetupDialogForm::SetMaximum(SetupControl control, int maximum)
{
    if (auto *upDown = qobject_cast<UpDown *>(object(control)))
        upDown->SetMax(maximum);
}

void SetupDialogForm::AppendLine(SetupControl control, const QString &line)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(object(control)))
        memo->appendPlainText(line);
}

int SetupDialogForm::CursorPosition(SetupControl control) const
{
    auto *edit = qobject_cast<QLineEdit *>(object(control));
    return edit ? edit->cursorPosition() : 0;
}

int SetupDialogForm::CharacterAt(SetupControl control, int x) const
{
    auto *edit = qobject_cast<QLineEdit *>(object(control));
    return edit ? edit->cursorPositionAt(QPoint(x, edit->height() / 2)) : 0;
}

void SetupDialogForm::SetFocus(SetupControl control)
{
    if (QWidget *w = Widget(control))
        w->setFocus();
}

unsigned char SetupDialogForm::AskLoggerInUse()
{
    if (!qzlink::FormLoggerInUse)
        return qzlink::LoggerInUseLogic::Cancelled;
    qzlink::FormLoggerInUse->exec();
    return qzlink::FormLoggerInUse->Choice;
}

// --- Events ---

void SetupDialogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    platform::FlagScope showing(m_inShowEvent);
    FormShow();
    // A shown dialog becomes the active window; without a window manager
    // (off screen) no activation comes, so it is handled here as well.
    FormActivate();
}

void SetupDialogForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // What still waits for the port belongs to this showing.
    if (!event->spontaneous())
        if (qzlink::PortTurn *turn = DialogTurn())
            turn->Cancel();
}

bool SetupDialogForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void SetupDialogForm::keyPressEvent(QKeyEvent *event)
{
    // Esc is the close button, with its question; the close box closes at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ButtonCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- Settings-image files ---

bool SetupDialogForm::AskSettingsFile(bool save, const QString &folder, const QString &proposedName, QString &chosen)
{
    QFileDialog *dialog = save ? SaveDialogSettings : OpenDialogSettings;
    if (!dialog)
        return false;
    // Folder, extension, filter and name are set before every showing.
    dialog->setDirectory(folder);
    dialog->setDefaultSuffix(QStringLiteral("set"));
    const QStringList filters = platform::gui::NameFilters(kSettingsFilter);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(0));
    dialog->selectFile(save ? QDir(folder).filePath(proposedName) : QString());
    return platform::gui::AskFileDialog(*dialog, save ? SaveDialogResponder : OpenDialogResponder, chosen);
}

void SetupDialogForm::makeSettingsFileDialogs()
{
    OpenDialogSettings = new QFileDialog(this);
    OpenDialogSettings->setObjectName(QStringLiteral("OpenDialogSettings"));
    OpenDialogSettings->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialogSettings->setFileMode(QFileDialog::ExistingFile);
    SaveDialogSettings = new QFileDialog(this);
    SaveDialogSettings->setObjectName(QStringLiteral("SaveDialogSettings"));
    SaveDialogSettings->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialogSettings->setFileMode(QFileDialog::AnyFile);
}

} // namespace setup
