// The sensor calibration dialog against the simulated logger: what it shows,
// the words a calibration and a reset write (on the transcript and read back
// from the logger), the parse of typed values, refused and failed writes,
// and ReadImage holding what the logger took.
#include "SetupFixture.h"

#include "link/Penta.h"
#include "setup/FormSensCal.h"
#include "setup/SettingsTransfer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <map>
#include <string>

using G = SensorGroup;

namespace {
using Words = std::map<std::string, long long>;

// The changed WordS groups of an image, as the logger receives them.
QStringList setCommands(const LoggerParameterImage &before, const Words &changes, int32_t address)
{
    LoggerParameterImage after = before;
    for (const auto &[name, value] : changes)
        SetElement(after, name, value);
    QStringList commands;
    for (int offset = 0; offset < kWordSSize; offset += kGroupSize) {
        const uint32_t value = ReadGroup(after.WordS, offset);
        if (value != ReadGroup(before.WordS, offset))
            commands << QStringLiteral("LOG:SET %1 ").arg(address + offset) + QString::fromLatin1(EncodePenta(value));
    }
    return commands;
}
} // namespace

class SensCalTest : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        cal = std::make_unique<TFormSensCal>();
        cal->Logic().SetLink(&link);
        cal->Logic().SetImageHolder(&holder);
    }
    void TearDown() override
    {
        cal.reset();
        SetupDialogTest::TearDown();
    }
    // The logger read as the calibration action's connection sequence leaves it, and the dialog shown.
    void Open(simlogger::Model kind, const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        model.Reset(kind);
        if (configure)
            configure(model);
        ReadLogger();
        if (kind == simlogger::Model::Alvik || kind == simlogger::Model::Bervik) {
            LoggerModelCode = kind == simlogger::Model::Alvik ? TLoggerModel::Alvik : TLoggerModel::Bervik;
            IsDisplayLogger = 0;
        }
        cal->show();
        QCoreApplication::processEvents();
    }
    void Type(G group, int column, int point, const QString &text) { cal->Grid(group)->item(point, column)->setText(text); }
    void TypePoint(G group, int point, const char *setPoint, const char *measured)
    {
        Type(group, kNewSetPoint, point, QString::fromUtf8(setPoint));
        Type(group, kNewMeasured, point, QString::fromUtf8(measured));
    }
    QString Shown(G group, int column, int point) const { return cal->Grid(group)->item(point, column)->text(); }
    int32_t WordSAddress() const { return holder.AreaAddresses[size_t(ImageArea::WordS)]; }
    QString StatusText() const { return cal->StatusBarCal->findChild<QLabel *>()->text(); }
    void CalcAndSave()
    {
        sim.ClearTranscript();
        platform::gui::ClearAskedMessages();
        cal->ButtonCalcAndSave->click();
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const platform::gui::MessageRequest &r : platform::gui::AskedMessages())
            titles << r.title;
        return titles;
    }
    void ExpectLoggerHolds(const Words &words)
    {
        for (const auto &[name, value] : words)
            EXPECT_EQ(model.Element(name), value) << name;
    }

    std::unique_ptr<TFormSensCal> cal;
};

// Three points of each sensor: exactly the changed groups go out, the logger
// holds the words, ReadImage holds them too, the dialog reports and closes;
// without the humidity sensor the internal offsets are TIOFS and the
// humidity grid is not read.
TEST_F(SensCalTest, AThreePointCalibrationWritesEachSensorsWords)
{
    struct Case {
        const char *what;
        bool humiditySensor;
        Words expected;
    };
    const Case cases[] = {
        {"with the humidity sensor", true,
         {{"TIMEAS[0]", 50}, {"TIMEAS[1]", 2030}, {"TIMEAS[2]", 4010}, {"TDIOFS[0]", 50}, {"TDIOFS[1]", 30}, {"TDIOFS[2]", 10},
          {"HUMMEAS[0]", 1100}, {"HUMMEAS[1]", 5050}, {"HUMMEAS[2]", 8900}, {"HUMOFS[0]", 100}, {"HUMOFS[1]", 50},
          {"HUMOFS[2]", -100}, {"TEMEAS[0]", -980}, {"TEMEAS[1]", 10}, {"TEMEAS[2]", 1020}, {"TEOFS[0]", 20},
          {"TEOFS[1]", 10}, {"TEOFS[2]", 20}}},
        {"without it", false,
         {{"TIMEAS[0]", 50}, {"TIMEAS[1]", 2030}, {"TIMEAS[2]", 4010}, {"TIOFS[0]", 50}, {"TIOFS[1]", 30}, {"TIOFS[2]", 10},
          {"TEMEAS[0]", -980}, {"TEMEAS[1]", 10}, {"TEMEAS[2]", 1020}, {"TEOFS[0]", 20}, {"TEOFS[1]", 10}, {"TEOFS[2]", 20}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open(simlogger::Model::Corvik, [&](simlogger::SimModel &m) { m.SetFlag("HASDS", c.humiditySensor); });
        EXPECT_EQ(cal->Group(G::Humidity)->isVisible(), c.humiditySensor);
        TypePoint(G::TempInt, 1, "0,00", "0,50");
        TypePoint(G::TempInt, 2, "20,00", "20,30");
        TypePoint(G::TempInt, 3, "40,00", "40,10");
        // Without the sensor these cells are not even read.
        TypePoint(G::Humidity, 1, c.humiditySensor ? "10,00" : "kein", c.humiditySensor ? "11,00" : "Wert");
        TypePoint(G::Humidity, 2, "50,00", "50,50");
        TypePoint(G::Humidity, 3, "90,00", "89,00");
        TypePoint(G::TempExt, 1, "-10,00", "-9,80");
        TypePoint(G::TempExt, 2, "0,00", "0,10");
        TypePoint(G::TempExt, 3, "10,00", "10,20");
        const LoggerParameterImage before = holder.ReadImage;
        const QStringList expected = setCommands(before, c.expected, WordSAddress());
        CalcAndSave();

        EXPECT_EQ(sim.TranscriptText().join("\n").toStdString(), expected.join("\n").toStdString());
        EXPECT_EQ(messagesAsked(), QStringList{"Berechnung und Übertragung erfolgreich abgeschlossen"});
        EXPECT_FALSE(cal->isVisible());
        ExpectLoggerHolds(c.expected);
        EXPECT_TRUE(StatusText().endsWith(": OK")) << StatusText().toStdString();
        // ReadImage holds what was written: a setup dialog filled now writes no WordS group back.
        EXPECT_TRUE(holder.ReadImage.WordS == holder.EditImage.WordS);
        holder.CopyEditableAreasToEdit();
        form->SettingsToControls();
        form->ControlsToSettings();
        EXPECT_TRUE(holder.ReadImage.WordS == holder.EditImage.WordS);
        // And a fresh read finds the same.
        const WordSArea written = holder.ReadImage.WordS;
        ASSERT_TRUE(link.ReadAreas(2));
        EXPECT_TRUE(holder.ReadImage.WordS == written);
    }
}

// What the grids show: set points (measured minus offset, beyond a word when
// it comes to that), the new columns equal to the current ones; which groups
// are shown for which kind; nothing typed writes nothing.
TEST_F(SensCalTest, TheGridsShowTheLoggersPointsAndNothingTypedWritesNothing)
{
    Open(simlogger::Model::Corvik, [](simlogger::SimModel &m) {
        m.SetElement("TIMEAS[0]", -2001);
        m.SetElement("TDIOFS[0]", 5);
        m.SetElement("TIOFS[0]", 777);
        m.SetElement("TEMEAS[2]", 32000);
        m.SetElement("TEOFS[2]", -32000);
        m.SetElement("HUMMEAS[1]", 5);
    });
    EXPECT_EQ(Shown(G::TempInt, kCurrentMeasured, 1), "-20,01");
    EXPECT_EQ(Shown(G::TempInt, kCurrentSetPoint, 1), "-20,06") << "TDIOFS with the humidity sensor";
    EXPECT_EQ(Shown(G::TempInt, kNewSetPoint, 1), "-20,06");
    EXPECT_EQ(Shown(G::TempInt, kNewMeasured, 1), "-20,01");
    EXPECT_EQ(Shown(G::TempExt, kCurrentSetPoint, 3), "640,00");
    EXPECT_EQ(Shown(G::Humidity, kCurrentMeasured, 2), "0,05");
    EXPECT_EQ(Shown(G::TempInt, kCurrentSetPoint, 0), "Sollwert");
    EXPECT_EQ(Shown(G::TempInt, kNewMeasured, 0), "Messwert");
    EXPECT_EQ(cal->HeadGrid(G::TempExt)->item(0, 1)->text(), "Neue Einstellung");
    EXPECT_EQ(cal->LabelSensCalHeadline->text(), "Sensorkennlinien justieren Corvik/Dorvik");
    EXPECT_FALSE(cal->Grid(G::TempInt)->item(1, kCurrentSetPoint)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(cal->Grid(G::TempInt)->item(1, kNewSetPoint)->flags() & Qt::ItemIsEditable);

    CalcAndSave();
    EXPECT_TRUE(sim.TranscriptText().isEmpty());
    EXPECT_EQ(Titles(), QStringList{"Keine neuen Einstellungen vorhanden ?"});
    EXPECT_EQ(platform::gui::AskedMessages().front().type, platform::gui::MsgType::Confirmation);
    EXPECT_TRUE(cal->isVisible());
    cal->ButtonCancel->click();
    EXPECT_FALSE(cal->isVisible());

    struct Visible {
        simlogger::Model kind;
        bool humiditySensor;
        bool humidity, external;
    };
    for (const Visible v : {Visible{simlogger::Model::Elvik, false, false, true},
                            Visible{simlogger::Model::Elvik, true, true, true},
                            Visible{simlogger::Model::Bervik, true, true, false},
                            Visible{simlogger::Model::Alvik, true, false, false}}) {
        Open(v.kind, [&](simlogger::SimModel &m) { m.SetFlag("HASDS", v.humiditySensor); });
        EXPECT_EQ(cal->Group(G::Humidity)->isVisible(), v.humidity) << simlogger::ModelName(v.kind).toStdString();
        EXPECT_EQ(cal->Group(G::TempExt)->isVisible(), v.external) << simlogger::ModelName(v.kind).toStdString();
        // Hidden groups are computed from what the logger holds: they change nothing.
        CalcAndSave();
        EXPECT_TRUE(sim.TranscriptText().isEmpty());
        cal->hide();
    }
}

// Every word shown comes back as itself.
TEST_F(SensCalTest, EveryWordRoundTripsThroughItsText)
{
    for (const char *locale : {"de_DE", "en_GB"}) {
        platform::SetFormatLocale(QString::fromLatin1(locale));
        SensCal &logic = cal->Logic();
        logic.InvalidEntries = 0;
        for (int v = -32768; v <= 32767; ++v)
            ASSERT_EQ(logic.ParseHundredths(SensCal::HundredthsText(v)), v) << locale << " " << v;
        EXPECT_FALSE(logic.InvalidEntries);
        EXPECT_FALSE(logic.OutOfRange());
    }
    platform::SetFormatLocale(QStringLiteral("de_DE"));
}

// A reset sets the standard points, whose offsets are 0; only the groups that
// differ from the logger go out.
// Return in a cell being typed into takes the cell's text and presses the
// default button "Berechnen und speichern": one calculation, one write.
TEST_F(SensCalTest, ReturnAfterTypingInACellCalculatesAndWritesOnce)
{
    Open(simlogger::Model::Corvik, [](simlogger::SimModel &m) { m.SetFlag("HASDS", false); });
    EXPECT_TRUE(cal->ButtonCalcAndSave->isDefault());
    TypePoint(G::TempInt, 1, "0,00", "0,50");
    TypePoint(G::TempInt, 2, "20,00", "20,30");
    Type(G::TempInt, kNewSetPoint, 3, QStringLiteral("40,00"));
    const Words expected = {{"TIMEAS[0]", 50}, {"TIMEAS[1]", 2030}, {"TIMEAS[2]", 4010},
                            {"TIOFS[0]", 50},  {"TIOFS[1]", 30},   {"TIOFS[2]", 10}};
    const QStringList commands = setCommands(holder.ReadImage, expected, WordSAddress());
    sim.ClearTranscript();
    platform::gui::ClearAskedMessages();

    QTableWidget *grid = cal->Grid(G::TempInt);
    grid->setFocus();
    grid->setCurrentCell(3, kNewMeasured);
    QTest::keyClick(grid, Qt::Key_F2);   // opens the cell's editor
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    ASSERT_TRUE(editor) << "F2 opens the cell for editing";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("40,10"));
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(sim.TranscriptText().join("\n").toStdString(), commands.join("\n").toStdString());
    EXPECT_EQ(messagesAsked(), QStringList{"Berechnung und Übertragung erfolgreich abgeschlossen"});
    ExpectLoggerHolds(expected);
    EXPECT_FALSE(cal->isVisible());
}

TEST_F(SensCalTest, AResetWritesTheStandardPoints)
{
    Open(simlogger::Model::Corvik, [](simlogger::SimModel &m) {
        const char *words[] = {"TIMEAS[0]", "TIMEAS[1]", "TIMEAS[2]", "TDIOFS[0]", "HUMMEAS[0]", "HUMOFS[2]", "TEOFS[1]"};
        for (int i = 0; i < 7; ++i)
            m.SetElement(words[i], 100 + i);
        // The external sensor's second point is standard already but for its offset.
        m.SetElement("TEMEAS[0]", -2000);
        m.SetElement("TEMEAS[1]", 0);
        m.SetElement("TEMEAS[2]", 6000);
    });
    const Words standard = {{"TIMEAS[0]", -2000}, {"TIMEAS[1]", 0}, {"TIMEAS[2]", 6000}, {"TDIOFS[0]", 0}, {"TDIOFS[1]", 0},
                            {"TDIOFS[2]", 0},     {"HUMMEAS[0]", 2000}, {"HUMMEAS[1]", 5000}, {"HUMMEAS[2]", 8000},
                            {"HUMOFS[0]", 0},     {"HUMOFS[1]", 0},  {"HUMOFS[2]", 0},   {"TEMEAS[0]", -2000},
                            {"TEMEAS[1]", 0},     {"TEMEAS[2]", 6000}, {"TEOFS[0]", 0},  {"TEOFS[1]", 0}, {"TEOFS[2]", 0}};
    cal->ResetButton(G::TempInt)->click();
    cal->ResetButton(G::Humidity)->click();
    cal->ResetButton(G::TempExt)->click();
    EXPECT_EQ(Shown(G::Humidity, kNewSetPoint, 2), "50,00");
    EXPECT_EQ(Shown(G::TempExt, kNewMeasured, 1), "-20,00");
    EXPECT_EQ(Shown(G::TempExt, kCurrentMeasured, 1), "-20,00");
    const QStringList expected = setCommands(holder.ReadImage, standard, WordSAddress());
    CalcAndSave();
    EXPECT_EQ(sim.TranscriptText().join("\n").toStdString(), expected.join("\n").toStdString());
    EXPECT_LT(expected.size(), 20);
    ExpectLoggerHolds(standard);
}

// Typed values: with a comma or a point whatever the system's separator,
// rounded to the nearest hundredth; no number, or a value its word cannot
// hold, is refused with its message and nothing is sent.
TEST_F(SensCalTest, TypedValuesAreReadInHundredths)
{
    struct Case {
        const char *locale;
        const char *measured, *setPoint;
        long long word, offset;   // TIMEAS[0] and TDIOFS[0] as written
        const char *refusal;      // the title of the box that refuses, or nullptr
    };
    const Case cases[] = {
        {"de_DE", "20,5", "20,00", 2050, 50, nullptr},
        {"de_DE", "20.5", "20.25", 2050, 25, nullptr},
        {"en_GB", "20,5", "20.25", 2050, 25, nullptr},
        {"en_GB", "-327.65", "-327,65", -32765, 0, nullptr},
        {"de_DE", "20,00", "20,009", 2000, -1, nullptr},
        {"de_DE", "20,00", "20,019", 2000, -2, nullptr},
        {"de_DE", "20,005", "20", 2001, 1, nullptr},
        {"de_DE", "-20,004", "-20", -2000, 0, nullptr},
        {"de_DE", "327,67", "0", 32767, 32767, nullptr},
        {"de_DE", "1.234,5", "0", 0, 0, "Ungültige Tabelleneinträge!"},
        {"de_DE", "", "0", 0, 0, "Ungültige Tabelleneinträge!"},
        {"de_DE", "327,68", "0", 0, 0, "Ungültige Tabelleneinträge!"},
        {"de_DE", "400", "200", 0, 0, "Ungültige Tabelleneinträge!"},
        {"de_DE", "300", "-300", 0, 0, "Ungültige Tabelleneinträge!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.measured + " / " + c.setPoint);
        Open(simlogger::Model::Corvik);
        platform::SetFormatLocale(QString::fromLatin1(c.locale));
        TypePoint(G::TempInt, 1, c.setPoint, c.measured);
        CalcAndSave();
        if (c.refusal) {
            EXPECT_EQ(Titles(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(sim.TranscriptText().isEmpty());
            EXPECT_TRUE(cal->isVisible());
            cal->hide();
        } else {
            EXPECT_EQ(model.Element("TIMEAS[0]"), c.word);
            EXPECT_EQ(model.Element("TDIOFS[0]"), c.offset);
        }
        platform::SetFormatLocale(QStringLiteral("de_DE"));
    }
    // The range message says what cannot be stored.
    Open(simlogger::Model::Corvik);
    TypePoint(G::TempExt, 2, "-300", "300");
    CalcAndSave();
    EXPECT_EQ(messagesAsked(),
              QStringList{"Werte außerhalb von -327,68 bis 327,67 kann der Logger nicht speichern: 600,00"});
}

// A group the logger does not take after eleven sends (a wrong echo or a
// refusal each time) is reported with the groups that failed; the others are
// still written and go into ReadImage, the failed one does not. A group
// taken at the eleventh send is written.
TEST_F(SensCalTest, AFailedGroupIsReportedAndTheOthersAreWritten)
{
    struct Case {
        simlogger::FaultKind kind;
        int faults;        // commands that go wrong (a refused send is tried three times)
        int sendsToGroup;  // "LOG:SET" lines of the failing group
        bool written;
    };
    const Case cases[] = {
        {simlogger::FaultKind::WrongEcho, 11, 11, false},
        {simlogger::FaultKind::WrongEcho, 10, 11, true},
        {simlogger::FaultKind::Refuse, 33, 33, false},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.faults);
        Open(simlogger::Model::Corvik);
        TypePoint(G::TempInt, 1, "1,00", "1,00");   // TIMEAS[0]: the group at offset 44
        TypePoint(G::TempExt, 3, "5,00", "5,50");   // TEMEAS[2] at 52, TEOFS[2] at 28
        const int32_t failing = WordSAddress() + 44;
        const LoggerParameterImage before = holder.ReadImage;
        simlogger::Fault fault;
        fault.kind = c.kind;
        fault.prefix = QByteArray("LOG:SET ") + QByteArray::number(failing) + ' ';
        fault.count = c.faults;
        sim.AddFault(fault);
        CalcAndSave();

        QStringList sentTo;
        for (const QString &line : sim.TranscriptText())
            sentTo << line.section(' ', 1, 1);
        EXPECT_EQ(sentTo.count(QString::number(failing)), c.sendsToGroup);
        EXPECT_EQ(sentTo.count(QString::number(WordSAddress() + 28)), 1);
        EXPECT_EQ(sentTo.count(QString::number(WordSAddress() + 52)), 1);
        EXPECT_EQ(model.Element("TEMEAS[2]"), 550);
        EXPECT_EQ(GetElement(holder.ReadImage, "TEMEAS[2]"), 550);
        EXPECT_EQ(GetElement(holder.ReadImage, "TEOFS[2]"), 50);
        const QString failedLine = QStringLiteral("%1, 44, %2: Fehler")
                                       .arg(WordSAddress())
                                       .arg(int32_t(ReadGroup(holder.EditImage.WordS, 44)));
        if (c.written) {
            EXPECT_EQ(Titles(), QStringList{"Abgleich erfolgreich"});
            EXPECT_EQ(GetElement(holder.ReadImage, "TIMEAS[0]"), 100);
            EXPECT_FALSE(cal->isVisible());
        } else {
            EXPECT_EQ(Titles(), QStringList{"Abgleich fehlgeschlagen"});
            EXPECT_EQ(messagesAsked(), QStringList{"Diese Werte hat der Logger nicht übernommen:\r\n" + failedLine});
            EXPECT_EQ(StatusText(), failedLine);
            EXPECT_EQ(ReadGroup(holder.ReadImage.WordS, 44), ReadGroup(before.WordS, 44))
                << "the logger's answer did not confirm the new group";
            EXPECT_TRUE(cal->isVisible());
            cal->hide();
        }
    }
}

// A logger that does not answer at all: the first changed group is sent as
// any group is, and when none of its sends got a reply the calibration stops
// there and says that the logger does not answer; nothing else is sent and
// ReadImage keeps the logger's words.
TEST_F(SensCalTest, ALoggerThatDoesNotAnswerStopsTheCalibrationAtItsFirstGroup)
{
    Open(simlogger::Model::Corvik);
    TypePoint(G::TempInt, 1, "1,00", "1,00");   // the group at offset 44
    TypePoint(G::TempExt, 3, "5,00", "5,50");   // 28 and 52
    const LoggerParameterImage before = holder.ReadImage;
    simlogger::Fault silence;
    silence.kind = simlogger::FaultKind::Silence;
    silence.prefix = "LOG:SET ";
    silence.count = 1000;
    sim.AddFault(silence);
    CalcAndSave();

    QStringList sentTo;
    for (const QString &line : sim.TranscriptText())
        sentTo << line.section(' ', 1, 1);
    const QString first = QString::number(WordSAddress() + 28);
    EXPECT_EQ(sentTo, QStringList(SettingsTransfer::kGroupSends * TQZLogCalls::kQueryAttempts, first));
    EXPECT_EQ(Titles(), QStringList{"Abgleich fehlgeschlagen"});
    EXPECT_EQ(messagesAsked(), QStringList{"Der Logger antwortet nicht!"});
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("%1, 28, ").arg(WordSAddress()))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().endsWith(": Fehler")) << StatusText().toStdString();
    EXPECT_EQ(holder.ReadImage.WordS, before.WordS);
    EXPECT_TRUE(cal->isVisible());
    cal->hide();
}
