// The frame's dump table: a dump read from the simulated logger decoded into
// rows, and "Tabelle speichern" writing the rows as tab-separated text.
#include "tests/link/ModelFixture.h"

#include "link/dialogs/FrameUlvra.h"
#include "link/QZLogDecode.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <unistd.h>

using namespace qzlink;

namespace {

uint32_t recordWord(uint32_t internal, uint32_t external, uint32_t humidity)
{
    // Each code is cut to its field, 11, 11 and 10 bits wide, so a value that is too large cannot
    // reach its neighbour. For 573, 2047 and 455 the word is 573 + 2047 * 2048 + 455 * 4194304 =
    // 1912601149.
    return (internal & 0x7FF) | ((external & 0x7FF) << 11) | ((humidity & 0x3FF) << 22);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Adds the frame and its surroundings to ModelTest. The clock, data folder, logger kind, language
// file and message responder are global, so SetUp() replaces them and TearDown() puts them back or
// clears them.
class DumpTableTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(data.isValid());
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        // The proposed file name is built from the clock, so a fixed time makes it predictable.
        platform::SetClockOverride([] { return platform::EncodeDateTime(2014, 3, 5, 10, 30, 7); });
        m_oldDataDir = platform::App().DataDir;
        // The closing slash is part of the value; the tests expect the folder Measure directly
        // below it.
        platform::App().DataDir = data.path() + QLatin1Char('/');
        m_oldModel = LoggerModelCode;
        LoggerModelCode = TLoggerModel::CorvikDorvik;
        m_oldLanguage = platform::LanguageFile();
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
        platform::gui::ClearAskedMessages();
        // Stands in for the user at the save dialog. What the dialog offers is noted before the
        // answer is looked at, so it is known after a cancelled dialog too.
        frame.SaveDialogResponder = [this](QFileDialog &dialog, QString &chosen) {
            proposed = dialog.selectedFiles().value(0);
            folder = dialog.directory().absolutePath();
            filter = dialog.selectedNameFilter();
            // Null means cancel, which is not the same as an empty text: a QString set to "" would
            // count as a choice.
            if (answer.isNull())
                return false;
            chosen = answer;
            return true;
        };
    }

    void TearDown() override
    {
        platform::gui::SetMessageResponder(nullptr);
        platform::SetLanguageFile(m_oldLanguage);
        platform::SetClockOverride({});
        platform::App().DataDir = m_oldDataDir;
        LoggerModelCode = m_oldModel;
        // The base class is taken down last, in the reverse order of SetUp().
        ModelTest::TearDown();
    }

    // The records as the logger sends them in a dump, decoded into the table.
    void dumpIntoTable(const std::vector<uint32_t> &records)
    {
        model.SetRecords(records);
        QByteArray chars;
        // A failed ASSERT leaves this helper but not the test that called it; the table then keeps
        // its earlier contents.
        ASSERT_TRUE(link.ReadDump("LOG:DUMP 0 60416", chars));
        frame.PrepareDumpTable(link.ReceivedCount);
        frame.ShowDumpRecords(chars, link.ReceivedCount);
    }

    QString measure() const { return data.filePath(QStringLiteral("Measure")); }
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const auto &r : platform::gui::AskedMessages())
            texts << r.text;
        return texts;
    }

    // A folder of its own for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir data;
    TFrameUlvra frame;
    QString answer;   // null: the dialog is cancelled
    QString proposed, folder, filter;

private:
    QString m_oldDataDir;
    QString m_oldLanguage;
    TLoggerModel m_oldModel = TLoggerModel::None;
};

} // namespace

TEST_F(DumpTableTest, ThreeRecordsAreDecodedAndSavedAsTabSeparatedText)
{
    // The codes mix ordinary values with special ones: 573 is 0.1 degrees, 1 is underflow, 0 is
    // free, and 1573 lies in the range with steps of 0.2 and gives 100.2.
    dumpIntoTable({recordWord(573, 2047, 455), recordWord(1, 0, 0), recordWord(1573, 72, 1023)});

    const DumpTable &table = frame.DumpRows();
    // The header counts as row 0, so three records make four rows.
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.FixedRows(), 1);
    const QStringList expected[] = {
        {"Lfd.Nr.", "KeyInt", "Int/°C", "KeyExt", "Ext/°C", "KeyHum", "%r.F."},
        {"1", "573", "0,1", "2047", "kein Messwert", "455", "45,5"},
        {"2", "1", "Unterlauf", "0", "frei", "0", "Fehler"},
        {"3", "1573", "100,2", "72", "-50", "1023", "kein Messwert"},
    };
    for (int row = 0; row < 4; ++row) {
        QStringList cells;
        for (int column = 0; column < DumpTable::kColumnCount; ++column)
            cells << table.Cell(row, column);
        EXPECT_EQ(cells, expected[row]) << row;
    }
    // RecordWord keeps the record that was decoded last.
    EXPECT_EQ(frame.RecordWord, recordWord(1573, 72, 1023));
    // The grid: the header row fixed above the three records.
    EXPECT_EQ(frame.StringGridDump->model()->rowCount(), 3);
    EXPECT_FALSE(frame.StringGridDump->horizontalHeader()->isHidden());
    // The grid's model does not count the header, so its row 1 is the second record and row 2 of
    // the table.
    EXPECT_EQ(frame.StringGridDump->model()->index(1, 2).data().toString(), "Unterlauf");
    for (int column = 0; column < DumpTable::kColumnCount; ++column)
        EXPECT_GE(frame.StringGridDump->columnWidth(column), DumpTable::kColumnWidths[size_t(column)]);

    answer = QDir(measure()).filePath(QStringLiteral("dump.txt"));
    frame.mnuSaveDump->trigger();
    EXPECT_EQ(folder, QDir(measure()).absolutePath()) << "the Measure folder is made and offered";
    EXPECT_EQ(QFileInfo(proposed).fileName(), "140305_103007.txt");
    EXPECT_EQ(filter, "Measure (*.txt)");
    // The file has no header line, uses a decimal point although the cells show a comma, puts
    // texts with a space in quotes and ends lines with CR and LF.
    EXPECT_EQ(fileBytes(answer), QByteArray("1\t573\t0.1\t2047\t\"kein Messwert\"\t455\t45.5\r\n"
                                            "2\t1\tUnterlauf\t0\tfrei\t0\tFehler\r\n"
                                            "3\t1573\t100.2\t72\t-50\t1023\t\"kein Messwert\"\r\n"));
    EXPECT_TRUE(askedTexts().isEmpty());

    // An existing file is replaced; a cancelled dialog writes nothing.
    dumpIntoTable({recordWord(100, 100, 100)});
    frame.mnuSaveDump->trigger();
    // The old file had three lines, so this also shows that nothing of it is left after the new
    // one. Code 100 is (100 - 572) / 10 = -47.2 degrees and 10.0 percent.
    EXPECT_EQ(fileBytes(answer), QByteArray("1\t100\t-47.2\t100\t-47.2\t100\t10.0\r\n"));
    answer = QString();
    frame.mnuSaveDump->trigger();
    // Hidden files are listed as well, so a leftover temporary file would be noticed.
    EXPECT_EQ(QDir(measure()).entryList(QDir::Files | QDir::Hidden), QStringList{"dump.txt"});
}

TEST_F(DumpTableTest, ElvikRecordsHaveTwoTemperaturesAndTheHumidityTextOfCodeZero)
{
    LoggerModelCode = TLoggerModel::Elvik;
    // On this scale 2189 is zero and a step is a tenth of a degree: 123 above it gives 12.3 and 50
    // below it -5.0. The second code starts at bit 16.
    dumpIntoTable({(2189u + 123) | ((2189u - 50) << 16)});
    const DumpTable &table = frame.DumpRows();
    QStringList cells;
    for (int column = 0; column < DumpTable::kColumnCount; ++column)
        cells << table.Cell(1, column);
    EXPECT_EQ(cells, (QStringList{"1", "2312", "12,3", "2139", "-5,0", "0", "Fehler"}));
}

TEST_F(DumpTableTest, PreparingAndDecodingAtTheEdges)
{
    // No records: the header row alone, not fixed, shown as a row of the grid.
    frame.PrepareDumpTable(0);
    EXPECT_EQ(frame.DumpRows().RowCount(), 1);
    // A grid cannot consist of fixed rows alone, so the header becomes an ordinary row and the
    // grid's own header is hidden.
    EXPECT_EQ(frame.DumpRows().FixedRows(), 0);
    EXPECT_EQ(frame.StringGridDump->model()->rowCount(), 1);
    EXPECT_EQ(frame.StringGridDump->model()->index(0, 0).data().toString(), "Lfd.Nr.");
    EXPECT_TRUE(frame.StringGridDump->horizontalHeader()->isHidden());
    EXPECT_EQ(frame.DumpRows().Text(), QByteArray());

    // Nothing for a count of 0 or less; more records than rows fill the rows there are;
    // a data line shorter than the count decodes without reading past it.
    const QByteArray two = QZLogDecode.EncodePenta(recordWord(573, 573, 500)) + QZLogDecode.EncodePenta(0);
    frame.PrepareDumpTable(3);
    frame.ShowDumpRecords(two, 0);
    frame.ShowDumpRecords(two, -4);
    EXPECT_EQ(frame.DumpRows().Cell(1, 0), "");
    // Five are asked for, three rows exist and two records are there: rows 1 and 2 are decoded
    // from data, and row 3 gets its number and whatever an empty input decodes to.
    frame.ShowDumpRecords(two, 5);
    EXPECT_EQ(frame.DumpRows().RowCount(), 4);
    EXPECT_EQ(frame.DumpRows().Cell(1, 6), "50,0");
    EXPECT_EQ(frame.DumpRows().Cell(2, 2), "frei");
    EXPECT_EQ(frame.DumpRows().Cell(3, 0), "3");
    // The third row was the last one decoded, and no characters were left for it.
    EXPECT_EQ(frame.RecordWord, QZLogDecode.DecodePenta(QByteArray()));

    // A table prepared again keeps the rows it still has.
    frame.PrepareDumpTable(1);
    EXPECT_EQ(frame.DumpRows().Cell(1, 1), "573");
    EXPECT_EQ(frame.DumpRows().RowCount(), 2);
}

TEST_F(DumpTableTest, ATableThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    dumpIntoTable({recordWord(573, 2047, 455)});
    // Made beforehand because saving creates this folder when it is missing, which would change
    // the listing of the data folder between before and after. It also serves as the target that
    // is a folder.
    ASSERT_TRUE(QDir().mkpath(measure()));
    // An ordinary file used as if it were a folder, so that no file can be created below it.
    QFile blocker(data.filePath(QStringLiteral("afile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case { const char *what; QString path; QString folder; };
    // folder is the place where a failed save could leave something behind. A missing folder lists
    // as empty, so the first case also shows that it was not created.
    std::vector<Case> cases = {
        {"folder missing", data.filePath("missing/dump.txt"), data.filePath("missing")},
        {"parent is a file", data.filePath("afile/dump.txt"), data.path()},
        {"name of a folder", measure(), data.path()},
    };
    QTemporaryDir readOnly;
    if (geteuid() != 0) {   // root writes anywhere
        // Reading and entering stay allowed, so the folder can still be listed; only writing into
        // it is refused.
        ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        cases.push_back({"read-only folder", QDir(readOnly.path()).filePath("dump.txt"), readOnly.path()});
    }
    for (const Case &c : cases) {
        const QStringList before = QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        platform::gui::ClearAskedMessages();
        answer = c.path;
        frame.mnuSaveDumpClick();
        // Exactly one message with the full path must appear, and clearing the list in each round
        // keeps the earlier ones out.
        EXPECT_EQ(askedTexts(), QStringList{"Die Tabelle konnte nicht gespeichert werden: " + c.path}) << c.what;
        EXPECT_EQ(QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
            << c.what;
    }
    // Gives the owner the right to write again before the temporary folder is removed at the end
    // of the test.
    QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
