// The program's message boxes in each of its languages, as real boxes that a
// user reads: a warning of the clock dialog, the conversion error of a
// settings file with a damaged header, the refusal of a damaged measurement
// file and the close question, each with its title, text and buttons.
#include "OnlineFixture.h"

#include "link/dialogs/FormSetLoggerDateTime.h"
#include "link/SettingsFile.h"
#include "platform/DateTime.h"
#include "platform/gui/DateTimePicker.h"
#include "platform/gui/GuardedApplication.h"
#include "recordings/DBF.h"
#include "setup/FormSetupNew.h"
#include "setup/SettingsMerge.h"
#include "shell/FormLanguageProp.h"
#include "shell/MainForm.h"
#include "shell/ShellValues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <vector>

using namespace setup;
using namespace shell;

namespace {

// Runs the program once per language through four actions that each end in a message box, and
// compares what the boxes showed with a table of texts. The actions block in modal dialogs, so the
// work happens in nested event loops: a callback registered beforehand operates the open dialog,
// its click opens a box, and a poll timer reads and answers that box from inside the box's own
// loop. Every box read is kept as one record in opening order, and the final comparison relies on
// that order.
struct ShownBox {
    QString title, text;
    QStringList buttons;   // sorted
};

// While it lives, every real message box that opens is read and answered:
// with the next button of the queue, or with OK when the queue is empty.
class RealBoxes {
public:
    RealBoxes()
    {
        // The empty responder replaces any scripted one, so that the boxes really open and the
        // poll can find them.
        platform::gui::SetMessageResponder({});
        m_poll.setInterval(5);
        // The handler captures this without a context object; that holds because m_poll is a
        // member and its connection ends with it.
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerOpenBox(); });
        m_poll.start();
    }
    // Must be filled before the action that opens the box, because that action returns after the
    // box has been answered.
    std::deque<QMessageBox::StandardButton> Presses;
    std::vector<ShownBox> Shown;

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A box can stay the active modal widget for some ticks after its click; the comparison
        // with m_answered keeps it from being recorded and clicked twice. A box object shown a
        // second time would be skipped for the same reason.
        if (!box || !box->isVisible() || box == m_answered)
            return;
        // Marked before the click, since the click may run an event loop in which this timer fires
        // again.
        m_answered = box;
        ShownBox shown{box->windowTitle(), box->text(), {}};
        for (QAbstractButton *b : box->buttons())
            shown.buttons << b->text();
        // Button order depends on the platform style, so the captions are compared sorted. "&"
        // sorts before letters, which is why "Cancel" comes after "&Yes" in the table.
        shown.buttons.sort();
        Shown.push_back(shown);
        QMessageBox::StandardButton press = QMessageBox::Ok;
        if (!Presses.empty()) {
            press = Presses.front();
            Presses.pop_front();
        }
        if (QAbstractButton *b = box->button(press)) {
            b->click();
        } else {
            // Records the failure without leaving the function, then closes the box; otherwise its
            // modal loop would go on and the test would hang.
            ADD_FAILURE() << "no such button on \"" << shown.text.toStdString() << "\"";
            box->done(QDialog::Rejected);
        }
    }
    QTimer m_poll;
    // A QPointer becomes null when the box is destroyed, so a later box at the same address still
    // counts as new.
    QPointer<QMessageBox> m_answered;
};

// One row of expectations. index is the value written to the ini file, ok belongs to the first
// three boxes and yesNoCancel to the closing question. The texts are UTF-8, and %1 stands for the
// path of the measurement file.
struct Language {
    int index;
    const char *name;
    QStringList ok, yesNoCancel;
    const char *warning, *confirmation;
    const char *clockOutOfRange, *invalidInteger, *notMeasurementFile, *fieldMissing, *changesNotSaved;
};

const Language kLanguages[] = {
    {0, "English", {"OK"}, {"&No", "&Yes", "Cancel"}, "Warning", "Confirmation",
     "The logger clock can only hold times from 01/01/2008 00:00:00 to 19/01/2076 03:14:07!",
     "'ab12' is not a valid integer value.", "The file is damaged or not a measurement file.",
     "The file %1 lacks the field NUMBER at position 1.",
     "The latest changes have not been saved yet\n\nSave now?"},
    {1, "German", {"OK"}, {"&Ja", "&Nein", "Abbrechen"}, "Warnung", "Bestätigung",
     "Die Logger-Uhr kann nur Zeiten vom 01.01.2008 00:00:00 bis zum 19.01.2076 03:14:07 führen!",
     "'ab12' ist kein gültiger Integerwert.", "Die Datei ist beschädigt oder keine Messwertdatei.",
     "Der Datei %1 fehlt das Feld NUMBER an Stelle 1.",
     "Die letzten Änderungen wurden noch nicht gesichert\n\nJetzt speichern ?"},
    {2, "French", {"OK"}, {"&Non", "&Oui", "Annuler"}, "Avertissement", "Confirmation",
     "L'horloge de l'enregistreur ne peut tenir que des heures du 01/01/2008 00:00:00 au 19/01/2076 03:14:07 !",
     "'ab12' n'est pas une valeur entière valide.", "Le fichier est endommagé ou n'est pas un fichier de mesures.",
     "Il manque au fichier %1 le champ NUMBER en position 1.",
     "Les dernières modifications n'ont pas encore été enregistrées\n\nEnregistrer maintenant ?"},
};

} // namespace

class MessageLanguageEndToEnd : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // This title is expected on the conversion error box, which has the same title in all
        // three languages.
        platform::gui::SetApplicationTitle(QStringLiteral("Quorvel"));
    }
    void TearDown() override
    {
        // Reset so that the title does not carry over into later tests of the same process.
        platform::gui::SetApplicationTitle(QString());
        OnlineFixture::TearDown();
    }
    // Runs f once a modal dialog of that class has opened (one made by the
    // command that opens it).
    template <class Dialog>
    static void whenModal(std::function<void(Dialog *)> f)
    {
        // MainForm owns the timer, so StartProgram must have run; if the dialog does not appear,
        // polling goes on until the window is destroyed.
        auto *poll = new QTimer(MainForm);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, f] {
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                // Stopped before f runs, because f may enter another event loop and would then be
                // called again.
                poll->stop();
                // A direct delete would destroy the timer and this lambda while they are still
                // running.
                poll->deleteLater();
                f(dialog);
            }
        });
        poll->start();
    }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // ASSERT_TRUE leaves just this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A table whose first field is no NUMBER, with one record.
    QString damagedMeasurementFile()
    {
        const QString path = m_root.path() + QStringLiteral("/werte.dbf");
        recordings::TDBFCreate create;
        create.Init();
        EXPECT_TRUE(create.AddField(QStringLiteral("TEMPCELS"), 'N', 1, 8));
        create.BuildHeader();
        EXPECT_GT(create.CreateFile(path), 0);
        create.Close();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.chop(1);   // the end mark goes after the record
        // Byte 4 is the low byte of the record count in a DBF header, so the table now claims one
        // record.
        bytes[4] = 1;
        // readAll left the position at the end. The new content replaces the old from the start
        // and is 8 bytes longer (1 removed, 8 of record and 1 end mark added), so no old bytes
        // remain behind it.
        file.seek(0);
        file.write(bytes + "     1.0" + char(0x1A));
        return path;
    }
};

TEST_F(MessageLanguageEndToEnd, TitlesTextsAndButtonsOfTheBoxesSpeakTheProgramsLanguage)
{
    const QString badSettings = m_root.path() + QStringLiteral("/kopf.set");
    QByteArray settings(qzlink::kSettingsShortSize, '0');
    // Four characters replace four, so the file keeps its expected size and the loader gets as far
    // as converting "ab12", the text quoted in the error.
    settings.replace(0, 4, "ab12");
    ASSERT_NO_FATAL_FAILURE(writeFile(badSettings, settings));
    const QString damaged = damagedMeasurementFile();

    for (const Language &l : kLanguages) {
        SCOPED_TRACE(l.name);
        QDir().mkpath(QFileInfo(UserIni()).path());
        // Written before StartProgram so that the start finds the language; truncating also drops
        // whatever the previous pass stored.
        ASSERT_NO_FATAL_FAILURE(writeFile(UserIni(), "[Settings]\r\nLanguage=" + QByteArray::number(l.index) + "\r\n"));
        StartProgram();
        DelayedStart();
        ASSERT_TRUE(QZLogCalls->PortOpen);
        QDir().mkpath(setup::SettingsFolder());
        // Made anew in each pass, so Shown starts empty and holds the boxes of one language.
        RealBoxes boxes;

        // A clock before the logger's epoch, picked in the clock dialog.
        WhenShown(FormSetLoggerDateTime, [] {
            FormSetLoggerDateTime->RadioButtonSetFromManual->setChecked(true);
            // One day before the lower limit of 01/01/2008 named in the warning.
            FormSetLoggerDateTime->DateTimePickerDate->SetDateTime(platform::EncodeDate(2007, 12, 31));
            FormSetLoggerDateTime->ButtonTransmitDateTime->click();
            // Reached once the poll has pressed OK on the warning; closing the dialog lets the
            // click on BitBtnSetRtc return.
            FormSetLoggerDateTime->ButtonCancel->click();
        });
        MainForm->BitBtnSetRtc->click();

        // A settings file whose firmware line is no number, loaded into the
        // setup dialog; the exception reaches the application's guard.
        WhenShown(FormSetupNew, [&] {
            FormSetupNew->TimerStartUpTimer();
            FormSetupNew->OpenDialogResponder = [&](QFileDialog &, QString &chosen) {
                chosen = badSettings;
                return true;
            };
            auto *load = qobject_cast<QPushButton *>(FormSetupNew->Widget(SetupControl::ButtonLoadSettings));
            // The guard ends the exception here, inside the callback, so the close click below
            // still runs and the dialog does not stay open.
            platform::gui::RunGuarded([load] {
                load->click();
                return true;
            });
            qobject_cast<QPushButton *>(FormSetupNew->Widget(SetupControl::ButtonClose))->click();
        });
        MainForm->ActionLoggerSetup->trigger();

        // The file typed into the open dialog's name field.
        WhenShown(MainForm->OpenDialog3, [&] {
            // fileNameEdit is the object name of the name field in Qt's own file dialog; a native
            // dialog would have no such child.
            MainForm->OpenDialog3->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(damaged);
            // accept is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(MainForm->OpenDialog3, "accept");
        });
        MainForm->DateiMesswerteLaden->trigger();

        // The language accepted in this run: closing asks; Cancel keeps the window.
        whenModal<TFormLanguageProp>([](TFormLanguageProp *dialog) { dialog->ButtonAccept->click(); });
        MainForm->DateiSprache->trigger();
        // The closing question has no OK button, so without this entry the default press would end
        // in the failure branch of RealBoxes.
        boxes.Presses = {QMessageBox::Cancel};
        MainForm->DateiBeenden->trigger();
        EXPECT_TRUE(MainForm->isVisible());

        const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
        const std::vector<std::pair<QString, QString>> expected = {
            {text(l.warning), text(l.clockOutOfRange)},
            {QStringLiteral("Quorvel"), text(l.invalidInteger)},
            {text(l.warning), text(l.notMeasurementFile) + QStringLiteral("\r\n") + text(l.fieldMissing).arg(damaged)},
            {text(l.confirmation), text(l.changesNotSaved)},
        };
        // Fatal, because the loop below indexes Shown by the positions of expected.
        ASSERT_EQ(boxes.Shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(boxes.Shown[i].title.toStdString(), expected[i].first.toStdString()) << i;
            EXPECT_EQ(boxes.Shown[i].text.toStdString(), expected[i].second.toStdString()) << i;
            // With four boxes, i from 0 to 2 expects the single OK and i = 3 the three buttons of
            // the closing question.
            EXPECT_EQ(boxes.Shown[i].buttons.join(QStringLiteral(" | ")).toStdString(),
                      (i + 1 < expected.size() ? l.ok : l.yesNoCancel).join(QStringLiteral(" | ")).toStdString())
                << i;
        }
        StopProgram();
    }
}
