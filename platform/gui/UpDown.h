#pragma once
// The class library's up-down control: two arrows that step a position
// through a range, optionally tied to an edit (its "associate") that shows
// the position as a number. A position set by code writes the associate's
// text, so that the edit's change handler runs as for a typed text; only the
// user's arrows (mouse or the arrow keys in the associate) run the click
// handler, after the position has moved. Vertical, the upper arrow steps up;
// horizontal, the right one. Before a step ChangingEx may refuse it.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform::gui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Vertical);
    Qt::Orientation Orientation() const { return m_orientation; }

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // The position is brought into the new range (the associate's text too).
    void SetRange(int min, int max);
    void SetMax(int max) { SetRange(m_min, max); }
    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }

    // The edit beside the arrows; it takes the position's text at once.
    void SetAssociate(QLineEdit *edit);
    QLineEdit *Associate() const { return m_associate; }

    // With an associate that holds an integer, the position is that integer
    // brought into the range (the text the user typed counts); otherwise the
    // position last set.
    int Position() const;
    // Brought into the range; writes the associate's text. No click handler runs.
    void SetPosition(int position);

    QSize sizeHint() const override;

    // What a press on one arrow does (tests press through here too).
    void ClickButton(Button button) { step(button); }

signals:
    // Before a step to newValue (upward or not): clearing allowChange
    // refuses it, and no click follows.
    void ChangingEx(bool &allowChange, int newValue, bool upward);
    // The user pressed an arrow; Position() is the new position.
    void Click(platform::gui::UpDown::Button button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(Button button);
    void showPosition();

    Qt::Orientation m_orientation;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QLineEdit *m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    int m_position = 0;
};

} // namespace platform::gui
