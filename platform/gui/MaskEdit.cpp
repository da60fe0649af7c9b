/*
 * Translates the class library's edit mask into Qt's, and gives a line edit that mask and two
 * signals for released buttons and keys. SetEditMask keeps the mask as written for EditMask and
 * hands only the translation to Qt.
 */
#include "platform/gui/MaskEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::gui {

// Reads the first field as pattern and the third as blank character, "_" if absent; the second has
// no effect. "!00:00:00;1;_" becomes "99:99:99;_".
QString QtInputMask(const QString &editMask)
{
    const QStringList fields = editMask.split(QLatin1Char(';'));
    const QString pattern = fields.value(0);
    const QString blank = fields.size() > 2 && !fields[2].isEmpty() ? fields[2].left(1) : QStringLiteral("_");
    QString mask;
    bool literal = false;
    for (const QChar c : pattern) {
        if (literal) {
            mask += QLatin1Char('\\') + c;
            literal = false;
            continue;
        }
        switch (c.unicode()) {
        case '\\': literal = true; break;
        case '!': break;   // leading blanks are not kept: a matter of storage only
        case '>': case '<': mask += c; break;
        // The two digits trade places: Qt's 9 demands a digit and its 0 allows one.
        case '0': mask += QLatin1Char('9'); break;
        case '9': mask += QLatin1Char('0'); break;
        case 'L': mask += QLatin1Char('A'); break;
        case 'l': mask += QLatin1Char('a'); break;
        case 'A': mask += QLatin1Char('N'); break;
        case 'a': mask += QLatin1Char('n'); break;
        case 'C': mask += QLatin1Char('X'); break;
        case 'c': mask += QLatin1Char('x'); break;
        case '#': mask += QLatin1Char('#'); break;
        default:
            // Characters the Qt mask would read as mask characters stay literal.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c))
                mask += QLatin1Char('\\');
            mask += c;
        }
    }
    return mask + QLatin1Char(';') + blank;
}

MaskEdit::MaskEdit(QWidget *parent) : QLineEdit(parent) {}

void MaskEdit::SetEditMask(const QString &editMask)
{
    m_editMask = editMask;
    setInputMask(QtInputMask(editMask));
}

void MaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so handlers of the signal find the cursor and selection already
    // updated.
    QLineEdit::mouseReleaseEvent(event);
    emit MouseUp(event->position().toPoint().x());
}

void MaskEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    emit KeyUp(event->key());
}

} // namespace platform::gui
