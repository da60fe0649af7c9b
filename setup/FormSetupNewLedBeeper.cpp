// The setup dialog's LED and beeper controls: their change, click and exit
// handlers, and the range of the cycle up-downs.
#include "setup/FormSetupNew.h"

#include "platform/gui/UpDown.h"
#include "setup/EditExitFilter.h"

#include <QLineEdit>

using platform::gui::UpDown;

namespace setup {

using C = SetupControl;

void TFormSetupNew::connectLedBeeperHandlers()
{
    // A cycle above what the signal areas hold (LOOP counts its half seconds
    // in one byte) cannot be set by the arrows.
    for (C cycle : {C::UpDownBlinkRedOnAlarm, C::UpDownBeepOnErr, C::UpDownLedRdCycle, C::UpDownBeepCycle})
        qobject_cast<UpDown *>(Widget(cycle))->SetRange(0, SetupNew::kMaxAlarmCycle);

    auto onChange = [this](C edit, void (SetupNew::*handler)()) {
        connect(qobject_cast<QLineEdit *>(Widget(edit)), &QLineEdit::textChanged, this,
                [this, handler] { (m_logic.*handler)(); });
    };
    onChange(C::EditBlinkRedOnAlarm, &SetupNew::EditBlinkRedOnAlarmChange);
    onChange(C::EditBeepOnErr, &SetupNew::EditBeepOnErrChange);
    onChange(C::EditBlinkRedOnAlarmPeriod, &SetupNew::EditBlinkRedOnAlarmPeriodChange);
    onChange(C::EditBeepOnErrPeriod, &SetupNew::EditBeepOnErrPeriodChange);
    onChange(C::EditLedRdCycle, &SetupNew::EditLedRdCycleChange);
    onChange(C::EditBeepCycle, &SetupNew::EditBeepCycleChange);

    auto onArrow = [this](C upDown, void (SetupNew::*handler)()) {
        connect(qobject_cast<UpDown *>(Widget(upDown)), &UpDown::Click, this,
                [this, handler] { (m_logic.*handler)(); });
    };
    onArrow(C::UpDownBlinkRedOnAlarmPeriod, &SetupNew::UpDownBlinkRedOnAlarmPeriodClick);
    onArrow(C::UpDownBeepOnErrPeriod, &SetupNew::UpDownBeepOnErrPeriodClick);

    auto onExit = [this](C edit, void (SetupNew::*handler)()) {
        new EditExitFilter(qobject_cast<QLineEdit *>(Widget(edit)), [this, handler] { (m_logic.*handler)(); });
    };
    onExit(C::EditLedRdCycle, &SetupNew::EditLedRdCycleExit);
    onExit(C::EditBeepCycle, &SetupNew::EditBeepCycleExit);

    // A pattern row as wide as a short cycle shows its first slots: a text
    // set while the user is elsewhere, and one the user leaves, from the
    // start. The edit puts its caret behind a new text once the change has
    // been reported, so the caret goes back only after that.
    for (C row : {C::EditBlinkLedRdPatt_0, C::EditBlinkLedRdPatt_1, C::EditBeepPatt_0, C::EditBeepPatt_1}) {
        auto *edit = qobject_cast<QLineEdit *>(Widget(row));
        const auto showFirstSlots = [edit] {
            if (!edit->hasFocus())
                edit->setCursorPosition(0);
        };
        connect(edit, &QLineEdit::textChanged, edit, showFirstSlots, Qt::QueuedConnection);
        new EditExitFilter(edit, [edit] { edit->setCursorPosition(0); });
    }
}

} // namespace setup
