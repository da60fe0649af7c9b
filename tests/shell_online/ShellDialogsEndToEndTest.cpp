// The about box and the identity-strings dialog of the real program against
// the simulated logger: the version label before and after an Elvik logger was
// connected, and the identification texts and text slots of a connected
// logger, edited into the edit copy of the image without a word to the logger.
#include "OnlineFixture.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "shell/FormAbout.h"
#include "shell/FormStringMessages.h"
#include "shell/MainForm.h"
#include "shell/OnlinePanel.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qzlink;
using namespace shell;

class ShellDialogsEndToEnd : public OnlineFixture {
protected:
    static bool WaitFor(const std::function<bool()> &condition)
    {
        QDeadlineTimer deadline(5000);
        while (!condition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
};

TEST_F(ShellDialogsEndToEnd, TheAboutBoxShowsTheElvikVersionOnceAnElvikLoggerWasConnected)
{
    model.Reset(simlogger::Model::Elvik);
    SetLoggerModel({});   // as at a program start, whatever an earlier test connected
    StartProgram();
    auto open = [] {
        FormAbout->LabelVersion->clear();
        MainForm->HelpAbout->trigger();
        return WaitFor([] { return !FormAbout->LabelVersion->text().isEmpty(); });
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(FormAbout->LabelVersion->text(), "Version 1.3.3 Build 538_Ganvik");
    EXPECT_EQ(FormAbout->LabelLicenseUse->text(), QString::fromUtf8("für Logger Alvik/Corvik/Dorvik"));
    FormAbout->ButtonClose->click();

    DelayedStart();
    ASSERT_EQ(LoggerModelCode, TLoggerModel::Elvik);
    ASSERT_TRUE(open());
    EXPECT_EQ(FormAbout->LabelVersion->text(), "Version 1.3.3 Build 538_Elvik");
    EXPECT_EQ(FormAbout->LabelLicenseUse->text(), QString::fromUtf8("für Logger Alvik/Corvik/Dorvik ELVIK"));
    FormAbout->ButtonClose->click();
}

TEST_F(ShellDialogsEndToEnd, TheIdentityStringsDialogShowsTheLoggerAndEditsOnlyTheEditImage)
{
    model.Reset(simlogger::Model::Corvik);
    simlogger::SimModel::Identity id = model.GetIdentity();
    id.company = "QZ-Messtechnik";
    id.serial = "00120345";
    id.lot = "0815";
    id.firmware = "0547";
    id.hardware = "HW3";
    id.usbBuffer = "64";
    model.SetIdentity(id);
    const char *const slotNames[] = {"NAME",      "StringS.COMPANY",   "LOCATION",  "OPERATOR",     "HISTORY 0",
                                 "HISTORY 1", "HISTORY 2", "HISTORY 3", "MANUFACTURER", "StringS.DEVICENAME"};
    const QString stored[] = {"Kühlraum 3", "Frische GmbH", "Halle B", "Anna", "geprüft",
                              "", "intern", "12", "QZ", "exactly16chars!!"};
    for (int slot = 0; slot < 10; ++slot)
        model.SetElementText(slotNames[slot], stored[slot]);
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    // The areas as a setup action reads them: ReadImage and EditImage alike.
    ASSERT_TRUE(QZLogCalls->ReadAreas(0x20 | 0x08));
    sim.ClearTranscript();

    TFormStringMessages *dialog = FormStringMessages;
    const LoggerEditImage before = FormUlvra->EditImage;
    auto show = [dialog](const std::function<void()> &act) {
        WhenShown(dialog, act);
        return dialog->exec();
    };
    show([dialog] { dialog->ButtonClose->click(); });
    EXPECT_EQ(dialog->EditIdnCompany->text(), "QZ-Messtechnik");
    EXPECT_EQ(dialog->EditIdnDeviceName->text(), "LOGGER");
    EXPECT_EQ(dialog->EditIdnSerial->text(), "00120345");
    EXPECT_EQ(dialog->EditIdnLot->text(), "0815");
    EXPECT_EQ(dialog->EditIdnFirmware->text(), "0547");
    EXPECT_EQ(dialog->EditIdnHardware->text(), "HW3");
    EXPECT_EQ(dialog->EditIdnUsbBuffer->text(), "64");
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(dialog->EditStringS[slot]->text(), stored[slot]) << slot;
    EXPECT_TRUE(dialog->EditIdnCompany->isReadOnly());
    EXPECT_FALSE(dialog->EditStringS[6]->isEnabled());
    EXPECT_FALSE(dialog->EditStringS[7]->isEnabled());
    // "Schließen" wrote nothing.
    EXPECT_TRUE(FormUlvra->EditImage == before);

    // Each editable slot edited, one of them beyond 16 characters.
    const int editable[] = {0, 1, 2, 3, 4, 5, 8, 9};
    show([dialog, &editable] {
        for (int slot : editable)
            dialog->EditStringS[slot]->setText(QStringLiteral("neu %1").arg(slot));
        dialog->EditStringS[2]->setText(QString::fromUtf8("Außenlager Nord-Süd 7"));
        dialog->ButtonSaveChanges->click();
    });
    const std::span<const uint8_t> strings(FormUlvra->EditImage.StringS);
    for (int slot : editable) {
        SCOPED_TRACE(slot);
        const QByteArray expected = slot == 2 ? QByteArray("Au\xDF" "enlager Nord-") : QStringLiteral("neu %1").arg(slot).toLatin1();
        QByteArray padded = expected;
        padded.append(QByteArray(16 - expected.size(), '\0'));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(strings.data()) + 16 * slot, 16), padded);
    }
    // The program's own slots kept their texts, the other areas their bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(strings.data()) + 16 * 7, 16), QByteArray("12").leftJustified(16, '\0'));
    EXPECT_TRUE(FormUlvra->EditImage.ByteS == before.ByteS && FormUlvra->EditImage.WordS == before.WordS);
    EXPECT_TRUE(FormUlvra->StringsModified());
    EXPECT_EQ(GetElementText(FormUlvra->ReadImage, "NAME"), QString::fromUtf8("Kühlraum 3"));
    // Nothing went to the logger.
    EXPECT_TRUE(Commands().isEmpty()) << Commands().join(" | ").toStdString();

    // Shown again, the edit copy's texts.
    show([dialog] { dialog->ButtonClose->click(); });
    EXPECT_EQ(dialog->EditStringS[2]->text(), QString::fromUtf8("Außenlager Nord-"));
    EXPECT_EQ(dialog->EditStringS[9]->text(), "neu 9");
}
