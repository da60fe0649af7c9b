/*
 * Wraps a TFrameUlvra in a dialog with a header panel above it. Each show event reaches FormShow,
 * which calls ShowImagePages(true) on the frame, so this happens at every opening and not just at
 * construction.
 */
#include "link/dialogs/FormUlvraWindow.h"

#include "link/dialogs/FrameUlvra.h"
#include "link/dialogs/ParameterHeader.h"

#include <QVBoxLayout>

namespace qzlink {

TFormUlvraWindow *FormUlvraWindow = nullptr;

TFormUlvraWindow::TFormUlvraWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUlvra"));
    setWindowTitle(QStringLiteral("Interne Datenstruktur"));
    const ParameterHeader header = MakeParameterHeader(
        this, "LabelTitle", QStringLiteral("Interne Parameter von Corvik/Dorvik"), "LabelText",
        ParameterHeaderText());
    FrameUlvra1 = new TFrameUlvra(this);
    FrameUlvra1->setObjectName(QStringLiteral("FrameUlvra1"));
    auto *all = new QVBoxLayout(this);
    all->addWidget(header.Panel);
    // The stretch of 1 gives extra height to the frame, not to the header panel.
    all->addWidget(FrameUlvra1, 1);
}

void TFormUlvraWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormUlvraWindow::FormShow()
{
    FrameUlvra1->ShowImagePages(true);
}

} // namespace qzlink
