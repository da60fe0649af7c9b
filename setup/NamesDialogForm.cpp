#include "setup/NamesDialogForm.h"

#include "setup/SetupFormBuilder.h"

#include <QGridLayout>
#include <QLayout>

namespace setup {

using C = SetupControl;

NamesDialogForm::NamesDialogForm(NamesDialog::Kind kind, QWidget *parent)
    : SetupDialogForm(parent), m_logic(*this, kind)
{
    buildForm(kind);
    connect(static_cast<QPushButton *>(Widget(C::ButtonClose)), &QPushButton::clicked, this,
            [this] { ButtonCloseClick(); });
    connect(static_cast<QPushButton *>(Widget(C::ButtonExecuteTransmission)), &QPushButton::clicked, this,
            [this] { ButtonExecuteTransmissionClick(); });
}

void NamesDialogForm::FormShow()
{
    m_logic.FormShow();
    layout()->activate();
    adjustSize();
}

void NamesDialogForm::buildForm(NamesDialog::Kind kind)
{
    SetupFormBuilder b(*this);
    setWindowTitle(QStringLiteral("Logger-Kennungen einrichten"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QWidget *head = b.head(C::LabelDefinesHeadline, QStringLiteral("Setup-Einstellung für Logger-Kennungen"),
                           C::LabelProgUse,
                           QStringLiteral("Dieser Programmabschnitt dient zum Eintragen von Bezeichnungen zur "
                                          "Logger-Identifikation"));

    struct Name { C label; const char *text; C edit; };
    auto addNames = [&b](QGroupBox *box, std::initializer_list<Name> names) {
        auto *grid = SetupFormBuilder::inside<QGridLayout>(box);
        int r = 0;
        for (const Name &n : names) {
            QLineEdit *e = b.edit(n.edit, box);
            e->setMaxLength(16);
            e->setFixedWidth(SetupFormBuilder::digitsWidth(e, 18));
            grid->addWidget(b.label(n.label, box, QString::fromUtf8(n.text)), r, 0);
            grid->addWidget(e, r, 1);
            ++r;
        }
        grid->setColumnStretch(2, 1);
    };
    QGroupBox *own = b.group(C::GroupBoxIdentify, this, QStringLiteral(" Eigene Loggerkennzeichnung "));
    addNames(own, {{C::LabelName, "Kennzeichnung:", C::EditName}});
    QGroupBox *more = b.group(C::GroupBox6, this, QStringLiteral(" Weitere Einträge  (jeweils max. 16 Zeichen) "));
    if (kind == NamesDialog::Kind::DisplayLogger)
        addNames(more, {{C::LabelCompany, "Anwender (Firma):", C::EditCompany},
                        {C::LabelLocation, "Einsatzort:", C::EditLocation},
                        {C::LabelOperator, "Bediener:", C::EditOperator},
                        {C::LabelHistory0, "Info 1:", C::EditHistory0},
                        {C::LabelHistory1, "Info 2:", C::EditHistory1},
                        {C::LabelManufacturer, "Herstellerbezeichnung:", C::EditManufacturer},
                        {C::LabelDeviceName, "Gerätename:", C::EditDeviceName}});
    else
        addNames(more, {{C::LabelCompany, "Anwender (Firma):", C::EditCompany},
                        {C::LabelHistory0, "Info 1:", C::EditHistory0},
                        {C::LabelHistory1, "Info 2:", C::EditHistory1}});

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b.button(C::ButtonClose, this, QStringLiteral("Schließen")));
    bottom->addWidget(b.button(C::ButtonExecuteTransmission, this, QStringLiteral("Einstellungen übertragen")));
    QWidget *status = b.statusBar();

    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->setSpacing(4);
    all->addWidget(head);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(kBodyMargin, 0, kBodyMargin, 2);
    body->addWidget(own);
    body->addWidget(more);
    body->addSpacing(8);
    body->addLayout(bottom);
    all->addLayout(body, 1);
    all->addWidget(status);
    // The head's explanation wraps at the dialog's design width.
    Widget(C::LabelProgUse)->setFixedWidth(360);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace setup
