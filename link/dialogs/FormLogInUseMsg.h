#pragma once
// Tells the user, from a setup dialog, that some settings cannot be changed
// while the logger records; the others can. Nothing is returned.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qzlink {

class TFormLogInUseMsg : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogInUseMsg(QWidget *parent = nullptr);

    // Section "UnitFormLogInUseMsg" of the current language file.
    void LoadLanguageTexts();
    void FormActivate();
    void ButtonContinueClick();

    QLabel *Image1 = nullptr;   // the warning picture
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *ButtonContinue = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
};

extern TFormLogInUseMsg *FormLogInUseMsg;

} // namespace qzlink
