// The read-out as a user does it, through the real main window: the menu
// action runs the connection sequence and opens the read-out dialog, whose
// buttons are pressed by name; the save dialog is answered as a user would;
// the three files land under the data folder's Measure/ with the next free
// name; the logger's count is cleared only once they are written; and the
// offered measurement window opens in the main window's MDI area. A transfer
// the logger breaks saves nothing and keeps the count.
#include "ReadoutFixture.h"

#include "link/dialogs/FormStartConnection.h"
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "recordings/FormLogDump.h"
#include "recordings/GrafTabForm.h"
#include "shell/MainForm.h"
#include "shell/MeasurementFiles.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QtEndian>
#include <QRegularExpression>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

using namespace qzlink;
using namespace recordings;
using namespace shell;

namespace {

QString text(const char *name)
{
    auto *label = FormLogDump->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QPushButton *button(const char *name)
{
    return FormLogDump->findChild<QPushButton *>(QLatin1String(name));
}

// The read-out dialog is up and waits for the user.
bool dialogWaiting()
{
    return FormLogDump->isVisible() && QApplication::activeModalWidget() == FormLogDump;
}

bool varioShows(const QString &caption)
{
    QPushButton *vario = button("ButtonDumpVario");
    return dialogWaiting() && vario->isVisible() && vario->text() == caption;
}

// A button of the save dialog, as the user sees it.
QPushButton *dialogButton(QDialogButtonBox::StandardButton which)
{
    auto *buttons = FormLogDump->SaveDialogDump->findChild<QDialogButtonBox *>();
    QPushButton *b = buttons ? buttons->button(which) : nullptr;
    EXPECT_NE(b, nullptr);
    return b;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class ReadoutEndToEnd : public ReadoutFixture {};

TEST_F(ReadoutEndToEnd, MenuReadOutSavesThreeFilesClearsCountAfterwardsAndShowsTheChart)
{
    StartProgram();
    ASSERT_TRUE(QZLogCalls->PortOpen) << "the delayed start connects";
    // Numbers 1 and 2 are taken by earlier read-outs (2 only by its .bin).
    writeFile(MeasureFolder() + NamePrefix() + "1.dbf", "old");
    writeFile(MeasureFolder() + NamePrefix() + "2.bin", "old");
    const QString expected = MeasureFolder() + NamePrefix() + "3.dbf";
    const QStringList before = MeasureFiles();
    WatchCountWrites(MeasureFolder() + NamePrefix() + "3");
    sim.ClearTranscript();

    ModalScript script;
    script.Add("connection sequence", [] { return FormStartConnection->isVisible(); }, [] {});
    QString proposed, proposedFolder, filter;
    QStringList shownBeforeDump, afterSave;
    long long countAtSaveDialog = -1, countAfterSave = -1, errAfterSave = -1;
    QStringList setsAtSaveDialog;
    script.Add("read-out dialog", [] { return dialogWaiting() && button("ButtonDumpData")->isVisible(); },
               [&] {
                   EXPECT_EQ(MainForm->LabelDumpMaxCount->text(), "300 Datensätze");
                   EXPECT_EQ(MainForm->LabelDumpStatus->text(), "... bereit zum Auslesen.");
                   EXPECT_NE(MainForm->LabelLogStartTime->text(), "Startzeit: ---");
                   shownBeforeDump = {FormLogDump->windowTitle(), text("LabelDumpHeadline"),
                                      text("LabelDumpMaxCount"), text("LabelReportedDumpCount"),
                                      button("ButtonDumpData")->text(), button("ButtonDumpClose")->text()};
                   EXPECT_FALSE(button("ButtonDumpVario")->isVisible());
                   ModalScript::Press(button("ButtonDumpData"));
               });
    // The user first cancels the save dialog, is told nothing was saved, and
    // saves with the offered button; then takes the proposed name.
    script.Add("save dialog, cancelled", [] { return FormLogDump->SaveDialogDump->isVisible(); }, [&] {
        countAtSaveDialog = model.Element("FLCNT");
        setsAtSaveDialog = SetCommands();
        ModalScript::Press(dialogButton(QDialogButtonBox::Cancel));
    });
    script.Add("save offered", [] { return varioShows(QStringLiteral("Speichern")); }, [&] {
        EXPECT_EQ(FormLogDump->StatusBarDump->currentMessage(), "Speichern abgebrochen");
        EXPECT_EQ(MeasureFiles(), before);
        ModalScript::Press(button("ButtonDumpVario"));
    });
    script.Add("save dialog", [] { return FormLogDump->SaveDialogDump->isVisible(); }, [&] {
        QFileDialog *dialog = FormLogDump->SaveDialogDump;
        proposed = dialog->selectedFiles().value(0);
        proposedFolder = dialog->directory().absolutePath() + QLatin1Char('/');
        filter = dialog->selectedNameFilter();
        ModalScript::Press(dialogButton(QDialogButtonBox::Save));
    });
    script.Add("saved", [] { return varioShows(QStringLiteral("Diagramm zeigen")); }, [&] {
        afterSave = MeasureFiles();
        countAfterSave = model.Element("FLCNT");
        errAfterSave = model.Element("ERRCNT");
        // The online panel shows the cleared count at once, as for an idle
        // logger that has recorded nothing.
        EXPECT_EQ(MainForm->LabelDumpMaxCount->text(), "0 Datensätze");
        EXPECT_EQ(MainForm->LabelDumpStatus->text(), "... warten auf Start");
        EXPECT_EQ(MainForm->LabelLogStartTime->text(), "Startzeit: ---");
        EXPECT_EQ(MainForm->LabelLogStoppTime->text(), "Stoppzeit: ---");
        EXPECT_EQ(MainForm->LabelLogStoppPeriod->text(), "Zeitdauer: ---");
        EXPECT_EQ(FormLogDump->StatusBarDump->currentMessage(), "Dateien wurden gespeichert.");
        EXPECT_EQ(text("LabelReceivedDumpCount"), "Gesendet: 300");
        EXPECT_FALSE(button("ButtonDumpData")->isVisible());
        EXPECT_TRUE(button("ButtonDumpClose")->isVisible());
        ModalScript::Press(button("ButtonDumpVario"));
    });

    MainForm->ActionLoggerAuslesen->trigger();
    EXPECT_TRUE(script.Finished()) << script.Taken.join(", ");
    EXPECT_FALSE(FormLogDump->isVisible()) << "showing the chart closes the dialog";

    EXPECT_EQ(shownBeforeDump, (QStringList{"Logger auslesen", "Loggeraufzeichnungen auslesen Corvik/Dorvik",
                                            "300 Datensätze", "Erwartet: 300", "Daten auslesen ...",
                                            "Schließen"}));
    EXPECT_EQ(proposed, expected);
    EXPECT_EQ(proposedFolder, MeasureFolder());
    EXPECT_TRUE(filter.startsWith("Logger-Dateien")) << filter;

    // Nothing was written to the logger before the files were.
    EXPECT_EQ(countAtSaveDialog, kRecords);
    EXPECT_TRUE(setsAtSaveDialog.isEmpty()) << setsAtSaveDialog.join(", ");
    for (const char *ext : {"bin", "set", "dbf"})
        EXPECT_TRUE(afterSave.contains(NamePrefix() + "3." + ext)) << ext << ": " << afterSave.join(", ");
    EXPECT_EQ(afterSave.size(), before.size() + 3) << afterSave.join(", ");
    EXPECT_EQ(QFileInfo(MeasureFolder() + NamePrefix() + "3.bin").size(), 5 * kRecords);
    EXPECT_EQ(QFileInfo(MeasureFolder() + NamePrefix() + "3.set").size(), 462);
    // The measurement file holds every record (its count in the header).
    QFile dbf(MeasureFolder() + NamePrefix() + "3.dbf");
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    const QByteArray head = dbf.read(8);
    ASSERT_EQ(head.size(), 8);
    EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 4), quint32(kRecords));
    // The count moves to ERRCNT, then FLCNT is emptied, in that order, and
    // only once the three files are there.
    EXPECT_EQ(CountWrites(), (QStringList{"ERRCNT 300 files", "FLCNT 0 files"}));
    EXPECT_EQ(countAfterSave, 0);
    EXPECT_EQ(errAfterSave, kRecords);
    const QStringList sets = SetCommands();
    ASSERT_EQ(sets.size(), 2) << sets.join(", ");
    EXPECT_TRUE(sets[0].startsWith(SetCommandOf("ERRCNT"))) << sets[0];
    EXPECT_TRUE(sets[1].startsWith(SetCommandOf("FLCNT"))) << sets[1];
    const QStringList transcript = sim.TranscriptText();
    EXPECT_LT(transcript.indexOf(QRegularExpression("^LOG:DUMP 0 60416")), transcript.indexOf(sets[0]));
    EXPECT_EQ(MessagesAsked(), QStringList{"Dateien wurden nicht gespeichert! | Dateien wurden nicht gespeichert!"
                                           "\r\n\r\nAktion vom Benutzer beendet ..."});

    // The measurement window of the new file, in the main window's MDI area.
    const QList<QMdiSubWindow *> windows = MainForm->MdiArea->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto *chart = qobject_cast<recordings::TGrafTabForm *>(windows[0]->widget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Tab().FileName, expected);
    EXPECT_EQ(windows[0]->windowTitle(), "Datei: " + ShortenPath(expected, 64));
    EXPECT_EQ(chart->StringGridMeas->model()->rowCount(), kRecords);
    EXPECT_EQ(MainForm->OpenDiagramFiles, QStringList{expected});
    EXPECT_EQ(MainForm->CurrentFileName, expected);
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_FALSE(QZLogCalls->DumpRunning);

    windows[0]->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(MainForm->MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(MainForm->OpenDiagramFiles.isEmpty());
}

// "Daten auslesen" pressed while a refresh tick is inside its query (the query
// processes events while it sends): the click is delivered from inside the
// tick. The read-out does not wait there for the port, which only the tick
// below it could free; it goes on once the tick has returned, and saves.
TEST_F(ReadoutEndToEnd, ReadOutClickedDuringARefreshTickRunsAfterTheTick)
{
    StartProgram();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    const QString expected = MeasureFolder() + NamePrefix() + "1.dbf";
    bool clickedInsideTheTick = false;
    bool tickEnded = false;
    QStringList sentWhenTheTickEnded;
    bool forced = false;
    // Without the mend the handler would wait for good: after a while this
    // takes the port from the tick as the port-wait window's "Weiter" would.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(5000);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QZLogCalls->RefreshOwnsPort && !tickEnded) {
            forced = true;
            QZLogCalls->RefreshOwnsPort = false;
        }
    });

    ModalScript script;
    script.Add("connection sequence", [] { return FormStartConnection->isVisible(); }, [] {});
    script.Add("read-out dialog, clicked during a tick",
               [] { return dialogWaiting() && button("ButtonDumpData")->isVisible() && !QZLogCalls->RefreshOwnsPort; },
               [&] {
                   // From the event loop, so that the script goes on in the loops below it.
                   QTimer::singleShot(0, MainForm, [&] {
                       sim.ClearTranscript();
                       QTimer::singleShot(0, button("ButtonDumpData"), [&] {
                           clickedInsideTheTick = QZLogCalls->RefreshOwnsPort;
                           button("ButtonDumpData")->click();
                       });
                       watchdog.start();
                       // The tick's first query processes events while it sends: the click comes in there.
                       MainForm->TimerRefreshOnlineTimer();
                       tickEnded = true;
                       sentWhenTheTickEnded = sim.TranscriptText();
                   });
               });
    script.Add("save dialog", [] { return FormLogDump->SaveDialogDump->isVisible(); },
               [&] { ModalScript::Press(dialogButton(QDialogButtonBox::Save)); });
    script.Add("saved", [] { return varioShows(QStringLiteral("Diagramm zeigen")); },
               [&] { ModalScript::Press(button("ButtonDumpClose")); });
    MainForm->ActionLoggerAuslesen->trigger();
    EXPECT_TRUE(script.Finished()) << script.Taken.join(", ");

    EXPECT_TRUE(clickedInsideTheTick) << "the click was delivered from inside the tick's query";
    EXPECT_FALSE(forced) << "the read-out waited inside the tick";
    EXPECT_TRUE(tickEnded);
    ASSERT_FALSE(sentWhenTheTickEnded.isEmpty());
    for (const QString &line : sentWhenTheTickEnded)
        EXPECT_FALSE(line.startsWith("LOG:DUMP")) << "nothing of the read-out is sent inside the tick";
    const QStringList transcript = sim.TranscriptText();
    EXPECT_EQ(transcript.mid(0, sentWhenTheTickEnded.size()), sentWhenTheTickEnded);
    EXPECT_TRUE(transcript.contains(QStringLiteral("LOG:DUMP 0 60416"))) << transcript.join(", ");
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(model.Element("FLCNT"), 0);
    EXPECT_EQ(model.Element("ERRCNT"), kRecords);
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_FALSE(QZLogCalls->RefreshOwnsPort);
    EXPECT_FALSE(QZLogCalls->DumpRunning);
}

// A transfer the logger breaks: nothing is saved, the count stays, the user is told.
TEST_F(ReadoutEndToEnd, BrokenTransferSavesNothingAndKeepsTheCount)
{
    struct Case {
        const char *name;
        simlogger::DumpFaultKind kind;
        int param;
    };
    const Case cases[] = {
        {"wrong check", simlogger::DumpFaultKind::WrongCheck, 0},
        {"line closed part-way", simlogger::DumpFaultKind::UnplugInLine3, 5 * 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!sim.Plugged()) {
            ASSERT_TRUE(sim.Replug(kLoggerCom));
        }
        model.GenerateRecords(kRecords);
        model.SetElement("ERRCNT", 17);
        StartProgram();
        ASSERT_TRUE(QZLogCalls->PortOpen);
        const QStringList before = MeasureFiles();
        platform::gui::ClearAskedMessages();
        sim.ClearTranscript();
        model.AddDumpFault({c.kind, 20, c.param});

        ModalScript script;
        bool saveDialogShown = false;
        QStringList afterFailure;
        script.Add("read-out dialog", [] { return dialogWaiting() && button("ButtonDumpData")->isVisible(); },
                   [] { ModalScript::Press(button("ButtonDumpData")); });
        script.Add("failed", [&] {
            saveDialogShown = saveDialogShown || FormLogDump->SaveDialogDump->isVisible();
            return dialogWaiting() && button("ButtonDumpData")->isEnabled() && !QZLogCalls->DumpRunning;
        }, [&] {
            afterFailure = {FormLogDump->StatusBarDump->currentMessage(),
                            button("ButtonDumpVario")->isVisible() ? button("ButtonDumpVario")->text() : "-"};
            ModalScript::Press(button("ButtonDumpClose"));
        });
        MainForm->ActionLoggerAuslesen->trigger();
        EXPECT_TRUE(script.Finished()) << script.Taken.join(", ");

        EXPECT_FALSE(saveDialogShown);
        EXPECT_EQ(afterFailure, (QStringList{"Dateien wurden nicht gespeichert!", "-"}));
        const QStringList asked = MessagesAsked();
        ASSERT_EQ(asked.size(), 1) << asked.join("\n");
        EXPECT_TRUE(asked[0].startsWith("Dateien wurden nicht gespeichert! | Die Daten wurden nicht vollständig"))
            << asked[0];
        EXPECT_EQ(MeasureFiles(), before);
        EXPECT_TRUE(SetCommands().isEmpty()) << SetCommands().join(", ");
        EXPECT_EQ(model.Element("FLCNT"), kRecords);
        EXPECT_EQ(model.Element("ERRCNT"), 17);
        EXPECT_TRUE(MainForm->MdiArea->subWindowList().isEmpty());
        EXPECT_FALSE(QZLogCalls->AppOwnsPort);
        model.ClearDumpFaults();
        StopProgram();
    }
}

// A recording logger is not read out: the action only warns and leaves the
// port alone. "Stop and read out" stops it, and once the refresh cycle has
// seen the stop the read-out dialog opens on the stopped logger's count.
TEST_F(ReadoutEndToEnd, RecordingLoggerIsRefusedAndStopAndReadOpensTheDialog)
{
    model.SetRecording(true);
    StartProgram();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    ASSERT_TRUE(MainForm->ActionLoggerStoppAndRead->isEnabled());
    platform::gui::ClearAskedMessages();
    sim.ClearTranscript();

    MainForm->ActionLoggerAuslesen->trigger();
    EXPECT_EQ(MessagesAsked(), QStringList{"Auslesen ist im laufenden Betrieb nicht möglich! | Stoppen Sie zunächst "
                                           "die Aufzeichnung!\r\nErst nach dem Stoppen des Loggers ist das Auslesen "
                                           "der Aufzeichnung möglich."});
    for (const QString &line : sim.TranscriptText())
        EXPECT_TRUE(line.startsWith("LOG:GET")) << "no connection sequence, only the refresh cycle: " << line;

    ModalScript script;
    QString expected;
    script.Add("read-out dialog", [] { return dialogWaiting() && button("ButtonDumpData")->isVisible(); }, [&] {
        expected = text("LabelReportedDumpCount");
        ModalScript::Press(button("ButtonDumpClose"));
    });
    platform::gui::ClearAskedMessages();
    MainForm->ActionLoggerStoppAndRead->trigger();
    EXPECT_FALSE(model.Recording());
    // The read-out follows from the main window's timer, a few seconds later.
    QElapsedTimer waited;
    waited.start();
    while (!script.Finished() && !script.TimedOut && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(script.Finished()) << script.Taken.join(", ");
    EXPECT_EQ(expected, "Erwartet: 300");
    EXPECT_TRUE(MessagesAsked().isEmpty()) << MessagesAsked().join("\n");
    EXPECT_EQ(model.Element("FLCNT"), kRecords) << "closing the dialog reads nothing out";
}
