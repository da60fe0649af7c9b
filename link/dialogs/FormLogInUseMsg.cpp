/*
 * Builds a warning dialog with built-in German texts and replaces them with those of the language
 * file whenever it is shown or activated. Both events lead through FormActivate to
 * LoadLanguageTexts, so a changed language is picked up without building the dialog again. The
 * single button only closes the window, and no answer is stored.
 */
#include "link/dialogs/FormLogInUseMsg.h"

#include "platform/LanguageText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qzlink {

TFormLogInUseMsg *FormLogInUseMsg = nullptr;

namespace {
const char *const kSection = "UnitFormLogInUseMsg";

// The parent owns the label. Wrapping lets long translations grow downwards instead of widening
// the window.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    // Texts from a language file are shown as they stand, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}
}

TFormLogInUseMsg::TFormLogInUseMsg(QWidget *parent) : QDialog(parent)
{
    // The first dialog constructed becomes the global one; later instances leave the pointer
    // alone.
    if (!FormLogInUseMsg)
        FormLogInUseMsg = this;
    setObjectName(QStringLiteral("FormLogInUseMsg"));
    setWindowTitle(QStringLiteral("Logger ist in Betrieb ..."));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    Label1 = makeLabel(this, "Label1", QStringLiteral("Der Logger zeichnet zur Zeit auf!"));
    // This copy of the label's font is made bold once and used again for Label7, so the first and
    // last lines match.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("Zum Ändern der folgenden Einstellungen muss der Logger gestoppt werden"));
    Label6 = makeLabel(this, "Label6", QStringLiteral("- Messintervall"));
    Label4 = makeLabel(this, "Label4", QStringLiteral("- Logger-Uhrzeit"));
    Label5 = makeLabel(this, "Label5", QStringLiteral("- neue Starteinstellungen"));
    Label3 = makeLabel(this, "Label3", QStringLiteral("- Verwenden des externen Sensors"));
    Label7 = makeLabel(this, "Label7", QStringLiteral("Alle andere Einstellungen können unmittelbar geändert werden."));
    Label7->setFont(bold);

    ButtonContinue = new QPushButton(QStringLiteral("OK"), this);
    ButtonContinue->setObjectName(QStringLiteral("ButtonContinue"));
    ButtonContinue->setDefault(true);
    ButtonContinue->setAutoDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    auto *list = new QVBoxLayout;
    list->setContentsMargins(12, 0, 0, 0);
    list->setSpacing(2);
    // The order on screen is 6, 4, 5, 3 and does not follow the label numbers, so each text key
    // must stay with its own label.
    for (QLabel *item : {Label6, Label4, Label5, Label3})
        list->addWidget(item);
    texts->addLayout(list);
    texts->addSpacing(6);
    texts->addWidget(Label7);
    auto *head = new QHBoxLayout;
    head->addWidget(Image1, 0, Qt::AlignTop);
    head->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonContinue);
    buttons->addStretch(1);
    auto *all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(buttons);
    // The window follows the layout's size hint, so it adapts when translated texts are longer or
    // shorter, while the user cannot resize it.
    all->setSizeConstraint(QLayout::SetFixedSize);
    // Wrapped labels have no firm width of their own; this minimum keeps the text column from
    // becoming narrow and tall.
    Label2->setMinimumWidth(320);

    connect(ButtonContinue, &QPushButton::clicked, this, [this] { ButtonContinueClick(); });
}

void TFormLogInUseMsg::LoadLanguageTexts()
{
    // The scope object lives until the end of the method, so all the reads below take place while
    // it exists.
    platform::LanguageScope scope;
    auto read = [](const char *key) { return platform::ReadLanguageText(kSection, key); };
    setWindowTitle(read("FormLogInUseMsgCaption"));
    Label1->setText(read("Label1Caption"));
    Label4->setText(read("Label4Caption"));
    Label5->setText(read("Label5Caption"));
    Label6->setText(read("Label6Caption"));
    Label3->setText(read("Label3Caption"));
    Label2->setText(read("Label2Caption"));
    Label7->setText(read("Label7Caption"));
    ButtonContinue->setText(read("ButtonContinueCaption"));
}

void TFormLogInUseMsg::FormActivate()
{
    LoadLanguageTexts();
}

// Closing a visible QDialog goes through reject, so the dialog result is Rejected although the
// button reads OK.
void TFormLogInUseMsg::ButtonContinueClick()
{
    close();
}

void TFormLogInUseMsg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A shown dialog becomes the active window; the texts are loaded here as
    // well, since without a window manager (off screen) no activation comes.
    FormActivate();
}

// Activation also comes when the user returns from another window. Loading again only sets the
// texts anew, so the repeat after showEvent does no harm. The base class still gets the event in
// either case.
bool TFormLogInUseMsg::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

} // namespace qzlink
