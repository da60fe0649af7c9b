/*
 * Shows the logger's parameter image on the pages of an embedded frame and lets the user read it
 * again. The refresh button disables itself and hands an area mask to Logic, whose Done callback
 * renews the view on success and enables the button either way. FormShow serves both the opening
 * of the window and a successful re-read, so it must be repeatable. Hiding the window cancels what
 * is still waiting.
 */
#include "link/dialogs/FormLoggerStructure.h"

#include "link/dialogs/FrameUlvra.h"
#include "link/dialogs/ParameterHeader.h"
#include "link/QZLogDecode.h"
#include "platform/LanguageText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qzlink {

TFormLoggerStructure *FormLoggerStructure = nullptr;

namespace {
const char *const kSection = "UnitFormLoggerStructure";
// The status views' unit, whose text the re-read shows.
const char *const kStatusSection = "UnitFormStatusNew";
}

TFormLoggerStructure::TFormLoggerStructure(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLoggerStructure"));
    setWindowTitle(QStringLiteral("Interne Struktur der Logger-Parameter"));
    const ParameterHeader header = MakeParameterHeader(
        this, "Label7", QStringLiteral("Interne Parameter von Logger Corvik/Dorvik"), "Label8",
        ParameterHeaderText());
    // The two labels inside the header panel are kept, because LoadLanguageTexts replaces their
    // texts later.
    Label7 = header.Title;
    Label8 = header.Text;

    FrameUlvra1 = new TFrameUlvra(this);
    FrameUlvra1->setObjectName(QStringLiteral("FrameUlvra1"));

    CheckBoxReadAll = new QCheckBox(QStringLiteral("alles lesen ..."), this);
    CheckBoxReadAll->setObjectName(QStringLiteral("CheckBoxReadAll"));
    ButtonReadRefresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    ButtonReadRefresh->setObjectName(QStringLiteral("ButtonReadRefresh"));
    connect(ButtonReadRefresh, &QPushButton::clicked, this, &TFormLoggerStructure::ButtonReadRefreshClick);
    // After a failed re-read the pages stay as they were, but the button is enabled again so that
    // the user can retry.
    Logic.Done = [this](bool ok) {
        if (ok)
            FormShow();
        ButtonReadRefresh->setEnabled(true);
    };

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBoxReadAll);
    buttons->addStretch(1);
    buttons->addWidget(ButtonReadRefresh);
    auto *all = new QVBoxLayout(this);
    all->addWidget(header.Panel);
    all->addWidget(FrameUlvra1, 1);
    all->addLayout(buttons);
    // A fixed border: the window keeps the size its pages need.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormLoggerStructure::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    const QString section = QString::fromLatin1(kSection);
    auto text = [&section](const char *key) { return platform::ReadLanguageText(section, QString::fromLatin1(key)); };
    setWindowTitle(text("FormLoggerStructureCaption"));
    Label7->setText(text("Label7Caption"));
    Label8->setText(text("Label8Caption"));
    CheckBoxReadAll->setText(text("CheckBoxReadAllCaption"));
    ButtonReadRefresh->setText(text("ButtonReadRefreshCaption"));
    // This text comes from another section and is kept outside the form's own members, ready for
    // the re-read to show.
    msgStructureReadError = platform::ReadLanguageText(QString::fromLatin1(kStatusSection),
                                                       QStringLiteral("msgStructureReadError"));
}

void TFormLoggerStructure::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormLoggerStructure::FormShow()
{
    LoadLanguageTexts();
    // The suffix is added to a freshly loaded title. Without the reload just before, each
    // successful re-read would append it once more.
    Label7->setText(Label7->text() + LoggerModelSuffix);
    FrameUlvra1->SetPageVisible(FramePage::Dump, false);
    FrameUlvra1->SetPageVisible(FramePage::AddrS, false);
    FrameUlvra1->ShowImagePages(false);
}

void TFormLoggerStructure::ButtonReadRefreshClick()
{
    // Disabled before the start, because Done enables it: in the reverse order, a Done that came
    // during StartRefresh would be undone and the button would stay off.
    ButtonReadRefresh->setEnabled(false);
    // The mask is built from the page in view and the check box at the moment of the click; later
    // changes to either do not affect this re-read.
    Logic.StartRefresh(LoggerStructureLogic::AreaMask(FrameUlvra1->CurrentPage(), CheckBoxReadAll->isChecked()));
}

void TFormLoggerStructure::hideEvent(QHideEvent *event)
{
    // Closing the window ends a re-read that still waits for the port.
    Logic.Cancel();
    // Enabled here as well, so the button can be used at the next show whether or not the
    // cancelled re-read still reports through Done.
    ButtonReadRefresh->setEnabled(true);
    QDialog::hideEvent(event);
}

} // namespace qzlink
