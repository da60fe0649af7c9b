// What a user sees whole in every language: the measurement window's tool bar
// at its default size (pictures, hints from the language file, no button
// pushed behind the overflow arrow), the titles and cells of its table and
// statistics grid in each view that shows them, the status bar's panels and
// the battery texts of the online panel.
#include "ShellFixture.h"

#include "recordings/GrafTabForm.h"
#include "shell/MainForm.h"
#include "shell/MeasurementFiles.h"
#include "shell/PrgMainTexts.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

using namespace shell;

namespace {

// The registry number selects the language at start-up; the name only labels failures.
struct Language {
    const char *registryId;   // Application_LanguageID
    const char *name;
};
const Language kLanguages[] = {{"9", "EN"}, {"7", "DE"}, {"12", "FR"}};

class ShownTextsFitTest : public ShellFixture {
protected:
    // The main window at its design size in a language, with its pictures.
    TMainForm *Start(const Language &language)
    {
        // The language files, pictures and registry value have to be in place before
        // StartMainWindow(). Without the pictures the check for button icons would fail.
        CopyLanguageFiles();
        QDir().mkpath(Prog() + "pictures");
        const QDir pictures(QStringLiteral(QUORVEL_PROGRAM_DIR "/pictures"));
        for (const QString &name : pictures.entryList(QDir::Files))
            QFile::copy(pictures.filePath(name), Prog() + "pictures/" + name);
        WriteRegistry(QString::fromLatin1(language.registryId));
        TMainForm *w = StartMainWindow();
        // Shown and given a round of events, because the layouts and sizes these tests measure are
        // settled only then.
        w->show();
        QApplication::processEvents();
        return w;
    }
    // A measurement window opened by the main window, at the size it gives.
    recordings::TGrafTabForm *OpenMeasurementWindow(TMainForm *w)
    {
        // The recording is written anew for each language into the program folder, where it
        // belongs to the test's temporary files.
        const QString file = Prog() + "SN_00120345_1.dbf";
        EXPECT_TRUE(graf_fixtures::WriteLoggerRecording(file, 50));
        EXPECT_EQ(w->Files()->OpenChosenFile(file), shell::MeasurementFiles::OpenResult::Opened);
        const QList<QMdiSubWindow *> subs = w->MdiArea->subWindowList();
        // Exactly one window is expected, so the callers have to delete the main window before
        // they start the next language.
        EXPECT_EQ(subs.size(), 1);
        QApplication::processEvents();
        // Returns null if no window was opened or if it is of another type; callers check this
        // before they use it.
        return subs.isEmpty() ? nullptr : qobject_cast<recordings::TGrafTabForm *>(subs[0]->widget());
    }
};

} // namespace

TEST_F(ShownTextsFitTest, MeasurementToolBarFitsTheDefaultWindowWithPicturesAndHints)
{
    // The language is held by reference into kLanguages, which outlives the table. The hints stand
    // in the order in which the buttons are looked up by name further down.
    const struct {
        const Language &language;
        QStringList hints;   // diagram, print, zoom in, zoom out, limits, manual selection, info, notes
    } cases[] = {
        {kLanguages[0], {"Chart", "Print (chart/table)", "Zoom in", "Zoom out", "Alarm limits", "Manual selection",
                         "Record info", "Notes on the measurement file"}},
        {kLanguages[1], {"Diagramm", "Drucken (Diagramm/Tabelle)", "Vergrößern", "Verkleinern", "Grenzwerte",
                         "Manuelle Auswahl", "Datensatz-Info", "Notizen zur Messwertdatei"}},
        {kLanguages[2], {"Diagramme", "Imprimer (diagramme/tableau)", "Zoom avant", "Zoom arrière",
                         "Seuils d'alarme", "Sélection manuelle", "Infos enregistrements",
                         "Notes du fichier de mesures"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language.name);
        TMainForm *w = Start(c.language);
        recordings::TGrafTabForm *form = OpenMeasurementWindow(w);
        ASSERT_NE(form, nullptr);
        QToolBar *bar = form->ToolBarGraphTab;
        // The width the bar would like, compared with the whole form: if it were larger, Qt would
        // move buttons behind the overflow arrow.
        EXPECT_LE(bar->sizeHint().width(), form->width());
        // Qt's internal name for the overflow arrow. The button may be missing or merely hidden,
        // and both count as no overflow.
        auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(overflow == nullptr || !overflow->isVisible());
        int shown = 0;
        for (QToolButton *b : bar->findChildren<QToolButton *>()) {
            // The overflow arrow is a QToolButton child of the bar too and must not be counted or
            // checked as one of its own buttons.
            if (b == overflow || !b->isVisible())
                continue;
            ++shown;
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(b->toolTip().isEmpty());
            // A '&' here would be a menu shortcut mark that was carried into the hint.
            EXPECT_FALSE(b->toolTip().contains(QLatin1Char('&')));
            // A button can be visible and still reach past the edge of the bar, so its rectangle
            // is checked as well.
            EXPECT_TRUE(bar->rect().contains(b->geometry())) << "cut off by the bar";
        }
        // Every button but the automatic refresh, which the opener hides.
        EXPECT_EQ(shown, 17);
        EXPECT_FALSE(form->ToolButtonAutoUpdate->isVisible());
        QStringList hints;
        for (const char *name : {"ToolButtonShowDiagram", "ToolButtonPrintData", "ToolButtonZoomIn",
                                 "ToolButtonZoomOut", "ToolButtonLimits", "ToolButtonMarkTable", "ToolButtonInfo",
                                 "ToolButtonEditRemarks"})
            hints << bar->findChild<QToolButton *>(QLatin1String(name))->toolTip();
        EXPECT_EQ(hints, c.hints);
        // Each language needs a main window of its own, since the texts are taken at the start.
        delete w;
    }
}

TEST_F(ShownTextsFitTest, TableAndStatisticsTitlesFitTheirColumns)
{
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.name);
        TMainForm *w = Start(language);
        recordings::TGrafTabForm *form = OpenMeasurementWindow(w);
        ASSERT_NE(form, nullptr);
        for (const char *view : {"ToolButtonShowDiagramTable", "ToolButtonDiagramTableUpDown", "ToolButtonShowTable"}) {
            SCOPED_TRACE(view);
            form->ToolBarGraphTab->findChild<QToolButton *>(QLatin1String(view))->click();
            QApplication::processEvents();
            auto inWindow = [form](QWidget *grid) { return QRect(grid->mapTo(form, QPoint(0, 0)), grid->size()); };
            EXPECT_FALSE(inWindow(form->StringGridMeas).intersects(inWindow(form->StringGridMinMax)));
            // Beside the statistics or under them, the table shows rows.
            EXPECT_GE(form->StringGridMeas->viewport()->height(), 3 * 17);
            for (QTableView *grid : {form->StringGridMeas, form->StringGridMinMax}) {
                SCOPED_TRACE(grid->objectName().toStdString());
                // The grid stands whole in the window, each column whole in the grid.
                EXPECT_TRUE(form->rect().contains(inWindow(grid)));
                QHeaderView *header = grid->horizontalHeader();
                ASSERT_GT(header->count(), 3);
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                for (int c = 0; c < header->count(); ++c) {
                    const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
                    EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), grid->viewport()->width())
                        << title.toStdString();
                    EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 2 * margin, header->sectionSize(c))
                        << title.toStdString();
                    // The cells too: row titles, dates, times and values.
                    EXPECT_LE(static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(c), grid->columnWidth(c))
                        << title.toStdString();
                }
            }
        }
        // The statistics stand under the table's value columns.
        for (int c = 1; c < form->StringGridMinMax->horizontalHeader()->count(); ++c)
            EXPECT_EQ(form->StringGridMinMax->columnWidth(c), form->StringGridMeas->columnWidth(c + 2));
        delete w;
    }
}

TEST_F(ShownTextsFitTest, StatusBarPanelsAndBatteryTextsFit)
{
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.name);
        TMainForm *w = Start(language);
        using namespace UnitPrgMain;
        // Built inside the loop, after the start, so that the messages are in the language just
        // loaded. The panel number says which of the three panels shows the text.
        const struct {
            int panel;
            QString text;
        } texts[] = {
            {0, msgCom + "256"}, {0, msgCom + "---"}, {1, msgReadAddresses}, {1, msgReadParams},
            {1, msgDoConnection}, {1, msgCheckConnection}, {1, msgNotConnected}, {1, msgIsConnected},
            {2, "FF"},
        };
        for (const auto &t : texts) {
            // Set through the main window rather than on the label, so that any widening the
            // window does for a long text is part of the check.
            w->SetStatusPanelText(t.panel, t.text);
            QApplication::processEvents();
            QLabel *panel = w->StatusPanels[t.panel];
            EXPECT_LE(panel->sizeHint().width(), panel->width()) << t.text.toStdString();
            // The design widths are lower limits: a panel may grow for a long text but must not
            // become narrower than this.
            const int designed[3] = {50, 150, 50};
            EXPECT_GE(panel->width(), designed[t.panel]);
        }
        // The lamps stay past the second panel, however wide it grew.
        EXPECT_GT(w->Panel1->x(), w->StatusPanels[1]->geometry().right());

        // The longest voltage the gauge can say, and its unit, beside the gauge.
        w->StaticTextBatteryVoltage->setText(QStringLiteral("65.535"));
        for (QLabel *label : {w->StaticTextBatteryVoltage, w->LabelVcc}) {
            SCOPED_TRACE(label->objectName().toStdString());
            // Checks three things for each label: its text is not cut, it lies within the group
            // box, and it does not cover the gauge. The two labels are compared with each other
            // after the loop.
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_TRUE(w->GroupBoxBattery->rect().contains(label->geometry()));
            EXPECT_FALSE(label->geometry().intersects(w->PanelBatteryVoltage->geometry()));
        }
        EXPECT_FALSE(w->StaticTextBatteryVoltage->geometry().intersects(w->LabelVcc->geometry()));
        delete w;
    }
}
