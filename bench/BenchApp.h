#pragma once
// What the benchmark programs set up around their measurement: Qt without a
// display unless one is asked for, boxes answered with OK and printed on
// stderr (a benchmark never waits for a user), and a measurement window on a
// freshly written logger recording.
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/gui/MessageBox.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QSize>
#include <QString>
#include <cstdio>

namespace bench {

// Before the QApplication: the offscreen platform unless QT_QPA_PLATFORM names one.
inline void UseOffscreenDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Every message box is answered with OK; its title and text go to stderr.
inline void AnswerBoxesOnStderr()
{
    platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &r) {
        std::fprintf(stderr, "message: %s | %s\n", r.title.toLocal8Bit().constData(), r.text.toLocal8Bit().constData());
        return platform::gui::mrOk;
    });
}

// Writes a recording of the given number of records into file and opens it in
// a measurement window of the given size without its refresh timer; nullptr
// (and a line on stderr) when the file cannot be written.
inline recordings::TGrafTabForm *OpenRecordingWindow(const QString &file, int records, QSize size)
{
    if (!graf_fixtures::WriteLoggerRecording(file, records)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return nullptr;
    }
    recordings::InstalledGrafTabHost().SetCurrentFileName(file);
    auto *w = new recordings::TGrafTabForm();
    w->SetFileName(file);
    w->resize(size);
    w->StopAutomaticRefresh();
    return w;
}

} // namespace bench
