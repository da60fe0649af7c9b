#pragma once
// The class library's up-down control: a pair of arrow buttons that steps a
// position within a range, optionally showing it in an associated edit.
// Vertical: the upper arrow steps up (btNext); horizontal: the right arrow.
// A click first takes the edit's text as the position when it is a number in
// the range (the user may have typed), asks ChangingEx whether the step may
// happen, steps (clamped to the range) and then raises Click, at the ends of
// the range too, with the arrow that was pressed.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform::gui {

enum class UDBtnType { btNext, btPrev };
enum class UpDownDirection { updNone, updUp, updDown };

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation Orientation() const { return m_orientation; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetRange(int min, int max);
    int Position() const { return m_position; }
    // Clamped to the range; the associated edit shows it. Raises no Click.
    void SetPosition(int position);
    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }
    QLineEdit *Associate() const { return m_associate; }
    void SetAssociate(QLineEdit *edit);

    // What a press on one arrow does (tests press through here too).
    void ClickButton(UDBtnType button);

signals:
    // Before a step: clearing allowChange refuses it (no Click follows).
    void ChangingEx(bool &allowChange, int newValue, platform::gui::UpDownDirection direction);
    void Click(platform::gui::UDBtnType button);

private:
    void showPosition();

    Qt::Orientation m_orientation;
    QToolButton *m_next;
    QToolButton *m_prev;
    QLineEdit *m_associate = nullptr;
    int m_min = 0, m_max = 100, m_position = 0, m_increment = 1;
};

} // namespace platform::gui
