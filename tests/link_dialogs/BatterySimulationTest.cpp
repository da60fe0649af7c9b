// The changeable-parameters window: the battery page cuts the gauge as the
// online panel does for the voltage on the track bar, but shows its warning
// only below 2150 mV; the other pages only hold their first contents.
#include "link/dialogs/FormModify.h"

#include "link/BatteryGauge.h"
#include "link/FormUlvra.h"
#include "platform/AppContext.h"
#include "platform/Format.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace qzlink;

namespace {

// Drives the real window without a logger: the supply voltage comes from an image that the test
// fills in itself.
class BatterySimulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts have a decimal comma, so the German number format must be set before
        // the form writes any voltage.
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        form.SetImageHolder(&image);
    }

    void showBatteryPage(int vcc)
    {
        SetElement(image.ReadImage, "VCC", vcc);
        // Leaves the battery page first, so that selecting it below is a real change of page; a
        // tab widget sends no signal when the current page is selected again.
        form.PageControlLogger->setCurrentIndex(0);
        form.show();
        form.PageControlLogger->setCurrentWidget(form.TabSheetBattery);
    }

    // Declared before the form, which is given a pointer to it, so that it is destroyed after the
    // form.
    TFormUlvra image;
    TFormModify form;
};

} // namespace

TEST_F(BatterySimulationTest, GaugeWidthAndWarningFollowTheTrackBar)
{
    struct Case { int mv; int width; bool warning; const char *text; };
    const Case cases[] = {
        {2149, 4, true, "2,149"},  {2150, 4, false, "2,15"},  {2151, 4, false, "2,151"}, {2399, 33, false, "2,399"},
        {2400, 34, false, "2,4"},  {2599, 113, false, "2,599"}, {2600, 114, false, "2,6"}, {3300, 114, false, "3,3"},
    };
    showBatteryPage(3000);
    for (const Case &c : cases) {
        form.TrackBarBatteryVoltage->setValue(c.mv);
        EXPECT_EQ(form.ImageBatteryVoltage->width(), c.width) << c.mv;
        EXPECT_EQ(form.ImageAttention->isVisibleTo(&form), c.warning) << c.mv;
        EXPECT_EQ(form.StaticTextBatteryVoltage->text(), c.text) << c.mv;
    }
    // The online panel's rule, which keeps its warning at 2150 mV, cuts the
    // gauge to the page's integer arithmetic over the whole bar.
    for (int v = BatterySimulation::kMinimumMv; v <= BatterySimulation::kMaximumMv; ++v) {
        const int width = v < 2150 ? 4 : v < 2400 ? (30 * v - 64500) / 250 + 4 : v < 2600 ? (v - 2400) * 80 / 200 + 34 : 114;
        ASSERT_EQ(BatteryGaugeWidth(unsigned(v)), width) << v;
    }
    EXPECT_TRUE(BatteryGaugeFor(2150, false, true).Warning);
}

TEST_F(BatterySimulationTest, TheWarningSoundsOnlyWhenItAppearsAndPcSoundsAreOn)
{
    BatterySimulation battery;
    struct Step { int mv; bool sound; bool beep; };
    const Step steps[] = {
        {3000, true, false}, {2100, true, true}, {2000, true, false}, {2200, true, false},
        {2150, true, false}, {2149, true, true}, {2300, true, false}, {2100, false, false},
    };
    for (const Step &s : steps) {
        battery.TrackBarChange(s.mv, s.sound);
        EXPECT_EQ(battery.Look.Beep, s.beep) << s.mv;
    }
}

TEST_F(BatterySimulationTest, ShowingTheBatteryPageStartsFromVcc)
{
    // Moved to VCC: the track bar's text in the default number form.
    showBatteryPage(2500);
    EXPECT_EQ(form.TrackBarBatteryVoltage->value(), 2500);
    EXPECT_EQ(form.StaticTextBatteryVoltage->text(), "2,5");
    EXPECT_EQ(form.ImageBatteryVoltage->width(), 74);

    // Already there: the bar does not move and the text keeps three decimals.
    form.hide();
    // QSlider reports no change when it is given the value it already has, so here the text must
    // come from showing the page and not from the bar's handler.
    showBatteryPage(2500);
    EXPECT_EQ(form.StaticTextBatteryVoltage->text(), "2,500");

    // A VCC outside the bar's range stops the bar at its end.
    form.hide();
    // 0 mV is clamped to the bar's minimum of 2000, and the text follows the bar, not VCC.
    showBatteryPage(0);
    EXPECT_EQ(form.TrackBarBatteryVoltage->value(), 2000);
    EXPECT_EQ(form.StaticTextBatteryVoltage->text(), "2");
    EXPECT_TRUE(form.ImageAttention->isVisibleTo(&form));
}

TEST_F(BatterySimulationTest, PlaceholderPagesHoldTheirFirstContents)
{
    // The form is neither shown nor given a voltage here, so these are the contents from its
    // construction.
    QStringList tabs;
    for (int i = 0; i < form.PageControl1->count(); ++i)
        tabs << form.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Logger-Einstellungen", "Platzhalter", "Software-Setup"}));
    QStringList inner;
    for (int i = 0; i < form.PageControlLogger->count(); ++i)
        inner << form.PageControlLogger->tabText(i);
    EXPECT_EQ(inner, (QStringList{"LCD", "Einzelmesswerte", "Batterie"}));
    auto *days = form.findChild<QSpinBox *>("SpinEditWarningDays");
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->minimum(), 1);
    EXPECT_EQ(days->maximum(), 999);
    EXPECT_EQ(days->value(), 365);
    EXPECT_EQ(form.TrackBarBatteryVoltage->minimum(), 2000);
    EXPECT_EQ(form.TrackBarBatteryVoltage->maximum(), 3300);
    EXPECT_EQ(form.TrackBarBatteryVoltage->tickInterval(), 50);
    EXPECT_FALSE(form.ImageAttention->isVisibleTo(&form));
}
