/*
 * Checks how sets of COM ports are stored as hex text, compared to find the logger's port, and
 * offered for selection. mapOf builds both the inputs and the expected maps. RememberPorts turns
 * the scan maps into KnownPorts, and FindNewPort then compares ConnectScan with it, so the maps
 * must be set before either call. The logic is tested without a window; the last test checks that
 * the form mirrors it.
 */
#include "link/dialogs/FormLogComSet.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace qzlink;

namespace {
PortMap mapOf(std::initializer_list<int> ports)
{
    // Zeroed first, because the loop only sets the bits of the ports given.
    PortMap map{};
    for (int p : ports)
        SetPortIn(map, p, true);
    return map;
}
}

TEST(PortMapHex, EdgeBitsAndRoundTrip)
{
    // Port p is bit (p - 1) % 8 of byte (p - 1) / 8, two digits per byte, first byte first. Port 3
    // gives 04 in byte 0, port 12 gives 08 in byte 1, and port 256 is the top bit of byte 31, the
    // last pair.
    const QString port1 = PortMapToHex(mapOf({1}));
    EXPECT_EQ(port1, "01" + QString(62, '0'));
    const QString port256 = PortMapToHex(mapOf({256}));
    EXPECT_EQ(port256, QString(62, '0') + "80");
    EXPECT_EQ(PortMapToHex(mapOf({3, 12})), "0408" + QString(60, '0'));

    const PortMap many = mapOf({1, 2, 9, 100, 129, 200, 255, 256});
    PortMap back{};
    ASSERT_TRUE(PortMapFromHex(PortMapToHex(many), back));
    EXPECT_EQ(back, many);
    // Lower-case digits as a hand-edited file may hold them read the same.
    ASSERT_TRUE(PortMapFromHex(PortMapToHex(many).toLower(), back));
    EXPECT_EQ(back, many);
}

TEST(PortMapHex, ShortOrDamagedTextGivesNoMap)
{
    struct Case { QString text; bool valid; };
    const Case cases[] = {
        {QString(63, 'F'), false},                 // 63 characters: no map
        {QStringLiteral("00"), false},             // the default value
        {"0G" + QString(62, '0'), false},          // a pair that is no hex number
        {QString(64, 'F') + "junk", true},         // characters after 64 are not read
    };
    for (const Case &c : cases) {
        // Starts with port 5 set, to show that a rejected text empties the map instead of leaving
        // the old content.
        PortMap map = mapOf({5});
        EXPECT_EQ(PortMapFromHex(c.text, map), c.valid) << c.text.toStdString();
        if (!c.valid) {
            EXPECT_EQ(map, PortMap{}) << c.text.toStdString();
        }
    }
}

TEST(PortMaps, RememberAndFindTheNewPort)
{
    LogComSetLogic set;
    // A start value no result can have: the port must be written as 0 even when nothing is found.
    int port = -1;
    EXPECT_EQ(set.FindNewPort(port), 0) << "no map known yet";
    EXPECT_EQ(port, 0);

    // The logger answered on COM7; COM3 stays: the remembered map holds COM3 alone.
    set.PortMaps[LogComSetLogic::ConnectScan] = mapOf({3, 7});
    set.PortMaps[LogComSetLogic::AfterConnect] = mapOf({3});
    set.RememberPorts();
    EXPECT_TRUE(set.PortsKnown);
    EXPECT_EQ(set.PortMaps[LogComSetLogic::KnownPorts], mapOf({3}));

    struct Case { std::initializer_list<int> scan; int count; int port; };
    // Compared with the known {3}, each port found in just one of the two maps counts, and the
    // highest is returned. {3, 7, 9} differs by 7 and 9, so the count is 2 and the port 9.
    const Case cases[] = {
        {{3, 7}, 1, 7},          // the logger plugged in again
        {{3, 7, 9}, 2, 9},       // two new ports: the higher one
        {{3}, 0, 0},             // nothing changed
        {{}, 1, 3},              // a port that disappeared counts too
        {{3, 256}, 1, 256},
    };
    for (const Case &c : cases) {
        set.PortMaps[LogComSetLogic::ConnectScan] = mapOf(c.scan);
        EXPECT_EQ(set.FindNewPort(port), c.count);
        EXPECT_EQ(port, c.port);
    }

    set.PortMaps[LogComSetLogic::KnownPorts] = mapOf({3, 5});
    set.PortMaps[LogComSetLogic::ConnectScan] = mapOf({3});
    EXPECT_EQ(set.FindNewPort(port), 1);
    EXPECT_EQ(port, 5);
}

TEST(PortMaps, PortListAndSelection)
{
    LogComSetLogic set;
    EXPECT_EQ(set.PortText(), "---");
    EXPECT_EQ(set.BaudText(), "115200");

    // Given out of order on purpose: the list is sorted by number, where sorting as text would put
    // "12" before "3". The first entry becomes the selection.
    set.FillPortList(mapOf({12, 3, 40}));
    EXPECT_EQ(set.PortItems, QStringList({"3", "12", "40"}));
    EXPECT_EQ(set.PortText(), "3");
    EXPECT_TRUE(set.SelectPort("12"));
    EXPECT_EQ(set.PortText(), "12");
    EXPECT_FALSE(set.SelectPort("7")) << "a stored port that is not found keeps the selection";
    EXPECT_EQ(set.PortText(), "12");
    EXPECT_TRUE(set.SelectBaud("9600"));
    EXPECT_FALSE(set.SelectBaud("300"));
    EXPECT_EQ(set.BaudText(), "9600");

    set.FillPortList(PortMap{});
    EXPECT_EQ(set.PortItems, QStringList({"---"}));
}

TEST(PortMaps, FormMirrorsTheListsAndOnlyUserChoicesReport)
{
    TFormLogComSet form;
    int changes = 0;
    form.ComSettingsChanged = [&] { ++changes; };
    form.FillPortList(mapOf({4, 8}));
    EXPECT_EQ(form.ComboBoxComPort->count(), 2);
    EXPECT_EQ(form.ComboBoxComPort->currentText(), "4");
    // The form is never shown, so isVisible() would be false for any child; isVisibleTo() tells
    // whether the box itself is hidden.
    EXPECT_FALSE(form.ComboBoxBaudrate->isVisibleTo(&form));
    EXPECT_EQ(form.ComboBoxBaudrate->currentText(), "115200");
    form.SelectPort("8");
    EXPECT_EQ(form.ComboBoxComPort->currentText(), "8");
    EXPECT_EQ(changes, 0);
    // Qt emits activated only for a user's choice, so the test emits it by hand. That does not
    // move the combo box, so the "4" below comes from the index passed along.
    emit form.ComboBoxComPort->activated(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.PortText(), "4");
}
