// The status view and the calibration dialog opened by the main window's
// actions, with the windows of the start order, against the simulated logger.
#include "OnlineFixture.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "setup/FormSensCal.h"
#include "setup/FormStatusNew.h"
#include "shell/MainForm.h"

#include <QPushButton>
#include <QTableWidget>

using namespace qzlink;
using namespace setup;
using namespace shell;

class StatusAndCalibrationEndToEnd : public OnlineFixture {};

// "Aktualisieren" pressed while a refresh tick is inside its query: the click
// arrives inside the tick, and the re-read runs once the tick has returned,
// without waiting inside it; then the refresh cycle may read a recording
// logger again.
TEST_F(StatusAndCalibrationEndToEnd, StatusRefreshClickedDuringARefreshTickReadsAfterTheTick)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    TickClick click;
    QString shownAfter;
    int refreshActiveAfter = -1;
    WhenShown(FormStatusNew, [&] {
        FormStatusNew->PageControl1->setCurrentIndex(int(StatusPage::Hardware));
        model.SetFlag("NOVIRGIN", true);
        MainForm->OnlineRefreshActive = 0;
        click = ClickDuringARefreshTick(
            qobject_cast<QPushButton *>(FormStatusNew->Widget(StatusControl::ButtonReadRefresh)));
        shownAfter = FormStatusNew->Text(StatusControl::StaticTextIsNoVirgin);
        refreshActiveAfter = MainForm->OnlineRefreshActive;
        FormStatusNew->reject();
    });
    MainForm->ActionLoggerStatusExecute();

    EXPECT_TRUE(click.clickedInsideTheTick);
    EXPECT_FALSE(click.forced) << "the re-read waited inside the tick";
    ASSERT_FALSE(click.sentByTheTick.isEmpty());
    for (const QString &line : click.sentByTheTick)
        EXPECT_NE(line, "*IDN?") << "nothing of the re-read is sent inside the tick";
    QStringList expected = click.sentByTheTick;
    expected << "LOG:GET 0";
    for (int offset = 0; offset < kByteSSize; offset += 4)
        expected << GetCommand(ImageArea::ByteS, offset);
    expected << "*IDN?";
    EXPECT_EQ(click.sent.join(", ").toStdString(), expected.join(", ").toStdString());
    EXPECT_EQ(shownAfter, "benutzt");
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_EQ(refreshActiveAfter, 1);
    EXPECT_TRUE(MessagesAsked().isEmpty());
}

// The calibration action on a display logger of a firmware that takes it:
// a new point reaches the logger and ReadImage.
TEST_F(StatusAndCalibrationEndToEnd, CalibrationFromTheMainWindowWritesThePoint)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    QStringList shown;
    WhenShown(FormSensCal, [&] {
        QTableWidget *grid = FormSensCal->Grid(SensorGroup::TempInt);
        grid->item(2, kNewSetPoint)->setText("25,00");
        grid->item(2, kNewMeasured)->setText("25,40");
        sim.ClearTranscript();
        FormSensCal->ButtonCalcAndSave->click();
    });
    MainForm->mnuSensCalClick();
    EXPECT_FALSE(FormSensCal->isVisible());
    EXPECT_EQ(model.Element("TIMEAS[1]"), 2540);
    EXPECT_EQ(model.Element("TDIOFS[1]"), 40);
    EXPECT_EQ(GetElement(FormUlvra->ReadImage, "TDIOFS[1]"), 40);
    EXPECT_EQ(MessagesAsked(), QStringList{"Berechnung und Übertragung erfolgreich abgeschlossen"});
}
