// The read-out dialog end to end against the simulated logger: the dialog is
// driven through its widgets, and the files written, the logger's counter and
// the simulator's transcript say what happened.
#include "ReadoutDialogFixture.h"

#include "link/QZLogTexts.h"
#include "link/SettingsFile.h"

#include <QTimer>

using namespace qzlink;
using namespace recordings;

using namespace readouttest;
using simlogger::DumpFault;
using simlogger::DumpFaultKind;

namespace {

DumpFault dumpFault(DumpFaultKind kind, int count = 1, int param = 0)
{
    DumpFault f;
    f.kind = kind;
    f.count = count;
    f.param = param;
    return f;
}

QString penta(const std::vector<uint32_t> &words)
{
    return QString::fromLatin1(pentaOf(words).toHex());
}

} // namespace

// Three records: shown, read out, saved under the next free name, the counter
// cleared only once the files are there; then the chart is offered.
TEST_F(ReadoutDialog, ThreeRecordsAreSavedAndTheCounterClearedAfterwards)
{
    model.GenerateRecords(3);
    rereadImage();
    ASSERT_TRUE(QDir().mkpath(measure()));
    // Numbers taken by a measurement file and by a lone companion file.
    writeBytes(QDir(measure()).filePath("SN_00120345_1.dbf"), "old");
    writeBytes(QDir(measure()).filePath("SN_00120345_2.bin"), "old");

    form.show();
    EXPECT_EQ(form.height(), form.Logic.ShortHeight);
    EXPECT_EQ(text("LabelReportedDumpCount"), "Erwartet: 3");
    EXPECT_EQ(text("LabelDumpMaxCount"), "3 Datensätze");
    EXPECT_EQ(child<QLabel>("LabelDumpHeadline")->text(), "Loggeraufzeichnungen auslesen CORVIK");
    EXPECT_TRUE(button("ButtonDumpData")->isVisible());
    EXPECT_FALSE(button("ButtonDumpVario")->isVisible());

    link.RefreshOwnsPort = true;   // the click came in during a query of the refresh cycle's tick
    releasePortAfter = 3;
    saveAnswers = {QString()};
    button("ButtonDumpData")->click();
    // The handler does not wait inside the tick: it returns, and goes on
    // from the event loop once the tick has.
    EXPECT_EQ(portWaits, 1);
    EXPECT_TRUE(transcript().isEmpty());
    EXPECT_FALSE(link.AppOwnsPort);
    runQueued();

    // The port was claimed only after the refresh cycle let go.
    EXPECT_EQ(portWaits, 3);
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_FALSE(link.DumpRunning);
    const QString base = QDir(measure()).filePath("SN_00120345_3");
    EXPECT_EQ(proposed, base + ".dbf");
    EXPECT_EQ(proposedFolder, QDir(measure()).absolutePath());
    EXPECT_EQ(measureFiles(), (QStringList{"SN_00120345_1.dbf", "SN_00120345_2.bin", "SN_00120345_3.bin",
                                           "SN_00120345_3.dbf", "SN_00120345_3.set"}));
    EXPECT_EQ(penta(model.Records()), QString::fromLatin1(readBytes(base + ".bin").toHex()));
    EXPECT_EQ(readBytes(base + ".set"),
              qzlink::SettingsFileBytes(qzlink::SettingsAreasOf(image.ReadImage), image.ReadImage.IDN));
    const QJsonObject dump = dbfreadDump(base + ".dbf");
    EXPECT_EQ(dump.value("count").toInt(), 3);
    EXPECT_EQ(fieldNames(dump), (QStringList{"NUMBER", "DATETIME", "DATE", "TIME", "TEMPCELS", "HUMIDITY", "DEWCELS"}));

    // The dump first, then the counter, and only once all three files existed.
    const QStringList sent = transcript();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], "LOG:DUMP 0 60416");
    EXPECT_TRUE(sent[1].startsWith("LOG:SET") && sent[2].startsWith("LOG:SET"));
    EXPECT_EQ(host.calls, QStringList{"ClearRecordCount"});
    EXPECT_TRUE(host.filesExistedAtClear);
    EXPECT_EQ(model.Element("FLCNT"), 0);
    EXPECT_EQ(model.Element("ERRCNT"), 3);
    // The pauses the read-out makes: before the dump, before the save dialog,
    // after each file and after the save.
    EXPECT_EQ(sleeps, (std::vector<int>{2000, 1000, 250, 250, 250, 250}));

    EXPECT_EQ(text("LabelReceivedDumpCount"), "Gesendet: 3");
    EXPECT_EQ(text("LabelReportedDumpCount"), "Erwartet: 3");
    EXPECT_EQ(text("LabelCurrentCount"), QString::number((link.DumpLength - 9) / 5));
    EXPECT_EQ(status(), "Dateien wurden gespeichert.");
    EXPECT_EQ(button("ButtonDumpVario")->text(), "Diagramm zeigen");
    EXPECT_FALSE(button("ButtonDumpData")->isVisible());
    EXPECT_TRUE(button("ButtonDumpClose")->isVisible());
    EXPECT_FALSE(child<QWidget>("GroupBoxDump")->isVisible());
    EXPECT_TRUE(platform::gui::AskedMessages().empty()) << askedTexts().join('\n');

    host.calls.clear();
    button("ButtonDumpVario")->click();
    const QString file = base + ".dbf";
    EXPECT_EQ(host.calls, (QStringList{"AskOpenDiagramAgain " + file, "NoteOpenedFile " + file, "ShowBusy 1",
                                       "OpenMeasurementWindow " + file + " | Datei: " + file, "CloseBusy"}));
    EXPECT_FALSE(form.isVisible());
    // Every close sends the abort byte, also with nothing running.
    EXPECT_TRUE(link.AbortRequest);
}

// Closing the dialog ends a read-out that waits for the port, and one in the
// pause before the dump: no dump is sent, nothing is written to the logger,
// the port is not left claimed.
TEST_F(ReadoutDialog, ClosingEndsTheWaitForThePort)
{
    model.GenerateRecords(3);
    model.SetElement("FLCNT", 0);
    model.SetElement("ERRCNT", 3);   // a counter repair would write first
    rereadImage();
    for (bool duringPause : {false, true}) {
        SCOPED_TRACE(duringPause ? "closed in the pause before the dump" : "closed while the tick owns the port");
        sim.ClearTranscript();
        form.show();
        link.RefreshOwnsPort = !duringPause;
        releasePortAfter = 1000;
        if (duringPause) {
            form.Logic.Sleep = [this](int ms) {
                if (ms == LogDump::kDumpStartPauseMs)
                    form.close();
            };
        }
        button("ButtonDumpData")->click();
        if (!duringPause) {
            EXPECT_EQ(portWaits, 1);
            form.close();
            link.RefreshOwnsPort = false;   // the tick returns
            runQueued();
        }
        EXPECT_TRUE(queued.empty());
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(link.AppOwnsPort);
        EXPECT_FALSE(link.DumpRunning);
        EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(", ").toStdString();
        EXPECT_TRUE(transcript().isEmpty()) << transcript().join(", ").toStdString();
        EXPECT_TRUE(measureFiles().isEmpty());
        EXPECT_EQ(status(), "Aktion vom Benutzer beendet ...");
        EXPECT_TRUE(button("ButtonDumpData")->isEnabled());
        EXPECT_EQ(model.Element("FLCNT"), 0);
    }
}

// Whole memories of both sizes; the files hold every record.
TEST_F(ReadoutDialog, FullMemoriesOfBothSizes)
{
    for (simlogger::Model kind : {simlogger::Model::Bervik, simlogger::Model::Corvik}) {
        const int n = simlogger::ModelMemorySize(kind);
        SCOPED_TRACE(n);
        connectTo(kind);
        model.GenerateRecords(n);
        rereadImage();
        host.calls.clear();
        saveAnswers = {QString()};
        form.show();
        EXPECT_EQ(text("LabelReportedDumpCount"), QStringLiteral("Erwartet: %1").arg(n));
        button("ButtonDumpData")->click();
        ASSERT_FALSE(form.Logic.SavedFileName.isEmpty()) << askedTexts().join('\n');
        EXPECT_EQ(transcript().value(0), QStringLiteral("LOG:DUMP 0 %1").arg(n));
        EXPECT_EQ(readBytes(recordings::ChangeFileExt(form.Logic.SavedFileName, ".bin")), pentaOf(model.Records()));
        const QJsonObject dump = dbfreadDump(form.Logic.SavedFileName);
        EXPECT_EQ(dump.value("count").toInt(), n);
        const QJsonArray rows = dump.value("records").toArray();
        ASSERT_EQ(rows.size(), n);
        EXPECT_EQ(rows[n - 1].toArray()[0].toInt(), n);
        EXPECT_EQ(model.Element("FLCNT"), 0);
        EXPECT_EQ(model.Element("ERRCNT"), n);
        EXPECT_EQ(text("LabelReceivedDumpCount"), QStringLiteral("Gesendet: %1").arg(n));
        form.hide();
    }
    EXPECT_EQ(measureFiles().size(), 6);
}

// An abort in the middle: nothing saved, the logger untouched, the line quiet.
TEST_F(ReadoutDialog, AbortInTheMiddleSavesNothing)
{
    model.GenerateRecords(4000);
    rereadImage();
    sim.SetBaudRate(57600);   // 20000 record bytes take about 3.5 s on the line
    form.show();
    QTimer abortTimer;
    abortTimer.setInterval(5);
    QObject::connect(&abortTimer, &QTimer::timeout, [&] {
        if (link.DumpLength >= 2000 && button("ButtonDumpVario")->isVisible()) {
            EXPECT_EQ(button("ButtonDumpVario")->text(), "Abbrechen");
            EXPECT_EQ(form.height(), form.Logic.TallHeight);
            EXPECT_TRUE(child<QWidget>("GroupBoxDump")->isVisible());
            button("ButtonDumpVario")->click();
        }
    });
    abortTimer.start();
    button("ButtonDumpData")->click();
    abortTimer.stop();

    EXPECT_TRUE(link.Aborted);
    EXPECT_EQ(model.DumpsAborted(), 1);
    EXPECT_TRUE(measureFiles().isEmpty());
    EXPECT_TRUE(platform::gui::AskedMessages().empty()) << askedTexts().join('\n');
    EXPECT_TRUE(proposed.isEmpty());   // no save dialog
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(transcript(), QStringList{"LOG:DUMP 0 60416"});
    EXPECT_EQ(model.Element("FLCNT"), 4000);
    EXPECT_FALSE(link.AppOwnsPort);
    EXPECT_FALSE(link.DumpRunning);
    EXPECT_TRUE(button("ButtonDumpData")->isVisible());
    EXPECT_TRUE(button("ButtonDumpData")->isEnabled());
    EXPECT_TRUE(button("ButtonDumpClose")->isVisible());
    EXPECT_FALSE(button("ButtonDumpVario")->isVisible());
    EXPECT_EQ(form.height(), form.Logic.ShortHeight);
    EXPECT_EQ(status(), "Aktion vom Benutzer beendet ...") << "not still \"Daten auslesen ...\"";

    // Nothing of the dump is left on the line: the next query gets its own reply.
    sim.SetBaudRate(0);
    QByteArray payload;
    EXPECT_TRUE(link.Query("LOG:CMD 21", payload));
}

// A transfer that does not arrive whole saves nothing, keeps the counter and says so.
TEST_F(ReadoutDialog, FailedTransfersSaveNothing)
{
    struct Case {
        const char *name;
        DumpFault fault;
    };
    const Case cases[] = {
        {"wrong check", dumpFault(DumpFaultKind::WrongCheck)},
        {"refused to the last attempt", dumpFault(DumpFaultKind::RefuseLine3, TQZLogCalls::kDumpAttempts)},
        {"fewer records than counted", dumpFault(DumpFaultKind::CountMismatch, 1, 5)},
        {"a count line that is no number", dumpFault(DumpFaultKind::BadCountLine, TQZLogCalls::kDumpAttempts)},
        // Last: the plug stays pulled.
        {"line closed part-way", dumpFault(DumpFaultKind::UnplugInLine3, 1, 600)},
    };
    model.GenerateRecords(300);
    rereadImage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::gui::ClearAskedMessages();
        model.ClearDumpFaults();
        model.AddDumpFault(c.fault);
        host.calls.clear();
        saveAnswers = {QString()};
        form.show();
        button("ButtonDumpData")->click();

        EXPECT_TRUE(measureFiles().isEmpty());
        EXPECT_TRUE(proposed.isEmpty());
        EXPECT_TRUE(host.calls.isEmpty());
        EXPECT_EQ(model.Element("FLCNT"), 300);
        EXPECT_EQ(model.Element("ERRCNT"), 0);
        ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
        EXPECT_EQ(platform::gui::AskedMessages()[0].text, UnitFormLogDump::msgDumpFailed);
        EXPECT_TRUE(platform::gui::AskedMessages()[0].text.startsWith("Die Daten wurden nicht vollständig übertragen."));
        EXPECT_EQ(status(), "Dateien wurden nicht gespeichert!");
        EXPECT_FALSE(form.Logic.DumpComplete());
        // Reading out again is offered; saving is not.
        EXPECT_TRUE(button("ButtonDumpData")->isVisible());
        EXPECT_TRUE(button("ButtonDumpData")->isEnabled());
        EXPECT_FALSE(button("ButtonDumpVario")->isVisible());
        EXPECT_FALSE(link.AppOwnsPort);
        for (const QString &line : transcript())
            EXPECT_FALSE(line.startsWith("LOG:SET")) << line;
        sim.ClearTranscript();
        form.hide();
    }
}

// A dump with more whole records than its count line (and a right check):
// the measurement file holds exactly the counted records, the raw record file
// all that arrived, the surplus is listed, and the counter is cleared.
TEST_F(ReadoutDialog, MoreRecordsThanCountedSavesTheCount)
{
    // The program's wiring, with the communication list shown.
    struct ComLog : ProgramLinkHost {
        QStringList lines;
        bool ComLogVisible() const override { return true; }
        void AppendComLog(const QString &line) override { lines << line; }
    } comLog;
    link.SetHost(&comLog);
    model.GenerateRecords(301);
    model.AddDumpFault(dumpFault(DumpFaultKind::CountMismatch, 1, -1));
    rereadImage();
    saveAnswers = {QString()};
    form.show();
    button("ButtonDumpData")->click();
    link.SetHost(&linkHost);

    ASSERT_FALSE(form.Logic.SavedFileName.isEmpty()) << askedTexts().join('\n');
    const QJsonObject dump = dbfreadDump(form.Logic.SavedFileName);
    EXPECT_EQ(dump.value("count").toInt(), 300);
    const QJsonArray rows = dump.value("records").toArray();
    ASSERT_EQ(rows.size(), 300);
    EXPECT_EQ(rows[299].toArray()[0].toInt(), 300);
    EXPECT_EQ(readBytes(recordings::ChangeFileExt(form.Logic.SavedFileName, ".bin")), pentaOf(model.Records()));
    EXPECT_TRUE(comLog.lines.contains(QString(qzlink::msgDumpSurplus).replace("%s", "1"))) << comLog.lines.join('\n');
    EXPECT_EQ(text("LabelReportedDumpCount"), "Erwartet: 300");
    EXPECT_EQ(text("LabelReceivedDumpCount"), "Gesendet: 301");
    EXPECT_EQ(host.calls, QStringList{"ClearRecordCount"});
    EXPECT_TRUE(platform::gui::AskedMessages().empty()) << askedTexts().join('\n');
}

// The count of the last read-out is offered and the counter repaired before
// the dump; a counter of nothing asks first.
TEST_F(ReadoutDialog, CounterRepair)
{
    model.GenerateRecords(250);
    model.SetElement("FLCNT", 0);
    model.SetElement("ERRCNT", 250);
    model.SetElement("FLSTART", 0);
    model.SetElement("FLEND", 1000);
    rereadImage();
    saveAnswers = {QString()};
    form.show();
    EXPECT_TRUE(platform::gui::AskedMessages().empty());
    EXPECT_EQ(text("LabelReportedDumpCount"), "Erwartet: 250");
    EXPECT_EQ(child<QLabel>("LabelReportedDumpCount")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form.Logic.RepairCount, 1);
    button("ButtonDumpData")->click();
    const QStringList sent = transcript();
    ASSERT_GE(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith("LOG:SET")) << sent[0];
    EXPECT_EQ(sent[1], "LOG:DUMP 0 60416");
    EXPECT_EQ(host.calls, (QStringList{"WriteRecordCount", "ClearRecordCount"}));
    EXPECT_EQ(dbfreadDump(form.Logic.SavedFileName).value("count").toInt(), 250);
    EXPECT_EQ(model.Element("ERRCNT"), 250);
    form.hide();

    // Nothing stored and nothing read out before: the question, with its answers.
    model.SetRecords({});
    model.SetElement("ERRCNT", 0);
    model.SetElement("FLSTART", 1000);
    model.SetElement("FLEND", 5000);
    rereadImage();
    platform::gui::ClearAskedMessages();
    boxAnswers = {platform::gui::mrNo};
    form.show();
    ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
    EXPECT_EQ(platform::gui::AskedMessages()[0].title, "Reparaturversuch starten ...");
    EXPECT_EQ(form.Logic.RepairCount, 0);
    // The count labels keep what the loader gave them: their captions, not
    // the count of the logger read out before.
    EXPECT_EQ(text("LabelReportedDumpCount"), "Erwartet:");
    EXPECT_EQ(text("LabelReceivedDumpCount"), "Gesendet:");
    // Nor does the status bar still say that the last one was saved.
    EXPECT_EQ(child<QStatusBar>("StatusBarDump")->currentMessage(), QString());
    form.hide();

    boxAnswers = {platform::gui::mrYes};
    form.show();
    EXPECT_EQ(form.Logic.RepairCount, 1);
    EXPECT_EQ(text("LabelReportedDumpCount"), "Erwartet: 1000");
    EXPECT_EQ(child<QLabel>("LabelReportedDumpCount")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    form.hide();

    // A healthy logger connected afterwards: the repair asked for the other
    // one must not overwrite its counter.
    connectTo(simlogger::Model::Corvik);
    model.GenerateRecords(5);
    rereadImage();
    host.calls.clear();
    saveAnswers = {QString()};
    form.show();
    EXPECT_EQ(form.Logic.RepairCount, 0);
    button("ButtonDumpData")->click();
    EXPECT_EQ(transcript().value(0), "LOG:DUMP 0 60416");
    EXPECT_EQ(host.calls, QStringList{"ClearRecordCount"});
    EXPECT_EQ(model.Element("ERRCNT"), 5);
}

// Cancelled saves, an unreachable folder and a file that cannot be written:
// the save stays on offer and the counter is kept until the files are there.
TEST_F(ReadoutDialog, SaveCanBeRefusedAndOfferedAgain)
{
    model.GenerateRecords(3);
    rereadImage();
    // The data folder lies below a file: its measurement folder cannot be made.
    writeBytes(data.filePath("blocked"), "x");
    platform::App().DataDir = data.filePath("blocked") + "/";
    form.show();

    boxAnswers = {platform::gui::mrCancel};
    button("ButtonDumpData")->click();
    ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
    EXPECT_EQ(platform::gui::AskedMessages()[0].title, "Zielpfad nicht vorhanden");
    EXPECT_EQ(platform::gui::AskedMessages()[0].buttons,
              unsigned(platform::gui::mbCancel | platform::gui::mbTryAgain | platform::gui::mbContinue));
    EXPECT_EQ(platform::gui::AskedMessages()[0].defaultButton, int(platform::gui::mbTryAgain));
    EXPECT_TRUE(platform::gui::AskedMessages()[0].text.contains(data.filePath("blocked") + "/Measure/"));
    EXPECT_EQ(button("ButtonDumpVario")->text(), "Speichern");
    EXPECT_TRUE(host.calls.isEmpty());

    // Continue: the alternative folder; the save dialog is cancelled there.
    // Each new save asks for the folder again, as it is still out of reach.
    const QString alternative = data.filePath("appdata") + "/Quorvel/Measure/";
    auto saveAgain = [&](const QString &answer) {
        platform::gui::ClearAskedMessages();
        boxAnswers = {platform::gui::mrContinue};
        saveAnswers.clear();
        if (!answer.isNull())
            saveAnswers.push_back(answer);
        button("ButtonDumpVario")->click();
        const auto &asked = platform::gui::AskedMessages();
        EXPECT_GE(asked.size(), 2u) << askedTexts().join('\n');
        if (asked.size() >= 2) {
            EXPECT_EQ(asked[0].title, "Zielpfad nicht vorhanden");
            EXPECT_EQ(asked[1].title, "Speichern alternativ unter ...");
            EXPECT_TRUE(asked[1].text.contains(alternative));
        }
        return asked.size() > 2 ? asked[2].text : QString();
    };
    EXPECT_EQ(saveAgain(QString()), "Dateien wurden nicht gespeichert!\r\n\r\nAktion vom Benutzer beendet ...");
    EXPECT_EQ(proposed, alternative + "SN_00120345_1.dbf");
    EXPECT_EQ(status(), "Speichern abgebrochen");
    EXPECT_EQ(button("ButtonDumpVario")->text(), "Speichern");

    // A name in a folder that cannot be written: reported, nothing kept.
    QString reported = saveAgain(data.filePath("blocked/sub/SN_00120345_1.dbf"));
    EXPECT_TRUE(reported.startsWith("Die Datei\r\n")) << reported;
    EXPECT_TRUE(reported.contains("konnte nicht geschrieben werden.")) << reported;
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(model.Element("FLCNT"), 3);
    EXPECT_EQ(button("ButtonDumpVario")->text(), "Speichern");

    // An existing file is not overwritten either.
    writeBytes(alternative + "taken.set", "keep");
    reported = saveAgain(alternative + "taken.dbf");
    EXPECT_TRUE(reported.contains("ist bereits vorhanden")) << reported;
    EXPECT_EQ(readBytes(alternative + "taken.set"), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(alternative + "taken.dbf"));
    EXPECT_TRUE(host.calls.isEmpty());

    // Then saved: the counter goes only now.
    EXPECT_EQ(saveAgain(""), QString());
    EXPECT_EQ(form.Logic.SavedFileName, alternative + "SN_00120345_1.dbf");
    EXPECT_EQ(host.calls, QStringList{"ClearRecordCount"});
    EXPECT_EQ(model.Element("FLCNT"), 0);
    EXPECT_EQ(button("ButtonDumpVario")->text(), "Diagramm zeigen");
}

// The progress display while the transfer runs and the moving marker.
TEST_F(ReadoutDialog, ProgressAndMarker)
{
    form.show();
    LogDump &logic = form.Logic;
    logic.Controls.LabelRunningWordVisible = true;
    logic.Controls.RunningWordLeft = LogDump::kRunningWordStart;
    logic.TimerMode = 0;
    link.DumpLength = 1234;
    std::vector<int> lefts;
    for (int i = 0; i < 14; ++i) {
        lefts.push_back(child<QLabel>("LabelRunningWord")->x());
        logic.TimerDumpReadTimer();
    }
    EXPECT_EQ(lefts, (std::vector<int>{50, 70, 90, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290, 50}));
    EXPECT_EQ(text("LabelCurrentCount"), "246");
    EXPECT_EQ(text("LabelReceivedDumpCount"), "Gesendet: 246");
    EXPECT_TRUE(logic.Controls.TimerEnabled);
}
