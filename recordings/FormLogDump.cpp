/*
 * Shows the logger readout dialog and leaves its decisions to Logic, which is constructed with a
 * reference to this dialog. Clicks, timer ticks, showing and close requests are forwarded to
 * Logic; in the other direction Repaint copies a LogDumpControls into the widgets, the window
 * height and the timer. The widgets have to be built before FormCreate, which hands their measured
 * heights to Logic. Closing runs through closeEvent, where Logic may refuse, and m_closing tells
 * reject whether that question has already been answered.
 */
#include "recordings/FormLogDump.h"

#include "platform/AppContext.h"
#include "platform/LanguageText.h"
#include "platform/gui/FileDialogs.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace recordings {

TFormLogDump *FormLogDump = nullptr;

namespace {

constexpr const char *kSection = "UnitFormLogDump";
// Also part of progressTop in buildWidgets, so a change moves the progress area along with the
// bar.
constexpr int kStatusBarHeight = 22;

// Passes the parent as the last constructor argument, after any others, as Qt's widgets expect it.
// The parent then owns the widget, so nothing here deletes it.
template <class W, class... Args>
W *make(QWidget *parent, const char *name, Args &&...args)
{
    W *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QColor colourOf(DumpColour colour)
{
    switch (colour) {
    case DumpColour::Blue: return QColor(0, 0, 255);
    case DumpColour::Red: return QColor(255, 0, 0);
    case DumpColour::Black: break;
    }
    // Black is also the answer for a value outside the enumeration.
    return QColor(0, 0, 0);
}

void applyCursor(QWidget *widget, DumpCursor cursor)
{
    switch (cursor) {
    case DumpCursor::HourGlass: widget->setCursor(Qt::WaitCursor); break;
    case DumpCursor::AppStart: widget->setCursor(Qt::BusyCursor); break;
    // Unsetting lets the widget take its parent's cursor again. A fixed arrow on the button would
    // hide the form's wait cursor while the mouse is over it.
    case DumpCursor::Normal: widget->unsetCursor(); break;
    }
}

void setTextColour(QLabel *label, const QColor &colour)
{
    // Works on a copy of the label's palette, so its other colours stay as they are.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QPixmap programPicture(const char *name)
{
    // ExeDir has to end with a separator, as the folder name is appended directly. A file that
    // cannot be loaded gives a null pixmap, not an error.
    return QPixmap(platform::App().ExeDir + QStringLiteral("pictures/") + QString::fromLatin1(name));
}

} // namespace

TFormLogDump::TFormLogDump(QWidget *parent) : QDialog(parent), Logic(*this)
{
    setObjectName(QStringLiteral("FormLogDump"));
    setWindowTitle(QStringLiteral("Logger auslesen"));
    // Makes the dialog modal even when it is opened with show(), as ShowDialog does.
    setModal(true);
    // Holds until LoadLanguageTexts replaces it. Label and pattern alternate between the bars;
    // qtNameFilters turns them into Qt's list.
    SaveDialogDumpFilter = QStringLiteral(
        "Logger-Dateien (*.dbf)|*.dbf|Logger-Zusatzdateien (*.set; *.bin)|*.set;*.bin|Alle Dateien (*.*)|*.*");
    // FormCreate reads the marker and the status bar, so both have to exist first.
    buildWidgets();
    FormCreate();
}

void TFormLogDump::buildWidgets()
{
    // Everything is placed at fixed positions for the full height; Repaint later shortens or
    // lengthens the window without moving anything but the status bar.
    setFixedSize(kDesignWidth, kDesignHeight);

    Panel1 = make<QFrame>(this, "Panel1");
    Panel1->setGeometry(0, 0, kDesignWidth, 64);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    // The text takes the panel's width up to the picture at its right end.
    const int headTextWidth = kDesignWidth - 12 - 68;
    LabelDumpHeadline = make<QLabel>(Panel1, "LabelDumpHeadline", QStringLiteral("Loggeraufzeichnungen auslesen"));
    LabelDumpHeadline->setGeometry(12, 6, headTextWidth, 24);
    Label2 = make<QLabel>(Panel1, "Label2",
                          QStringLiteral("Die Aufzeichnung wird vom Logger gelesen und gespeichert."));
    // Two lines where a language needs them.
    Label2->setGeometry(12, 30, headTextWidth, 32);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImageHead = make<QLabel>(Panel1, "ImageHead");
    ImageHead->setGeometry(kDesignWidth - 60, 8, 48, 48);
    ImageHead->setScaledContents(true);
    ImageHead->setPixmap(programPicture("tool_readout.png"));

    struct InfoLabel {
        QLabel **label;
        const char *name;
    };
    const InfoLabel infoLabels[] = {{&LabelLogStartTime, "LabelLogStartTime"},
                                    {&LabelLogStoppTime, "LabelLogStoppTime"},
                                    {&LabelLogStoppPeriod, "LabelLogStoppPeriod"},
                                    {&LabelLogRtcMeas, "LabelLogRtcMeas"}};
    int y = 74;
    // Gives the four labels y = 74, 94, 114 and 134, which ends above LabelDumpMaxCount at 158.
    for (const InfoLabel &info : infoLabels) {
        *info.label = make<QLabel>(this, info.name);
        (*info.label)->setGeometry(16, y, 400, 18);
        y += 20;
    }
    LabelDumpMaxCount = make<QLabel>(this, "LabelDumpMaxCount");
    LabelDumpMaxCount->setGeometry(16, 158, 400, 18);
    LabelReportedDumpCount = make<QLabel>(this, "LabelReportedDumpCount", QStringLiteral("Erwartet:"));
    LabelReportedDumpCount->setGeometry(16, 180, 190, 18);
    LabelReceivedDumpCount = make<QLabel>(this, "LabelReceivedDumpCount", QStringLiteral("Gesendet:"));
    LabelReceivedDumpCount->setGeometry(216, 180, 200, 18);

    ButtonDumpData = make<QPushButton>(this, "ButtonDumpData", QStringLiteral("Daten auslesen ..."));
    ButtonDumpData->setGeometry(16, 206, 148, 28);
    // Wide enough for its longest caption ("Afficher le diagramme").
    ButtonDumpVario = make<QPushButton>(this, "ButtonDumpVario", QStringLiteral("Abbrechen"));
    ButtonDumpVario->setGeometry(172, 206, 152, 28);
    ButtonDumpVario->hide();
    ButtonDumpClose = make<QPushButton>(this, "ButtonDumpClose", QStringLiteral("Schließen"));
    ButtonDumpClose->setGeometry(kDesignWidth - 132, 206, 116, 28);
    // Otherwise Enter would press one of these buttons, as push buttons in a QDialog are
    // auto-default.
    for (QPushButton *button : {ButtonDumpData, ButtonDumpVario, ButtonDumpClose})
        button->setAutoDefault(false);

    // Its bottom edge and the status bar below it are where the short dialog
    // ends; everything of the progress area lies beyond, so that the short
    // dialog cuts it off whole (the status bar does not paint over it).
    PanelShortMarker = make<QFrame>(this, "PanelShortMarker");
    PanelShortMarker->setGeometry(0, 240, 8, 4);
    PanelShortMarker->hide();
    // The marker ends at 240 + 4 = 244 and a 22 pixel status bar below it at 266, so the progress
    // area starts at 270, clear of the short dialog.
    constexpr int progressTop = 240 + 4 + kStatusBarHeight + 4;

    GroupBoxDump = make<QGroupBox>(this, "GroupBoxDump", QStringLiteral(" Fortschritt "));
    GroupBoxDump->setGeometry(16, progressTop, kDesignWidth - 32, 72);
    GroupBoxDump->hide();
    LabelCurrentCount = make<QLabel>(GroupBoxDump, "LabelCurrentCount", QStringLiteral("0"));
    LabelCurrentCount->setGeometry(12, 20, 160, 18);
    LabelDumpMax = make<QLabel>(GroupBoxDump, "LabelDumpMax");
    LabelDumpMax->setGeometry(200, 20, 180, 18);
    LabelDumpMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBarDump = make<QProgressBar>(GroupBoxDump, "ProgressBarDump");
    ProgressBarDump->setGeometry(12, 44, kDesignWidth - 56, 18);
    ProgressBarDump->setTextVisible(false);
    // Qt shows an equal minimum and maximum of 0 as a busy bar without a percentage. The group is
    // hidden at this point, and Repaint sets the real range.
    ProgressBarDump->setRange(0, 0);

    AdvPicture1 = make<QLabel>(this, "AdvPicture1");
    AdvPicture1->setGeometry(16, progressTop + 78, kDesignWidth - 32, 44);
    AdvPicture1->setAlignment(Qt::AlignCenter);
    const QPixmap logger = programPicture("quorvel.png");
    // A missing picture leaves the label empty; scaling a null pixmap would only raise a Qt
    // warning.
    if (!logger.isNull())
        AdvPicture1->setPixmap(logger.scaledToHeight(40, Qt::SmoothTransformation));
    AdvPicture1->hide();
    // Created after AdvPicture1 and so stacked above it: the word lies at y = 364 to 376, inside
    // the picture's 348 to 392, and moves across it.
    LabelRunningWord = make<QLabel>(this, "LabelRunningWord", QStringLiteral("... 01010101 ..."));
    QFont small(QStringLiteral("Tahoma"));
    // Sized in pixels because the label's 12 pixel height is fixed too; a point size would grow
    // with the screen's resolution and be cut off.
    small.setPixelSize(9);
    LabelRunningWord->setFont(small);
    LabelRunningWord->setGeometry(LogDump::kRunningWordStart, progressTop + 94, 80, 12);
    LabelRunningWord->hide();

    StatusBarDump = make<QStatusBar>(this, "StatusBarDump");
    StatusBarDump->setSizeGripEnabled(false);
    QFont bold = StatusBarDump->font();
    bold.setBold(true);
    StatusBarDump->setFont(bold);
    StatusBarDump->setAutoFillBackground(true);
    StatusBarDump->setGeometry(0, kDesignHeight - kStatusBarHeight, kDesignWidth, kStatusBarHeight);

    TimerDumpRead = new QTimer(this);
    TimerDumpRead->setObjectName(QStringLiteral("TimerDumpRead"));
    // Set up but not started; Repaint starts and stops it by TimerEnabled.
    TimerDumpRead->setInterval(LogDump::kTimerIntervalMs);
    connect(TimerDumpRead, &QTimer::timeout, this, &TFormLogDump::TimerDumpReadTimer);

    SaveDialogDump = new QFileDialog(this);
    SaveDialogDump->setObjectName(QStringLiteral("SaveDialogDump"));
    SaveDialogDump->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialogDump->setFileMode(QFileDialog::AnyFile);
    SaveDialogDump->setDefaultSuffix(QStringLiteral("dbf"));

    connect(ButtonDumpData, &QPushButton::clicked, this, &TFormLogDump::ButtonDumpDataClick);
    connect(ButtonDumpVario, &QPushButton::clicked, this, &TFormLogDump::ButtonDumpVarioClick);
    connect(ButtonDumpClose, &QPushButton::clicked, this, &TFormLogDump::ButtonDumpCloseClick);
}

void TFormLogDump::FormCreate()
{
    // Passes the full height, the marker's bottom edge (240 + 4 = 244) and the status bar's
    // height, from which the two window heights can be worked out.
    Logic.FormCreate(height(), PanelShortMarker->y() + PanelShortMarker->height(), StatusBarDump->height());
}

void TFormLogDump::LoadLanguageTexts()
{
    {
        platform::LanguageScope scope;
        const QString section = QString::fromLatin1(kSection);
        auto text = [&](const char *key) { return platform::ReadLanguageText(section, QString::fromLatin1(key)); };
        setWindowTitle(text("FormLogDumpCaption"));
        // The count labels show their captions until the logic gives them a
        // count (the repair question answered No leaves them so).
        Logic.Controls.LabelReportedDumpCount = text("LabelReportedDumpCountCaption");
        // The texts go into the controls as well as the labels, as the next Repaint copies the
        // controls over the labels.
        Logic.Controls.LabelReceivedDumpCount = text("LabelReceivedDumpCountCaption");
        LabelReportedDumpCount->setText(Logic.Controls.LabelReportedDumpCount);
        LabelReceivedDumpCount->setText(Logic.Controls.LabelReceivedDumpCount);
        LabelRunningWord->setText(text("LabelRunningWordCaption"));
        ButtonDumpData->setText(text("ButtonDumpDataCaption"));
        GroupBoxDump->setTitle(text("GroupBoxDumpCaption"));
        // Only the caption to start with: Repaint replaces it once the controls carry a caption of
        // their own.
        ButtonDumpVario->setText(text("ButtonDumpCancelCaption"));
        m_headline = text("LabelDumpHeadlineCaption");
        Label2->setText(text("Label2Caption"));
        ButtonDumpClose->setText(text("ButtonDumpCloseCaption"));
        SaveDialogDumpFilter = text("SaveDialogDumpFilter");
        AdvPicture1Version = text("AdvPicture1Version");
    }
    // The full text has to be in the label before fitHeadline, which measures it there and may
    // shorten it. Setting it afresh on each load also keeps a shortened headline from being taken
    // for the full one.
    LabelDumpHeadline->setText(m_headline + Logic.Host().LoggerModelSuffix());
    fitHeadline();
    UnitFormLogDump::LoadMessageTexts();
}

// Looks for the largest bold size that fits the label, going down in half points from two above
// the dialog's font. With a base of 9 it tries 11, 10.5, 10 and 9.5, then settles on 9. If the
// text is too wide even at that size, it is cut with an ellipsis and the whole text becomes the
// tooltip.
void TFormLogDump::fitHeadline()
{
    const QString full = LabelDumpHeadline->text();
    QFont font = LabelDumpHeadline->font();
    font.setBold(true);
    // pointSizeF() is -1 for a font set in pixels, hence the fallback to 9.
    const qreal base = this->font().pointSizeF() > 0 ? this->font().pointSizeF() : 9.0;
    const int room = LabelDumpHeadline->width();
    qreal size = base + 2;
    for (; size > base; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(full) <= room)
            break;
    }
    font.setPointSizeF(std::max(size, base));
    LabelDumpHeadline->setFont(font);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(full) > room) {
        LabelDumpHeadline->setText(metrics.elidedText(full, Qt::ElideRight, room));
        LabelDumpHeadline->setToolTip(full);
    } else {
        // Clears the tooltip of an earlier, longer headline.
        LabelDumpHeadline->setToolTip(QString());
    }
}

QStringList TFormLogDump::qtNameFilters() const
{
    return platform::gui::NameFilters(SaveDialogDumpFilter);
}

// Brings the widgets in line with c, whatever they showed before, so it can be called repeatedly
// with the same state. The guards on caption, height, status text and timer keep such a call from
// having side effects.
void TFormLogDump::Repaint(const LogDumpControls &c)
{
    LabelLogStartTime->setText(c.LabelLogStartTime);
    LabelLogStoppTime->setText(c.LabelLogStoppTime);
    LabelLogStoppPeriod->setText(c.LabelLogStoppPeriod);
    LabelLogRtcMeas->setText(c.LabelLogRtcMeas);
    LabelDumpMaxCount->setText(c.LabelDumpMaxCount);
    LabelDumpMax->setText(c.LabelDumpMax);
    LabelReportedDumpCount->setText(c.LabelReportedDumpCount);
    setTextColour(LabelReportedDumpCount, colourOf(c.ReportedColour));
    LabelReceivedDumpCount->setText(c.LabelReceivedDumpCount);
    LabelCurrentCount->setText(c.LabelCurrentCount);

    ButtonDumpData->setVisible(c.ButtonDumpDataVisible);
    ButtonDumpData->setEnabled(c.ButtonDumpDataEnabled);
    ButtonDumpVario->setVisible(c.ButtonDumpVarioVisible);
    // An empty caption means "leave it", which keeps the text from LoadLanguageTexts.
    if (!c.ButtonDumpVarioCaption.isEmpty())
        ButtonDumpVario->setText(c.ButtonDumpVarioCaption);
    applyCursor(ButtonDumpVario, c.ButtonDumpVarioCursor);
    ButtonDumpClose->setVisible(c.ButtonDumpCloseVisible);
    ButtonDumpClose->setEnabled(c.ButtonDumpCloseEnabled);

    GroupBoxDump->setVisible(c.GroupBoxDumpVisible);
    AdvPicture1->setVisible(c.AdvPicture1Visible);
    LabelRunningWord->setVisible(c.LabelRunningWordVisible);
    // Only the horizontal position follows the controls; the height in the window stays as built.
    LabelRunningWord->move(c.RunningWordLeft, LabelRunningWord->y());
    // The bar keeps its position inside its range, as the class library's does.
    ProgressBarDump->setRange(0, std::max(0, c.ProgressMax));
    // QProgressBar ignores a value outside its range, so without the clamp a position of 120 with
    // a maximum of 100 would leave the old value standing instead of showing 100. The range has to
    // be set first.
    ProgressBarDump->setValue(std::clamp(c.ProgressPosition, 0, std::max(0, c.ProgressMax)));

    // A height of 0 or less means no change. A real change reaches resizeEvent, which moves the
    // status bar.
    if (c.Height > 0 && c.Height != height())
        setFixedSize(kDesignWidth, c.Height);
    applyCursor(this, c.FormCursor);
    if (StatusBarDump->currentMessage() != c.StatusText)
        StatusBarDump->showMessage(c.StatusText);

    // Starting a running QTimer begins its interval again, so frequent repaints without this check
    // could keep it from ever firing.
    if (c.TimerEnabled && !TimerDumpRead->isActive())
        TimerDumpRead->start();
    else if (!c.TimerEnabled && TimerDumpRead->isActive())
        TimerDumpRead->stop();
    // Paints at once instead of waiting for the event loop, so progress shows even while a handler
    // is still busy.
    if (isVisible())
        repaint();
}

bool TFormLogDump::ChooseSaveFile(const QString &folder, const QString &file, QString &chosen)
{
    SaveDialogDump->setDirectory(folder);
    SaveDialogDump->selectFile(file);
    const QStringList filters = qtNameFilters();
    SaveDialogDump->setNameFilters(filters);
    if (!filters.isEmpty())
        SaveDialogDump->selectNameFilter(filters.first());
    // chosen is meant to be used only when the result is true.
    return platform::gui::AskFileDialog(*SaveDialogDump, SaveDialogResponder, chosen);
}

void TFormLogDump::HideDialog()
{
    hide();
}

void TFormLogDump::ShowDialog()
{
    // Showing the dialog again passes through showEvent, so Logic.FormActivate runs once more.
    show();
}

void TFormLogDump::CloseDialog()
{
    // Goes through closeEvent like the user's own closing, so Logic.FormCloseQuery is asked here
    // too.
    close();
}

void TFormLogDump::FormActivate()
{
    Logic.FormActivate();
}

void TFormLogDump::ButtonDumpDataClick()
{
    Logic.ButtonDumpDataClick();
}

void TFormLogDump::TimerDumpReadTimer()
{
    Logic.TimerDumpReadTimer();
}

void TFormLogDump::ButtonDumpVarioClick()
{
    Logic.ButtonDumpVarioClick();
}

void TFormLogDump::ButtonDumpCloseClick()
{
    Logic.ButtonDumpCloseClick();
}

bool TFormLogDump::FormCloseQuery()
{
    return Logic.FormCloseQuery();
}

void TFormLogDump::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog becomes the active window each time it is shown; a message
    // box or the save dialog closing hands the activation back without
    // running the handler again, as the class library did for system dialogs.
    FormActivate();
}

void TFormLogDump::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog. The flag makes reject end the dialog
    // then; without it reject would answer with another close() and the dialog would stay open.
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}

// Entered twice on Escape: the first call turns into close(), closeEvent asks Logic, and if it
// agrees the base class calls reject again, now with m_closing set. If Logic refuses, the second
// call does not happen and the dialog stays.
void TFormLogDump::reject()
{
    // Escape closes the dialog the way its close box does.
    if (m_closing)
        QDialog::reject();
    else
        close();
}

void TFormLogDump::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The bar belongs to no layout, so it is moved by hand: at a window height of 266 its top
    // lands at 266 - 22 = 244, right below the marker.
    StatusBarDump->setGeometry(0, height() - StatusBarDump->height(), width(), StatusBarDump->height());
}

} // namespace recordings
