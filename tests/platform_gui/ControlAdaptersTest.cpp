// The adapters that stand for the class library's up-down, mask edit and
// date-time picker: which changes run which handler, and what they hold.
#include "platform/Format.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/MaskEdit.h"
#include "platform/gui/UpDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

using namespace platform::gui;

namespace {
// Goes straight to the widget without needing the focus, and has been handled by the time it
// returns.
void press(QWidget *w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}
// Picks the button by its place among the child buttons; index 0 is the up arrow, as the first
// click below confirms.
QToolButton *arrow(UpDown &upDown, int index)
{
    return upDown.findChildren<QToolButton *>().at(index);
}
}

TEST(UpDownAdapter, CodeWritesTheEditAndOnlyTheArrowsRunTheClickHandler)
{
    QLineEdit edit;
    UpDown upDown;
    upDown.SetRange(0, 1000);
    // Associating the edit writes the current position into it at once, before any SetPosition.
    upDown.SetAssociate(&edit);
    EXPECT_EQ(edit.text(), "0");
    std::vector<UpDown::Button> clicks;
    QObject::connect(&upDown, &UpDown::Click, [&](UpDown::Button b) { clicks.push_back(b); });
    int edits = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++edits; });

    upDown.SetPosition(30);
    EXPECT_EQ(edit.text(), "30");
    EXPECT_EQ(edits, 1) << "the edit's change handler runs";
    EXPECT_EQ(clicks.size(), 0u) << "the click handler does not";
    upDown.SetPosition(5000);
    EXPECT_EQ(upDown.Position(), 1000);
    EXPECT_EQ(edit.text(), "1000");

    // What the user typed is the position, within the range.
    edit.setText("250");
    EXPECT_EQ(upDown.Position(), 250);
    edit.setText("-4");
    EXPECT_EQ(upDown.Position(), 0);
    // Text that is no number falls back to 1000, the last value given to SetPosition. The typed
    // 250 and -4 were read as positions but did not replace it.
    edit.setText("viel");
    EXPECT_EQ(upDown.Position(), 1000) << "the last position set";

    // The arrows step from what the edit shows and run the click handler.
    edit.setText("250");
    arrow(upDown, 0)->click();
    EXPECT_EQ(edit.text(), "251");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], UpDown::Button::Up);
    // The arrow keys pressed in the edit act as the arrows do: two steps from 251 give 249, and
    // each counts as a click.
    press(&edit, Qt::Key_Down);
    press(&edit, Qt::Key_Down);
    EXPECT_EQ(upDown.Position(), 249);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST(UpDownAdapter, IncrementsAndLimitsWithoutAnEdit)
{
    UpDown upDown;
    upDown.SetRange(-1, 60);
    upDown.SetIncrement(5);
    upDown.SetPosition(58);
    int clicks = 0;
    QObject::connect(&upDown, &UpDown::Click, [&] { ++clicks; });
    // 58 plus 5 would be 63, so the step is cut to the maximum of 60 instead of being refused.
    arrow(upDown, 0)->click();
    EXPECT_EQ(upDown.Position(), 60);
    arrow(upDown, 0)->click();
    EXPECT_EQ(upDown.Position(), 60) << "held at the maximum";
    EXPECT_EQ(clicks, 2) << "a click at the limit still reaches the handler";
    // Narrowing the range pulls the position of 60 down to the new maximum right away.
    upDown.SetRange(-1, 24);
    EXPECT_EQ(upDown.Position(), 24);
    upDown.SetPosition(-7);
    EXPECT_EQ(upDown.Position(), -1);
}

TEST(MaskEditAdapter, TheClassLibrarysMasksBecomeQtMasks)
{
    struct Case {
        const char *editMask;
        const char *qtMask;
    };
    // The two notations give 0 and 9 opposite meanings: a required digit is 0 in the edit mask but
    // 9 in Qt, and the optional digit is the reverse. The leading ! is dropped, and a mask that
    // names no blank character gets an underscore.
    const Case cases[] = {
        {"!00:00:00;1;_", "99:99:99;_"},
        {"!99/99/0000;1;*", "00/00/9999;*"},
        {">LL-aa;0", ">AA-nn;_"},
        {"CcA#", "XxN#;_"},
        {"\\0:0", "\\0:9;_"},   // a literal 0 stays a literal
    };
    for (const Case &c : cases)
        EXPECT_EQ(QtInputMask(c.editMask), c.qtMask) << c.editMask;

    MaskEdit edit;
    edit.SetEditMask("!00:00:00;1;_");
    edit.setText("12:34:56");
    EXPECT_EQ(edit.text(), "12:34:56");
    // The x does not fit a digit position, and the text is too short for the rest, so required
    // places stay blank.
    edit.setText("1x:3");
    EXPECT_FALSE(edit.hasAcceptableInput()) << "every digit is required";
}

TEST(DateTimePickerAdapter, HoldsTheWholeValueAndShowsOnePart)
{
    platform::SetFormatLocale("de_DE");
    DateTimePicker date(DateTimePicker::Kind::Date);
    DateTimePicker time(DateTimePicker::Kind::Time);
    EXPECT_EQ(date.displayFormat(), "dd.MM.yyyy");
    EXPECT_EQ(time.displayFormat(), "HH:mm:ss");
    int changes = 0;
    QObject::connect(&date, &DateTimePicker::Changed, [&] { ++changes; });
    const double value = platform::EncodeDateTime(2019, 10, 27, 2, 30, 15);   // a time a clock change repeats
    date.SetDateTime(value);
    EXPECT_EQ(changes, 1) << "a value set by code runs the change handler";
    // Setting the same value again has to stay silent, or a change handler that writes the value
    // back would keep calling itself.
    date.SetDateTime(value);
    EXPECT_EQ(changes, 1) << "an unchanged value does not";
    EXPECT_DOUBLE_EQ(date.DateTime(), value);
    EXPECT_EQ(date.text(), "27.10.2019");

    // The user changes the shown part; the hidden part stays.
    date.setDate(QDate(2020, 3, 29));
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(date.DateTime(), platform::EncodeDateTime(2020, 3, 29, 2, 30, 15), 1e-9);
    time.SetDateTime(value);
    time.setTime(QTime(2, 45, 0));   // skipped by the spring clock change, held as it is
    EXPECT_NEAR(time.DateTime(), platform::EncodeDateTime(2019, 10, 27, 2, 45, 0), 1e-9);
    EXPECT_EQ(time.text(), "02:45:00");
}


// A click into a part of a picker selects it: digits typed then replace the
// part and go on into the next, as the arrows step the part clicked.
TEST(DateTimePickerAdapter, DigitsTypedAfterAClickReplaceThePartClicked)
{
    platform::SetFormatLocale("de_DE");
    struct Case {
        DateTimePicker::Kind kind;
        const char *clickedBefore;   // the text left of the click
        const char *keys;
        double expected;
    };
    const Case cases[] = {
        {DateTimePicker::Kind::Time, "", "001000", platform::EncodeDateTime(2019, 10, 27, 0, 10, 0)},
        {DateTimePicker::Kind::Time, "01:0", "3045", platform::EncodeDateTime(2019, 10, 27, 1, 30, 45)},
        {DateTimePicker::Kind::Date, "27.1", "07", platform::EncodeDateTime(2019, 7, 27, 1, 2, 5)},
        {DateTimePicker::Kind::Date, "", "0103", platform::EncodeDateTime(2019, 3, 1, 1, 2, 5)},
    };
    for (const Case &c : cases) {
        DateTimePicker picker(c.kind);
        picker.SetDateTime(platform::EncodeDateTime(2019, 10, 27, 1, 2, 5));
        picker.show();
        QApplication::processEvents();
        QLineEdit *edit = picker.findChild<QLineEdit *>();
        const int x = edit->fontMetrics().horizontalAdvance(QString::fromLatin1(c.clickedBefore)) + 3;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        QTest::keyClicks(&picker, QString::fromLatin1(c.keys));
        EXPECT_EQ(platform::DateTimeToStr(picker.DateTime()).toStdString(), platform::DateTimeToStr(c.expected).toStdString())
            << c.clickedBefore << "|" << c.keys;
    }
}
