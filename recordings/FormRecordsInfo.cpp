/*
 * Shows figures about the records of a table and, when there are any to show, about the marked
 * ones; nothing can be edited. The caller fills the fields inherited from RecordsInfo and then
 * shows the dialog. At each showing showEvent runs FormShow, which loads the language texts and
 * copies the fields into the labels. The base class decides whether the marked group appears and
 * what the lines about missing values say, while this code only displays the answers.
 */
#include "recordings/FormRecordsInfo.h"
#include "platform/DateTime.h"
#include "platform/LanguageText.h"
#include "platform/gui/NamedWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace recordings {

// Null until a dialog is made; RecordsInfoForm fills it when it finds it null.
TFormRecordsInfo *FormRecordsInfo = nullptr;

namespace {
const QString kSection = QStringLiteral("UnitFormRecordsInfo");
// The two looks of a line about missing values, chosen in showLine. The plain look names its
// colours too, so that it fully replaces the warning look.
const QString kWarnStyle = QStringLiteral("color: red; background-color: yellow;");
const QString kValidStyle = QStringLiteral("color: black; background-color: palette(button);");

// Carries one line from the base class over to its label. Visibility, text and style are set each
// time, because the labels outlive a showing: a line that warned last time must lose its red on
// yellow when the new data has nothing to warn of.
void showLine(QLabel *label, const RecordsInfo::MissingLine &line)
{
    label->setVisible(line.Shown);
    label->setText(line.Text);
    label->setStyleSheet(line.Warns ? kWarnStyle : kValidStyle);
}
} // namespace

// Builds two groups of the same shape with German texts, which LoadLanguageTexts replaces at the
// first showing.
TFormRecordsInfo::TFormRecordsInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRecordsInfo"));
    setWindowTitle(QStringLiteral("Datensatz-Informationen"));

    // Builds one group and hands its seven labels back through the reference parameters. The names
    // array has a fixed order: 0 to 2 are the captions, 3 to 5 the values beside them, 6 the line
    // about missing values.
    auto group = [this](const char *name, const QString &caption, QLabel *&count, QLabel *&start, QLabel *&stop,
                        QLabel *&countText, QLabel *&startText, QLabel *&stopText, QLabel *&invalid,
                        const char *const names[7]) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        count = platform::gui::NamedLabel(box, names[0], QStringLiteral("Anzahl:"));
        start = platform::gui::NamedLabel(box, names[1], QStringLiteral("Erster Datensatz:"));
        stop = platform::gui::NamedLabel(box, names[2], QStringLiteral("Letzter Datensatz:"));
        countText = platform::gui::NamedStaticText(box, names[3], 150);
        startText = platform::gui::NamedStaticText(box, names[4], 150);
        stopText = platform::gui::NamedStaticText(box, names[5], 150);
        // Starts without a text, as showLine supplies it. It can be a whole sentence, hence the
        // word wrap and the place across both columns.
        invalid = platform::gui::NamedLabel(box, names[6]);
        invalid->setWordWrap(true);
        auto *grid = new QGridLayout(box);
        grid->addWidget(count, 0, 0);
        grid->addWidget(countText, 0, 1);
        grid->addWidget(start, 1, 0);
        grid->addWidget(startText, 1, 1);
        grid->addWidget(stop, 2, 0);
        grid->addWidget(stopText, 2, 1);
        grid->addWidget(invalid, 3, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        return box;
    };
    // The order must match the use of the indexes in the lambda above. The names also matter
    // beyond the widgets, since LoadLanguageTexts builds its keys from the captions' object names.
    static const char *const tableNames[7] = {
        "LabelTableRecordsCount",      "LabelTableStartDateTime",      "LabelTableStoppDateTime",
        "StaticTextTableRecordsCount", "StaticTextTableStartDateTime", "StaticTextTableStoppDateTime",
        "LabelOriginInvalidCount"};
    static const char *const markedNames[7] = {
        "LabelMarkedRecordsCount",      "LabelMarkedStartDateTime",      "LabelMarkedStoppDateTime",
        "StaticTextMarkedRecordsCount", "StaticTextMarkedStartDateTime", "StaticTextMarkedStoppDateTime",
        "LabelMarkedInvalidCount"};
    // The labels are passed by position and share one type, so two swapped arguments would compile
    // and show a value beside the wrong caption.
    GroupBoxAllRecords = group("GroupBoxAllRecords", QStringLiteral(" Datensätze in der Tabelle "),
                               LabelTableRecordsCount, LabelTableStartDateTime, LabelTableStoppDateTime,
                               StaticTextTableRecordsCount, StaticTextTableStartDateTime,
                               StaticTextTableStoppDateTime, LabelOriginInvalidCount, tableNames);
    GroupBoxMarkedRecords = group("GroupBoxMarkedRecords", QStringLiteral(" Markierte Datensätze "),
                                  LabelMarkedRecordsCount, LabelMarkedStartDateTime, LabelMarkedStoppDateTime,
                                  StaticTextMarkedRecordsCount, StaticTextMarkedStartDateTime,
                                  StaticTextMarkedStoppDateTime, LabelMarkedInvalidCount, markedNames);

    ButtonClose = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setDefault(true);
    // Default and cancel button: Enter and Escape both close.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxAllRecords);
    layout->addWidget(GroupBoxMarkedRecords);
    layout->addLayout(buttons);
    // The dialog follows its size hint, so it shrinks when the marked group is hidden and grows
    // again when it returns.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormRecordsInfo::LoadLanguageTexts()
{
    using namespace UnitFormRecordsInfo;
    platform::LanguageScope scope;
    auto text = [](const QString &key) { return platform::ReadLanguageText(kSection, key); };
    // The window title has a key of its own, while groups and captions use their object name with
    // "Caption" added, as in "GroupBoxAllRecordsCaption".
    setWindowTitle(text(QStringLiteral("RecordsInfoCaption")));
    for (QGroupBox *box : {GroupBoxAllRecords, GroupBoxMarkedRecords})
        box->setTitle(text(box->objectName() + QStringLiteral("Caption")));
    // Only the six captions are listed. The value labels and the two lines about missing values
    // get their texts in FormShow.
    for (QLabel *label : {LabelTableRecordsCount, LabelTableStartDateTime, LabelTableStoppDateTime,
                          LabelMarkedRecordsCount, LabelMarkedStartDateTime, LabelMarkedStoppDateTime})
        label->setText(text(label->objectName() + QStringLiteral("Caption")));
    ButtonClose->setText(text(QStringLiteral("ButtonCloseCaption")));
    platform::ReadLanguageTexts(kSection, {{"msgOriginEmptyLines", &msgOriginEmptyLines},
                                           {"msgMarkedEmptyLines", &msgMarkedEmptyLines},
                                           {"msgOriginDataValid", &msgOriginDataValid},
                                           {"msgMarkedDataValid", &msgMarkedDataValid}});
}

// Expects the fields of RecordsInfo to be filled already. The language texts come first, so the
// four messages are up to date before the base class is asked for its lines.
void TFormRecordsInfo::FormShow()
{
    LoadLanguageTexts();
    StaticTextTableRecordsCount->setText(QString::number(TableCount));
    StaticTextTableStartDateTime->setText(platform::DateTimeToStr(TableStart));
    StaticTextTableStoppDateTime->setText(platform::DateTimeToStr(TableStop));
    showLine(LabelOriginInvalidCount, TableMissingLine());
    // Without a marked group to show, its labels are left as they are; they may hold values of an
    // earlier showing, but the hidden group keeps them out of sight.
    GroupBoxMarkedRecords->setVisible(MarkedGroupShown());
    if (MarkedGroupShown()) {
        StaticTextMarkedRecordsCount->setText(QString::number(MarkedCount));
        StaticTextMarkedStartDateTime->setText(platform::DateTimeToStr(MarkedStart));
        StaticTextMarkedStoppDateTime->setText(platform::DateTimeToStr(MarkedStop));
        showLine(LabelMarkedInvalidCount, MarkedMissingLine());
    }
}

// The labels and the group's visibility are settled before the base class handles the event.
// Fields changed while the dialog is open are not picked up until FormShow runs again.
void TFormRecordsInfo::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Made without a parent, so no other widget deletes it. Callers share this one object, and
// therefore its fields too: set all of them before each showing.
TFormRecordsInfo &RecordsInfoForm()
{
    if (!FormRecordsInfo)
        FormRecordsInfo = new TFormRecordsInfo();  // lives to the end of the run, as the program's does
    return *FormRecordsInfo;
}

} // namespace recordings
