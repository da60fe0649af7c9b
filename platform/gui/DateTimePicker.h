#pragma once
// The class library's date-time picker: it holds a whole date-time value but
// shows and edits only its date or only its time of day, in the system's
// date or time format. A value set by code runs the change handler, as one
// picked by the user does, when it differs from the value before. A click
// into a part selects that part, so that digits typed then replace it as the
// arrows step it.
#include "platform/DateTime.h"

#include <QDateTimeEdit>

namespace platform::gui {

class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    explicit DateTimePicker(Kind kind, QWidget *parent = nullptr);

    Kind PickerKind() const { return m_kind; }
    platform::TDateTime DateTime() const { return m_value; }
    void SetDateTime(platform::TDateTime value);

signals:
    void Changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showValue();
    void takeEdited(const QDateTime &shown);

    Kind m_kind;
    platform::TDateTime m_value = 0;
    bool m_showing = false;
};

} // namespace platform::gui
