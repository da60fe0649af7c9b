// The status view against the simulated logger: what each tab shows of the
// image, the reads its refresh sends from each tab, its texts following the
// logger into a recording, a failed re-read, and a re-read asked for while
// the refresh cycle owns the port.
#include "SetupFixture.h"

#include "setup/FormStatusNew.h"
#include "platform/Events.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using S = StatusControl;

class StatusViewTest : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        view = std::make_unique<TFormStatusNew>();
        view->Logic().SetLink(&link);
        view->Logic().SetImageHolder(&holder);
        view->Logic().Reread.AllowOnlineRefresh = [this] { ++refreshAllowed; };
    }
    void TearDown() override
    {
        view.reset();
        SetupDialogTest::TearDown();
    }
    void Open(StatusPage page)
    {
        view->PageControl1->setCurrentIndex(int(page));
        view->show();
        QCoreApplication::processEvents();
    }
    QString Shown(S control) const { return view->Text(control); }
    QPushButton *Refresh() const { return qobject_cast<QPushButton *>(view->Widget(S::ButtonReadRefresh)); }
    // The re-read runs from the event loop once the port is free.
    void WaitForRefresh()
    {
        for (int i = 0; i < 100 && !Refresh()->isEnabled(); ++i)
            platform::SleepProcessing(20);
        ASSERT_TRUE(Refresh()->isEnabled());
    }
    QString GetCommand(ImageArea area, int offset) const
    {
        return QStringLiteral("LOG:GET %1").arg((model.AreaAddress(area) + uint32_t(offset)) & 0xFFFFu);
    }
    QStringList Reads(std::initializer_list<ImageArea> areas) const
    {
        QStringList commands{"LOG:GET 0"};
        for (ImageArea area : areas) {
            if (area == ImageArea::IDN) {
                commands << "*IDN?";
                continue;
            }
            for (int offset = 0; offset < AreaSize(area); offset += kGroupSize)
                commands << GetCommand(area, offset);
        }
        return commands;
    }
    static QString Time(platform::TDateTime t) { return platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", t); }

    std::unique_ptr<TFormStatusNew> view;
    int refreshAllowed = 0;
};

// "Aktualisieren" reads ByteS and IDN on "Hardware", ByteS, WordS and LongS
// on "Status/Start/Stopp", and all four with "alles lesen ..."; Esc is the
// same button. Afterwards the port is free and the refresh cycle may read a
// recording logger again.
TEST_F(StatusViewTest, EachTabsRefreshReadsItsAreas)
{
    model.Reset(simlogger::Model::Corvik);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    struct Case {
        StatusPage page;
        bool readAll, escape;
        std::initializer_list<ImageArea> areas;
    };
    const Case cases[] = {
        {StatusPage::Hardware, false, false, {ImageArea::ByteS, ImageArea::IDN}},
        {StatusPage::Details, false, false, {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS}},
        {StatusPage::Hardware, true, false, {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::IDN}},
        {StatusPage::Details, false, true, {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.page));
        Open(c.page);
        qobject_cast<QCheckBox *>(view->Widget(S::CheckBoxReadAll))->setChecked(c.readAll);
        sim.ClearTranscript();
        const int allowedBefore = refreshAllowed;
        if (c.escape) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(view.get(), &esc);
        } else {
            Refresh()->click();
        }
        ASSERT_NO_FATAL_FAILURE(WaitForRefresh());
        EXPECT_EQ(sim.TranscriptText().join(", ").toStdString(), Reads(c.areas).join(", ").toStdString());
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(link.AppOwnsPort);
        EXPECT_EQ(refreshAllowed, allowedBefore + 1);
        view->hide();
    }
    EXPECT_TRUE(messagesAsked().isEmpty());
}

// The hardware tab as the image holds it; the two tabs that are never
// offered are filled all the same.
TEST_F(StatusViewTest, TheHardwareTabShowsTheIdentificationAndTheEquipment)
{
    model.Reset(simlogger::Model::Corvik);
    model.SetFlag("NOVIRGIN", true);
    model.SetFlag("ISRING", true);
    model.SetElementText("HISTORY 2", QStringLiteral("Prog 1.2"));
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    Open(StatusPage::Hardware);
    const std::pair<S, const char *> expected[] = {
        {S::StaticTextCompany, "QZ Messtechnik"}, {S::StaticTextDeviceName, "LOGGER"}, {S::StaticTextSerial, "345"},
        {S::StaticTextLot, "12"},                 {S::StaticTextFirmware, "0600"},     {S::StaticTextHardware, "0001"},
        {S::StaticTextIsNoVirgin, "benutzt"},     {S::StaticTextLowPower, "LC zeigen"}, {S::StaticTextHasDs, "eingebaut"},
        {S::StaticTextUseTe, "Nein"},             {S::StaticTextIsRing, "Ein"},        {S::StaticTextMemory, "60416"},
        {S::StaticTextUsbBuffer, "64"},           {S::StaticTextPcInfo1, "Prog 1.2"},
    };
    for (const auto &[control, text] : expected)
        EXPECT_EQ(Shown(control).toStdString(), text) << StatusControlInfoOf(control).name;
    EXPECT_EQ(Shown(S::LabelStatusHeadline), "Logger-Status Corvik/Dorvik");
    EXPECT_EQ(Shown(S::TabSheetDetails), "Status/Start/Stopp");
    EXPECT_FALSE(view->PageControl1->isTabVisible(int(StatusPage::AlarmErr)));
    EXPECT_FALSE(view->PageControl1->isTabVisible(int(StatusPage::Garbage)));
    EXPECT_TRUE(view->PageControl1->isTabVisible(int(StatusPage::Details)));

    // Without its section every text is its key.
    platform::SetLanguageFile(QStringLiteral("/nonexistent/Language_DE.ini"));
    view->hide();
    Open(StatusPage::Hardware);
    EXPECT_EQ(Shown(S::LabelSerial), "LabelSerialCaption");
    EXPECT_EQ(Shown(S::StaticTextIsNoVirgin), "msgHasBeenUsed");
    EXPECT_EQ(view->windowTitle(), "FormStatusNewCaption");
}

// The status tab of an idle logger, then of the same logger once it records:
// "Aktualisieren" brings the new state.
TEST_F(StatusViewTest, TheStatusTabFollowsTheLoggerIntoARecording)
{
    model.Reset(simlogger::Model::Corvik);
    const platform::TDateTime start = platform::EncodeDateTime(2031, 3, 4, 5, 6, 7);
    const auto seconds = [](platform::TDateTime t) { return QZLogDecode.DateTimeToLoggerSeconds(t); };
    model.SetElement("LOGSTART", seconds(start - 10));
    model.SetElement("LOGSTOP", seconds(start - 9));
    model.SetElement("STOPPEDBY", 4);
    model.SetElement("STOPTIME", seconds(start + 3));
    model.SetElement("ERRCNT", 2);
    model.SetElement("ERRTIME", seconds(start - 20));
    model.SetElement("ALARMTIME", seconds(start - 30));
    model.SetElement("LASTRANGEALARM", seconds(start - 31));
    model.SetElement("ALARMTYPE", 17);
    model.GenerateRecords(1000);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    Open(StatusPage::Details);
    const std::pair<S, QString> idle[] = {
        {S::StaticTextIsLog, "inaktiv"},
        {S::StaticTextStartTime, "-"},   // STARTTIME 0 of an idle logger
        {S::StaticTextStartMode, "manuell"},
        {S::StaticTextStartSources, "Taste/PC"},
        {S::StaticTextStopMode, "wenn Speicher voll"},
        {S::StaticTextStopTime, Time(start + 3)},
        {S::StaticTextStartedBy, "-"},
        {S::StaticTextStoppedBy, "Speicher voll"},
        {S::StaticTextLogStart, Time(start - 10)},
        {S::StaticTextLogStop, Time(start - 9)},
        {S::StaticTextRecordCount, "1000"},
        {S::StaticTextMemoryUsage, "1,66%"},
        {S::StaticTextErrCount, "2"},
        {S::StaticTextErrTime, Time(start - 20)},
        {S::StaticTextAlarmTime, Time(start - 30)},
        {S::StaticTextLastAlarm, Time(start - 31)},
        {S::StaticTextAlarmType, "Hi >= Te"},
        {S::StaticTextFlStart, "256"},
        {S::StaticTextFlEnd, QString::number(256 + 4 * 1000)},
    };
    for (const auto &[control, text] : idle)
        EXPECT_EQ(Shown(control).toStdString(), text.toStdString()) << "idle " << StatusControlInfoOf(control).name;

    // The logger starts: recording since `start`, by the PC, its ring memory full.
    model.SetRecording(true);
    model.SetElement("LOGSTART", seconds(start));
    model.SetElement("STARTEDBY", 3);
    model.SetFlag("ISRING", true);
    model.SetFlag("ISFULL", true);
    model.SetElement("ERRCNT", 0);
    Refresh()->click();
    ASSERT_NO_FATAL_FAILURE(WaitForRefresh());
    const std::pair<S, QString> recording[] = {
        {S::StaticTextIsLog, "aktiv"},
        {S::StaticTextStartTime, "01.01.2008 00:00:00"},   // STARTTIME 0 shown as a date while recording
        {S::StaticTextStopTime, Time(start + 3)},
        {S::StaticTextStartedBy, "PC"},
        {S::StaticTextStoppedBy, "-"},
        {S::StaticTextLogStart, Time(start)},
        {S::StaticTextLogStop, "-"},
        {S::StaticTextMemoryUsage, "... 1,66%"},
        {S::StaticTextErrCount, "-"},
        {S::StaticTextErrTime, "-"},
    };
    for (const auto &[control, text] : recording)
        EXPECT_EQ(Shown(control).toStdString(), text.toStdString()) << "recording " << StatusControlInfoOf(control).name;
    // Its refresh filled the hardware tab too.
    EXPECT_EQ(Shown(S::StaticTextIsRing), "Ein");

    // A stop preset not after the start, and a full memory without the ring.
    model.SetElement("STOPTIME", seconds(start - 1));
    model.SetFlag("ISRING", false);
    Refresh()->click();
    ASSERT_NO_FATAL_FAILURE(WaitForRefresh());
    EXPECT_EQ(Shown(S::StaticTextStopTime), "-");
    EXPECT_EQ(Shown(S::StaticTextMemoryUsage), "100%");
    EXPECT_TRUE(messagesAsked().isEmpty());
}

// A failed re-read says so and keeps what the view showed; the port is
// released all the same.
TEST_F(StatusViewTest, AFailedRereadIsReportedAndChangesNothing)
{
    model.Reset(simlogger::Model::Corvik);
    model.GenerateRecords(5);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    Open(StatusPage::Details);
    model.GenerateRecords(9);
    simlogger::Fault refuse;
    refuse.kind = simlogger::FaultKind::Refuse;
    refuse.prefix = GetCommand(ImageArea::LongS, 40).toLatin1();
    refuse.count = 3;
    sim.AddFault(refuse);
    Refresh()->click();
    ASSERT_NO_FATAL_FAILURE(WaitForRefresh());
    EXPECT_EQ(messagesAsked(), QStringList{"Fehler beim Lesen der Strukturen"});
    EXPECT_EQ(Shown(S::StaticTextRecordCount), "5");
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_EQ(refreshAllowed, 1);
}

// Asked for while the refresh cycle owns the port, the re-read waits from the
// event loop, not inside the click; closing the view drops it.
TEST_F(StatusViewTest, ARereadWaitsForThePortFromTheEventLoop)
{
    model.Reset(simlogger::Model::Corvik);
    ASSERT_NO_FATAL_FAILURE(ReadLogger());
    Open(StatusPage::Hardware);
    link.RefreshOwnsPort = true;
    Refresh()->click();
    platform::SleepProcessing(300);
    EXPECT_TRUE(sim.TranscriptText().isEmpty());
    EXPECT_FALSE(Refresh()->isEnabled());
    link.RefreshOwnsPort = false;
    ASSERT_NO_FATAL_FAILURE(WaitForRefresh());
    EXPECT_EQ(sim.TranscriptText(), Reads({ImageArea::ByteS, ImageArea::IDN}));

    sim.ClearTranscript();
    link.RefreshOwnsPort = true;
    Refresh()->click();
    view->hide();
    link.RefreshOwnsPort = false;
    platform::SleepProcessing(300);
    EXPECT_TRUE(sim.TranscriptText().isEmpty());
    EXPECT_TRUE(Refresh()->isEnabled());
}
