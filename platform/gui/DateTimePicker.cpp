#include "platform/gui/DateTimePicker.h"

#include "platform/Format.h"

#include <QEvent>
#include <QLineEdit>

#include <cmath>

namespace platform::gui {

namespace {
// The class library's pattern as Qt's: "/" and ":" are the locale's
// separators, the letters Qt's ("dd/mm/yyyy" -> "dd.MM.yyyy", "hh:nn:ss" ->
// "HH:mm:ss").
QString qtPattern(const QString &pattern, bool time)
{
    const platform::FormatSettings &format = platform::CurrentFormatSettings();
    QString out;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('/'))
            out += format.DateSeparator;
        else if (c == QLatin1Char(':'))
            out += format.TimeSeparator;
        else if (time && c == QLatin1Char('h'))
            out += QLatin1Char('H');
        else if (time && c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else if (!time && c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else
            out += c;
    }
    return out;
}

// The picker shows the value's parts as they are, with no time zone rules
// in between (a time that a clock change skips is still shown).
QDateTime shownDateTime(platform::TDateTime value)
{
    const platform::DateTimeParts p = platform::DecodeDateTime(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec), Qt::UTC);
}
}

DateTimePicker::DateTimePicker(Kind kind, QWidget *parent) : QDateTimeEdit(parent), m_kind(kind)
{
    setTimeSpec(Qt::UTC);
    setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    const platform::FormatSettings &format = platform::CurrentFormatSettings();
    setDisplayFormat(kind == Kind::Date ? qtPattern(format.ShortDateFormat, false)
                                        : qtPattern(format.LongTimeFormat, true));
    m_value = platform::Now();
    showValue();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &shown) {
        if (!m_showing)
            takeEdited(shown);
    });
    lineEdit()->installEventFilter(this);
}

bool DateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    // Qt puts only the caret into the part clicked, and digits typed there
    // make the part too long to be taken.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        const bool handled = QDateTimeEdit::eventFilter(watched, event);
        if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
            setSelectedSection(currentSection());
        return handled;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void DateTimePicker::SetDateTime(platform::TDateTime value)
{
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        emit Changed();
}

void DateTimePicker::showValue()
{
    m_showing = true;
    setDateTime(shownDateTime(m_value));
    m_showing = false;
}

// The user changed the part shown; the other part of the value stays.
void DateTimePicker::takeEdited(const QDateTime &shown)
{
    const QDate d = shown.date();
    const QTime t = shown.time();
    const double wholeDays = std::floor(m_value);
    const double timeOfDay = m_value - wholeDays;
    if (m_kind == Kind::Date)
        m_value = platform::EncodeDate(d.year(), d.month(), d.day()) + timeOfDay;
    else
        m_value = wholeDays + platform::EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
    emit Changed();
}

} // namespace platform::gui
