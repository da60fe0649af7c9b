// The date-time dialog (checks of what is typed, the day kept within its
// month, OK and Cancel) and the records-info dialog (its lines and groups).
#include "GrafTestSupport.h"
#include "platform/DateTime.h"
#include "platform/gui/UpDown.h"
#include "recordings/FormNewDateTime.h"
#include "recordings/FormRecordsInfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace recordings;
using UDBtnType = platform::gui::UpDown::Button;

namespace {
class DateTimeDialogs : public GrafWindowTest {};
} // namespace

TEST_F(DateTimeDialogs, OkRefusesWhatIsNoDateOrTime)
{
    using Outcome = NewDateTime::Outcome;
    struct Case {
        NewDateTime::Entered entered;
        Outcome outcome;
        const char *dateText;  // shown when the date is valid
    };
    // The time defaults to 12:00:00, so the rows about dates differ in the date alone and the
    // accepted ones share one expected time text.
    auto e = [](const char *y, const char *mo, const char *d, const char *h = "12", const char *mi = "0",
                const char *s = "0") {
        return NewDateTime::Entered{QString::fromLatin1(y), QString::fromLatin1(mo), QString::fromLatin1(d),
                                    QString::fromLatin1(h), QString::fromLatin1(mi), QString::fromLatin1(s)};
    };
    // Among the years tried, 99, 1000 and 9999 pass while 0, 100, 999 and 10000 are refused, so
    // three-digit years form a gap. The date text shows a four-digit year less 2000: 2024 gives
    // 24, 1000 gives -1000 and 9999 gives 7999, while 99 stays 99. 2100 has no February 29, being
    // divisible by 100 but not by 400; 2000 has one.
    const Case cases[] = {
        {e("2024", "6", "15"), Outcome::Accepted, "15.06.24"},
        {e("2024", "1", "0"), Outcome::WrongDate, ""},
        {e("2024", "0", "5"), Outcome::WrongDate, ""},
        {e("2024", "13", "1"), Outcome::WrongDate, ""},
        {e("2024", "4", "31"), Outcome::WrongDate, ""},
        {e("2023", "2", "29"), Outcome::WrongDate, ""},
        {e("2100", "2", "29"), Outcome::WrongDate, ""},
        {e("2024", "2", "29"), Outcome::Accepted, "29.02.24"},
        {e("2000", "2", "29"), Outcome::Accepted, "29.02.00"},
        {e("0", "1", "1"), Outcome::WrongDate, ""},
        {e("99", "1", "1"), Outcome::Accepted, "01.01.99"},
        {e("100", "1", "1"), Outcome::WrongDate, ""},
        {e("999", "12", "31"), Outcome::WrongDate, ""},
        {e("1000", "1", "1"), Outcome::Accepted, "01.01.-1000"},
        {e("9999", "12", "31"), Outcome::Accepted, "31.12.7999"},
        {e("10000", "1", "1"), Outcome::WrongDate, ""},
        {e("", "1", "1"), Outcome::WrongDate, ""},
        {e("2024", "6", "15", "24"), Outcome::WrongTime, "15.06.24"},
        {e("2024", "6", "15", "23", "60"), Outcome::WrongTime, "15.06.24"},
        {e("2024", "6", "15", "23", "59", "60"), Outcome::WrongTime, "15.06.24"},
        {e("2024", "6", "15", "x"), Outcome::WrongTime, "15.06.24"},
        // The time is named when both are wrong.
        {e("2024", "13", "1", "24"), Outcome::WrongTime, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.entered.Year + QLatin1Char('-') + c.entered.Month + QLatin1Char('-') + c.entered.Day +
                      QLatin1Char(' ') + c.entered.Hours + QLatin1Char(':') + c.entered.Minutes)
                         .toStdString());
        // A fresh object for each row, so that `Accepted` cannot still hold the 1 of an earlier
        // row.
        NewDateTime logic;
        QString dateText, timeText;
        EXPECT_EQ(logic.Accept(c.entered, dateText, timeText), c.outcome);
        EXPECT_EQ(dateText, QString::fromLatin1(c.dateText));
        EXPECT_EQ(logic.Accepted, c.outcome == Outcome::Accepted ? 1 : 0);
        if (c.outcome == Outcome::Accepted) {
            EXPECT_EQ(timeText, QStringLiteral("12:00:00"));
            const platform::DateTimeParts p = platform::DecodeDateTime(logic.Result);
            // The stored value keeps the year as typed, so 99 stays the year 99 and the shortened
            // year of the text does not reach `Result`.
            EXPECT_EQ(p.year, c.entered.Year.toInt());
            EXPECT_EQ(p.hour, 12);
        }
    }
}

TEST_F(DateTimeDialogs, TheDayStaysWithinItsMonth)
{
    struct Adjust {
        int year, month, day, expected;
    };
    // The day is lowered to the last day of the month and otherwise left alone: February 31
    // becomes 29 in 2024 and 28 in 2100, and July 31 stays.
    for (const Adjust &a : {Adjust{2024, 2, 31, 29}, Adjust{2100, 2, 31, 28}, Adjust{2024, 6, 31, 30},
                            Adjust{2024, 7, 31, 31}, Adjust{2024, 2, 29, 29}, Adjust{2023, 2, 29, 28}}) {
        EXPECT_EQ(NewDateTime::AdjustDay(a.year, a.month, a.day), a.expected) << a.year << "-" << a.month;
    }
    struct Step {
        int year, month, day;
        bool refused;
    };
    // The step up is refused on the month's last day, which needs the year for February: the 28th
    // is the last day in 2027 but not in 2028.
    for (const Step &s : {Step{2028, 2, 29, true}, Step{2027, 2, 28, true}, Step{2028, 2, 28, false},
                          Step{2024, 4, 30, true}, Step{2024, 5, 30, false}, Step{2024, 4, 29, false}}) {
        EXPECT_EQ(NewDateTime::DayStepUpRefused(s.year, s.month, s.day), s.refused) << s.year << "-" << s.month;
    }
}

TEST_F(DateTimeDialogs, TheDialogStepsChecksAndReturnsTheEnteredValue)
{
    TFormNewDateTime &form = NewDateTimeForm();
    form.Prepare(QStringLiteral("Zeitachse: Anfangszeit einstellen"), QStringLiteral("Aktuelles Anfangsdatum"),
                 QStringLiteral("Neues Anfangsdatum"), platform::EncodeDateTime(2099, 1, 31, 12, 30, 0), 2000, 2199);
    int asked = 0;
    // `exec()` blocks in its own event loop, so the steps are queued beforehand and run once that
    // loop turns. The last step must close the dialog, or `exec()` would not return. The captured
    // locals outlive the call.
    QTimer::singleShot(0, [&]() {
        EXPECT_EQ(form.EditSetDateYear->text(), QStringLiteral("2099"));
        EXPECT_EQ(form.EditSetDateDay->text(), QStringLiteral("31"));
        EXPECT_EQ(form.EditSetTimeMinutes->text(), QStringLiteral("30"));
        EXPECT_EQ(form.StaticTextOldDate->text(), QStringLiteral("31.01.2099"));
        EXPECT_EQ(form.StaticTextOldTime->text(), QStringLiteral("12:30:00"));
        // The caller's headings stand over the language file's; the rest are its texts.
        EXPECT_EQ(form.LabelCurrentDate->text(), QStringLiteral("Aktuelles Anfangsdatum"));
        EXPECT_EQ(form.LabelSetDate->text(), QStringLiteral("Neues Anfangsdatum"));
        EXPECT_EQ(form.LabelSetTime->text(), QStringLiteral("Uhrzeit einstellen"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zeitachse: Anfangszeit einstellen"));
        // January 31 stepped to February: the 28th in 2099, the 28th in 2100.
        form.UpDownSetDateMonth->ClickButton(UDBtnType::Up);
        EXPECT_EQ(form.EditSetDateDay->text(), QStringLiteral("28"));
        EXPECT_EQ(form.StaticTextSetDate->text(), QStringLiteral("28.02.2099"));
        form.UpDownSetDateYear->ClickButton(UDBtnType::Up);
        EXPECT_EQ(form.EditSetDateYear->text(), QStringLiteral("2100"));
        // The day does not step past the month's last day.
        form.UpDownSetDateDay->ClickButton(UDBtnType::Up);
        EXPECT_EQ(form.EditSetDateDay->text(), QStringLiteral("28"));
        form.UpDownSetTimeSeconds->ClickButton(UDBtnType::Up);
        EXPECT_EQ(form.StaticTextSetTime->text(), QStringLiteral("12:30:01"));
        // Hours typed as 24: OK says so and the dialog stays.
        form.EditSetTimeHours->setText(QStringLiteral("24"));
        form.ButtonAccept->click();
        // Counted before the second click on OK, so the one message belongs to the refused 24
        // hours.
        asked = int(platform::gui::AskedMessages().size());
        EXPECT_TRUE(form.isVisible());
        form.EditSetTimeHours->setText(QStringLiteral("23"));
        form.ButtonAccept->click();
    });
    form.exec();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(platform::gui::AskedMessages()[0].text, QStringLiteral("unzulässige Uhrzeit"));
    EXPECT_EQ(form.Accepted, 1);
    // The result joins the steps to the untouched parts: January 31, 2099, 12:30:00 became
    // February 28, 2100 by the month and year clicks, 23 hours by typing and 1 second by a click.
    EXPECT_EQ(form.Result, platform::EncodeDateTime(2100, 2, 28, 23, 30, 1));
    // After OK the label holds the short form, with the year less 2000, so 2100 reads as 100;
    // while stepping it showed four digits.
    EXPECT_EQ(form.StaticTextSetDate->text(), QStringLiteral("28.02.100"));

    // Cancel leaves it unaccepted.
    form.Prepare(QStringLiteral("x"), QString(), QString(), platform::EncodeDateTime(2024, 5, 1), 2000, 2199);
    // The same form is run again after a first run that ended with `Accepted` at 1, so a 0
    // afterwards shows that it was reset.
    QTimer::singleShot(0, [&form]() { form.ButtonCancel->click(); });
    form.exec();
    EXPECT_EQ(form.Accepted, 0);
    // An empty heading passed to `Prepare` leaves the language file's text in place, and the
    // heading of the first run is gone.
    EXPECT_EQ(form.LabelCurrentDate->text(), QStringLiteral("Bisheriges Datum und Uhrzeit"));
}

TEST_F(DateTimeDialogs, RecordsInfoShowsTheMissingValuesOfTheTableAndTheMarks)
{
    TFormRecordsInfo &form = RecordsInfoForm();
    struct Case {
        const char *what;
        // Missing values per column in the order Ti, Fi, Di, Te, as the expected lines show.
        int32_t tableMissing[4];
        int32_t markedCount;
        int32_t markedMissing[4];
        const char *tableLine;
        bool tableWarns;
        bool markedShown;
        const char *markedLine;  // nullptr: hidden
        bool markedWarns;
    };
    // Columns without gaps are left out of a line: {4, 2, 0, 0} gives (Ti: 4)(Fi: 2). The group
    // for the marks depends on the count of marked rows. Its line about gaps is hidden when the
    // table has none, as in the third row; marked rows are part of the table and can then have
    // none either.
    const Case cases[] = {
        {"gaps, marked rows without", {4, 2, 0, 0}, 3, {0, 0, 0, 0},
         "In der Tabelle fehlen Messwerte: (Ti: 4)(Fi: 2)", true, true,
         "alle Werte im markierten Bereich sind gültig", false},
        {"gaps in both", {0, 0, 3, 1}, 5, {0, 0, 1, 1}, "In der Tabelle fehlen Messwerte: (Di: 3)(Te: 1)", true, true,
         "Im markierten Bereich fehlen Messwerte: (Di: 1)(Te: 1)", true},
        {"no gaps, marked rows", {0, 0, 0, 0}, 2, {0, 0, 0, 0}, "alle Werte in der Tabelle sind gültig", false, true,
         nullptr, false},
        {"nothing marked", {1, 0, 0, 0}, 0, {0, 0, 0, 0}, "In der Tabelle fehlen Messwerte: (Ti: 1)", true, false,
         nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The one form serves the whole table, so the fields are set again for each row. They must
        // hold their values before `show()`, after which the labels are read.
        form.TableCount = 120;
        form.TableStart = platform::EncodeDateTime(2024, 3, 1, 9, 0, 0);
        form.TableStop = platform::EncodeDateTime(2024, 3, 3, 9, 0, 0);
        form.MarkedCount = c.markedCount;
        form.MarkedStart = platform::EncodeDateTime(2024, 3, 2, 9, 0, 0);
        form.MarkedStop = platform::EncodeDateTime(2024, 3, 2, 10, 0, 0);
        std::copy(c.tableMissing, c.tableMissing + 4, form.TableMissing);
        std::copy(c.markedMissing, c.markedMissing + 4, form.MarkedMissing);
        form.show();
        EXPECT_EQ(form.StaticTextTableRecordsCount->text(), QStringLiteral("120"));
        EXPECT_EQ(form.StaticTextTableStartDateTime->text(), QStringLiteral("01.03.2024 09:00:00"));
        EXPECT_EQ(form.LabelOriginInvalidCount->text(), QString::fromUtf8(c.tableLine));
        EXPECT_EQ(form.LabelOriginInvalidCount->styleSheet().contains(QLatin1String("red")), c.tableWarns);
        // In Qt a child is visible only while its window is shown, so these checks have to come
        // before `hide()`.
        EXPECT_EQ(form.GroupBoxMarkedRecords->isVisible(), c.markedShown);
        if (c.markedShown) {
            EXPECT_EQ(form.StaticTextMarkedRecordsCount->text(), QString::number(c.markedCount));
            EXPECT_EQ(form.StaticTextMarkedStoppDateTime->text(), QStringLiteral("02.03.2024 10:00:00"));
            EXPECT_EQ(form.LabelMarkedInvalidCount->isVisible(), c.markedLine != nullptr);
            if (c.markedLine) {
                EXPECT_EQ(form.LabelMarkedInvalidCount->text(), QString::fromUtf8(c.markedLine));
                EXPECT_EQ(form.LabelMarkedInvalidCount->styleSheet().contains(QLatin1String("red")), c.markedWarns);
            }
        }
        // Showing a window that is visible already has no effect in Qt, so it is hidden for the
        // next row to be shown anew.
        form.hide();
    }
    EXPECT_EQ(form.GroupBoxAllRecords->title(), QStringLiteral(" Datensätze in der Tabelle "));
}
