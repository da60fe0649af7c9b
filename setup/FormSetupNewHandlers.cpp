// The display-logger setup dialog's handlers of the start and stop summary,
// the interval, period and record-count fields, the limit edits and alarm
// boxes, and the display and LED switches.
#include "setup/FormSetupNew.h"
#include "setup/EditExitFilter.h"
#include "setup/SetupFormBuilder.h"

#include "platform/gui/MaskEdit.h"
#include "platform/gui/UpDown.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>

using platform::gui::MaskEdit;
using platform::gui::UpDown;

namespace setup {

using C = SetupControl;

void TFormSetupNew::connectTabHandlers()
{
    SetupNew &logic = m_logic;

    // A check box runs its click handler whenever its state changes.
    SetupFormBuilder b(*this);
    for (C box : {C::CheckBoxAlarmTintLo, C::CheckBoxAlarmTintHi, C::CheckBoxAlarmTextLo, C::CheckBoxAlarmTextHi,
                  C::CheckBoxAlarmHumidityLo, C::CheckBoxAlarmHumidityHi})
        b.onToggled(logic, box, &SetupNew::CheckBoxAlarmTintLoClick);
    b.onToggled(logic, C::CheckBoxUseTe, &SetupNew::CheckBoxUseTeClick);
    b.onToggled(logic, C::CheckBoxUseAlarmDelay, &SetupNew::CheckBoxUseAlarmDelayClick);
    b.onToggled(logic, C::CheckBoxAlarmResetOnDrop, &SetupNew::CheckBoxAlarmResetOnDropClick);
    b.onToggled(logic, C::CheckBoxRtcLcdOn, &SetupNew::CheckBoxRtcLcdOnClick);
    b.onToggled(logic, C::CheckBoxNoDark, &SetupNew::CheckBoxNoDarkClick);

    struct Exit { C edit; void (SetupNew::*handler)(); };
    for (const Exit &e : {Exit{C::EditAlarmTintLo, &SetupNew::EditAlarmTintLoExit},
                          Exit{C::EditAlarmTintHi, &SetupNew::EditAlarmTintHiExit},
                          Exit{C::EditAlarmTextLo, &SetupNew::EditAlarmTextLoExit},
                          Exit{C::EditAlarmTextHi, &SetupNew::EditAlarmTextHiExit},
                          Exit{C::EditAlarmHumidityLo, &SetupNew::EditAlarmHumidityLoExit},
                          Exit{C::EditAlarmHumidityHi, &SetupNew::EditAlarmHumidityHiExit}})
        new EditExitFilter(static_cast<QLineEdit *>(Widget(e.edit)), [&logic, handler = e.handler] { (logic.*handler)(); });

    auto *interval = static_cast<MaskEdit *>(Widget(C::MaskEditInterval));
    connect(interval, &MaskEdit::MouseUp, this, [&logic](int x) { logic.MaskEditIntervalMouseUp(x); });
    connect(interval, &MaskEdit::KeyUp, this, [&logic] { logic.MaskEditIntervalKeyUp(); });
    auto *period = static_cast<MaskEdit *>(Widget(C::MaskEditPeriod));
    connect(period, &MaskEdit::MouseUp, this, [&logic](int x) { logic.MaskEditPeriodMouseUp(x); });
    connect(period, &MaskEdit::KeyUp, this, [&logic] { logic.MaskEditPeriodKeyUp(); });

    auto onArrow = [this](C control, void (SetupNew::*handler)()) {
        connect(static_cast<UpDown *>(Widget(control)), &UpDown::Click, this, [this, handler] { (m_logic.*handler)(); });
    };
    onArrow(C::UpDownInterval, &SetupNew::UpDownIntervalClick);
    onArrow(C::UpDownPeriod, &SetupNew::UpDownPeriodClick);
    onArrow(C::UpDownRecordsCount, &SetupNew::UpDownRecordsCountClick);

    // An edit's change handler runs for every new text, typed or set.
    connect(static_cast<QLineEdit *>(Widget(C::EditPeriodDaysCount)), &QLineEdit::textChanged, this,
            [&logic] { logic.EditPeriodDaysCountChange(); });
    connect(static_cast<QLineEdit *>(Widget(C::EditRecordsCount)), &QLineEdit::textChanged, this,
            [&logic] { logic.EditRecordsCountChange(); });

    // The up-downs of one-byte elements stop at 255, so that a value above
    // it never reaches the logger as its low byte (the alarm cycles stop
    // lower, at what LOOP holds).
    for (C oneByte : {C::UpDownRtcMeasDisp, C::UpDownBlinkRedOnErr, C::UpDownBlinkOnArmed})
        static_cast<UpDown *>(Widget(oneByte))->SetMax(255);
}

} // namespace setup
