// The up-down control: steps within its range, the typed text of its edit,
// a refused step, and a click at the end of the range.
#include "platform/gui/UpDown.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace platform::gui;

TEST(UpDown, StepsWithinItsRangeFromWhatTheEditHolds)
{
    QLineEdit edit;
    TUpDown up(Qt::Vertical);
    up.SetRange(1, 12);
    up.SetAssociate(&edit);
    up.SetPosition(20);
    EXPECT_EQ(up.Position(), 12);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));

    std::vector<UDBtnType> clicks;
    QObject::connect(&up, &TUpDown::Click, [&clicks](UDBtnType b) { clicks.push_back(b); });
    // At the end of the range the position stays, and the click still comes.
    up.ClickButton(UDBtnType::btNext);
    EXPECT_EQ(up.Position(), 12);
    up.ClickButton(UDBtnType::btPrev);
    EXPECT_EQ(edit.text(), QStringLiteral("11"));
    EXPECT_EQ(clicks, (std::vector<UDBtnType>{UDBtnType::btNext, UDBtnType::btPrev}));
    // A typed number in the range is the position; one outside it is not.
    edit.setText(QStringLiteral("5"));
    up.ClickButton(UDBtnType::btNext);
    EXPECT_EQ(up.Position(), 6);
    edit.setText(QStringLiteral("40"));
    up.ClickButton(UDBtnType::btNext);
    EXPECT_EQ(up.Position(), 7);

    // A refused step changes nothing and raises no click.
    QObject::connect(&up, &TUpDown::ChangingEx, [](bool &allow, int next, UpDownDirection d) {
        if (d == UpDownDirection::updUp && next == 8)
            allow = false;
    });
    clicks.clear();
    up.ClickButton(UDBtnType::btNext);
    EXPECT_EQ(up.Position(), 7);
    EXPECT_TRUE(clicks.empty());
    up.ClickButton(UDBtnType::btPrev);
    EXPECT_EQ(up.Position(), 6);
}
