/*
 * Sets up the small-logger dialogs on the link, image holder and simulated logger of
 * SetupDialogTest, so a test can operate a control and then compare the commands sent or the
 * logger's contents. ReadKind resets the simulator to a kind, applies the test's settings and
 * reads the result into the holder; OpenAlvik does this first and then shows the dialog. Both end
 * by clearing the transcript, so the helpers that filter it see only what the test itself caused.
 * Expected write lines are built from the simulator's area addresses and an edit image.
 */
#pragma once
// The small-logger setup dialog and the two name dialogs on a link to the
// simulated logger, beside the display-logger dialog of SetupDialogTest:
// the logger read as the main window's setup and names actions leave it.
#include "SetupFixture.h"

#include "link/Penta.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "setup/FormDefAlvik.h"
#include "setup/FormDefineNames.h"
#include "setup/FormSetupAlvik.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

class SmallLoggerTest : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        inUseQuestion = std::make_unique<TFormLoggerInUse>();
        // The global is only a borrowed pointer; inUseQuestion owns the dialog, and TearDown
        // clears the global before destroying it.
        FormLoggerInUse = inUseQuestion.get();
        alvik = std::make_unique<TFormSetupAlvik>();
        alvik->Logic().SetLink(&link);
        alvik->Logic().SetImageHolder(&holder);
        defineNames = std::make_unique<TFormDefineNames>();
        defineNames->Logic().SetLink(&link);
        defineNames->Logic().SetImageHolder(&holder);
        defAlvik = std::make_unique<TFormDefAlvik>();
        defAlvik->Logic().SetLink(&link);
        defAlvik->Logic().SetImageHolder(&holder);
    }
    // The dialogs hold pointers to the link and the holder, so they are destroyed before the base
    // class tears down.
    void TearDown() override
    {
        defAlvik.reset();
        defineNames.reset();
        alvik.reset();
        FormLoggerInUse = nullptr;
        inUseQuestion.reset();
        SetupDialogTest::TearDown();
    }

    // A logger of the kind read whole, EditImage a copy of ReadImage.
    void ReadKind(simlogger::Model kind, const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        model.Reset(kind);
        // The settings go into the simulator before the read, so they arrive in ReadImage and
        // EditImage as the logger's own state and not as changes.
        if (configure)
            configure(model);
        if (kind == simlogger::Model::Corvik || kind == simlogger::Model::Elvik) {
            // A fatal failure inside a helper returns only from that helper; the wrapper makes
            // this function stop as well.
            ASSERT_NO_FATAL_FAILURE(ReadLogger());
            return;
        }
        // The base fixture's ReadLogger is not used for the small kinds, so the globals describing
        // the model are set here by hand. A kind other than Alvik is taken as Bervik at this
        // point.
        LoggerModelCode = kind == simlogger::Model::Alvik ? TLoggerModel::Alvik : TLoggerModel::Bervik;
        LoggerMemorySize = simlogger::ModelMemorySize(kind);
        IsDisplayLogger = 0;
        LoggerModelSuffix = kind == simlogger::Model::Alvik ? QStringLiteral(" Alvik") : QStringLiteral(" Bervik");
        holder.AddrS[0] = -1;
        ASSERT_TRUE(link.ReadAreas(kAllAreas));
        // The copy has to follow the read, since it takes over what the read has just stored.
        holder.CopyEditableAreasToEdit();
        sim.ClearTranscript();
    }

    // The small-logger dialog shown as the setup action shows it, past its first second.
    void OpenAlvik(simlogger::Model kind = simlogger::Model::Alvik,
                   const std::function<void(simlogger::SimModel &)> &configure = {})
    {
        ASSERT_NO_FATAL_FAILURE(ReadKind(kind, configure));
        alvik->show();
        // Registered before the timer handler runs, so that the window is closed as soon as it
        // appears for a recording logger.
        if (model.Recording())
            WhenShown(inUse.get(), [this] { inUse->close(); });
        // The start-up handler is called directly instead of waiting for its timer.
        alvik->TimerStartUpTimer();
        platform::gui::ClearAskedMessages();
        sim.ClearTranscript();
    }

    // The type W must match the control's widget. Otherwise the check records a failure without
    // stopping the test, and the result is null.
    template <class W = QWidget>
    W *alvikControl(SetupControl c) const
    {
        auto *w = qobject_cast<W *>(alvik->Widget(c));
        EXPECT_TRUE(w) << SetupControlName(c);
        return w;
    }
    // Calling setChecked emits toggled but not clicked, and does nothing when the button already
    // has that state.
    void tick(SetupControl c, bool on = true) { alvikControl<QAbstractButton>(c)->setChecked(on); }

    // The writes and commands in their order, the clock reads left out.
    QStringList writesAndCommands() const
    {
        QStringList out;
        // Only the exact line "LOG:CMD 21" is dropped; setting the clock with "LOG:CMD 20" and a
        // time stays in the list.
        for (const QString &line : sim.TranscriptText())
            if (line.startsWith("LOG:SET") || (line.startsWith("LOG:CMD") && line != "LOG:CMD 21"))
                out << line;
        return out;
    }
    QStringList writes() const
    {
        QStringList out;
        for (const QString &line : sim.TranscriptText())
            if (line.startsWith("LOG:SET"))
                out << line;
        return out;
    }
    // The address is the area's start plus the offset: slot 7 of StringS is 7 * 16 = 112 beyond
    // the start of that area. The value follows in its EncodePenta form.
    QString setLine(ImageArea area, int offset, uint32_t value) const
    {
        return QStringLiteral("LOG:SET %1 ").arg(model.AreaAddress(area) + offset)
            + QString::fromLatin1(EncodePenta(value));
    }
    // Takes the value from the image at the same offset, so the expected line follows whatever the
    // dialog stored there.
    QString setLineOf(const LoggerEditImage &image, ImageArea area, int offset) const
    {
        return setLine(area, offset, ReadGroup(image.area(area), offset));
    }
    static simlogger::Fault fault(simlogger::FaultKind kind, const QString &prefix, int count)
    {
        simlogger::Fault f;
        f.kind = kind;
        f.prefix = prefix.toLatin1();
        f.count = count;
        return f;
    }

    std::unique_ptr<TFormLoggerInUse> inUseQuestion;
    std::unique_ptr<TFormSetupAlvik> alvik;
    std::unique_ptr<TFormDefineNames> defineNames;
    std::unique_ptr<TFormDefAlvik> defAlvik;
};
