// Shows a measurement window on a logger recording for a screenshot:
//   graf_screenshot [options]
//     --view side|stacked|chart|table|3d|gap   the view (side by side by default)
//     --records N      records one minute apart (60416, a whole memory, by default)
//     --zoom           drags a zoom rectangle over the middle third of the
//                      chart (marks the table rows of that time)
//     --lang DE|EN|FR  the language file beside the program (DE by default)
//     --top ROW        scrolls the table to the row
//     --dialog records|datetime|popup|settings|limits|zoom|zoomwrong
//                      grabs the records info (of the marks), the date-time
//                      dialog, the table's popup, the chart settings, the
//                      limits or the zoom-range dialog (zoomwrong: with an
//                      end time outside its day) instead of the window
//     --dialog print   grabs the print dialog as the print command shows it
//     --pdf FILE.pdf   with --dialog print: then prints into the PDF file
//     --out FILE.png   grabs the window into the file and ends
//     --seconds S      else stays open S seconds (3 by default)
#include "bench/BenchApp.h"
#include "recordings/FormGrafTabLimits.h"
#include "recordings/FormNewDateTime.h"
#include "recordings/FormSetZoomFromTo.h"
#include "platform/gui/DateTimePicker.h"
#include "recordings/FormRecordsInfo.h"
#include "recordings/GrafPrintForm.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "link/QZLogDecode.h"
#include "recordings/MeasurementColumns.h"
#include "tests/common/WhenShown.h"
#include "tests/recordings_graf/GrafFixtures.h"
#include "platform/chart/Chart.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace qzlink;

namespace {

void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QString Option(const QStringList &args, const QString &name, const QString &fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString view = Option(args, QStringLiteral("--view"), QStringLiteral("side"));
    const int records = Option(args, QStringLiteral("--records"), QStringLiteral("60416")).toInt();
    const QString lang = Option(args, QStringLiteral("--lang"), QStringLiteral("DE"));
    const QString out = Option(args, QStringLiteral("--out"), QString());
    const int seconds = Option(args, QStringLiteral("--seconds"), QStringLiteral("3")).toInt();
    const bool zoom = args.contains(QStringLiteral("--zoom"));
    const int top = Option(args, QStringLiteral("--top"), QStringLiteral("0")).toInt();
    const QString dialog = Option(args, QStringLiteral("--dialog"), QString());

    platform::SetFormatLocale(lang == QLatin1String("EN") ? QStringLiteral("en_GB") : QStringLiteral("de_DE"));
    // As the main window does at start: the language file beside the program
    // and the widths of the date and time columns from sample texts.
    platform::App().ExeDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
    platform::SetLanguageFile(platform::App().ExeDir + QStringLiteral("Language_") + lang + QStringLiteral(".ini"));
    QZLogDecode.LoadLanguageTexts();
    recordings::LoadColumnCaptions();
    const QFontMetrics fm(app.font());
    recordings::DateColumnWidth = fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 8;
    recordings::TimeColumnWidth = fm.horizontalAdvance(QStringLiteral("00:00:00")) + 8;
    const QString dir = QDir::tempPath() + QStringLiteral("/graf_screenshot");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/SN_1234_00042_1.dbf");
    recordings::TGrafTabForm *w = bench::OpenRecordingWindow(file, records, QSize(1280, 760));
    if (!w)
        return 1;
    w->setWindowTitle(QStringLiteral("Datei: ") + file);
    if (view == QLatin1String("stacked"))
        w->AnsichtBeideUpDownExecute();
    else if (view == QLatin1String("table"))
        w->AnsichtTabelleExecute();
    else if (view != QLatin1String("chart") && view != QLatin1String("3d"))
        w->AnsichtBeideLeftRightExecute();
    if (view == QLatin1String("3d"))
        w->Action(QStringLiteral("Ansicht3D"))->trigger();
    w->show();
    w->FormActivate();
    if (view == QLatin1String("gap")) {
        // Around the gap of the internal temperature (records 20000 to 20299).
        const double start = 45352.0 + 19800 / 1440.0, stop = 45352.0 + 20500 / 1440.0;
        w->ChartMeas->BottomAxis().SetMinMax(start, stop);
        w->Tab().AutoTimeMinDown = w->Tab().AutoTimeMaxDown = false;
        w->SpeedButtonAutoTimeMin->setChecked(false);
        w->SpeedButtonAutoTimeMax->setChecked(false);
    }
    if (zoom) {
        // The table view has no chart: its rows are marked by the time range
        // a zoom over the middle third would give.
        if (view == QLatin1String("table")) {
            const double first = w->Tab().RowTime(1), last = w->Tab().RowTime(w->Tab().LastTableRow());
            w->Tab().SelectTimeRange(first + (last - first) / 3, first + 2 * (last - first) / 3);
        } else {
            w->ChartMeas->RepaintNow();
            const QRect r = w->ChartMeas->ChartRect();
            QWidget *canvas = w->ChartMeas->Canvas();
            const QPoint from(r.left() + r.width() / 3, r.top() + r.height() / 5);
            const QPoint to(r.left() + 2 * r.width() / 3, r.bottom() - r.height() / 5);
            SendMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, from);
            SendMouse(canvas, QEvent::MouseMove, Qt::LeftButton, to);
            SendMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, to);
        }
    }
    if (top > 0)
        w->SetTopRow(top);
    QWidget *shown = w;
    if (dialog == QLatin1String("records")) {
        recordings::TFormRecordsInfo &info = recordings::RecordsInfoForm();
        w->Tab().FillRecordsInfo(info);
        info.show();
        shown = &info;
    } else if (dialog == QLatin1String("datetime")) {
        recordings::TFormNewDateTime &form = recordings::NewDateTimeForm();
        // The texts the chart settings' "change min." button hands over, in the chosen language.
        const auto text = [](const char *key) { return platform::ReadLanguageText(QStringLiteral("UnitGrafSet"), QLatin1String(key)); };
        form.Prepare(text("msgSetStartTime"), text("msgCurrentStartTime"), text("msgChangedStartTime"), w->Tab().RowTime(1),
                     2000, 2199);
        form.show();
        shown = &form;
    } else if (dialog == QLatin1String("popup")) {
        w->ShowPopupMenuGridMeas(w->mapToGlobal(QPoint(400, 300)));
        shown = w->PopupMenuGridMeas;
    }
    if (dialog == QLatin1String("print")) {
        // The print command fills the dialog from the window and shows it modally.
        const QString pdf = Option(args, QStringLiteral("--pdf"), QString());
        recordings::TGrafPrintForm &form = recordings::GrafPrintDialog();
        form.Printer().setOutputFormat(QPrinter::PdfFormat);
        form.Printer().setOutputFileName(pdf.isEmpty() ? dir + QStringLiteral("/print.pdf") : pdf);
        test_common::WhenShown(&form, [&form, out, pdf] {
            QTimer::singleShot(500, &form, [&form, out, pdf] {
                if (!out.isEmpty())
                    form.grab().save(out);
                (pdf.isEmpty() ? form.ButtonCancel : form.ButtonPrint)->click();
            });
        });
        QTimer::singleShot(300, &app, [w] {
            w->ExportPrintTabelleExecute();
            QApplication::quit();
        });
        return app.exec();
    }
    // The window's own modal dialogs: grabbed from inside their loop.
    const struct {
        const char *name;
        void (recordings::TGrafTabForm::*command)();
    } modal[] = {{"settings", &recordings::TGrafTabForm::AnsichtSettingsExecute},
                 {"limits", &recordings::TGrafTabForm::ToolButtonLimitsClick},
                 {"zoom", &recordings::TGrafTabForm::mnuManualSelectClick},
                 {"zoomwrong", &recordings::TGrafTabForm::mnuManualSelectClick}};
    for (const auto &m : modal) {
        if (dialog != QLatin1String(m.name))
            continue;
        QTimer::singleShot(700, &app, [out, dialog]() {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (dialog == QLatin1String("zoomwrong"))
                recordings::SetZoomFromToForm().DateTimePickerTimeTo->SetDateTime(5.0 / 24);
            QTimer::singleShot(300, d, [d, out]() {
                d->grab().save(out.isEmpty() ? QStringLiteral("dialog.png") : out);
                d->reject();
            });
        });
        (w->*m.command)();
        return 0;
    }
    if (!out.isEmpty()) {
        QTimer::singleShot(700, &app, [shown, out]() {
            shown->grab().save(out);
            QApplication::quit();
        });
    } else {
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    }
    return app.exec();
}
