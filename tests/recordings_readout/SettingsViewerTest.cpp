// The settings-image viewer: the .set file of a real read-out and the short
// form of the setup dialogs are shown on the frame's pages; a file of neither
// form is refused and changes nothing.
#include "ReadoutDialogFixture.h"

#include "link/dialogs/FrameUlvra.h"
#include "recordings/FormLoadSetAndDisplay.h"
#include "recordings/SettingsFile.h"

using namespace qzlink;
using namespace recordings;
using namespace readouttest;

namespace {

class SettingsViewer : public ReadoutDialog {
protected:
    void SetUp() override
    {
        ReadoutDialog::SetUp();
        viewer.SetImageHolder(&shown);
        viewer.OpenDialogResponder = [this](QFileDialog &dialog, QString &chosen) {
            filters = dialog.nameFilters();
            if (toOpen.isNull())
                return false;
            chosen = toOpen;
            return true;
        };
    }

    // The four areas of the file's image, as bytes.
    static QByteArray areas(const LoggerParameterImage &image)
    {
        return SettingsFileBytes(SettingsAreasOf(image)).mid(kSettingsFirmwareLineSize);
    }

    QString box(const char *name) { return viewer.FrameUlvra1->ValueBox(QString::fromLatin1(name))->text(); }

    TFormLoadSetAndDisplay viewer;
    TFormUlvra shown;        // the image the viewer loads into and shows
    QString toOpen;          // null: the dialog is cancelled
    QStringList filters;
};

// What the viewer's image holds before a file is loaded: marks in every area.
void markImage(TFormUlvra &holder)
{
    for (ImageArea area : {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS,
                           ImageArea::DataS, ImageArea::IDN, ImageArea::BlinkLedRdS, ImageArea::BeepS}) {
        std::span<uint8_t> bytes = holder.ReadImage.area(area);
        std::fill(bytes.begin(), bytes.end(), uint8_t(0x5A));
    }
}

} // namespace

TEST_F(SettingsViewer, ShowsTheSetFileOfAReadOutAndTheShortFormOfTheSetupDialogs)
{
    // A read-out saves its three files; its .set is the long form.
    model.SetElementText("NAME", QStringLiteral("Kühlraum 3"));
    model.SetElement("ALARMLOW_TINT", -250);
    model.SetElement("STOPTIME", 43200);
    model.GenerateRecords(3);
    rereadImage();
    saveAnswers = {QString()};
    form.show();
    button("ButtonDumpData")->click();
    const QString set = recordings::ChangeFileExt(form.Logic.SavedFileName, ".set");
    ASSERT_EQ(readBytes(set).size(), kSettingsLongSize);

    markImage(shown);
    const TFormUlvra before = shown;
    toOpen = set;
    viewer.show();
    viewer.Button1->click();
    EXPECT_EQ(filters, QStringList{"Settings (*.set)"});
    EXPECT_EQ(areas(shown.ReadImage), areas(image.ReadImage));
    EXPECT_EQ(shown.ReadImage.IDN, before.ReadImage.IDN) << "the identification in the file is not read";
    EXPECT_EQ(shown.ReadImage.DataS, before.ReadImage.DataS);
    EXPECT_EQ(shown.ReadImage.BeepS, before.ReadImage.BeepS);
    EXPECT_EQ(box("StringS_02"), "Kühlraum 3");
    EXPECT_EQ(box("WordS_01"), "-250");
    EXPECT_EQ(box("WordS_10"), "600");
    EXPECT_EQ(box("LongS_01"), "345");
    EXPECT_EQ(box("LongS_05"), "01.01.2008 12:00:00");
    EXPECT_EQ(box("BoolS2_17"), "1");   // CANSTARTBTN of a fresh logger

    // The setup dialogs' short form (342 bytes) shows the same four areas.
    LoggerEditImage edited;
    for (ImageArea area : kEditableAreas)
        CopyArea(image.ReadImage, edited, area);
    SetElement(edited, "ALARMLOW_TINT", -300);
    const QString shortForm = data.filePath(QStringLiteral("setup.set"));
    ASSERT_TRUE(WriteShortSettingsFile(shortForm, edited));
    ASSERT_EQ(readBytes(shortForm).size(), kSettingsShortSize);
    toOpen = shortForm;
    viewer.Button1->click();
    EXPECT_EQ(box("WordS_01"), "-300");
    EXPECT_EQ(box("StringS_02"), "Kühlraum 3");
    EXPECT_EQ(shown.ReadImage.IDN, before.ReadImage.IDN);
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(SettingsViewer, AFileOfNeitherFormIsRefusedAndTheImageStaysAsItWas)
{
    markImage(shown);
    viewer.show();
    const TFormUlvra before = shown;

    // Every length up to 500 bytes: the two forms load, any other is refused.
    QByteArray bytes;
    for (int i = 0; i < 500; ++i)
        bytes += char(0x80 + i % 101);
    const QString file = data.filePath(QStringLiteral("probe.set"));
    for (int length = 0; length <= 500; ++length) {
        writeBytes(file, bytes.left(length));
        shown = before;
        platform::gui::ClearAskedMessages();
        toOpen = file;
        viewer.Button1->click();
        if (length == kSettingsShortSize || length == kSettingsLongSize) {
            EXPECT_EQ(areas(shown.ReadImage), bytes.mid(kSettingsFirmwareLineSize, kSettingsShortSize - 6)) << length;
            EXPECT_TRUE(askedTexts().isEmpty()) << length;
            continue;
        }
        EXPECT_EQ(shown.ReadImage, before.ReadImage) << length;
        ASSERT_EQ(askedTexts().size(), 1) << length;
        EXPECT_EQ(platform::gui::AskedMessages().front().text,
                  "Die Datei ist keine Einstellungsdatei (sie hat weder 342 noch 462 Bytes): " + file)
            << length;
    }
    // A refused file leaves the pages as they were.
    shown = before;
    viewer.FrameUlvra1->ShowImagePages(true);
    const QString shownWord = box("WordS_01");
    writeBytes(file, bytes.left(150));
    viewer.Button1->click();
    EXPECT_EQ(box("WordS_01"), shownWord);

    // A file that cannot be opened and a cancelled dialog change nothing and say nothing.
    platform::gui::ClearAskedMessages();
    for (const QString &name : {data.filePath(QStringLiteral("absent.set")), QString()}) {
        toOpen = name;
        viewer.Button1->click();
        EXPECT_EQ(shown.ReadImage, before.ReadImage);
        EXPECT_TRUE(askedTexts().isEmpty());
    }
}
