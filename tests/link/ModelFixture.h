#pragma once
// The link against a whole simulated logger, with an image holder of its own.
#include "LinkFixture.h"

#include "link/FormUlvra.h"
#include "simlogger/SimModel.h"

#include <QByteArray>
#include <QString>

using namespace qzlink;

class ModelTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        link.SetImageHolder(&image);
        // The simulated logger answers at once; the pauses that pace a real
        // one only cost time here.
        TQZLogCalls::PausePercent = 10;
    }

    void TearDown() override
    {
        TQZLogCalls::PausePercent = 100;
        LinkTest::TearDown();
    }

    // The text of an IDN field up to its zero byte.
    QByteArray idnText(int offset) const
    {
        const char *start = reinterpret_cast<const char *>(image.ReadImage.IDN.data()) + offset;
        return QByteArray(start);
    }

    static QByteArray areaBytes(std::span<const uint8_t> area)
    {
        return QByteArray(reinterpret_cast<const char *>(area.data()), static_cast<qsizetype>(area.size()));
    }

    simlogger::SimModel model{sim};   // destroyed before sim, which it stops
    TFormUlvra image;
};
