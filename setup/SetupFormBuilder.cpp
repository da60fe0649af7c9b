// The parts every setup and name dialog has: the head, the status bar and
// the start-up timer.
#include "setup/SetupFormBuilder.h"

#include "platform/AppContext.h"

#include <QFrame>
#include <QPalette>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

namespace setup {

QWidget *SetupFormBuilder::head(SetupControl headline, const QString &headlineText, SetupControl explanation,
                                const QString &explanationText)
{
    auto *panel = make<QFrame>(C::Panel2, &m_form);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    auto *layout = new QHBoxLayout(panel);
    QLabel *picture = make<QLabel>(C::Image2, panel);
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
    m_form.m_explanation = explanation;
    return panel;
}

QWidget *SetupFormBuilder::statusBar()
{
    auto *status = make<QStatusBar>(C::StatusBarLogger, &m_form);
    status->setSizeGripEnabled(false);
    m_form.m_statusText = new QLabel(status);
    m_form.m_statusText->setTextFormat(Qt::PlainText);
    status->addWidget(m_form.m_statusText, 1);
    return status;
}

void SetupFormBuilder::startUpTimer(int milliseconds)
{
    m_form.TimerStartUp = new QTimer(&m_form);
    m_form.TimerStartUp->setObjectName(QStringLiteral("TimerStartUp"));
    m_form.TimerStartUp->setInterval(milliseconds);
}

} // namespace setup
