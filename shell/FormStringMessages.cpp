/*
 * Shows and edits the text slots of the logger's parameter image. The constructor creates one
 * field for each slot and arranges the fields by tables; each real show fills them through
 * FormShow, and saving copies them back before the dialog is accepted. Both directions go through
 * qzlink::FormUlvra and do nothing to the texts while it is null.
 */
#include "shell/FormStringMessages.h"

#include "link/FormUlvra.h"
#include "setup/NameSlots.h"
#include "shell/NamedWidgets.h"
#include "shell/StringMessages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

TFormStringMessages *FormStringMessages = nullptr;

namespace {
QLineEdit *field(const QString &name, QWidget *parent)
{
    auto *e = MakeNamed<QLineEdit>(name, parent);
    e->setMinimumWidth(180);
    return e;
}
} // namespace

TFormStringMessages::TFormStringMessages(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStringMessages"));
    setWindowTitle(QStringLiteral("Weitere Meldungen"));
    setModal(true);

    GroupBoxIdentification = MakeNamed<QGroupBox>("GroupBoxIdentification", " Details zur Gerätekennung ", this);
    auto *idn = new QFormLayout(GroupBoxIdentification);
    // Each row holds a reference to a member pointer, so the loop below stores the new field
    // straight into that member. The const array does not prevent this, since the pointer referred
    // to is not const.
    const struct {
        const char *name, *caption;
        QLineEdit *&edit;
    } idnFields[] = {
        {"EditIdnCompany", "Hersteller:", EditIdnCompany},
        {"EditIdnDeviceName", "Gerätename:", EditIdnDeviceName},
        {"EditIdnSerial", "Seriennummer:", EditIdnSerial},
        {"EditIdnLot", "Chargennummer:", EditIdnLot},
        {"EditIdnFirmware", "Firmware-Version:", EditIdnFirmware},
        {"EditIdnHardware", "Hardware-Version:", EditIdnHardware},
        {"EditIdnUsbBuffer", "USB-Puffergröße:", EditIdnUsbBuffer},
    };
    for (const auto &f : idnFields) {
        f.edit = field(QLatin1String(f.name), GroupBoxIdentification);
        // Read-only rather than disabled, so the text can still be selected and copied.
        f.edit->setReadOnly(true);
        idn->addRow(QString::fromUtf8(f.caption), f.edit);
    }

    GroupBoxOwnEntries = MakeNamed<QGroupBox>("GroupBoxOwnEntries", " Eigene Einträge  (jeweils max. 16 Zeichen) ", this);
    GroupBoxProgramMarks = MakeNamed<QGroupBox>("GroupBoxProgramMarks", " Programm-Kennzeichnungen ", this);
    // Fields are created by slot number and placed in the layouts later. The slot decides the
    // parent: slot 5 goes to the user's own entries, slots 6 and 7 to the program marks, slot 8 to
    // the user's entries again.
    for (int slot = 0; slot < qzlink::kStringSlotCount; ++slot) {
        const bool program = slot == 6 || slot == 7;
        EditStringS[slot] = field(QStringLiteral("EditStringS%1").arg(slot),
                                  program ? GroupBoxProgramMarks : GroupBoxOwnEntries);
        // The limit holds for setText as well as for typing: a longer text is cut when shown.
        EditStringS[slot]->setMaxLength(qzlink::kStringSlotSize);
        if (program) {
            EditStringS[slot]->setReadOnly(true);
            EditStringS[slot]->setEnabled(false);
        }
    }
    auto *own = new QFormLayout;
    // The order on screen is not the slot order: slot 1 comes first, then slot 0. These eight
    // slots and the two program marks below must together cover all slots, or a field would have
    // no place in a layout.
    const struct {
        const char *caption;
        int slot;
    } ownFields[] = {{"Anwender (Firma):", 1}, {"Bezeichnung:", 0}, {"Einsatzort:", 2}, {"Bediener:", 3},
                     {"Info 1:", 4},           {"Info 2:", 5},      {"Gerätename:", 9}, {"Gerätekennzeichnung:", 8}};
    for (const auto &f : ownFields)
        own->addRow(QString::fromUtf8(f.caption), EditStringS[f.slot]);
    ButtonSaveChanges = MakeNamed<QPushButton>("ButtonSaveChanges", "Änderungen speichern", GroupBoxOwnEntries);
    // Enter in one of the fields triggers saving.
    ButtonSaveChanges->setDefault(true);
    ButtonClose = MakeNamed<QPushButton>("ButtonClose", "Schließen", GroupBoxOwnEntries);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonSaveChanges);
    buttons->addWidget(ButtonClose);
    auto *ownLayout = new QVBoxLayout(GroupBoxOwnEntries);
    ownLayout->addLayout(own);
    ownLayout->addLayout(buttons);

    auto *marks = new QFormLayout(GroupBoxProgramMarks);
    marks->addRow(QStringLiteral("Programm-Info 1 (intern):"), EditStringS[6]);
    marks->addRow(QStringLiteral("Programm-Info 2 (intern):"), EditStringS[7]);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBoxIdentification);
    left->addWidget(GroupBoxProgramMarks);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(GroupBoxOwnEntries, 0, Qt::AlignTop);
    // The window keeps the size of its layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonSaveChanges, &QPushButton::clicked, this, &TFormStringMessages::ButtonSaveChangesClick);
    // Escape is the close button: reject() closes without writing.
    connect(ButtonClose, &QPushButton::clicked, this, &TFormStringMessages::ButtonCloseClick);
}

void TFormStringMessages::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Refilling the fields then would overwrite what the user has typed, so only a show
    // by the program loads them.
    if (!event->spontaneous())
        FormShow();
}

void TFormStringMessages::FormShow()
{
    // Without the link form there is no image to read; the fields keep their contents and the
    // focus is not moved.
    if (!qzlink::FormUlvra)
        return;
    // Two images are involved: the identification comes from ReadImage, the slots below from
    // EditImage. Slot texts saved here earlier therefore appear again when the dialog is next
    // shown.
    const IdentificationTexts idn = IdentificationOf(qzlink::FormUlvra->ReadImage);
    EditIdnCompany->setText(idn.Company);
    EditIdnDeviceName->setText(idn.DeviceName);
    EditIdnSerial->setText(idn.Serial);
    EditIdnLot->setText(idn.Lot);
    EditIdnFirmware->setText(idn.Firmware);
    EditIdnHardware->setText(idn.Hardware);
    EditIdnUsbBuffer->setText(idn.UsbBuffer);
    for (int slot = 0; slot < qzlink::kStringSlotCount; ++slot)
        EditStringS[slot]->setText(setup::SlotText(qzlink::FormUlvra->EditImage, slot));
    // The first of the user's own entries, not the read-only identification.
    EditStringS[1]->setFocus();
}

void TFormStringMessages::ButtonSaveChangesClick()
{
    // The loop writes every slot, including 6 and 7. Those two cannot be edited, so they return
    // the text that FormShow put in.
    if (qzlink::FormUlvra)
        for (int slot = 0; slot < qzlink::kStringSlotCount; ++slot)
            setup::SetSlotText(qzlink::FormUlvra->EditImage, slot, EditStringS[slot]->text());
    accept();
}

void TFormStringMessages::ButtonCloseClick()
{
    // Typed texts reach EditImage only by saving, so nothing needs restoring; the next show fills
    // the fields anew.
    reject();
}

} // namespace shell
