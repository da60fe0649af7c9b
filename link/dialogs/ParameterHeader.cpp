/*
 * Builds the header shared by the parameter windows: a raised panel with a picture on the left and
 * a bold title above a wrapping text on the right. The panel belongs to the given parent and the
 * labels to the panel, so the returned struct only points at widgets that Qt deletes with their
 * parent.
 */
#include "link/dialogs/ParameterHeader.h"

#include "platform/AppContext.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace qzlink {

QString ParameterHeaderText()
{
    return QStringLiteral("Dieser Programmabschnitt zeigt alle intern im Logger verwendeten Parameter nach Gruppen "
                          "und ihren internen Namen an.");
}

ParameterHeader MakeParameterHeader(QWidget *parent, const char *titleName, const QString &title,
                                    const char *textName, const QString &text)
{
    ParameterHeader header;
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelHeader"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    header.Panel = panel;

    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("ImageHeader"));
    // If the picture can't be loaded the pixmap is null, and the fixed size still keeps its 48 x
    // 48 space.
    picture->setPixmap(QPixmap(platform::App().ExeDir + QStringLiteral("pictures/quorvel.png")));
    picture->setFixedSize(48, 48);

    header.Title = new QLabel(title, panel);
    header.Title->setObjectName(QString::fromLatin1(titleName));
    // Plain text keeps Qt from reading characters such as "<" in a caption as markup.
    header.Title->setTextFormat(Qt::PlainText);
    QFont bold = header.Title->font();
    bold.setBold(true);
    header.Title->setFont(bold);

    header.Text = new QLabel(text, panel);
    header.Text->setObjectName(QString::fromLatin1(textName));
    header.Text->setTextFormat(Qt::PlainText);
    header.Text->setWordWrap(true);

    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(header.Title, 0, 1);
    grid->addWidget(header.Text, 1, 1);
    grid->setColumnStretch(1, 1);
    return header;
}

} // namespace qzlink
