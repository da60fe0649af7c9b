// The four views of a measurement window shown in an MDI area at the size the
// main window gives it, changed by their tool buttons in every order, with the
// event loop running between the clicks as it does for a user.
#include "GrafTestSupport.h"
#include "platform/chart/Chart.h"
#include "recordings/GrafTabForm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace recordings;
using namespace graf_fixtures;

namespace {

struct View {
    const char *button;
    const char *action;
    bool chart, table;
};
const View kViews[] = {{"ToolButtonShowDiagram", "AnsichtDiagramm", true, false},
                       {"ToolButtonShowDiagramTable", "AnsichtBeideLeftRight", true, true},
                       {"ToolButtonDiagramTableUpDown", "AnsichtBeideUpDown", true, true},
                       {"ToolButtonShowTable", "AnsichtTabelle", false, true}};

class GrafViews : public GrafWindowTest {
protected:
    // All four curves, in a window of the main window's design size less its
    // online panel, as the opener sizes it.
    TGrafTabForm *OpenInArea()
    {
        std::vector<std::vector<double>> values;
        for (int i = 0; i < 120; ++i) {
            const double phase = std::sin(i * 0.05);
            values.push_back({20.0 + 10.0 * phase, 50.0 + 10.0 * phase, 5.0 + phase, 12.0 + phase});
        }
        const QString file = WriteRecords(QStringLiteral("views.dbf"), ReadOutFields(true, true), values);
        InstalledGrafTabHost().SetCurrentFileName(file);
        InstalledGrafTabHost().OpenDiagramFiles().append(file);
        area_ = std::make_unique<QMdiArea>();
        area_->resize(900, 760);
        area_->show();
        auto *w = new TGrafTabForm();
        QMdiSubWindow *sub = area_->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(900 - 241, 734 - 18);
        w->StopAutomaticRefresh();
        w->SetFileName(file);
        sub->show();
        area_->setActiveSubWindow(sub);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
        return w;
    }
    static void Press(TGrafTabForm *w, const View &v)
    {
        auto *b = w->ToolBarGraphTab->findChild<QToolButton *>(QString::fromLatin1(v.button));
        ASSERT_NE(b, nullptr) << v.button;
        QTest::mouseClick(b, Qt::LeftButton);
        // The layout, the resizes and the paint that follow a click.
        QApplication::processEvents();
        w->ChartMeas->RepaintNow();
        QApplication::processEvents();
    }
    std::unique_ptr<QMdiArea> area_;
};

} // namespace

TEST_F(GrafViews, EveryPairOfViewsInBothOrdersByTheToolButtons)
{
    TGrafTabForm *w = OpenInArea();
    for (const View &from : kViews) {
        for (const View &to : kViews) {
            if (&from == &to)
                continue;
            SCOPED_TRACE(std::string(from.button) + " -> " + to.button);
            Press(w, from);
            Press(w, to);
            for (const View &v : kViews)
                EXPECT_EQ(w->Action(QString::fromLatin1(v.action))->isChecked(), &v == &to) << v.action;
            EXPECT_EQ(w->ChartMeas->isVisible(), to.chart);
            EXPECT_EQ(w->StringGridMeas->isVisible(), to.table);
            EXPECT_EQ(w->StringGridMinMax->isVisible(), to.table);
        }
    }
}
