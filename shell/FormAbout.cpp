/*
 * Builds the about box and refills its texts when the window becomes active. The constructor sets
 * starting texts and hands FormActivate to the activation watch; FormActivate then loads the
 * language texts, lays the branding lines over them and sets the version. The labels themselves
 * hold the state between these steps: showLabels writes an AboutLabels into them and shown reads
 * them back. The order matters, as loading the language texts after the branding would overwrite
 * it.
 */
#include "shell/FormAbout.h"

#include "shell/NamedWidgets.h"
#include "shell/ShellValues.h"
#include "shell/WindowActivation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TFormAbout *FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("Info zu Quorvel"));

    PanelQZ_Info = MakeNamed<QFrame>("PanelQZ_Info", this);
    PanelQZ_Info->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImageLogo = MakeNamed<QLabel>("ImageLogo", PanelQZ_Info);
    ImageLogo->setAlignment(Qt::AlignCenter);
    // ExeDir is joined without a separator, so it has to end in '/'. Without a readable picture
    // the label stays empty. A logo 400 pixels wide is scaled down to 160, while one of 100 keeps
    // its width.
    const QPixmap logo(ExeDir + QStringLiteral("pictures/logo.png"));
    if (!logo.isNull())
        ImageLogo->setPixmap(logo.scaledToWidth(std::min(logo.width(), 160), Qt::SmoothTransformation));
    auto *logoLayout = new QVBoxLayout(PanelQZ_Info);
    logoLayout->addWidget(ImageLogo);

    LabelProductName = PlainLabel("LabelProductName", QStringLiteral("Quorvel"), this);
    QFont large = LabelProductName->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.8);
    LabelProductName->setFont(large);
    LabelProductUse = PlainLabel("LabelProductUse", UnitAbout::msgProductUse, this);
    LabelLicenseUse = PlainLabel("LabelLicenseUse", QStringLiteral("zum Betrieb mit Logger Corvik/Dorvik"), this);
    LabelVersion = PlainLabel("LabelVersion", QString(), this);
    QFont bold = LabelVersion->font();
    bold.setBold(true);
    LabelVersion->setFont(bold);
    QPalette red = LabelVersion->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelVersion->setPalette(red);
    LabelCopyright = PlainLabel("LabelCopyright", UnitAbout::msgRealCopyright, this);
    LabelCrCompany = PlainLabel("LabelCrCompany", UnitAbout::msg2ndLicensedTo, this);
    LabelCompany = PlainLabel("LabelCompany", UnitAbout::msgCompany, this);
    LabelPOBox = PlainLabel("LabelPOBox", UnitAbout::msgPOBoxStreet, this);
    LabelCodeCity = PlainLabel("LabelCodeCity", UnitAbout::msgCodeCity, this);
    LabelTelFax = PlainLabel("LabelTelFax", UnitAbout::msgTelFax, this);
    LabelMailInternet = PlainLabel("LabelMailInternet", UnitAbout::msgInternet, this);
    ButtonClose = MakeNamed<QPushButton>("ButtonClose", "Schließen", this);
    ButtonClose->setDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(LabelProductName);
    texts->addWidget(LabelProductUse);
    texts->addWidget(LabelLicenseUse);
    texts->addSpacing(6);
    texts->addWidget(LabelVersion);
    texts->addSpacing(12);
    for (QLabel *l : {LabelCopyright, LabelCrCompany, LabelCompany, LabelPOBox, LabelCodeCity, LabelTelFax,
                      LabelMailInternet})
        texts->addWidget(l);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(PanelQZ_Info, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Ties the dialog to the size its layout asks for: it follows longer or shorter texts after a
    // reload, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_activation = new WindowActivation(this, [this] { FormActivate(); });
    connect(ButtonClose, &QPushButton::clicked, this, &TFormAbout::ButtonCloseClick);
}

// The version line is not among the texts that showLabels writes, so it is set here, from the
// model code as it is at this activation.
void TFormAbout::FormActivate()
{
    LoadLanguageTexts();
    ApplyBranding();
    LabelVersion->setText(VersionLabel(qzlink::LoggerModelCode));
}

// close() only hides the box, as its constructor does not ask Qt to delete it on closing, so it
// can be shown again.
void TFormAbout::ButtonCloseClick()
{
    close();
}

void TFormAbout::LoadLanguageTexts()
{
    showLabels(LoadAboutTexts());
}

// Starts from the texts now on the labels, so that lines the branding does not replace keep their
// language text. The shell:: prefix is needed: inside the class the plain name means this method,
// which takes no arguments.
void TFormAbout::ApplyBranding()
{
    AboutLabels labels = shown();
    if (shell::ApplyBranding(labels, BrandingFilePath()))
        showLabels(labels);
}

void TFormAbout::showLabels(const AboutLabels &l)
{
    setWindowTitle(l.FormAboutCaption);
    LabelProductName->setText(l.LabelProductName);
    LabelProductUse->setText(l.LabelProductUse);
    LabelLicenseUse->setText(l.LabelLicenseUse);
    LabelCopyright->setText(l.LabelCopyright);
    LabelCrCompany->setText(l.LabelCrCompany);
    LabelCompany->setText(l.LabelCompany);
    LabelPOBox->setText(l.LabelPOBox);
    LabelCodeCity->setText(l.LabelCodeCity);
    LabelTelFax->setText(l.LabelTelFax);
    LabelMailInternet->setText(l.LabelMailInternet);
    ButtonClose->setText(l.ButtonClose);
}

// The counterpart of showLabels: a field added to one has to be added to the other. A field left
// out here would reach showLabels without its text, and the label would lose it after a branding.
AboutLabels TFormAbout::shown() const
{
    AboutLabels l;
    l.FormAboutCaption = windowTitle();
    l.LabelProductName = LabelProductName->text();
    l.LabelProductUse = LabelProductUse->text();
    l.LabelLicenseUse = LabelLicenseUse->text();
    l.LabelCopyright = LabelCopyright->text();
    l.LabelCrCompany = LabelCrCompany->text();
    l.LabelCompany = LabelCompany->text();
    l.LabelPOBox = LabelPOBox->text();
    l.LabelCodeCity = LabelCodeCity->text();
    l.LabelTelFax = LabelTelFax->text();
    l.LabelMailInternet = LabelMailInternet->text();
    l.ButtonClose = ButtonClose->text();
    return l;
}

} // namespace shell
