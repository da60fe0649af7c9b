// The measurement window's menu as a user reaches it: in the main window's
// menu bar, in the place of the main window's own "Diagramm" menu, while the
// window is the current one; every command found by walking the visible bar
// and chosen there does what it does in the window; another window brings
// its own menu, closing the last one brings the main window's back, and a
// language switch retitles what stands in the bar.
#include "ShellFixture.h"

#include "platform/AppContext.h"
#include "platform/chart/Chart.h"
#include "recordings/EditForm.h"
#include "recordings/GrafPrintForm.h"
#include "recordings/GrafSettings.h"
#include "recordings/GrafTabForm.h"
#include "shell/FormLanguageProp.h"
#include "shell/MainForm.h"
#include "shell/MeasurementFiles.h"
#include "shell/ProgramWindows.h"
#include "tests/common/WhenShown.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace shell;
using recordings::TGrafTabForm;

namespace {

// A command as the user finds it: the texts of the menus down to it.
struct Found {
    // Texts keep their ampersands and begin with the bar's own title, so the table view of a
    // measurement window has the path {"&Diagramm", "&Tabelle"}.
    QStringList path;
    // Borrowed from the menu that holds it; the record never deletes it and must not outlive that
    // menu.
    QAction *action;
};

// Goes depth first, so commands come out in the order in which the user reads them. A submenu only
// adds its title to the paths below it and gets no record of its own; an empty one therefore
// leaves no trace in out.
void walk(QMenu *menu, const QStringList &path, std::vector<Found> &out)
{
    // What opening the menu does (the main window's "Datei" enables its print).
    emit menu->aboutToShow();
    // The list is taken after the signal, so whatever a handler adds, hides or enables is seen in
    // its opened state.
    for (QAction *a : menu->actions()) {
        // Hidden commands drop out here, but disabled ones stay in the result; a caller that cares
        // has to ask isEnabled() itself.
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QStringList here = path + QStringList{a->text()};
        if (a->menu())
            walk(a->menu(), here, out);
        else
            out.push_back({here, a});
    }
}

// Every command of the visible menu bar.
std::vector<Found> walkBar(QMenuBar *bar)
{
    // Each walk sends aboutToShow through every visible menu again, so the handlers behind it run
    // once per call.
    std::vector<Found> found;
    for (QAction *top : bar->actions())
        if (top->isVisible() && top->menu())
            walk(top->menu(), {top->text()}, found);
    return found;
}

// Reads the bar entries alone and opens nothing, so unlike walkBar() it sets off no aboutToShow
// handler.
QStringList topMenus(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *top : bar->actions())
        if (top->isVisible() && top->menu())
            titles << top->text();
    return titles;
}

// The whole path has to match exactly, ampersands and trailing dots included; the first hit wins
// and null means no such command. The bar is walked anew on each call, so the action belongs to
// the menu that stands there now, not to one of an earlier window.
QAction *findCommand(QMenuBar *bar, const QStringList &path)
{
    for (const Found &f : walkBar(bar))
        if (f.path == path)
            return f.action;
    return nullptr;
}

class MeasurementMenuTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The order matters: the language files have to lie in the program folder before the
        // start, which takes the menu texts from them.
        ShellFixture::SetUp();
        CopyLanguageFiles();
        StartShownGermanProgram();
        w = MainForm;
        ASSERT_NE(w, nullptr);
        // Set after the start, so that it replaces the folder chosen there; the open command is
        // later expected to ask in the Measure folder below it.
        platform::App().DataDir = Prog();
        // Open() writes its recordings into this folder, so it has to exist first.
        QDir().mkpath(Prog() + "Measure");
    }
    // A window opened by the main window's open action on a file of its own.
    TGrafTabForm *Open(const QString &name)
    {
        const QString file = Prog() + "Measure/" + name;
        // Checks that do not abort are used here because the fatal ones of the test library need a
        // function returning void. A failure shows up as a null result instead, which the tests
        // assert on.
        EXPECT_TRUE(graf_fixtures::WriteLoggerRecording(file, 200));
        EXPECT_EQ(w->Files()->OpenChosenFile(file), MeasurementFiles::OpenResult::Opened);
        // Lets the activation of the new window, and the change of menu that follows it, take
        // place before anyone looks at the bar.
        QApplication::processEvents();
        QMdiSubWindow *sub = w->MdiArea->currentSubWindow();
        return sub ? qobject_cast<TGrafTabForm *>(sub->widget()) : nullptr;
    }
    QMenuBar *Bar() const { return w->menuBar(); }
    TMainForm *w = nullptr;
};

// The ampersand tells the two menus apart: the measurement window writes "&Diagramm", the main
// window "Dia&gramm". The tests compare raw texts, so removing the ampersands would make both look
// the same.
const QString kChart = QStringLiteral("&Diagramm");

} // namespace

TEST_F(MeasurementMenuTest, TheWindowsMenuStandsInTheBarAndEveryCommandWorksFromThere)
{
    // Taken before a recording is open, as the pattern for the bar with a window.
    const QStringList withoutWindow = topMenus(Bar());
    EXPECT_TRUE(withoutWindow.contains(QStringLiteral("Dia&gramm")));
    EXPECT_FALSE(withoutWindow.contains(kChart));

    TGrafTabForm *form = Open(QStringLiteral("SN_00120345_1.dbf"));
    ASSERT_NE(form, nullptr);
    // The window's menu in the place of the main window's "Diagramm".
    QStringList expectedTops = withoutWindow;
    // Replacing the title at its own index makes the position part of the check: a window menu
    // added at the end, or beside the main window's, would fail.
    expectedTops.replace(expectedTops.indexOf(QStringLiteral("Dia&gramm")), kChart);
    EXPECT_EQ(topMenus(Bar()), expectedTops);

    // Every command of the window's menu, in its order, with the language
    // file's texts; the automatic refresh is hidden by the opener, the axis
    // menus are never shown.
    QStringList commands;
    for (const Found &f : walkBar(Bar())) {
        if (f.path.first() != kChart)
            continue;
        EXPECT_TRUE(f.action->isEnabled()) << f.path.join(" > ").toStdString();
        // The leading title is cut off, so {"&Diagramm", "Zoom", "&Zoom aus"} is compared as "Zoom
        // > &Zoom aus".
        commands << f.path.mid(1).join(QStringLiteral(" > "));
    }
    // The first entry is the chart view, a command with the same text as the menu it stands in;
    // full paths keep the two apart.
    const QStringList expected = {"&Diagramm", "Ansicht nebeneinander", "Ansicht übereinander", "&Tabelle",
                                  "&Messwertdatei laden ...", "&Kopieren ... > als &Bitmap",
                                  "&Kopieren ... > als Windows &Metafile", "&Kopieren ... > als &Enhanced Metafile",
                                  "Speichern &unter ...", "&Drucken (Diagramm/Tabelle)", "&Legende zeigen",
                                  "&Gitterlinien > &Horizontale Gitterlinien",
                                  "&Gitterlinien > &Vertikale Gitterlinien", "&3D-dreidimensional",
                                  "Zoom > &Zoom aus", "Zoom > AnsichtZoomIn", "Zoom > AnsichtZoomOut",
                                  "&Grafikdarstellung", "&Notizen zur Messwertdatei"};
    EXPECT_EQ(commands, expected);

    // Puts the menu title in front and splits at " > ", so "Zoom > &Zoom aus" becomes a path of
    // three texts. A missing command is reported and skipped, and the sections after it still run.
    auto choose = [this](const QString &path) {
        QAction *a = findCommand(Bar(), (kChart + QStringLiteral(" > ") + path).split(QStringLiteral(" > ")));
        EXPECT_NE(a, nullptr) << path.toStdString();
        if (a)
            a->trigger();
        QApplication::processEvents();
    };

    // The views.
    const struct {
        // item is the visible text, action the name the form knows the command by whatever the
        // language. item holds an umlaut and is therefore decoded as UTF-8 below.
        const char *item, *action;
        bool chart, table;
    } views[] = {{"Ansicht nebeneinander", "AnsichtBeideLeftRight", true, true},
                 {"Ansicht übereinander", "AnsichtBeideUpDown", true, true},
                 {"&Tabelle", "AnsichtTabelle", false, true},
                 {"&Diagramm", "AnsichtDiagramm", true, false}};
    // The chart view comes last on purpose of order: it leaves the chart visible for the copy,
    // display and zoom checks further down.
    for (const auto &v : views) {
        SCOPED_TRACE(v.item);
        choose(QString::fromUtf8(v.item));
        EXPECT_TRUE(form->Action(QString::fromLatin1(v.action))->isChecked());
        EXPECT_EQ(form->ChartMeas->isVisible(), v.chart);
        EXPECT_EQ(form->StringGridMeas->isVisible(), v.table);
    }

    // The open command runs the main window's open dialog, in the data folder's Measure folder.
    QString askedFolder;
    // Stands in for the file dialog: it notes the folder and names no file. It writes to a local
    // of this test, so it may run only while the test body does.
    w->Files()->ChooseFile = [&askedFolder](const QString &folder) {
        askedFolder = folder;
        return QString();
    };
    choose(QStringLiteral("&Messwertdatei laden ..."));
    // Both sides go through QDir, so a trailing slash on one of them makes no difference.
    EXPECT_EQ(QDir(askedFolder).absolutePath(), QDir(Prog() + "Measure").absolutePath());

    // The clipboard copies.
    QClipboard *clipboard = QApplication::clipboard();
    // Emptied first, so that an older picture cannot satisfy the checks.
    clipboard->clear();
    choose(QStringLiteral("&Kopieren ... > als &Bitmap"));
    EXPECT_FALSE(clipboard->image().isNull());
    choose(QStringLiteral("&Kopieren ... > als Windows &Metafile"));
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_TRUE(clipboard->mimeData()->hasFormat(QStringLiteral("image/x-wmf")));
    choose(QStringLiteral("&Kopieren ... > als &Enhanced Metafile"));
    EXPECT_TRUE(clipboard->mimeData()->hasFormat(QStringLiteral("image/x-emf")));

    // "Speichern unter ..." writes the picture the user names.
    const QString picture = Prog() + "Measure/chart.bmp";
    // Returning true means the dialog was accepted, with the name handed back through chosen.
    form->SaveDialogResponder = [&picture](QFileDialog &, QString &chosen) {
        chosen = picture;
        return true;
    };
    choose(QStringLiteral("Speichern &unter ..."));
    QFile written(picture);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A bitmap file begins with the letters BM; loading it afterwards shows that the rest can be
    // decoded too.
    EXPECT_EQ(written.read(2), QByteArray("BM"));
    EXPECT_FALSE(QImage(picture).isNull());

    // The print, settings and notes dialogs open (and are left).
    for (const auto &[item, dialog] : {std::pair<const char *, QDialog *>{"&Drucken (Diagramm/Tabelle)",
                                                                          recordings::GrafPrintForm},
                                       std::pair<const char *, QDialog *>{"&Grafikdarstellung", recordings::GrafSettings},
                                       std::pair<const char *, QDialog *>{"&Notizen zur Messwertdatei",
                                                                          recordings::EditForm}}) {
        SCOPED_TRACE(item);
        ASSERT_NE(dialog, nullptr);
        bool shown = false;
        // Registered before the command is chosen: a modal dialog would keep trigger() from
        // returning until something closes it.
        test_common::WhenShown(dialog, [dialog, &shown] {
            shown = true;
            dialog->reject();
        });
        choose(QString::fromUtf8(item));
        EXPECT_TRUE(shown);
    }

    // The display options follow their ticks.
    platform::chart::TChartModel &chart = form->ChartMeas->Model();
    // The present values are noted rather than assumed, since the checks are about a flip.
    // Horizontal grid lines belong to the left axis, vertical ones to the bottom axis.
    const bool legend = chart.LegendVisible(), horizontal = chart.LeftAxis().GridVisible(),
               vertical = chart.BottomAxis().GridVisible(), depth = chart.View3D();
    choose(QStringLiteral("&Legende zeigen"));
    choose(QStringLiteral("&Gitterlinien > &Horizontale Gitterlinien"));
    choose(QStringLiteral("&Gitterlinien > &Vertikale Gitterlinien"));
    choose(QStringLiteral("&3D-dreidimensional"));
    EXPECT_EQ(chart.LegendVisible(), !legend);
    EXPECT_EQ(chart.LeftAxis().GridVisible(), !horizontal);
    EXPECT_EQ(chart.BottomAxis().GridVisible(), !vertical);
    EXPECT_EQ(chart.View3D(), !depth);

    // The zoom commands.
    form->ChartMeas->RepaintNow();
    // Read after the repaint, so that the comparison starts from the range of a drawn chart.
    const double span = chart.BottomAxis().Maximum() - chart.BottomAxis().Minimum();
    choose(QStringLiteral("Zoom > AnsichtZoomIn"));
    // Zooming in has to take off more than five percent: a span of 100 must end below 95, so a
    // rounding difference does not count as a zoom.
    EXPECT_LT(chart.BottomAxis().Maximum() - chart.BottomAxis().Minimum(), span * 0.95);
    choose(QStringLiteral("Zoom > AnsichtZoomOut"));
    choose(QStringLiteral("Zoom > &Zoom aus"));
    EXPECT_TRUE(chart.BottomAxis().Automatic());
    EXPECT_TRUE(form->SpeedButtonAutoTimeMin->isChecked());
}

TEST_F(MeasurementMenuTest, TheCurrentWindowsMenuStandsThereAndTheMainMenuComesBackAfterTheLast)
{
    TGrafTabForm *first = Open(QStringLiteral("SN_00120345_1.dbf"));
    TGrafTabForm *second = Open(QStringLiteral("SN_00120345_2.dbf"));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(w->MdiArea->subWindowList().size(), 2);
    auto menuOwner = [this]() -> TGrafTabForm * {
        for (QAction *top : Bar()->actions())
            if (top->isVisible() && top->menu() && top->text() == kChart) {
                // Both windows call their menu "&Diagramm", so the title cannot say whose it is.
                // The parent chain can: it is climbed from the menu to the form, and null means
                // that no window's menu is in the bar.
                for (QObject *o = top->menu(); o; o = o->parent())
                    if (auto *form = qobject_cast<TGrafTabForm *>(o))
                        return form;
            }
        return nullptr;
    };
    // Counts instead of asking for presence, so a menu left behind beside its successor is
    // noticed.
    auto countOf = [this](const QString &title) { return int(topMenus(Bar()).count(title)); };
    // A failed assertion in here leaves only the lambda, and the test goes on.
    auto chooseTable = [this]() {
        QAction *a = findCommand(Bar(), {kChart, QStringLiteral("&Tabelle")});
        ASSERT_NE(a, nullptr);
        a->trigger();
    };

    EXPECT_EQ(menuOwner(), second);
    chooseTable();
    EXPECT_TRUE(second->StringGridMeas->isVisible());
    // The first window keeps its view: the command acts on the window whose menu is in the bar.
    EXPECT_FALSE(first->StringGridMeas->isVisible());

    // The form is the widget inside the sub-window, so its parent is what the MDI area activates
    // and what gets closed.
    w->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(menuOwner(), first);
    EXPECT_EQ(countOf(kChart), 1);
    EXPECT_EQ(countOf(QStringLiteral("Dia&gramm")), 0);
    chooseTable();
    EXPECT_TRUE(first->StringGridMeas->isVisible());

    // Closing the current window leaves the other one's menu.
    first->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(menuOwner(), second);
    EXPECT_EQ(countOf(kChart), 1);
    // After the last one the main window's own menu, with its open command.
    second->parentWidget()->close();
    QApplication::processEvents();
    // Outside a running event loop a plain processEvents() does not carry out deleteLater(), so
    // the deletions are sent explicitly before the list is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(w->MdiArea->subWindowList().isEmpty());
    EXPECT_EQ(countOf(kChart), 0);
    EXPECT_EQ(countOf(QStringLiteral("Dia&gramm")), 1);
    EXPECT_NE(findCommand(Bar(), {QStringLiteral("Dia&gramm"), QStringLiteral("&Messwertdatei laden ...")}), nullptr);
}

TEST_F(MeasurementMenuTest, ALanguageSwitchRetitlesTheWindowsMenuInTheBar)
{
    TGrafTabForm *form = Open(QStringLiteral("SN_00120345_1.dbf"));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(findCommand(Bar(), {kChart, QStringLiteral("&Kopieren ..."), QStringLiteral("als &Bitmap")}), nullptr);
    // Kept to show later that the switch used the dialog made at the start and did not build
    // another.
    TFormLanguageProp *const madeAtStart = FormLanguageProp;
    bool switched = false;
    // Queued before the command is triggered, so it fires in the dialog's own event loop. If the
    // assertion fails, switched stays false and the check after the trigger fails as well.
    QTimer::singleShot(0, [&switched] {
        ASSERT_NE(FormLanguageProp, nullptr);
        FormLanguageProp->RadioButtonEnglish->setChecked(true);
        FormLanguageProp->ButtonAccept->click();
        switched = true;
    });
    QAction *language = findCommand(Bar(), {QStringLiteral("&Datei"), w->DateiSprache->text()});
    ASSERT_NE(language, nullptr);
    language->trigger();
    EXPECT_TRUE(switched);
    EXPECT_EQ(FormLanguageProp, madeAtStart);
    QStringList tops = topMenus(Bar());
    EXPECT_TRUE(tops.contains(QStringLiteral("&File")));
    EXPECT_TRUE(tops.contains(QStringLiteral("&Chart")));
    EXPECT_NE(findCommand(Bar(), {QStringLiteral("&Chart"), QStringLiteral("&Copy ..."), QStringLiteral("as &bitmap")}),
              nullptr);
    EXPECT_NE(findCommand(Bar(), {QStringLiteral("&Chart"), QStringLiteral("Save &as ...")}), nullptr);
    EXPECT_NE(findCommand(Bar(), {QStringLiteral("&Chart"), QStringLiteral("Zoom"), QStringLiteral("&Zoom off")}),
              nullptr);

    // By the keyboard: Alt+C opens the window's menu, T chooses its table view.
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    // Without a focus widget the main window takes the key, so the event has a receiver either
    // way.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
    QApplication::processEvents();
    auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), QStringLiteral("&Chart"));
    // Sent to the open menu itself, which takes the keyboard while it is up.
    QTest::keyClick(open, Qt::Key_T);
    QApplication::processEvents();
    EXPECT_TRUE(form->Action(QStringLiteral("AnsichtTabelle"))->isChecked());
    EXPECT_TRUE(form->StringGridMeas->isVisible());
}
