#pragma once
// The setup dialog of the small loggers (Alvik and Bervik kinds): its
// settings tab and its names tab, held in EditImage, shown and written back
// by its logic (SetupAlvik). Created once at start and kept for the whole
// run; the main window's setup action fills it and shows it modally, its
// names action fills it before the names dialog of these kinds. Its
// set-clock handler is also the main window's clock command for every kind.
#include "setup/SetupAlvik.h"
#include "setup/SetupDialogForm.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace setup {

class TFormSetupAlvik : public SetupDialogForm {
    Q_OBJECT
public:
    explicit TFormSetupAlvik(QWidget *parent = nullptr);

    SetupAlvik &Logic() { return m_logic; }

    // The operations other windows run.
    void SettingsToControls() { m_logic.SettingsToControls(); }
    void ControlsToSettings() { m_logic.ControlsToSettings(); }
    Q_INVOKABLE void LoadLanguageTexts()
    {
        m_logic.LoadLanguageTexts();
        refitPages();
    }
    // Refused while the logger records; otherwise the clock dialog, and the
    // logger clock read again when it sent a clock. Also run whether or not
    // the dialog is shown.
    void BitBtnSetRtcClick() { m_logic.BitBtnSetRtcClick(); }

    void FormShow() override { m_logic.FormShow(); }
    void FormActivate() override
    {
        m_logic.FormActivate();
        refitPages();
    }
    void TimerStartUpTimer() { m_logic.TimerStartUpTimer(); }
    void ButtonCloseClick() override { m_logic.ButtonCloseClick(); }

    // "(30 sec !)": shown exactly while the expert option "1 sec bei Alvik
    // zulassen" is ticked, and then one-second intervals are allowed. The
    // dialog is hidden most of the time, so read it with isHidden(), not
    // isVisible().
    QLabel *Label30secWarning = nullptr;
    // The logger clock, which the main window's refresh tick fills while the
    // dialog is visible, and the button that sets it.
    QLineEdit *EditLoggerDateTime = nullptr;
    QPushButton *BitBtnSetRtc = nullptr;
    // The quick choices of the display dialog, kept with their captions and
    // attached to no control.
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;

protected:
    qzlink::PortTurn *DialogTurn() override { return &m_logic.Turn(); }

private:
    friend class SetupAlvikFormBuilder;
    // FormSetupAlvikBuild.cpp.
    void buildForm();
    void connectHandlers();

    SetupAlvik m_logic;
};

extern TFormSetupAlvik *FormSetupAlvik;

} // namespace setup
