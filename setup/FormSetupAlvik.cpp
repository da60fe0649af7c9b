/*
 * Builds the clock field, its button and the warning label, and runs the set-clock command. The
 * command itself lives in SetLoggerClockUnlessRecording; this code hands it the link objects and
 * two callbacks, one to enable or disable the button and one to show the clock dialog.
 */
#include "setup/FormSetupAlvik.h"

#include "setup/SetClock.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

TFormSetupAlvik *FormSetupAlvik = nullptr;

TFormSetupAlvik::TFormSetupAlvik(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetupAlvik"));
    Label30secWarning = new QLabel(QStringLiteral("(30 sec !)"), this);
    Label30secWarning->setObjectName(QStringLiteral("Label30secWarning"));
    Label30secWarning->setTextFormat(Qt::PlainText);
    QPalette red = Label30secWarning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label30secWarning->setPalette(red);
    // Starts hidden, which stands for one-second intervals not being allowed.
    Label30secWarning->hide();

    EditLoggerDateTime = new QLineEdit(this);
    EditLoggerDateTime->setObjectName(QStringLiteral("EditLoggerDateTime"));
    EditLoggerDateTime->setReadOnly(true);
    BitBtnSetRtc = new QPushButton(QStringLiteral("Uhrzeit einstellen"), this);
    BitBtnSetRtc->setObjectName(QStringLiteral("BitBtnSetRtc"));
    BitBtnSetRtc->setAutoDefault(false);
    auto *clock = new QHBoxLayout;
    clock->addWidget(EditLoggerDateTime);
    clock->addWidget(BitBtnSetRtc);
    auto *all = new QVBoxLayout(this);
    all->addLayout(clock);
    all->addWidget(Label30secWarning);
    all->addStretch(1);
    connect(BitBtnSetRtc, &QPushButton::clicked, this, [this] { BitBtnSetRtcClick(); });
}

// Works on a hidden dialog too, as it touches only the button. QZLogCalls and FormUlvra must have
// been created before, since both are dereferenced here.
void TFormSetupAlvik::BitBtnSetRtcClick()
{
    SetClockButton button;
    button.SetEnabled = [this](bool enabled) { BitBtnSetRtc->setEnabled(enabled); };
    button.ShowClockDialog = ShowLoggerClockDialog;
    SetLoggerClockUnlessRecording(*qzlink::QZLogCalls, *qzlink::FormUlvra, button);
}

} // namespace setup
