// The measurement window's table, offscreen: cells painted red at or beyond
// an enabled limit of their sensor and no others, marked rows light yellow,
// fixed cells raised, rows marked by clicks on the grid, and the records info
// opened from the tool bar.
#include "GrafTestSupport.h"
#include "platform/chart/Chart.h"
#include "recordings/FormRecordsInfo.h"
#include "recordings/GrafTabForm.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <set>

using namespace recordings;
using namespace graf_fixtures;

namespace {
const double NaN = std::nan("");
const double kStart = 45352.5;

bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }

class GrafTable : public GrafWindowTest {
protected:
    // Limits: internal temperature 5 to 25 (both on), humidity 30 to 70 (only
    // the low one on), external temperature -40 to 30 (only the high one on).
    TGrafTabForm *OpenLimits(const std::vector<std::vector<double>> &values)
    {
        const QString f = WriteRecords(QStringLiteral("lim.dbf"), ReadOutFields(true, true), values, kStart);
        SetImage set;
        set.words[0] = 500;
        set.words[1] = -4000;
        set.words[2] = 3000;
        set.words[3] = 2500;
        set.words[4] = 3000;
        set.words[5] = 7000;
        set.enables = 0x01 | 0x04 | 0x08 | 0x10;
        WriteSet(QStringLiteral("lim.dbf"), set);
        TGrafTabForm *w = OpenWindow(f, true);
        w->AnsichtTabelleExecute();
        return w;
    }
    static QImage Grab(QTableView *view) { return view->viewport()->grab().toImage(); }
    static bool HasRed(const QImage &image, const QRect &r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (IsRed(image.pixel(x, y)))
                    return true;
        return false;
    }
    // The background of a cell, where its right-aligned text does not reach.
    static QColor Background(const QImage &image, const QRect &r)
    {
        return QColor(image.pixel(r.left() + 3, r.center().y()));
    }
    void ClickRow(TGrafTabForm *w, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTableView *grid = w->StringGridMeas;
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 3)).center();
        SendMouse(grid->viewport(), QEvent::MouseButtonPress, button, at);
        SendMouse(grid->viewport(), QEvent::MouseButtonRelease, button, at);
    }
};

} // namespace

TEST_F(GrafTable, ValuesAtOrBeyondAnEnabledLimitAreRedAndMarkedRowsYellow)
{
    // Ti, Fi, Di, Te per row.
    TGrafTabForm *w = OpenLimits({{25.0, 50.0, 10.0, 20.0},
                                  {24.9, 30.0, 10.0, 30.0},
                                  {5.0, 70.0, 10.0, -40.0},
                                  {5.1, 29.9, -50.0, 29.9},
                                  {NaN, 50.0, 10.0, 31.0}});
    ClickRow(w, 2);
    ClickRow(w, 3);
    ASSERT_TRUE(w->Tab().RowMarked(2) && w->Tab().RowMarked(3));
    const QImage image = Grab(w->StringGridMeas);
    const std::set<std::pair<int, int>> red = {{1, 3}, {2, 4}, {2, 6}, {3, 3}, {4, 4}, {5, 6}};
    QAbstractItemModel *model = w->StringGridMeas->model();
    for (int row = 1; row <= 5; ++row) {
        for (int column = 0; column < 7; ++column) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2 \"%3\"").arg(row).arg(column)
                             .arg(w->Tab().TableCell(column, row)).toStdString());
            const QRect r = w->StringGridMeas->visualRect(model->index(row - 1, column));
            EXPECT_EQ(HasRed(image, r), red.count({row, column}) > 0);
            const QColor expected = column == 0 ? TWorkGrid::kBtnFace
                                    : row == 2 || row == 3 ? TWorkGrid::kMarkedColor
                                                           : TWorkGrid::kDataColor;
            EXPECT_EQ(Background(image, r), expected);
        }
    }
    // Row heights are 17; a fixed cell is raised, the number cell of a marked
    // row sunken.
    EXPECT_EQ(w->StringGridMeas->rowHeight(0), 17);
    const QRect plain = w->StringGridMeas->visualRect(model->index(0, 0));
    const QRect marked = w->StringGridMeas->visualRect(model->index(1, 0));
    EXPECT_EQ(QColor(image.pixel(plain.left(), plain.top() + 3)), TWorkGrid::kWindowColor);
    EXPECT_EQ(QColor(image.pixel(marked.left(), marked.top() + 3)), TWorkGrid::kBtnShadow);
    // The title row is painted as fixed cells too (its titles right-aligned
    // but the first).
    QHeaderView *titles = w->StringGridMeas->horizontalHeader();
    const QImage header = titles->grab().toImage();
    EXPECT_EQ(QColor(header.pixel(titles->sectionViewportPosition(1) + 3, header.height() / 2)), TWorkGrid::kBtnFace);
    w->close();
}

// A value equal to a limit with decimals is at the limit: red, where its
// double and the limit's lie on either side of the decimal.
TEST_F(GrafTable, AValueEqualToALimitWithDecimalsIsRed)
{
    // Ti, Fi, Di, Te per row; limits Ti 5.1 to 25.1, Te 1.7 to 25.3, humidity up to 99.9.
    const QString f = WriteRecords(QStringLiteral("dec.dbf"), ReadOutFields(true, true),
                                   {{25.1, 99.9, 10.0, 25.3},
                                    {25.0, 99.8, 10.0, 25.2},
                                    {5.1, 50.0, 10.0, 1.7},
                                    {5.2, 50.0, 10.0, 1.8}},
                                   kStart);
    SetImage set;
    set.words[0] = 510;
    set.words[1] = 170;
    set.words[3] = 2510;
    set.words[4] = 2530;
    set.words[5] = 9990;
    set.enables = 0x01 | 0x02 | 0x08 | 0x10 | 0x20;
    WriteSet(QStringLiteral("dec.dbf"), set);
    TGrafTabForm *w = OpenWindow(f, true);
    w->AnsichtTabelleExecute();
    const QImage image = Grab(w->StringGridMeas);
    const std::set<std::pair<int, int>> red = {{1, 3}, {1, 4}, {1, 6}, {3, 3}, {3, 6}};
    QAbstractItemModel *model = w->StringGridMeas->model();
    for (int row = 1; row <= 4; ++row) {
        for (int column = 3; column < 7; ++column) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2 \"%3\"").arg(row).arg(column)
                             .arg(w->Tab().TableCell(column, row)).toStdString());
            EXPECT_EQ(HasRed(image, w->StringGridMeas->visualRect(model->index(row - 1, column))),
                      red.count({row, column}) > 0);
        }
    }
    w->close();
}

// The table shows each value as its field's text rounds to the column's
// format, ties away from zero; the doubles these texts are read into lie
// just below the ties ("23.950" is 23.9499999...).
TEST_F(GrafTable, ValuesAreRoundedFromTheirFieldTextsTiesAwayFromZero)
{
    const std::vector<Field> fields = {{"NUMBER", 'N', 10, 0},   {"DATETIME", 'N', 18, 9}, {"DATE", 'C', 12, 0},
                                       {"TIME", 'C', 12, 0},     {"TEMPCELS", 'N', 8, 3},  {"HUMIDITY", 'N', 8, 3},
                                       {"DEWCELS", 'N', 8, 3},   {"TEXTCELS", 'N', 8, 3}};
    struct Case {
        const char *temp, *hum, *dew, *ext;   // field texts
        const char *shown[4];                 // "#0.0", "#0.0", "#0.00", "#0.0"
    };
    const Case cases[] = {
        {"23.950", "52.150", "15.045", "-23.950", {"24,0", "52,2", "15,05", "-24,0"}},
        {"23.949", "52.149", "15.044", "-0.050", {"23,9", "52,1", "15,04", "-0,1"}},
        {"0.050", "99.950", "-1.005", "1.250", {"0,1", "100,0", "-1,01", "1,3"}},
        {"20.000", "5.000", "0.000", "-0.040", {"20,0", "5,0", "0,00", "0,0"}},
    };
    std::vector<QStringList> rows;
    for (size_t i = 0; i < std::size(cases); ++i)
        rows.push_back({QString::number(i + 1), DateTimeText(kStart + double(i) / 1440.0), "05.03.2024", "12:00:00",
                        cases[i].temp, cases[i].hum, cases[i].dew, cases[i].ext});
    TGrafTabForm *w = OpenWindow(Write(QStringLiteral("ties.dbf"), MeasurementBytes(fields, rows)), true);
    w->AnsichtTabelleExecute();
    QAbstractItemModel *model = w->StringGridMeas->model();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].temp);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(model->data(model->index(int(i), 3 + k)).toString().toStdString(), cases[i].shown[k])
                << "column " << 3 + k;
    }
    w->close();
}

TEST_F(GrafTable, ClicksOnTheGridMarkRowsAndZoomTheChart)
{
    std::vector<std::vector<double>> values;
    for (int i = 0; i < 40; ++i)
        values.push_back({20.0 + i * 0.1, 50.0, 10.0, 5.0});
    TGrafTabForm *w = OpenLimits(values);
    TGrafTab &tab = w->Tab();
    ClickRow(w, 10);
    ClickRow(w, 20);
    for (int r = 1; r <= 40; ++r)
        EXPECT_EQ(tab.RowMarked(r), r >= 10 && r <= 20) << r;
    EXPECT_DOUBLE_EQ(w->ChartMeas->BottomAxis().Minimum(), tab.RowTime(10));
    EXPECT_DOUBLE_EQ(w->ChartMeas->BottomAxis().Maximum(), tab.RowTime(20));
    EXPECT_EQ(w->StringGridMinMax->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Statistik (Auswahl)"));
    // The statistics' value cells are marked while they show the selection.
    const QImage stats = Grab(w->StringGridMinMax);
    EXPECT_EQ(Background(stats, w->StringGridMinMax->visualRect(w->StringGridMinMax->model()->index(1, 1))),
              TWorkGrid::kMarkedColor);
    // The right button marks nothing; it opens the popup.
    ClickRow(w, 30, Qt::RightButton);
    EXPECT_FALSE(tab.RowMarked(30));
    EXPECT_EQ(tab.SelEndRow, 20);

    // The records info from the tool bar.
    bool shown = false;
    QTimer::singleShot(0, [&shown]() {
        TFormRecordsInfo &info = RecordsInfoForm();
        shown = info.isVisible();
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Datensatz-Informationen"));
        EXPECT_EQ(info.StaticTextTableRecordsCount->text(), QStringLiteral("40"));
        EXPECT_EQ(info.StaticTextMarkedRecordsCount->text(), QStringLiteral("11"));
        EXPECT_EQ(info.LabelOriginInvalidCount->text(), QStringLiteral("alle Werte in der Tabelle sind gültig"));
        EXPECT_FALSE(info.GroupBoxMarkedRecords->isHidden());
        // No value missing in the table: no missing-value line for the marks.
        EXPECT_TRUE(info.LabelMarkedInvalidCount->isHidden());
        info.ButtonClose->click();
    });
    w->ToolButtonInfo->click();
    EXPECT_TRUE(shown);
    w->close();
}
