#pragma once
// A temporary folder with crafted files, a message responder that answers OK
// and records, and the German locale; and the window logic opened on them.
#include "GrafFixtures.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"
#include "platform/LanguageText.h"
#include "platform/chart/ChartModel.h"
#include "recordings/GrafTab.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class GrafFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
        platform::gui::ClearAskedMessages();
    }
    QString Path(const QString &name) const { return dir_.path() + QLatin1Char('/') + name; }
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString p = Path(name);
        EXPECT_TRUE(graf_fixtures::WriteFile(p, bytes));
        return p;
    }
    // A read-out file with the given values per record (NaN = blank field).
    QString WriteRecords(const QString &name, const std::vector<graf_fixtures::Field> &fields,
                         const std::vector<std::vector<double>> &values, double start = 45352.5)
    {
        std::vector<QStringList> rows;
        for (size_t i = 0; i < values.size(); ++i)
            rows.push_back(graf_fixtures::Row(int(i) + 1, start + double(i) / 1440.0, values[i]));
        return Write(name, graf_fixtures::MeasurementBytes(fields, rows));
    }
    QString WriteSet(const QString &dbfName, const graf_fixtures::SetImage &image)
    {
        QString n = dbfName;
        n.chop(4);
        return Write(n + QStringLiteral(".set"), graf_fixtures::SetBytes(image));
    }
    static size_t MessagesAsked() { return platform::gui::AskedMessages().size(); }

    QTemporaryDir dir_;
};

// The window logic on a chart of its own, made anew for each file it opens
// and activated once, as the window does when it is first shown.
class GrafTabTest : public GrafFileTest {
protected:
    recordings::TGrafTab &Open(const QString &path)
    {
        tab_.reset();  // the logic before leaves the chart first
        tab_ = std::make_unique<recordings::TGrafTab>(chart_);
        tab_->OpenFile(path);
        tab_->FormActivate();
        return *tab_;
    }
    platform::chart::TChartModel chart_;
    std::unique_ptr<recordings::TGrafTab> tab_;
};

// The window itself, offscreen, with the texts of the German language file.
class GrafWindowTest : public GrafFileTest {
protected:
    void SetUp() override
    {
        GrafFileTest::SetUp();
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR) + QStringLiteral("/Language_DE.ini"));
        platform::SetMissingKeyLog(Path(QStringLiteral("Language.log")));
    }
    // Opened as the main window's opener does; shown when asked (a shown
    // window lays out its grids and paints its chart).
    recordings::TGrafTabForm *OpenWindow(const QString &file, bool show = false)
    {
        recordings::InstalledGrafTabHost().SetCurrentFileName(file);
        recordings::InstalledGrafTabHost().OpenDiagramFiles().append(file);
        auto *w = new recordings::TGrafTabForm();
        w->SetFileName(file);
        w->resize(1000, 600);
        w->StopAutomaticRefresh();
        if (show)
            w->show();
        w->FormActivate();
        return w;
    }
    static void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // A press, moves in steps and a release.
    static void Drag(QWidget *w, Qt::MouseButton button, QPoint from, QPoint to, int steps = 4)
    {
        SendMouse(w, QEvent::MouseButtonPress, button, from);
        for (int i = 1; i <= steps; ++i)
            SendMouse(w, QEvent::MouseMove, button, from + (to - from) * i / steps);
        SendMouse(w, QEvent::MouseButtonRelease, button, to);
    }
};
