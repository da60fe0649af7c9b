#pragma once
// The setup dialog of the display loggers: six tabs of settings held in
// EditImage, shown and written back by its logic (SetupNew). Created once at
// start and kept for the whole run; the main window's setup action fills it
// and shows it modally.
//
// The form makes every control under its object name (SetupNewControls.h),
// runs the logic's handlers when a control changes and shows what the logic
// sets. Closing through the window's close box closes at once; Esc is the
// "Schließen" button, which asks first when EditImage holds changes.
#include "setup/SetupDialogForm.h"
#include "setup/SetupNew.h"
#include "setup/SetupTexts.h"

class QMenu;

namespace setup {

class TFormSetupNew : public SetupDialogForm {
    Q_OBJECT
public:
    explicit TFormSetupNew(QWidget *parent = nullptr);

    SetupNew &Logic() { return m_logic; }

    // The operations other windows run.
    void SettingsToControls() { m_logic.SettingsToControls(); }
    void ControlsToSettings() { m_logic.ControlsToSettings(); }
    Q_INVOKABLE void LoadLanguageTexts()
    {
        m_logic.LoadLanguageTexts();
        refitPages();
    }
    // The main window's setup and names actions: the expert tabs offered or not.
    void SetExpertTabs(bool visible) { m_logic.SetExpertTabs(visible); }

    // The handlers of the form, as the class library calls them.
    void FormShow() override { m_logic.FormShow(); }
    void FormActivate() override
    {
        m_logic.FormActivate();
        refitPages();
    }
    void TimerStartUpTimer() { m_logic.TimerStartUpTimer(); }
    void ButtonCloseClick() override { m_logic.ButtonCloseClick(); }
    void BitBtnSetRtcClick() { m_logic.BitBtnSetRtcClick(); }
    void ButtonReadRefreshClick() { m_logic.ButtonReadRefreshClick(); }
    void TabSheetStartStoppShow() { m_logic.TabSheetStartStoppShow(); }

    QMenu *PopupMenu1 = nullptr;   // on a right click of RadioButtonCanStartTime
    QMenu *PopupMenu2 = nullptr;   // on a right click of RadioButtonCanStoppTime

protected:
    qzlink::PortTurn *DialogTurn() override { return &m_logic.Turn(); }

private:
    friend class SetupNewFormBuilder;
    // FormSetupNewBuild.cpp: the widgets, their layout and their handlers.
    void buildForm();
    void connectHandlers();
    // FormSetupNewHandlers.cpp: the handlers of the summary, the limits, the
    // display switches and the transfer's neighbours.
    void connectTabHandlers();
    // FormSetupNewLedBeeper.cpp: the cycle, on-time and pattern-cycle handlers.
    void connectLedBeeperHandlers();

    SetupNew m_logic;
};

extern TFormSetupNew *FormSetupNew;

} // namespace setup
