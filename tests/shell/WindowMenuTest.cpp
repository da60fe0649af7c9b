// The measurement windows in the main window's workspace: each new one opens
// whole inside it, cascaded from the one before; the "Fenster" menu's
// cascade keeps their sizes with every title bar in view, a window restored
// afterwards has its size again, and both tilings share the workspace out.
#include "ShellFixture.h"

#include "shell/MainForm.h"
#include "shell/MeasurementFiles.h"
#include "shell/PictureLabel.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using namespace shell;

namespace {

// A command of the main window's visible "Fenster" menu, as a user reaches it.
QAction *windowCommand(const char *name)
{
    for (QAction *top : MainForm->menuBar()->actions()) {
        if (!top->isVisible() || !top->menu() || top->menu()->objectName() != QLatin1String("Fenster1"))
            continue;
        for (QAction *a : top->menu()->actions())
            if (a->objectName() == QLatin1String(name) && a->isVisible() && a->isEnabled())
                return a;
    }
    return nullptr;
}

void choose(const char *name)
{
    QAction *command = windowCommand(name);
    ASSERT_NE(command, nullptr) << name;
    command->trigger();
    QApplication::processEvents();
}

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class WindowMenuTest : public ShellFixture {
protected:
    QRect workspace() const { return MainForm->MdiArea->viewport()->rect(); }
    QList<QMdiSubWindow *> windows() const { return MainForm->MdiArea->subWindowList(QMdiArea::CreationOrder); }
    // Every window whole inside the workspace and at least this large.
    void expectInsideAndUsable(const char *when, QSize least) const
    {
        for (QMdiSubWindow *sub : windows()) {
            SCOPED_TRACE(std::string(when) + ": " + sub->windowTitle().toStdString());
            EXPECT_TRUE(workspace().contains(sub->geometry())) << text(sub->geometry()) << " in " << text(workspace());
            EXPECT_GE(sub->width(), least.width());
            EXPECT_GE(sub->height(), least.height());
        }
    }
};

} // namespace

TEST_F(WindowMenuTest, NewWindowsCascadeAndTileInsideTheWorkspace)
{
    StartShownGermanProgram();
    const QSize design = MainForm->Image1->size() - QSize(18, 18);
    ASSERT_GT(design.width(), 400);
    QPoint previous(-1, -1);
    for (int i = 1; i <= 3; ++i) {
        const QString file = Prog() + QStringLiteral("SN_00120345_%1.dbf").arg(i);
        ASSERT_TRUE(graf_fixtures::WriteLoggerRecording(file, 50));
        ASSERT_EQ(MainForm->Files()->OpenChosenFile(file), MeasurementFiles::OpenResult::Opened);
        QApplication::processEvents();
        QMdiSubWindow *sub = windows().back();
        SCOPED_TRACE(i);
        EXPECT_TRUE(workspace().contains(sub->geometry())) << text(sub->geometry());
        EXPECT_LE(sub->width(), design.width());
        EXPECT_LE(sub->height(), design.height());
        EXPECT_GE(sub->width(), design.width() / 2);
        EXPECT_GE(sub->height(), design.height() / 2);
        EXPECT_GT(sub->x(), previous.x()) << "cascaded from the window before";
        EXPECT_GT(sub->y(), previous.y());
        previous = sub->pos();
    }
    ASSERT_EQ(windows().size(), 3);
    expectInsideAndUsable("opened", design / 2);

    // Cascade: each keeps its size (as far as the workspace takes it), the
    // windows stacked so that every title bar shows.
    auto cascade = [&](const char *when, QSize least) {
        SCOPED_TRACE(when);
        QList<QSize> sizes;
        for (QMdiSubWindow *sub : windows())
            sizes << sub->size();
        ASSERT_NO_FATAL_FAILURE(choose("WindowCascade1"));
        expectInsideAndUsable(when, least);
        const QList<QMdiSubWindow *> stacked = MainForm->MdiArea->subWindowList(QMdiArea::StackingOrder);
        const int titleBar = stacked.front()->widget()->y();
        ASSERT_GT(titleBar, 0);
        for (int i = 1; i < stacked.size(); ++i) {
            EXPECT_GE(stacked[i]->y() - stacked[i - 1]->y(), titleBar) << "the title bar below stays in view";
            EXPECT_GT(stacked[i]->x(), stacked[i - 1]->x());
        }
        for (int i = 0; i < windows().size(); ++i) {
            QMdiSubWindow *sub = windows()[i];
            const QRect room(sub->pos(), workspace().bottomRight());
            EXPECT_EQ(sub->size(), sizes[i].boundedTo(room.size())) << i;
        }
    };
    cascade("cascaded", design / 2);

    // Maximised and restored again, a window has its cascaded size.
    QMdiSubWindow *first = windows().front();
    const QRect cascaded = first->geometry();
    first->showMaximized();
    QApplication::processEvents();
    first->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(text(first->geometry()), text(cascaded));

    ASSERT_NO_FATAL_FAILURE(choose("WindowTileHorizontal1"));
    expectInsideAndUsable("one above the other", QSize(workspace().width(), workspace().height() / 3));
    ASSERT_NO_FATAL_FAILURE(choose("WindowTileVertical1"));
    expectInsideAndUsable("side by side", QSize(workspace().width() / 3, workspace().height()));
    cascade("cascaded after the tiling", QSize(workspace().width() / 3, workspace().height() / 2));
}
