// The status view and the calibration dialog opened by the main window's
// actions, with the windows of the start order, against the simulated logger.
#include "OnlineFixture.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/Events.h"
#include "setup/FormSensCal.h"
#include "setup/FormStatusNew.h"
#include "shell/MainForm.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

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
    bool clickedInsideTheTick = false;
    bool forced = false;
    QStringList sentByTheTick, sent;
    QString shownAfter;
    int refreshActiveAfter = -1;
    WhenShown(FormStatusNew, [&] {
        FormStatusNew->PageControl1->setCurrentIndex(int(StatusPage::Hardware));
        model.SetFlag("NOVIRGIN", true);
        MainForm->OnlineRefreshActive = 0;
        sim.ClearTranscript();
        auto *button = qobject_cast<QPushButton *>(FormStatusNew->Widget(StatusControl::ButtonReadRefresh));
        QTimer::singleShot(0, button, [&, button] {
            clickedInsideTheTick = QZLogCalls->RefreshOwnsPort;
            button->click();
        });
        // Were the re-read to wait inside the tick, this would free the port as "Weiter ..." does.
        QTimer::singleShot(5000, MainForm, [&] {
            if (QZLogCalls->RefreshOwnsPort) {
                forced = true;
                QZLogCalls->RefreshOwnsPort = false;
            }
        });
        MainForm->TimerRefreshOnlineTimer();
        MainForm->TimerRefreshOnline->stop();
        sentByTheTick = Commands();
        for (int i = 0; i < 100 && !button->isEnabled(); ++i)
            platform::SleepProcessing(50);
        sent = Commands();
        shownAfter = FormStatusNew->Text(StatusControl::StaticTextIsNoVirgin);
        refreshActiveAfter = MainForm->OnlineRefreshActive;
        FormStatusNew->reject();
    });
    MainForm->ActionLoggerStatusExecute();

    EXPECT_TRUE(clickedInsideTheTick);
    EXPECT_FALSE(forced) << "the re-read waited inside the tick";
    ASSERT_FALSE(sentByTheTick.isEmpty());
    for (const QString &line : sentByTheTick)
        EXPECT_NE(line, "*IDN?") << "nothing of the re-read is sent inside the tick";
    QStringList expected = sentByTheTick;
    expected << "LOG:GET 0";
    for (int offset = 0; offset < kByteSSize; offset += 4)
        expected << GetCommand(ImageArea::ByteS, offset);
    expected << "*IDN?";
    EXPECT_EQ(sent.join(", ").toStdString(), expected.join(", ").toStdString());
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
