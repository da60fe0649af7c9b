#pragma once
// The language dialog: the user picks English, German or French; the dialog
// shows itself in the picked language at once. Accept makes the language the
// program's language (the main window reloads its texts); closing the dialog
// by its frame with another language picked asks whether to keep it for the
// next start. The main window creates a new dialog each time.
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace shell {

// Texts of the unit (section UnitLanguageProp), German until the dialog's loader runs.
namespace UnitLanguageProp {
extern QString msgSettingsChanged;
extern QString msgSettingsConfirm;
inline constexpr const char *kSection = "UnitLanguageProp";
void SetGermanDefaults();
}

// The dialog's logic without widgets.
class LanguagePropLogic {
public:
    enum CloseAnswer { CloseAllowed, CloseRefused };

    // On creation: the current language, not cancelled.
    LanguagePropLogic();

    int SelectedLanguage = 0;   // 0 English, 1 German, 2 French
    bool Cancelled = false;

    void RadioButtonEnglishClick() { SelectedLanguage = 0; }
    void RadioButtonGermanClick() { SelectedLanguage = 1; }
    void RadioButtonFrenchClick() { SelectedLanguage = 2; }

    // The texts of the selected language, read from its language file (the
    // help file follows that language too). Returns them as key -> text in
    // the order they were read.
    struct Texts {
        QString FormLanguagePropCaption, GroupBoxLanguageCaption, RadioButtonEnglishCaption,
            RadioButtonGermanCaption, RadioButtonFrenchCaption, ButtonCancelCaption, ButtonAcceptCaption;
    };
    Texts LoadTexts();

    // Accept: the selected language becomes the program's language and file.
    void Accept();
    void Cancel() { Cancelled = true; }
    // The close: unless cancelled, a language other than the program's asks
    // whether to keep it (Yes keeps it for the next start, Cancel stays).
    CloseAnswer CloseQuery();
};

class TFormLanguageProp : public QDialog, public LanguagePropLogic {
    Q_OBJECT
public:
    explicit TFormLanguageProp(QWidget *parent = nullptr);

    void FormActivate();
    void ButtonAcceptClick();
    void ButtonCancelClick();
    // Reads the texts of the selected language and shows them.
    Q_INVOKABLE void LoadLanguageTexts();

    QGroupBox *GroupBoxLanguage = nullptr;
    QRadioButton *RadioButtonEnglish = nullptr;
    QRadioButton *RadioButtonFrench = nullptr;
    QRadioButton *RadioButtonGerman = nullptr;
    QLabel *ImageEnglish = nullptr;
    QLabel *ImageFrench = nullptr;
    QLabel *ImageGerman = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonAccept = nullptr;

public slots:
    // Escape is the cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void selectRadioOf(int language);
};

// The dialog made at start (never shown) and, while the language action runs,
// the one it shows.
extern TFormLanguageProp *FormLanguageProp;

} // namespace shell
