#pragma once
// The form both name dialogs are made on: the white head, the own name in
// its bold box, the further names below, the two buttons and the status
// bar, every control under its name; its logic is NamesDialog.
#include "setup/NamesDialog.h"
#include "setup/SetupDialogForm.h"

namespace setup {

class NamesDialogForm : public SetupDialogForm {
    Q_OBJECT
public:
    NamesDialogForm(NamesDialog::Kind kind, QWidget *parent);

    NamesDialog &Logic() { return m_logic; }

    Q_INVOKABLE void LoadLanguageTexts() { m_logic.LoadLanguageTexts(); }
    // The dialog takes the size its new texts need before it is painted.
    void FormShow() override;
    void ButtonCloseClick() override { m_logic.ButtonCloseClick(); }
    void ButtonExecuteTransmissionClick() { m_logic.ButtonExecuteTransmissionClick(); }

protected:
    qzlink::PortTurn *DialogTurn() override { return &m_logic.Turn(); }

private:
    void buildForm(NamesDialog::Kind kind);

    NamesDialog m_logic;
};

} // namespace setup
