/*
 * Shows the detected Windows system and architecture and starts the driver installation through
 * m_logic, on a click or unattended. In AutoMode the buttons are hidden and control passes from
 * the paint event through FormPaint and Timer1 to InstallDriver; otherwise ButtonContinueClick
 * calls it. The two paths share m_installing, which blocks a nested attempt, and m_closed, which
 * stops the timer from being armed after closing. Cancel, reject and a started installer all leave
 * through close(), so that closeEvent can run FormClose once.
 */
#include "kelmar/FormKelmar.h"

#include "platform/Events.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace kelmar {

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (bold) {
        // font() gives a read-only reference, so a copy is changed and set back.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QRadioButton *makeRadio(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(name));
    radio->setGeometry(geometry);
    return radio;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// Builds the window with fixed positions; the radio buttons' coordinates count from the corner of
// GroupBox3, their parent. Timer1 is only prepared here, and FormPaint starts it.
TFormKelmar::TFormKelmar(const QStringList &arguments, std::shared_ptr<const SystemInfoProvider> system,
                         InstallerStarter starter, QWidget *parent)
    : QDialog(parent), m_logic(arguments, std::move(system), std::move(starter))
{
    setObjectName(QStringLiteral("FormKelmar"));
    setWindowTitle(QStringLiteral("Kelmar (Driver selection and installation for embedded loggers)"));
    setFixedSize(600, 260);

    Label2 = makeLabel(this, "Label2", QStringLiteral("The operating system, found on your system  is: "),
                       QRect(16, 16, 568, 18));
    LabelFoundBS = makeLabel(this, "LabelFoundBS", QString(), QRect(16, 36, 568, 18), true);
    Label1 = makeLabel(this, "Label1", QStringLiteral("The architecture found on your system,  is desigend for:"),
                       QRect(16, 66, 568, 18));
    LabelBsDef = makeLabel(this, "LabelBsDef", QString(), QRect(16, 86, 568, 18), true);

    GroupBox3 = new QGroupBox(QStringLiteral(" Processor-architecture (drivers to be installed for) is ...  "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(16, 116, 360, 124);
    RadioButtonx86 = makeRadio(GroupBox3, "RadioButtonx86", QStringLiteral("x86"), QRect(16, 28, 320, 22));
    RadioButtonamd64 = makeRadio(GroupBox3, "RadioButtonamd64", QStringLiteral("amd64"), QRect(16, 56, 320, 22));
    RadioButtonCancel = makeRadio(GroupBox3, "RadioButtonCancel", QStringLiteral("Do NOT install any drivers"),
                                  QRect(16, 84, 320, 22));
    // Stays checked when ShowDetectedSystem finds a name other than x86 or amd64.
    RadioButtonCancel->setChecked(true);

    LabelBsVersion = makeLabel(this, "LabelBsVersion", QStringLiteral("Version: "), QRect(392, 124, 192, 18));

    ButtonCancel = makeButton(this, "ButtonCancel", QStringLiteral("Cancel"), QRect(372, 208, 100, 30));
    ButtonContinue = makeButton(this, "ButtonContinue", QStringLiteral(">>> Continue"), QRect(484, 208, 100, 30));
    ButtonContinue->setDefault(true);
    // Otherwise Cancel would become the default button on taking the focus, and Enter would press
    // it instead of Continue.
    ButtonCancel->setAutoDefault(false);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormKelmar::ButtonCancelClick);
    connect(ButtonContinue, &QPushButton::clicked, this, &TFormKelmar::ButtonContinueClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormKelmar::Timer1Timer);
}

void TFormKelmar::FormShow()
{
    if (m_logic.AutoMode) {
        ButtonCancel->hide();
        ButtonContinue->hide();
    }
    ShowDetectedSystem();
}

void TFormKelmar::ShowDetectedSystem()
{
    LabelFoundBS->setText(m_logic.DescribeWindows());
    LabelBsDef->setText(m_logic.ArchitectureName);
    LabelBsVersion->setText(QStringLiteral("Version: ") + m_logic.WindowsVersion);
    if (m_logic.ArchitectureName == QLatin1String("x86"))
        RadioButtonx86->setChecked(true);
    else if (m_logic.ArchitectureName == QLatin1String("amd64"))
        RadioButtonamd64->setChecked(true);
}

// Arms the unattended start: a paint starts Timer1, and the attempt follows 1000 ms later. Without
// AutoMode it does nothing.
void TFormKelmar::FormPaint()
{
    // The first paint arms the timer; a paint while an attempt is still
    // showing its box must not start a second one.
    if (!m_logic.AutoMode || m_installing || m_closed)
        return;
    platform::ProcessMessages();
    // The flags are tested again because the messages just processed may have closed the window or
    // begun an attempt. Starting an active timer would restart its second, so repeated paints
    // could keep putting the attempt off.
    if (!m_installing && !m_closed && !Timer1->isActive())
        Timer1->start();
}

void TFormKelmar::Timer1Timer()
{
    // The timer repeats, so it is stopped first; it would otherwise fire again while the attempt
    // shows a box.
    Timer1->stop();
    InstallDriver();
}

void TFormKelmar::ButtonContinueClick()
{
    InstallDriver();
}

void TFormKelmar::ButtonCancelClick()
{
    // The logic hears of the cancellation before close() leads to its FormClose.
    m_logic.CancelInstallation();
    close();
}

// Makes one attempt. A started installer closes the window; a failure leaves it open for another
// click, or in AutoMode ends the program with kExitNotStarted.
void TFormKelmar::InstallDriver()
{
    // A box shown during the attempt lets events through, so a second call can arrive before the
    // first returns.
    if (m_installing)
        return;
    m_installing = true;
    const Kelmar::InstallResult result = m_logic.InstallDriver();
    // Cleared before the result is handled, so the repaint after a failure meets no leftover
    // block.
    m_installing = false;
    if (result == Kelmar::InstallResult::Started) {
        close();
        return;
    }
    if (m_logic.AutoMode) {
        // Unattended, another try a second later would fail the same way and
        // show its box for ever: the failure is logged and reported once, and
        // the program ends with an error.
        m_logic.LogFailedStart();
        m_exitCode = kExitNotStarted;
        close();
        return;
    }
    // The box has closed over the window; it is painted again, as the
    // windowing system would after the box uncovered it.
    update();
}

void TFormKelmar::FormClose()
{
    m_logic.FormClose();
}

void TFormKelmar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the windowing system, such as on restoring a minimised window;
    // skipping it keeps a radio button the user has chosen.
    if (!event->spontaneous())
        FormShow();
}

void TFormKelmar::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Events are not processed inside a paint; the handler runs right after it.
    QTimer::singleShot(0, this, &TFormKelmar::FormPaint);
}

void TFormKelmar::closeEvent(QCloseEvent *event)
{
    // A second close event is still accepted but does not run FormClose again. Stopping Timer1
    // keeps a pending attempt from starting after the window has closed.
    if (!m_closed) {
        m_closed = true;
        Timer1->stop();
        FormClose();
    }
    event->accept();
}

void TFormKelmar::keyPressEvent(QKeyEvent *event)
{
    // Escape presses Cancel while it can be pressed, and does nothing while the
    // buttons are hidden; it never closes the window past the Cancel handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() takes the same way as the mouse, through ButtonCancelClick, so the logic is told
        // of the cancellation.
        if (ButtonCancel->isVisible() && ButtonCancel->isEnabled())
            ButtonCancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's own reject hides the dialog without a close event, which would leave out FormClose and
// the stopping of Timer1.
void TFormKelmar::reject()
{
    close();
}

} // namespace kelmar
