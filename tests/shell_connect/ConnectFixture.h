#pragma once
// The connection on the fakes, as the connection, online-panel and action
// tests share it: German texts, the per-user ini file in a temporary folder,
// and every message box answered with `answer`.
#include "ConnectFakes.h"

#include "platform/AppContext.h"
#include "platform/gui/MessageBox.h"
#include "shell/PrgMainTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace shell;

class FakeConnectionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeView view;
    FakeLink link;
    FakeProber prober{link};
    LogComSetLogic comSet;
    MainWindowFieldStorage fields;
    LoggerConnection connection{link, view, comSet, prober, fields.Fields()};
    int answer = platform::gui::mrOk;

    void SetUp() override
    {
        UnitPrgMain::SetGermanDefaults();
        platform::App().UserIniFile = dir.path() + "/ini/Quorvel.ini";
        platform::gui::SetMessageResponder([this](const platform::gui::MessageRequest &) { return answer; });
        platform::gui::ClearAskedMessages();
    }
    void TearDown() override { platform::gui::SetMessageResponder(nullptr); }
};
