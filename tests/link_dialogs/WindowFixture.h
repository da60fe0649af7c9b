#pragma once
// A link window against the whole simulated logger: the German language file,
// message boxes answered with OK and recorded, and the image read as the
// connection reads it before the window opens.
#include "tests/link/ModelFixture.h"

#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>

class WindowTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_oldLanguage = platform::LanguageFile();
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(logs.filePath(QStringLiteral("Language.log")));
        platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
        platform::gui::ClearAskedMessages();
        // The connection has read the address table and the image.
        ASSERT_TRUE(link.ReadAreas(255));
        sim.ClearTranscript();
    }

    void TearDown() override
    {
        platform::gui::SetMessageResponder(nullptr);
        platform::SetLanguageFile(m_oldLanguage);
        platform::SetMissingKeyLog({});
        ModelTest::TearDown();
    }

    // The texts of the message boxes asked so far.
    static QStringList asked()
    {
        QStringList texts;
        for (const auto &r : platform::gui::AskedMessages())
            texts << r.text;
        return texts;
    }

    // "LOG:GET" of every group of an area, in the area reader's order.
    QStringList groupReads(ImageArea area) const
    {
        QStringList commands;
        for (int offset = 0; offset < AreaSize(area); offset += 4)
            commands << QStringLiteral("LOG:GET %1").arg(model.AreaAddress(area) + offset);
        return commands;
    }

    // What an area read of these areas sends: the Penta check, then each area
    // ("*IDN?" for the identification).
    QStringList reads(std::initializer_list<ImageArea> areas) const
    {
        QStringList commands{QStringLiteral("LOG:GET 0")};
        for (ImageArea area : areas)
            commands << (area == ImageArea::IDN ? QStringList{QStringLiteral("*IDN?")} : groupReads(area));
        return commands;
    }

    QTemporaryDir logs;

private:
    QString m_oldLanguage;
};
