#pragma once
// The records-info dialog "Datensatz-Informationen": counts, first and last
// times and missing values of the measurement window's table and of its
// marked rows. Created once at start and kept for the whole run; the window
// fills the fields (RecordsInfo) and shows it modally.
#include "recordings/RecordsInfo.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace recordings {

class TFormRecordsInfo : public QDialog, public RecordsInfo {
    Q_OBJECT
public:
    explicit TFormRecordsInfo(QWidget *parent = nullptr);

    // Section UnitFormRecordsInfo: the caption, the captions of the groups,
    // labels and button, and the four messages.
    Q_INVOKABLE void LoadLanguageTexts();
    // Texts and visibility from the fields.
    void FormShow();

    QGroupBox *GroupBoxAllRecords = nullptr;
    QLabel *LabelTableRecordsCount = nullptr;
    QLabel *LabelTableStartDateTime = nullptr;
    QLabel *LabelTableStoppDateTime = nullptr;
    QLabel *StaticTextTableRecordsCount = nullptr;
    QLabel *StaticTextTableStartDateTime = nullptr;
    QLabel *StaticTextTableStoppDateTime = nullptr;
    QLabel *LabelOriginInvalidCount = nullptr;
    QGroupBox *GroupBoxMarkedRecords = nullptr;
    QLabel *LabelMarkedRecordsCount = nullptr;
    QLabel *LabelMarkedStartDateTime = nullptr;
    QLabel *LabelMarkedStoppDateTime = nullptr;
    QLabel *StaticTextMarkedRecordsCount = nullptr;
    QLabel *StaticTextMarkedStartDateTime = nullptr;
    QLabel *StaticTextMarkedStoppDateTime = nullptr;
    QLabel *LabelMarkedInvalidCount = nullptr;
    QPushButton *ButtonClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormRecordsInfo *FormRecordsInfo;

// FormRecordsInfo, or (without the program's start: tests, benches) one made
// on first use and kept.
TFormRecordsInfo &RecordsInfoForm();

} // namespace recordings
