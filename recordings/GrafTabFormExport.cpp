// The measurement window's picture export: the chart as it is shown to the
// clipboard (bitmap, Windows metafile, enhanced metafile) and to a file of
// the type its extension names.
#include "recordings/GrafExport.h"
#include "recordings/GrafTabForm.h"
#include "platform/AppContext.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartPictures.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/JpegWriter.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MetafileWriters.h"
#include "platform/gui/PictureFiles.h"

#include <QFileDialog>
#include <QFileInfo>

namespace recordings {

using platform::chart::ChartBitmap;
using platform::chart::ChartVectorPicture;

QFileDialog *TGrafTabForm::SaveDialog1()
{
    if (!m_saveDialog) {
        m_saveDialog = new QFileDialog(this);
        m_saveDialog->setObjectName(QStringLiteral("SaveDialog1"));
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
        // The default extension is added only to a name without one, so any
        // other extension stays; an existing file is asked about first.
        m_saveDialog->setDefaultSuffix(QStringLiteral("bmp"));
        m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
        m_saveDialog->setSizeGripEnabled(true);
    }
    return m_saveDialog;
}

void TGrafTabForm::ExportBMPExecute() { platform::gui::CopyImageToClipboard(ChartBitmap(*ChartMeas)); }

void TGrafTabForm::ExportWMFExecute()
{
    QString error;
    const QByteArray bytes = platform::gui::WmfBytes(ChartVectorPicture(*ChartMeas), &error);
    if (bytes.isEmpty())
        platform::gui::ShowException(error);
    else
        platform::gui::CopyMetafileToClipboard(platform::gui::kWmfMimeType, bytes);
}

void TGrafTabForm::ExportEMFExecute()
{
    QString error;
    const QByteArray bytes = platform::gui::EmfBytes(ChartVectorPicture(*ChartMeas), &error);
    if (bytes.isEmpty())
        platform::gui::ShowException(error);
    else
        platform::gui::CopyMetafileToClipboard(platform::gui::kEmfMimeType, bytes);
}

void TGrafTabForm::ExportDateiExecute()
{
    QFileDialog &dialog = *SaveDialog1();
    dialog.setDirectory(platform::App().DataDir + QStringLiteral("Measure/"));
    const QStringList filters = platform::gui::NameFilters(property("SaveDialog1Filter").toString());
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    QString chosen;
    if (!platform::gui::AskFileDialog(dialog, SaveDialogResponder, chosen))
        return;

    QString extension, error;
    QByteArray bytes;
    switch (PictureFileTypeOf(chosen, &extension)) {
    case PictureFileType::Bitmap:
        bytes = platform::gui::BmpBytes(ChartBitmap(*ChartMeas));
        break;
    case PictureFileType::Wmf:
        bytes = platform::gui::WmfBytes(ChartVectorPicture(*ChartMeas), &error);
        break;
    case PictureFileType::Emf:
        bytes = platform::gui::EmfBytes(ChartVectorPicture(*ChartMeas), &error);
        break;
    case PictureFileType::Jpeg: {
        // The JPEG is made of the bitmap the clipboard holds then (and keeps).
        const QImage bitmap = ChartBitmap(*ChartMeas);
        platform::gui::CopyImageToClipboard(bitmap);
        QImage picture = platform::gui::ClipboardImage();
        if (picture.isNull())
            picture = bitmap;  // a platform without a clipboard
        bytes = platform::gui::JpegBytes(picture, kExportJpegQuality, &error);
        break;
    }
    case PictureFileType::Refused:
        platform::gui::ShowMessage(FileExtNotValidText(extension));
        return;
    }
    if (bytes.isEmpty()) {
        platform::gui::ShowException(platform::gui::CannotCreateFileText(chosen, error));
        return;
    }
    if (!platform::gui::WritePictureFile(chosen, bytes, &error))
        platform::gui::ShowException(error);
}

} // namespace recordings
