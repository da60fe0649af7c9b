/*
 * Lets the user pick the program language and previews each pick in the dialog's own texts.
 * LanguagePropLogic holds the decision without widgets: SelectedLanguage is the pick,
 * LanguageIndex the program's language, and a difference between the two at closing leads to a
 * question. The dialog class turns ticks and buttons into calls on it. Both buttons, Escape and
 * the window's close button lead to closeEvent, where CloseQuery decides, so Accept and Cancel
 * must have done their part before close() is called.
 */
#include "shell/FormLanguageProp.h"

#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "shell/LanguageFiles.h"
#include "shell/MainForm.h"
#include "shell/ShellValues.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

TFormLanguageProp *FormLanguageProp = nullptr;

namespace UnitLanguageProp {
namespace {
const char *const kSettingsChangedGerman = "Einstellungen wurden geändert";
const char *const kSettingsConfirmGerman = "Einstellungen speichern?";
}
// Not constant: LoadTexts replaces both with texts of the previewed language, so the question at
// closing appears in the picked language.
QString msgSettingsChanged = QString::fromUtf8(kSettingsChangedGerman);
QString msgSettingsConfirm = QString::fromUtf8(kSettingsConfirmGerman);

void SetGermanDefaults()
{
    msgSettingsChanged = QString::fromUtf8(kSettingsChangedGerman);
    msgSettingsConfirm = QString::fromUtf8(kSettingsConfirmGerman);
}
}

LanguagePropLogic::LanguagePropLogic()
    : SelectedLanguage(LanguageIndex)
{
}

// Returns the captions for the caller to show, but writes the two message texts straight to their
// globals, where CloseQuery finds them.
LanguagePropLogic::Texts LanguagePropLogic::LoadTexts()
{
    using namespace UnitLanguageProp;
    // The dialog previews a language that is not the program's yet: its loader
    // reads that language's file and leaves the program's file as it was.
    const QString preview = LanguageFilesOf(LanguageSuffixOf(SelectedLanguage));
    Texts t;
    {
        platform::LanguageScope scope(preview);
        auto read = [](const char *key) { return platform::ReadLanguageText(QLatin1String(kSection), QLatin1String(key)); };
        t.FormLanguagePropCaption = read("FormLanguagePropCaption");
        t.GroupBoxLanguageCaption = read("GroupBoxLanguageCaption");
        t.RadioButtonEnglishCaption = read("RadioButtonEnglishCaption");
        t.RadioButtonGermanCaption = read("RadioButtonGermanCaption");
        t.RadioButtonFrenchCaption = read("RadioButtonFrenchCaption");
        t.ButtonCancelCaption = read("ButtonCancelCaption");
        t.ButtonAcceptCaption = read("ButtonAcceptCaption");
        msgSettingsChanged = read("msgSettingsChanged");
        msgSettingsConfirm = read("msgSettingsConfirm");
    }
    return t;
}

void LanguagePropLogic::Accept()
{
    LanguageIndex = SelectedLanguage;
    UseProgramLanguage(LanguageIndex);
}

// Asks only when the dialog was not cancelled and the pick differs. With LanguageIndex 1 and
// SelectedLanguage 2, Yes sets LanguageIndex to 2 and closes, No closes and leaves it at 1, and
// Cancel or Escape refuses the close. Unlike Accept, Yes does not call UseProgramLanguage.
LanguagePropLogic::CloseAnswer LanguagePropLogic::CloseQuery()
{
    if (Cancelled || SelectedLanguage == LanguageIndex)
        return CloseAllowed;
    platform::gui::MessageRequest box;
    box.title = UnitLanguageProp::msgSettingsChanged;
    box.text = UnitLanguageProp::msgSettingsConfirm;
    box.type = platform::gui::MsgType::Confirmation;
    box.buttons = platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel;
    box.defaultButton = platform::gui::mbYes;
    box.escapeButton = platform::gui::mbCancel;
    switch (platform::gui::ShowMessageBox(box)) {
    case platform::gui::mrYes:
        // Stored at the close of the program; the texts change at the next start.
        LanguageIndex = SelectedLanguage;
        return CloseAllowed;
    case platform::gui::mrNo:
        return CloseAllowed;
    default:
        return CloseRefused;
    }
}

namespace {
// The size is fixed, so a flag that cannot be loaded leaves an empty field of 32 by 20 pixels and
// the rows stay aligned. A picture of another shape is stretched to fit.
QLabel *flagPicture(const QString &file, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(32, 20);
    label->setScaledContents(true);
    QPixmap picture(ExeDir + QStringLiteral("pictures/") + file);
    if (!picture.isNull())
        label->setPixmap(picture);
    return label;
}
}

TFormLanguageProp::TFormLanguageProp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLanguageProp"));
    setWindowTitle(QStringLiteral("FormLanguageProp"));
    setModal(true);

    GroupBoxLanguage = new QGroupBox(QStringLiteral(" Language / Sprache "), this);
    GroupBoxLanguage->setObjectName(QStringLiteral("GroupBoxLanguage"));
    RadioButtonEnglish = new QRadioButton(QStringLiteral("English / Englisch"), GroupBoxLanguage);
    RadioButtonEnglish->setObjectName(QStringLiteral("RadioButtonEnglish"));
    RadioButtonFrench = new QRadioButton(QString::fromUtf8("Französisch / Francaise"), GroupBoxLanguage);
    RadioButtonFrench->setObjectName(QStringLiteral("RadioButtonFrench"));
    RadioButtonGerman = new QRadioButton(QStringLiteral("Deutsch / German"), GroupBoxLanguage);
    RadioButtonGerman->setObjectName(QStringLiteral("RadioButtonGerman"));
    // Ticked before the signals are connected, so that no handler runs while the dialog is being
    // built. FormActivate ticks the button of SelectedLanguage later.
    RadioButtonEnglish->setChecked(true);
    ImageEnglish = flagPicture(QStringLiteral("flag_en.png"), QStringLiteral("ImageEnglish"), GroupBoxLanguage);
    ImageFrench = flagPicture(QStringLiteral("flag_fr.png"), QStringLiteral("ImageFrench"), GroupBoxLanguage);
    ImageGerman = flagPicture(QStringLiteral("flag_de.png"), QStringLiteral("ImageGerman"), GroupBoxLanguage);

    auto *grid = new QGridLayout(GroupBoxLanguage);
    grid->addWidget(ImageEnglish, 0, 0);
    grid->addWidget(RadioButtonEnglish, 0, 1);
    grid->addWidget(ImageFrench, 1, 0);
    grid->addWidget(RadioButtonFrench, 1, 1);
    grid->addWidget(ImageGerman, 2, 0);
    grid->addWidget(RadioButtonGerman, 2, 1);

    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonAccept = new QPushButton(QStringLiteral("&Accept"), this);
    ButtonAccept->setObjectName(QStringLiteral("ButtonAccept"));
    ButtonAccept->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonAccept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxLanguage);
    layout->addLayout(buttons);

    // A radio button acts when it becomes checked, also when code checks it.
    connect(RadioButtonEnglish, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            RadioButtonEnglishClick();
            LoadLanguageTexts();
        }
    });
    connect(RadioButtonGerman, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            RadioButtonGermanClick();
            LoadLanguageTexts();
        }
    });
    connect(RadioButtonFrench, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            RadioButtonFrenchClick();
            LoadLanguageTexts();
        }
    });
    connect(ButtonAccept, &QPushButton::clicked, this, &TFormLanguageProp::ButtonAcceptClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormLanguageProp::ButtonCancelClick);
}

// German is 1 and French 2; every other number falls back to English.
void TFormLanguageProp::selectRadioOf(int language)
{
    switch (language) {
    case 1: RadioButtonGerman->setChecked(true); break;
    case 2: RadioButtonFrench->setChecked(true); break;
    default: RadioButtonEnglish->setChecked(true); break;
    }
}

// The reload is needed although a tick reloads too: setChecked sends no signal when the button is
// ticked already, as English is after the constructor.
void TFormLanguageProp::FormActivate()
{
    selectRadioOf(SelectedLanguage);
    LoadLanguageTexts();
}

void TFormLanguageProp::LoadLanguageTexts()
{
    const Texts t = LoadTexts();
    setWindowTitle(t.FormLanguagePropCaption);
    GroupBoxLanguage->setTitle(t.GroupBoxLanguageCaption);
    RadioButtonEnglish->setText(t.RadioButtonEnglishCaption);
    RadioButtonGerman->setText(t.RadioButtonGermanCaption);
    RadioButtonFrench->setText(t.RadioButtonFrenchCaption);
    ButtonCancel->setText(t.ButtonCancelCaption);
    ButtonAccept->setText(t.ButtonAcceptCaption);
}

// Accept makes LanguageIndex equal to the pick and has to precede close(), else closeEvent would
// still see a difference and ask.
void TFormLanguageProp::ButtonAcceptClick()
{
    Accept();
    if (MainForm)
        MainForm->LanguageAccepted = 1;
    close();
}

void TFormLanguageProp::ButtonCancelClick()
{
    Cancel();
    close();
}

// QDialog calls this for Escape. It goes the way of the cancel button; closeEvent does not call
// reject() in turn, so there is no loop.
void TFormLanguageProp::reject()
{
    ButtonCancelClick();
}

// A spontaneous show comes from the window system, as when a minimized window is restored; only a
// show by the program refreshes the dialog here.
void TFormLanguageProp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// ActivationChange is sent when the window becomes active and when it stops being so;
// isActiveWindow lets only the first through. On opening, FormActivate may run both here and in
// showEvent.
void TFormLanguageProp::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        FormActivate();
}

// A refused close keeps the dialog open and its exec() running. The result is Rejected only after
// a cancel: No to the question also gives Accepted, so the result does not tell whether the
// language changed.
void TFormLanguageProp::closeEvent(QCloseEvent *event)
{
    if (CloseQuery() == CloseRefused) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends exec() without going through reject(), which is the cancel button.
    QDialog::done(Cancelled ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace shell
