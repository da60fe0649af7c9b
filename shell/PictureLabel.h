#pragma once
// A picture on a window, as the class library's image component: it can be
// stretched and reports the mouse, so the main window can react to a click or
// a mouse release over it.
#include <QLabel>

namespace shell {

class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget *parent = nullptr);

    // Shows the picture, stretched to the label when stretching is on.
    void SetPicture(const QPixmap &picture);

signals:
    void clicked();
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace shell
