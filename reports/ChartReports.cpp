// The statistics chart outside the window: printed on one page, saved as a
// JPEG picture and opened, or written under the statistics table into the
// spreadsheet file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>

#include "core/ErrorLog.h"
#include "core/ShellOpenFile.h"
#include "core/Language.h"
#include "platform/os/Files.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridExport.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

// The chart picture of the reports: 1000 by 535, JPEG at quality 100.
constexpr int kAnchoGrafico = 1000;
constexpr int kAltoGrafico = 535;

}  // namespace

void MainFormReports::ButtonEstadisticasImprimirClick(QObject*) {
    try {
        QPrinter impresora(QPrinter::HighResolution);
        if (!Dialogs().PrinterSetup(impresora)) return;
        if (!ChartEstadisticas->Print(impresora)) throw std::runtime_error("the printer could not be used");
    } catch (const std::exception& e) {
        GuardarError("218", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::ButtonEstaditicasSaveImageClick(QObject*) {
    try {
        std::string fichero = "Tallyro_" + Traducir("GENERAL_Estadisticas");
        if (!Dialogs().SaveFile("", Traducir("GENERAL_Foto") + " (*.jpg)", "jpg", fichero)) return;
        if (!ChartEstadisticas->SavePicture(fichero, kAnchoGrafico, kAltoGrafico, 100))
            throw std::runtime_error("the picture could not be written to " + fichero);
        Dialogs().ShellOpen(fichero);
    } catch (const std::exception& e) {
        GuardarError("219", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::ButtonEstCrearExcelConGraficoClick(QObject*) {
    try {
        const std::string carpeta = PathJoin(DirAplicacion, "Temp");
        QDir().mkpath(QString::fromStdString(carpeta));
        // A fresh picture each time: the last one goes first.
        const QString grafico = QString::fromStdString(PathJoin(carpeta, "grafico.jpg"));
        QFile::remove(grafico);
        if (!ChartEstadisticas->SavePicture(grafico.toStdString(), kAnchoGrafico, kAltoGrafico, 100))
            throw std::runtime_error("the chart picture could not be written");
        ReportExtras extras = TituloInforme(GridEstFormatoTabla, "ESTADISTICAS");
        // The picture as written, under the table after an empty row.
        extras.pictureBelow = QImage(grafico);
        CeldasConValor(extras, GridEstFormatoTabla, "ESTADISTICAS");
        const std::string fichero = PathJoin(carpeta, "temp.xlsx");
        try {
            ExportGridToWorkbook(*GridEstFormatoTabla, fichero, extras);
            AbrirOIndicarFichero(fichero);
        } catch (const GridExportError& e) {
            Dialogs().ShowMessage(Traducir("ERROR_error") + ": " + e.what(), "", BoxIcon::Error, BoxButtons::Ok);
        }
        CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
    } catch (const std::exception& e) {
        GuardarError("220", e.what(), LiteQueryErrores, VersionTexto());
    }
}
