// The parts every setup and name dialog has: the head, the status bar and
// the start-up timer.
#include "setup/SetupFormBuilder.h"

#include "platform/AppContext.h"

#include <QFrame>
#include <QGridLayout>
#include <QLayout>
#include <QPalette>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

namespace setup {

QWidget *SetupFormBuilder::head(SetupControl headline, const QString &headlineText, SetupControl explanation,
                                const QString &explanationText)
{
    auto *panel = make<QFrame>(C::Panel2, &m_form);
    // A child widget does not paint its own background unless told to, so without this the white
    // palette below would leave the head in the dialog's colour.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    // The labels made on the panel inherit this palette; setting the text black together with the
    // white ground keeps them readable when the desktop theme uses light text.
    panel->setPalette(white);
    auto *layout = new QHBoxLayout(panel);
    QLabel *picture = make<QLabel>(C::Image2, panel);
    // ExeDir is joined without a separator, so it has to end in one. A picture that cannot be
    // loaded leaves an empty label, and the fixed size keeps the texts in place.
    picture->setPixmap(QPixmap(platform::App().ExeDir + QStringLiteral("pictures/quorvel.png")));
    picture->setFixedSize(48, 48);
    auto *texts = new QVBoxLayout;
    QLabel *title = label(headline, panel, headlineText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QLabel *text = label(explanation, panel, explanationText);
    text->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(text);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // The headline and explanation controls differ from dialog to dialog, so the form is told here
    // which label is its wrapped one.
    m_form.m_explanation = explanation;
    return panel;
}

QWidget *SetupFormBuilder::statusBar()
{
    auto *status = make<QStatusBar>(C::StatusBarLogger, &m_form);
    status->setSizeGripEnabled(false);
    // The status text is a label of its own in the bar; plain text format makes a message
    // containing angle brackets appear as written.
    m_form.m_statusText = new QLabel(status);
    m_form.m_statusText->setTextFormat(Qt::PlainText);
    status->addWidget(m_form.m_statusText, 1);
    return status;
}

// Sets the interval without starting the timer or connecting its timeout.
void SetupFormBuilder::startUpTimer(int milliseconds)
{
    m_form.TimerStartUp = new QTimer(&m_form);
    m_form.TimerStartUp->setObjectName(QStringLiteral("TimerStartUp"));
    m_form.TimerStartUp->setInterval(milliseconds);
}

void SetupFormBuilder::nameRows(QGroupBox *box, std::initializer_list<NameRow> rows)
{
    // The box has to come from group() or labelledGroup(): inside() casts its layout to a
    // QVBoxLayout and puts the grid below the heading.
    auto *grid = inside<QGridLayout>(box);
    int r = 0;
    for (const NameRow &n : rows) {
        QLineEdit *e = edit(n.edit, box);
        e->setMaxLength(16);
        e->setFixedWidth(digitsWidth(e, 18));
        grid->addWidget(label(n.label, box, QString::fromUtf8(n.text)), r, 0);
        grid->addWidget(e, r, 1);
        ++r;
    }
    // Column 2 holds no widget; it takes the spare width so that the edits stay beside their
    // labels.
    grid->setColumnStretch(2, 1);
}

void SetupFormBuilder::quickChoiceMenus(QMenu *&startMenu, QMenu *&stopMenu)
{
    startMenu = new QMenu(&m_form);
    startMenu->setObjectName(QStringLiteral("PopupMenu1"));
    menuItem(C::mnuNextFullHour, startMenu, QStringLiteral("auf nächste volle Stunde setzen"));
    menuItem(C::mnuSetToLogDateTime, startMenu, QStringLiteral("Loggeruhrzeit übernehmen"));
    // An empty text makes menuItem add a separator, which is registered under its name like the
    // other entries.
    menuItem(C::N1, startMenu, QString());
    menuItem(C::mnuCancel, startMenu, QStringLiteral("abbrechen"));
    stopMenu = new QMenu(&m_form);
    stopMenu->setObjectName(QStringLiteral("PopupMenu2"));
    menuItem(C::MenuItem1, stopMenu, QStringLiteral("auf übernächste volle Stunde setzen"));
    menuItem(C::MenuItem2, stopMenu, QStringLiteral("Loggeruhrzeit übernehmen"));
    menuItem(C::MenuItem3, stopMenu, QString());
    menuItem(C::MenuItem4, stopMenu, QStringLiteral("abbrechen"));
}

void SetupFormBuilder::layOut(QWidget *head, std::initializer_list<QWidget *> body, QLayout *bottom, QWidget *status)
{
    auto *all = new QVBoxLayout(&m_form);
    all->setContentsMargins(0, 0, 0, 0);
    all->setSpacing(4);
    all->addWidget(head);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(SetupDialogForm::kBodyMargin, 0, SetupDialogForm::kBodyMargin, 2);
    bool first = true;
    for (QWidget *w : body) {
        middle->addWidget(w, first ? 1 : 0);
        first = false;
    }
    middle->addSpacing(4);
    middle->addLayout(bottom);
    all->addLayout(middle, 1);
    all->addWidget(status);
    // The layout holds the dialog at its size hint: the user cannot resize it, and it follows when
    // its contents need more or less room.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace setup
