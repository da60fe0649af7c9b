#pragma once
// The identity-strings dialog: the logger's identification record as last
// read, and the ten text slots of StringS in the edit copy of the parameter
// image, eight of them editable. Saving writes the slots into EditImage only;
// nothing is sent to the logger here. Created once at start; no command of
// the program shows it. It has no language texts.
#include "link/ElementMap.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace shell {

class TFormStringMessages : public QDialog {
    Q_OBJECT
public:
    explicit TFormStringMessages(QWidget *parent = nullptr);

    void FormShow();
    void ButtonSaveChangesClick();
    void ButtonCloseClick();

    QGroupBox *GroupBoxIdentification = nullptr;
    QLineEdit *EditIdnCompany = nullptr;
    QLineEdit *EditIdnDeviceName = nullptr;
    QLineEdit *EditIdnSerial = nullptr;
    QLineEdit *EditIdnLot = nullptr;
    QLineEdit *EditIdnFirmware = nullptr;
    QLineEdit *EditIdnHardware = nullptr;
    QLineEdit *EditIdnUsbBuffer = nullptr;
    QGroupBox *GroupBoxOwnEntries = nullptr;
    QGroupBox *GroupBoxProgramMarks = nullptr;
    // The field of each StringS slot, by slot (EditStringS0 .. EditStringS9);
    // slots 6 and 7 are the program's own, shown disabled.
    QLineEdit *EditStringS[qzlink::kStringSlotCount] = {};
    QPushButton *ButtonSaveChanges = nullptr;
    QPushButton *ButtonClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormStringMessages *FormStringMessages;

} // namespace shell
