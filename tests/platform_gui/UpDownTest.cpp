// The up-down control's step that may be refused, and the horizontal one.
#include "platform/gui/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform::gui;

TEST(UpDownStep, ARefusedStepChangesNothingAndTheHorizontalOneStepsToTheRight)
{
    QLineEdit edit;
    UpDown up;
    up.SetRange(1, 31);
    up.SetAssociate(&edit);
    up.SetPosition(28);
    // A handler that refuses the step past the 28th.
    std::vector<std::pair<int, bool>> asked;
    QObject::connect(&up, &UpDown::ChangingEx, [&asked](bool &allow, int next, bool upward) {
        asked.emplace_back(next, upward);
        if (upward && next > 28)
            allow = false;
    });
    int clicks = 0;
    QObject::connect(&up, &UpDown::Click, [&clicks] { ++clicks; });
    up.ClickButton(UpDown::Button::Up);
    EXPECT_EQ(up.Position(), 28);
    EXPECT_EQ(clicks, 0);
    up.ClickButton(UpDown::Button::Down);
    EXPECT_EQ(edit.text(), QStringLiteral("27"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{29, true}, {27, false}}));

    // Horizontal: the right arrow steps up, the left one down.
    UpDown across(nullptr, Qt::Horizontal);
    across.SetRange(0, 100);
    across.SetPosition(50);
    across.resize(across.sizeHint());
    across.show();
    QToolButton *right = nullptr, *left = nullptr;
    for (QToolButton *b : across.findChildren<QToolButton *>())
        (b->arrowType() == Qt::RightArrow ? right : left) = b;
    ASSERT_TRUE(right && left);
    EXPECT_GT(right->x(), left->x());
    right->click();
    EXPECT_EQ(across.Position(), 51);
    left->click();
    left->click();
    EXPECT_EQ(across.Position(), 49);
}
