// The report of a summary grid: its title rows by report kind, and the grid
// written to the spreadsheet file or printed.
#include <QDir>
#include <QLabel>

#include "app/Principalform.h"
#include "core/ShellOpenFile.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "platform/os/Clock.h"
#include "platform/os/DateTime.h"
#include "platform/os/Files.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"
#include "reports/ReportCellValues.h"
#include "reports/StatisticsModel.h"

using namespace platform;

namespace {

// Room above and below the logo in its row.
constexpr int kMargenLogo = 10;

// The caption of a label of another page, found by its name; "" when the
// page is not there.
std::string TextoEtiqueta(const char* nombre) {
    const auto* etiqueta = MainForm ? MainForm->findChild<QLabel*>(nombre) : nullptr;
    return etiqueta ? etiqueta->text().toStdString() : "";
}

// A title cell from `col` to the last column, merged when it spans more
// than one; a grid narrower than `col` takes it in its last column.
void Titulo(ReportTitleRow& fila, int col, int ultima, const std::string& texto) {
    col = std::max(0, std::min(col, ultima));
    if (fila.texts.size() <= size_t(col)) fila.texts.resize(size_t(col) + 1);
    fila.texts[size_t(col)] = texto;
    if (ultima > col) fila.merges.push_back({col, ultima});
}

}  // namespace

ReportExtras MainFormReports::TituloInforme(TAdvStringGrid* grid, const std::string& tipo) {
    ReportExtras extras;
    const int ultima = std::max(ShownColumns(*grid) - 1, 0);
    const QImage logo = ImageLogo && ImageLogo->HasPicture() ? ImageLogo->Picture().toImage() : QImage();
    ReportTitleRow fila;
    fila.height = (logo.isNull() ? 0 : logo.height()) + kMargenLogo;
    extras.pictures.push_back({0, 0, logo});

    // The logo cell: column 0 alone, columns 0 and 1, or the whole row.
    auto logoHasta = [&](int col) {
        if (std::min(col, ultima) > 0) fila.merges.push_back({0, std::min(col, ultima)});
    };
    auto conTitulo = [&](const std::string& texto) {
        logoHasta(1);
        Titulo(fila, 2, ultima, texto);
    };
    if (tipo == "ESTADISTICAS") {
        Titulo(fila, 1, ultima, TituloEstadisticas);
    } else if (tipo == "GASTOS_INGRESOS") {
        // Both days with their year, also in the current year.
        conTitulo(Traducir("GENERAL_Gast_ingresos") + "\r" +
                  FechaAMostrar(false, FormatoFecha, MainForm->DTOpGastIngrResumenFechaIni->Date()) + " - " +
                  FechaAMostrar(false, FormatoFecha, MainForm->DTOpGastIngrResumenFechaFin->Date()));
    } else if (tipo == "DEUDAS") {
        conTitulo(Traducir("GENERAL_Deudas"));
    } else if (tipo == "CUPONES") {
        conTitulo(Traducir("CUPONES_Cupones"));
    } else if (tipo == "PRESUPUESTOS") {
        conTitulo(Traducir("GENERAL_Presupuestos") + "\r" + TextoEtiqueta("LabelOpPresFechaVisual"));
    } else if (tipo == "LISTA_COMPRAS_ITEMS") {
        conTitulo(Traducir("LISTA_DE_COMPRAS_lista_de_compras") + "\r" + TextoEtiqueta("Label97"));
    } else if (tipo == "RESUMEN_GRUPOS") {
        conTitulo(Traducir("Estadisticas_resumen_grupos"));
    } else if (tipo == "BUSQUEDAS") {
        conTitulo(Traducir("BUSQUEDAS_Busqueda_titulo"));
    } else if (tipo == "CATEGORIES" || tipo == "FORMAS_DE_PAGO") {
        // The logo alone on its row; the list's name and the account below.
        logoHasta(ultima);
        extras.titleRows.push_back(fila);
        fila = {};
        Titulo(fila, 0, ultima, Traducir(tipo == "CATEGORIES" ? "GENERAL_Categorias" : "GENERAL_Formas_de_pago"));
        extras.titleRows.push_back(fila);
        fila = {};
        Titulo(fila, 0, ultima, Traducir("GENERAL_Cuenta") + ":" + NombreCuentaActual);
    }
    extras.titleRows.push_back(fila);
    return extras;
}

void MainFormReports::CeldasConValor(ReportExtras& extras, TAdvStringGrid* grid, const std::string& tipo) {
    CeldasCuenta c;
    c.simbolo = SimboloDivisa;
    c.decimales = DecimalesDe(NumDecimales);
    c.formatoFecha = FormatoFecha;
    c.miles = CurrentLocale().thousandSeparator;
    c.decimal = CurrentLocale().decimalSeparator;
    c.anoActual = DecodeDateTime(Now()).year;
    extras.cellValue = LectorCeldasInforme(grid, tipo, c);
}

void MainFormReports::ConvertirOImprimirGrid(const std::string& modo, TAdvStringGrid* grid, bool conTitulo,
                                             const std::string& tipo) {
    try {
        if (!grid) return;
        // Reports print their pictures, the logo among them.
        GridPrintSettings ajustes = PrintSettingsOf(*grid);
        ajustes.pictures = true;
        SetPrintSettings(*grid, ajustes);
        ReportExtras extras = conTitulo ? TituloInforme(grid, tipo) : ReportExtras{};
        auto cajaError = [](const std::string& mensaje) {
            Dialogs().ShowMessage(Traducir("ERROR_error") + ": " + mensaje, "", BoxIcon::Error, BoxButtons::Ok);
        };
        if (modo == "CONVERTIR") {
            const std::string carpeta = PathJoin(DirAplicacion, "Temp");
            QDir().mkpath(QString::fromStdString(carpeta));
            const std::string fichero = PathJoin(carpeta, "temp.xlsx");
            CeldasConValor(extras, grid, tipo);
            try {
                ExportGridToWorkbook(*grid, fichero, extras);
            } catch (const GridExportError& e) {
                cajaError(e.what());
                return;
            }
            // A desktop that cannot open it leaves the file where it is, and says so.
            AbrirOIndicarFichero(fichero);
        } else if (modo == "IMPRIMIR") {
            try {
                PrintGridAfterSetup(*grid, extras);
            } catch (const GridPrintError& e) {
                cajaError(e.what());
            }
        }
    } catch (const std::exception& e) {
        GuardarError("170", e.what(), LiteQueryErrores, VersionTexto());
    }
}
