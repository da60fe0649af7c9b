#pragma once
// The class library's mask edit: an edit with an input mask, a tag the
// handlers may use, and the mouse-up and key-up events the handlers of the
// interval and period fields are bound to.
#include <QLineEdit>

namespace platform::gui {

// The class library's edit mask ("!00:00:00;1;_": '0' a required digit, '9'
// an optional digit, 'L'/'l' a letter, 'A'/'a' a letter or digit, 'C'/'c' any
// character, '#' a digit or sign, ';' then the literal-saving flag and the
// blank character) as a Qt input mask. The literals are always part of the text.
QString QtInputMask(const QString &editMask);

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr);

    void SetEditMask(const QString &editMask);
    QString EditMask() const { return m_editMask; }

    int Tag = 0;

signals:
    // The mouse button was released over the edit, x pixels from its left edge.
    void MouseUp(int x);
    // A key was released while the edit had the focus.
    void KeyUp(int key);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QString m_editMask;
};

} // namespace platform::gui
