/*
 * Builds the widgets of both name dialogs and connects their two buttons to NamesDialog, which
 * reaches the controls back through this form as its view. The constructor creates the controls
 * first and connects them afterwards. On showing, the logic loads captions and names, and then the
 * form fits its size to them.
 */
#include "setup/NamesDialogForm.h"

#include "setup/SetupFormBuilder.h"

#include <QGridLayout>
#include <QLayout>

namespace setup {

using C = SetupControl;

// The logic receives the form while it is still being constructed; its constructor only stores the
// reference and calls nothing on it.
NamesDialogForm::NamesDialogForm(NamesDialog::Kind kind, QWidget *parent)
    : SetupDialogForm(parent), m_logic(*this, kind)
{
    buildForm(kind);
    SetupFormBuilder b(*this);
    b.onClick(m_logic, C::ButtonClose, &NamesDialog::ButtonCloseClick);
    b.onClick(m_logic, C::ButtonExecuteTransmission, &NamesDialog::ButtonExecuteTransmissionClick);
}

void NamesDialogForm::FormShow()
{
    m_logic.FormShow();
    // The layout is recalculated with the new captions first, so that adjustSize works from
    // current size hints.
    layout()->activate();
    adjustSize();
}

void NamesDialogForm::buildForm(NamesDialog::Kind kind)
{
    SetupFormBuilder b(*this);
    setWindowTitle(QStringLiteral("Logger-Kennungen einrichten"));
    // These flags replace the default set, so the title bar, system menu and close button have to
    // be named explicitly.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QWidget *head = b.head(C::LabelDefinesHeadline, QStringLiteral("Setup-Einstellung für Logger-Kennungen"),
                           C::LabelProgUse,
                           QStringLiteral("Dieser Programmabschnitt dient zum Eintragen von Bezeichnungen zur "
                                          "Logger-Identifikation"));

    QGroupBox *own = b.group(C::GroupBoxIdentify, this, QStringLiteral(" Eigene Loggerkennzeichnung "));
    b.nameRows(own, {{C::LabelName, "Kennzeichnung:", C::EditName}});
    QGroupBox *more = b.group(C::GroupBox6, this, QStringLiteral(" Weitere Einträge  (jeweils max. 16 Zeichen) "));
    // The rows must match the table NamesDialog uses for the same kind: with the name above, eight
    // edits for display loggers and four for small ones.
    if (kind == NamesDialog::Kind::DisplayLogger)
        b.nameRows(more, {{C::LabelCompany, "Anwender (Firma):", C::EditCompany},
                          {C::LabelLocation, "Einsatzort:", C::EditLocation},
                          {C::LabelOperator, "Bediener:", C::EditOperator},
                          {C::LabelHistory0, "Info 1:", C::EditHistory0},
                          {C::LabelHistory1, "Info 2:", C::EditHistory1},
                          {C::LabelManufacturer, "Herstellerbezeichnung:", C::EditManufacturer},
                          {C::LabelDeviceName, "Gerätename:", C::EditDeviceName}});
    else
        b.nameRows(more, {{C::LabelCompany, "Anwender (Firma):", C::EditCompany},
                          {C::LabelHistory0, "Info 1:", C::EditHistory0},
                          {C::LabelHistory1, "Info 2:", C::EditHistory1}});

    auto *bottom = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the right.
    bottom->addStretch(1);
    bottom->addWidget(b.button(C::ButtonClose, this, QStringLiteral("Schließen")));
    bottom->addWidget(b.button(C::ButtonExecuteTransmission, this, QStringLiteral("Einstellungen übertragen")));
    QWidget *status = b.statusBar();

    b.layOut(head, {own, more}, bottom, status);
    // The head's explanation wraps at the dialog's design width.
    Widget(C::LabelProgUse)->setFixedWidth(360);
}

} // namespace setup
