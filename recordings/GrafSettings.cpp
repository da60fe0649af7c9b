/*
 * Builds the chart settings dialog in code and moves settings between the fields it inherits from
 * GrafSettingsValues and its widgets. Each showing runs FormActivate, which rereads the texts,
 * writes the ranges into the widgets and clears Accepted, so the ranges have to be set before the
 * dialog is shown. The two change buttons edit StartTime or StopTime directly through changeEnd.
 * Accepting copies that pair into the New fields before the dialog closes, while cancelling only
 * closes it.
 */
#include "recordings/GrafSettings.h"
#include "recordings/FormNewDateTime.h"
#include "platform/LanguageText.h"
#include "platform/gui/NamedWidgets.h"
#include "platform/gui/UpDown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace recordings {

// Null until the dialog has been created. GrafSettingsForm fills it on demand, so code that may
// run before that goes through the function and not through this pointer.
TGrafSettings *GrafSettings = nullptr;

namespace {
const QString kSection = QStringLiteral("UnitGrafSet");
// The width of the file name's label, in pixels.
constexpr int kFileNameWidth = 380;
// The years the ends of the time axis may take.
constexpr int kYearMin = 2000, kYearMax = 2199;

// The object name has a use at run time: LoadLanguageTexts builds each button's text key from it,
// so a changed name looks up a different text.
QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QGroupBox *namedGroup(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// A path that fits the width: the leading folders give way to "..." one by
// one, then only the file name is left, cut at its end.
QString shortenedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QStringList parts = path.split(QLatin1Char('/'));
    // The first part always stays. "/a/b/c/d.dbf" splits into "", "a", "b", "c" and "d.dbf", so
    // the candidates are "/.../b/c/d.dbf", "/.../c/d.dbf" and "/.../d.dbf". The condition stops
    // the loop before the file name itself would be dropped.
    for (qsizetype drop = 1; drop + 1 < parts.size(); ++drop) {
        const QString candidate = parts.first() + QStringLiteral("/.../") + parts.mid(1 + drop).join(QLatin1Char('/'));
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    // Reached when even the first part with the file name is too wide, or when the path has no
    // slash and the loop never ran.
    const QString name = QStringLiteral(".../") + parts.last();
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    return metrics.elidedText(parts.last(), Qt::ElideRight, width);
}
} // namespace

// Creates the widgets group by group, then nests the layouts, then connects the buttons. Most
// captions given here are only placeholders, because LoadLanguageTexts replaces them at each
// showing.
TGrafSettings::TGrafSettings(QWidget *parent) : QDialog(parent)
{
    using platform::gui::NamedLabel;
    using platform::gui::NamedStaticText;
    using platform::gui::NamedUpDownEdit;
    setObjectName(QStringLiteral("GrafSettings"));
    setWindowTitle(QStringLiteral("GrafSettings"));

    Label4 = NamedLabel(this, "Label4", QStringLiteral("Filename:"));
    Label1 = NamedLabel(this, "Label1");
    // SetFileName shortens the path to this same constant. If the two widths differed, the label
    // would cut the text or leave room unused.
    Label1->setFixedWidth(kFileNameWidth);

    GroupBoxTimeAxis = namedGroup(this, "GroupBoxTimeAxis", QStringLiteral("GroupBoxTimeAxis"));
    Label5 = NamedLabel(GroupBoxTimeAxis, "Label5", QStringLiteral("Min.:"));
    LabelMinDateTime = NamedLabel(GroupBoxTimeAxis, "LabelMinDateTime", QStringLiteral("Jahr / Monat / Tag"));
    StaticTextDateMinimum = NamedStaticText(GroupBoxTimeAxis, "StaticTextDateMinimum", 80);
    StaticTextTimeMinimum = NamedStaticText(GroupBoxTimeAxis, "StaticTextTimeMinimum", 70);
    ButtonChangeMinDateTime = namedButton(GroupBoxTimeAxis, "ButtonChangeMinDateTime", QStringLiteral("M&in. ändern"));
    Label2 = NamedLabel(GroupBoxTimeAxis, "Label2", QStringLiteral("Max.:"));
    LabelMaxDateTime = NamedLabel(GroupBoxTimeAxis, "LabelMaxDateTime", QStringLiteral("Jahr / Monat / Tag"));
    StaticTextDateMaximum = NamedStaticText(GroupBoxTimeAxis, "StaticTextDateMaximum", 80);
    StaticTextTimeMaximum = NamedStaticText(GroupBoxTimeAxis, "StaticTextTimeMaximum", 70);
    ButtonChangeMaxDateTime = namedButton(GroupBoxTimeAxis, "ButtonChangeMaxDateTime", QStringLiteral("M&ax. ändern"));
    LabelBottomTicks = NamedLabel(GroupBoxTimeAxis, "LabelBottomTicks", QStringLiteral("Ticks"));
    // The helper returns the row's layout and hands the new edit and its up-down back through the
    // last two arguments, which are members of this class.
    QHBoxLayout *bottomTicks = NamedUpDownEdit(GroupBoxTimeAxis, "EditBottomTicks", "UpDownBottomTicks", 0, 100, 3,
                                               EditBottomTicks, UpDownBottomTicks);
    auto *time = new QGridLayout(GroupBoxTimeAxis);
    // Row 0 holds the start and row 1 the end of the time axis. Both rows use the same five
    // columns, which keeps their dates, times and buttons aligned.
    for (int row = 0; row < 2; ++row) {
        const bool min = row == 0;
        time->addWidget(min ? Label5 : Label2, row, 0);
        time->addWidget(min ? LabelMinDateTime : LabelMaxDateTime, row, 1);
        time->addWidget(min ? StaticTextDateMinimum : StaticTextDateMaximum, row, 2);
        time->addWidget(min ? StaticTextTimeMinimum : StaticTextTimeMaximum, row, 3);
        time->addWidget(min ? ButtonChangeMinDateTime : ButtonChangeMaxDateTime, row, 4);
    }
    time->addWidget(LabelBottomTicks, 2, 0);
    time->addLayout(bottomTicks, 2, 1, Qt::AlignLeft);

    GroupBoxTempAxis = namedGroup(this, "GroupBoxTempAxis", QStringLiteral("y-axis "));
    Label6 = NamedLabel(GroupBoxTempAxis, "Label6", QStringLiteral("Min.:"));
    Label7 = NamedLabel(GroupBoxTempAxis, "Label7", QStringLiteral("Max.:"));
    Label10 = NamedLabel(GroupBoxTempAxis, "Label10", QStringLiteral("°C"));
    Label11 = NamedLabel(GroupBoxTempAxis, "Label11", QStringLiteral("°C"));
    // The pairs hold the addresses of the members, so the loop can assign the new edits to them.
    // The width is measured from a sample text in the edit's own font, plus 12 pixels, and so
    // follows the font size.
    for (auto [edit, name] : {std::pair{&EditTempMinimum, "EditTempMinimum"}, std::pair{&EditTempMaximum, "EditTempMaximum"}}) {
        *edit = new QLineEdit(GroupBoxTempAxis);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setAlignment(Qt::AlignRight);
        (*edit)->setFixedWidth((*edit)->fontMetrics().horizontalAdvance(QStringLiteral("-0000,0000")) + 12);
    }
    LabelLeftTicks = NamedLabel(GroupBoxTempAxis, "LabelLeftTicks", QStringLiteral("Ticks"));
    QHBoxLayout *leftTicks = NamedUpDownEdit(GroupBoxTempAxis, "EditLeftTicks", "UpDownLeftTicks", 0, 100, 3,
                                             EditLeftTicks, UpDownLeftTicks);
    auto *temp = new QGridLayout(GroupBoxTempAxis);
    temp->addWidget(Label6, 0, 0);
    temp->addWidget(EditTempMinimum, 0, 1);
    temp->addWidget(Label10, 0, 2);
    temp->addWidget(Label7, 1, 0);
    temp->addWidget(EditTempMaximum, 1, 1);
    temp->addWidget(Label11, 1, 2);
    temp->addWidget(LabelLeftTicks, 2, 0);
    temp->addLayout(leftTicks, 2, 1, Qt::AlignLeft);
    // Column 3 holds no widget. It takes up the spare width, so that the edits and their units
    // stay together on the left.
    temp->setColumnStretch(3, 1);

    GroupBoxLineWidth = namedGroup(this, "GroupBoxLineWidth", QStringLiteral("2D - Linienbreite "));
    auto *width = new QHBoxLayout(GroupBoxLineWidth);
    width->addLayout(NamedUpDownEdit(GroupBoxLineWidth, "EditLineWidth", "UpDownLineWidth", 0, 10, 2, EditLineWidth,
                                     UpDownLineWidth));
    width->addStretch(1);
    GroupBoxTimeLength = namedGroup(this, "GroupBoxTimeLength", QStringLiteral(" Time length "));
    auto *length = new QHBoxLayout(GroupBoxTimeLength);
    length->addLayout(NamedUpDownEdit(GroupBoxTimeLength, "EditTimeLength", "UpDownTimeLength", 1, 14400, 5,
                                      EditTimeLength, UpDownTimeLength));
    length->addStretch(1);

    // Assigns ButtonAccept and ButtonCancel, so it has to run before the connections at the end
    // use them.
    QHBoxLayout *buttons = platform::gui::AcceptCancelRow(this, QStringLiteral("&Übernehmen"), QStringLiteral("&Abbrechen"),
                                                          false, ButtonAccept, ButtonCancel);

    auto *file = new QHBoxLayout;
    file->addWidget(Label4);
    file->addWidget(Label1, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(GroupBoxTempAxis, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(GroupBoxLineWidth);
    right->addWidget(GroupBoxTimeLength);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(GroupBoxTimeAxis);
    layout->addLayout(middle);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint: it grows when a loaded caption is longer, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonChangeMinDateTime, &QPushButton::clicked, this, &TGrafSettings::ButtonChangeMinDateTimeClick);
    connect(ButtonChangeMaxDateTime, &QPushButton::clicked, this, &TGrafSettings::ButtonChangeMaxDateTimeClick);
    connect(ButtonAccept, &QPushButton::clicked, this, &TGrafSettings::ButtonAcceptClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TGrafSettings::ButtonCancelClick);
}

// The key of a caption is the widget's object name followed by "Caption", for example
// "Label4Caption". A new widget needs a matching object name and a place in one of the lists
// below.
void TGrafSettings::LoadLanguageTexts()
{
    using namespace UnitGrafSet;
    // Lives until the function returns, so all the reads below happen within it.
    platform::LanguageScope scope;
    auto caption = [](const QString &name) { return platform::ReadLanguageText(kSection, name + QStringLiteral("Caption")); };
    for (QLabel *label : {Label4, Label6, Label7, LabelLeftTicks, Label10, Label11, Label5, Label2, LabelBottomTicks,
                          LabelMinDateTime, LabelMaxDateTime})
        label->setText(caption(label->objectName()));
    for (QGroupBox *group : {GroupBoxLineWidth, GroupBoxTimeLength, GroupBoxTempAxis})
        group->setTitle(caption(group->objectName()));
    for (QPushButton *button : {ButtonAccept, ButtonCancel, ButtonChangeMinDateTime, ButtonChangeMaxDateTime})
        button->setText(caption(button->objectName()));
    // These go into namespace variables, not into widgets. changeEnd passes them on each time it
    // opens the date-time dialog, so nothing has to be refreshed here.
    platform::ReadLanguageTexts(kSection, {{"msgSetStartTime", &msgSetStartTime},
                                           {"msgSetStoppTime", &msgSetStoppTime},
                                           {"msgCurrentStartTime", &msgCurrentStartTime},
                                           {"msgCurrentStoppTime", &msgCurrentStoppTime},
                                           {"msgChangedStartTime", &msgChangedStartTime},
                                           {"msgChangedStoppTime", &msgChangedStoppTime}});
}

void TGrafSettings::SetFileName(const QString &path)
{
    // The full path is kept here and in the tooltip; only the label's text is shortened.
    m_fileName = path;
    Label1->setText(shortenedPath(path, Label1->fontMetrics(), kFileNameWidth));
    Label1->setToolTip(path);
}

void TGrafSettings::FormActivate()
{
    LoadLanguageTexts();
    // The edits get rounded text, so reading one back need not give ValueMin or ValueMax exactly.
    // ShownValue yields the number an untouched edit stands for.
    EditTempMinimum->setText(ValueText(ValueMin));
    EditTempMaximum->setText(ValueText(ValueMax));
    showTimes();
    // The same dialog object is used again and again. Without this reset, a cancelled showing
    // would still carry the 1 of an earlier accepted one.
    Accepted = 0;
}

void TGrafSettings::showEvent(QShowEvent *event)
{
    // A modal dialog is activated as it is shown; offscreen it never is.
    FormActivate();
    QDialog::showEvent(event);
}

void TGrafSettings::showTimes()
{
    StaticTextDateMinimum->setText(platform::DateToStr(StartTime));
    StaticTextTimeMinimum->setText(platform::TimeToStr(StartTime));
    StaticTextDateMaximum->setText(platform::DateToStr(StopTime));
    StaticTextTimeMaximum->setText(platform::TimeToStr(StopTime));
}

// Writes the new time straight into StartTime or StopTime, so cancelling the settings dialog later
// does not take it back; only NewStartTime and NewStopTime stay as they were. The start may end up
// after the end here, which Accept puts right by swapping its copies.
void TGrafSettings::changeEnd(bool start)
{
    using namespace UnitGrafSet;
    TFormNewDateTime &dialog = NewDateTimeForm();
    dialog.Prepare(start ? msgSetStartTime : msgSetStoppTime, start ? msgCurrentStartTime : msgCurrentStoppTime,
                   start ? msgChangedStartTime : msgChangedStoppTime, start ? StartTime : StopTime, kYearMin, kYearMax);
    // Blocks until the date-time dialog closes; its Accepted and Result are meaningful only after
    // that.
    dialog.exec();
    if (!dialog.Accepted)
        return;
    (start ? StartTime : StopTime) = dialog.Result;
    showTimes();
}

void TGrafSettings::ButtonChangeMinDateTimeClick() { changeEnd(true); }
void TGrafSettings::ButtonChangeMaxDateTimeClick() { changeEnd(false); }

void TGrafSettings::ButtonAcceptClick()
{
    // Two different methods: Accept, from GrafSettingsValues, stores the time range and sets
    // Accepted, and accept, from QDialog, closes the dialog. In this order the values are in place
    // before the caller of exec goes on.
    Accept();
    accept();
}

// Accepted keeps the 0 that FormActivate gave it, which tells the caller to apply nothing.
void TGrafSettings::ButtonCancelClick() { reject(); }

TGrafSettings &GrafSettingsForm()
{
    // Creation takes no lock. Like other widgets, the dialog belongs to the GUI thread, so this
    // has to be called from there.
    if (!GrafSettings)
        GrafSettings = new TGrafSettings();  // lives to the end of the run, as the program's does
    return *GrafSettings;
}

} // namespace recordings
