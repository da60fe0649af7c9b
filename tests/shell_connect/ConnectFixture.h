#pragma once
// The connection on the fakes, as the connection, online-panel and action
// tests share it: German texts, the per-user ini file in a temporary folder,
// and every message box answered with `answer`.
#include "ConnectFakes.h"

#include "platform/AppContext.h"
#include "platform/MessageBox.h"
#include "shell/PrgMainTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class FakeConnectionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeView view;
    FakeLink link;
    FakeProber prober{link};
    LogComSetLogic comSet;
    MainWindowFieldStorage fields;
    LoggerConnection connection{link, view, comSet, prober, fields.Fields()};
    int answer = platform::mrOk;

    void SetUp() override
    {
        UnitPrgMain::SetGermanDefaults();
        platform::App().UserIniFile = dir.path() + "/ini/Quorvel.ini";
        platform::SetMessageResponder([this](const platform::MessageRequest &) { return answer; });
        platform::ClearAskedMessages();
    }
    void TearDown() override { platform::SetMessageResponder(nullptr); }
};
