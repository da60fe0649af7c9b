/*
 * Builds a parameter header and recolours its panel white with black text, keeping the picture at
 * the top left.
 */
#include "setup/DialogHead.h"

#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QWidget>

namespace setup {

qzlink::ParameterHeader MakeWhiteHead(QWidget *parent, const char *headlineName, const QString &headline,
                                      const char *textName, const QString &text)
{
    qzlink::ParameterHeader head = qzlink::MakeParameterHeader(parent, headlineName, headline, textName, text);
    // A child widget doesn't fill its own background by default, so the white set below would not
    // show without this.
    head.Panel->setAutoFillBackground(true);
    // Starting from the panel's palette keeps its other colours.
    QPalette white = head.Panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    head.Panel->setPalette(white);
    // The picture stays at the left when the dialog grows wider than its head.
    if (QWidget *picture = head.Panel->findChild<QWidget *>(QStringLiteral("ImageHeader")))
        head.Panel->layout()->setAlignment(picture, Qt::AlignLeft | Qt::AlignTop);
    return head;
}

} // namespace setup
