// One date form in one run: the DATE field a read-out writes and the date
// column of the measurement table on that file both take the system's short
// date, whatever the locale.
#include "ReadoutTestSupport.h"

#include "platform/DateTime.h"
#include "platform/chart/ChartModel.h"
#include "recordings/DBF.h"
#include "recordings/GrafTab.h"
#include "recordings/ReadoutSaver.h"

#include <QDir>
#include <QTemporaryDir>

using namespace readouttest;

// For each locale, one recording is saved, then read back twice, through TDBF and through the
// table of TGrafTab, and both lists are compared with DateToStr under that same locale.
TEST(DateForms, ReadOutFileAndTableShowTheSystemsShortDate)
{
    const struct {
        const char *locale;
        // Day and month are both below 13 and differ, so a swapped order shows: 05/03 against
        // 03/05.
        const char *firstDate;   // 5 March 2014
    } cases[] = {
        {"C", "05/03/2014"},
        {"de_DE", "05.03.2014"},
        {"en_US", "03/05/2014"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        PinnedEnvironment pinned(QString::fromLatin1(c.locale));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString measure = dir.filePath(QStringLiteral("Measure"));

        // Three records a day apart, from 5 March 2014 23:59:30.
        ImageSpec wanted;
        wanted.logStart = loggerSeconds(2014, 3, 5, 23, 59, 30);
        // Three records span two intervals, so the last falls on 7 March 23:59:30.
        wanted.logStop = wanted.logStart + 2 * 86400;
        wanted.interval = 86400;
        wanted.flcnt = 3;
        recordings::ReadoutRecording recording;
        recording.Records = pentaOf({recordWord(tempCode(20.0), 2047, 0), recordWord(tempCode(21.0), 2047, 0),
                                     recordWord(tempCode(22.0), 2047, 0)});
        recording.ReportedCount = 3;
        recording.Image = makeImage(wanted);
        recording.MemorySize = 20480;
        recordings::ReadoutSaver saver;
        // Replaces the saver's pauses, so no case waits for them.
        saver.Sleep = [](int) {};
        const QString base = QDir(measure).filePath(QStringLiteral("SN_1_1"));
        const recordings::ReadoutSaveResult saved = saver.SaveFiles(base + QStringLiteral(".dbf"), measure, recording);
        ASSERT_TRUE(saved.Saved());

        recordings::TDBF file;
        ASSERT_GT(file.Open(saved.DbfFile), 0);
        platform::chart::TChartModel chart;
        recordings::TGrafTab tab(chart);
        ASSERT_TRUE(tab.OpenFile(saved.DbfFile));
        tab.FormActivate();
        ASSERT_EQ(tab.TableRowCount(), 4);
        QStringList fileDates, tableDates, tableTimes, shortDates;
        for (int row = 1; row <= 3; ++row) {
            // First and Next keep the file's current record in step with the table row.
            ASSERT_TRUE(row == 1 ? file.First() : file.Next());
            // Fields count from zero here: NUMBER, DATETIME, then DATE at 2.
            fileDates << file.FieldText(2).trimmed();
            tableDates << tab.TableCell(1, row);
            tableTimes << tab.TableCell(2, row);
            // Adding whole days to the encoded date gives 5, 6 and 7 March for rows 1 to 3.
            shortDates << platform::DateToStr(platform::EncodeDate(2014, 3, 5) + row - 1);
        }
        file.Close();
        // The fixed text anchors the comparison; the two below would also pass if DateToStr itself
        // used a wrong form.
        EXPECT_EQ(fileDates.value(0), QLatin1String(c.firstDate));
        EXPECT_EQ(fileDates, shortDates);
        EXPECT_EQ(tableDates, shortDates);
        // The interval is exactly one day, so the time repeats in all three rows.
        EXPECT_EQ(tableTimes, QStringList(3, platform::TimeToStr(platform::EncodeTime(23, 59, 30, 0))));
    }
}
