#pragma once
// A temporary folder with crafted files, a message responder that answers OK
// and records, and the German locale; and the window logic opened on them.
#include "GrafFixtures.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"
#include "platform/chart/ChartModel.h"
#include "recordings/GrafTab.h"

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
