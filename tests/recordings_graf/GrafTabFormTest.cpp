// The measurement window as a widget, offscreen: its components by name, its
// texts from the language file, the views, and closing.
#include "GrafTestSupport.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/LanguageText.h"
#include "platform/chart/Chart.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace recordings;

using namespace graf_fixtures;

namespace {
// The window stays unshown here, because Open leaves the show argument of OpenWindow at its
// default of false. The views are therefore checked with isHidden, which tells whether a widget
// was hidden explicitly; isVisible would be false for all of them.
class GrafTabFormTest : public GrafWindowTest {
protected:
    TGrafTabForm *Open(const QString &file) { return OpenWindow(file); }
};
} // namespace

TEST_F(GrafTabFormTest, ComponentsTextsAndGrids)
{
    // Each record carries Ti, Fi, Di and Te in that order, and WriteRecords sets the records one
    // minute apart (1/1440 of a day).
    const QString f = WriteRecords(QStringLiteral("SN_1_1.dbf"), ReadOutFields(true, true),
                                   {{20.0, 40.0, 6.0, 10.0}, {22.0, 50.0, 11.0, 12.0}, {24.0, 60.0, 16.0, 14.0}});
    QPointer<TGrafTabForm> w = Open(f);
    // findChild returns null when no descendant has that object name, so a renamed or dropped
    // component fails here with its name in the message.
    for (const char *name : {"ChartMeas", "ToolBarGraphTab", "StringGridMeas", "StringGridMinMax", "TimerDispRefresh",
                             "GrafMenu", "ActionList1", "PopupMenuGridMeas", "UpDownGradMax", "UpDownGradMin",
                             "UpDownTimeMin", "UpDownTimeMax", "SpeedButtonAutoMax", "SpeedButtonAutoMin",
                             "SpeedButtonAutoTimeMin", "SpeedButtonAutoTimeMax", "ToolButtonShowDiagram",
                             "ToolButtonAutoUpdate", "ToolButtonLimits", "Datei1", "Diagrammkopieren1",
                             "AnsichtAktualisieren", "AnsichtDiagramm", "mnuGoTableStoppRow"})
        EXPECT_NE(w->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    // The opener switched the automatic refresh off and hid it.
    EXPECT_FALSE(w->TimerDispRefresh->isActive());
    EXPECT_FALSE(w->Action(QStringLiteral("AnsichtAktualisieren"))->isChecked());
    EXPECT_FALSE(w->Action(QStringLiteral("AnsichtAktualisieren"))->isVisible());
    EXPECT_TRUE(w->SpeedButtonAutoTimeMax->isChecked());
    EXPECT_FALSE(w->StringGridMinMax->isEnabled());

    // Texts from the language file (the German fragment).
    EXPECT_EQ(w->ChartMeas->Model().Title(), QStringLiteral("Verlaufsdiagramm"));
    EXPECT_EQ(w->findChild<QMenu *>(QStringLiteral("Datei1"))->title(), QStringLiteral("&Diagramm"));
    EXPECT_EQ(w->ChartMeas->LeftAxis().Title(), QStringLiteral("Temperatur /°C"));
    EXPECT_EQ(w->ChartMeas->RightAxis().Title(), QStringLiteral("Feuchte/%r.F."));
    EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("mnuGoTableStoppRow"))->text(), QStringLiteral("zum Ende"));
    EXPECT_EQ(w->SpeedButtonAutoMin->toolTip(), QStringLiteral("Automatic minimum on/off"));
    // Legend titles are the column titles of the shown series.
    EXPECT_EQ(w->Tab().SeriesFint.Title(), QStringLiteral("rF/%r.F."));

    // The grids show the logic's texts through their models.
    QAbstractItemModel *table = w->StringGridMeas->model();
    // The title row is header data and not a model row, so three records give three rows and model
    // row 2 is the third record, Ti = 24.0, written with the German decimal comma.
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ti/°C"));
    EXPECT_EQ(table->index(2, 3).data().toString(), QStringLiteral("24,0"));
    QAbstractItemModel *stats = w->StringGridMinMax->model();
    EXPECT_EQ(stats->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Statistik"));
    EXPECT_EQ(stats->index(4, 0).data().toString(), QStringLiteral("MKT (Mean Kinetic Temp.)"));
    // The midpoints of 20, 22 and 24 are 21 and 23 °C. Their kinetic mean lies slightly above 22,
    // because the warmer one weighs more.
    EXPECT_EQ(stats->index(4, 1).data().toString(), QStringLiteral("22,05"));

    // Views: chart only at first, then side by side with both grids.
    EXPECT_TRUE(w->StringGridMeas->isHidden());
    w->AnsichtBeideLeftRightExecute();
    EXPECT_FALSE(w->StringGridMeas->isHidden());
    EXPECT_FALSE(w->StringGridMinMax->isHidden());
    {
        // The statistics grid holds its header and all five rows: the MKT row
        // is not cut off at the bottom.
        QTableView *grid = w->StringGridMinMax;
        // Lays the rows out at once; the window is not shown, so the rectangles asked for below
        // must not depend on a layout that is still pending.
        grid->doItemsLayout();
        const QRect last = grid->visualRect(stats->index(stats->rowCount() - 1, 0));
        EXPECT_EQ(stats->rowCount(), 5);
        // An empty rectangle has its bottom at -1 and would pass the next check without proving
        // anything.
        EXPECT_GT(last.height(), 0);
        // bottom() is the last pixel row inside the cell, so in a viewport 100 high the largest
        // passing value is 99.
        EXPECT_LT(last.bottom(), grid->viewport()->height());
    }
    w->AnsichtTabelleExecute();
    EXPECT_TRUE(w->ChartMeas->isHidden());
    w->close();
}

TEST_F(GrafTabFormTest, ClosingRemovesOneEntryOfItsFile)
{
    const QString a = WriteRecords(QStringLiteral("a.dbf"), ReadOutFields(false, false), {{20.0}, {21.0}});
    const QString b = WriteRecords(QStringLiteral("b.dbf"), ReadOutFields(false, false), {{20.0}, {21.0}});
    // The host and its list outlive a single window, so entries left from elsewhere are dropped
    // before the exact comparisons below.
    InstalledGrafTabHost().OpenDiagramFiles().clear();
    TGrafTabForm *first = Open(a);
    TGrafTabForm *second = Open(a);
    TGrafTabForm *other = Open(b);
    // OpenWindow appends the path on every call without looking for duplicates, so a file open in
    // two windows is listed twice.
    EXPECT_EQ(InstalledGrafTabHost().OpenDiagramFiles(), (QStringList{a, a, b}));
    first->close();
    // Only one of the two equal entries may go: {a, a, b} becomes {a, b}, since the second window
    // still shows the file. Removing all matches would leave {b}.
    EXPECT_EQ(InstalledGrafTabHost().OpenDiagramFiles(), (QStringList{a, b}));
    other->close();
    EXPECT_EQ(InstalledGrafTabHost().OpenDiagramFiles(), (QStringList{a}));
    second->close();
    EXPECT_TRUE(InstalledGrafTabHost().OpenDiagramFiles().isEmpty());
}

TEST_F(GrafTabFormTest, AFileWithoutRecordsOrUnreadableLeavesAnEmptyWindow)
{
    // Two ways to have no data: a well-formed table with fields but no records, and bytes that
    // cannot be read as a table. Both must end in the same state.
    for (const QByteArray &bytes : {MeasurementBytes(ReadOutFields(false, false), {}), QByteArray("not a table")}) {
        // The count below is meant per file, so the message of the first round must not be carried
        // into the second.
        platform::gui::ClearAskedMessages();
        TGrafTabForm *w = Open(Write(QStringLiteral("empty.dbf"), bytes));
        EXPECT_EQ(MessagesAsked(), 1u);
        EXPECT_EQ(w->Tab().SeriesTint.Count(), 0);
        // OpenWindow has already activated the window once. Activating it again, switching the
        // view and painting must all cope with series that hold no points.
        w->FormActivate();
        w->AnsichtBeideUpDownExecute();
        w->ChartMeas->RepaintNow();
        w->close();
    }
}
