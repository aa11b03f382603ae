// The search results: the statement run on the page's filters, one row per
// movement (a fuel row under each vehicle purchase with a reading), the four
// total rows, and how the results grid looks. The same search with nothing
// changed keeps the results it built.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/MovementListGrid.h"
#include "platform/db/DataStamp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridContentTag.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"
#include "reports/SearchStatement.h"

using namespace platform;

namespace {

constexpr int kColumnas = 5;
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);
// The type code of the difference row.
const char* const kTipoDiferencia = "5";

TAdvStringGrid* GridDe(QObject* sender, TAdvStringGrid* porDefecto) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
    return grid ? grid : porDefecto;
}


// The visible cells of a row, none with a picture unless set after.
void EscribirVisibles(TAdvStringGrid* grid, int fila, const std::array<std::string, kColumnas>& textos) {
    for (int c = 0; c < kColumnas; ++c) {
        grid->SetCell(c, fila, textos[size_t(c)]);
        if (grid->HasCellPicture(c, fila)) grid->RemoveCellPicture(c, fila);
    }
}

// A row is written over as a whole, so the rows of the last search (or of
// an export's title row) are reused without anything of theirs staying.
void FilaTotal(TAdvStringGrid* grid, int fila, const std::string& tipo, const std::string& etiqueta,
               const std::string& suma, int alto, const std::string& exacta = "") {
    const std::string nada;
    EscribirOcultas(grid, fila, {&tipo, &nada, &nada, &nada, &nada, &nada, &nada, &nada, &nada, &nada});
    EscribirVisibles(grid, fila, {"", "", etiqueta, suma, ""});
    grid->SetCell(kColMovCantidad, fila, exacta);
    grid->SetRowHeight(fila, alto);
}

// Drawn once at the end, however many rows.
struct Relleno {
    TAdvStringGrid* grid;
    explicit Relleno(TAdvStringGrid* g) : grid(g) { grid->BeginUpdate(); }
    ~Relleno() { grid->EndUpdate(); }
    Relleno(const Relleno&) = delete;
    Relleno& operator=(const Relleno&) = delete;
};

// No results: the grid keeps its header and its rows, emptied of texts,
// pictures, merged cells and heights.
void VaciarResultados(TAdvStringGrid* grid, const std::array<std::string, kColumnas>& cabecera, int alto) {
    Relleno relleno(grid);
    grid->SplitAllCells();
    grid->ClearCells();
    if (grid->ColCount() != kColumnas) grid->SetColCount(kColumnas);
    if (grid->RowCount() < 1) grid->SetRowCount(1);
    if (grid->FixedRows() != 1) grid->SetFixedRows(1);
    for (int r = 0; r < grid->RowCount(); ++r) {
        for (int c = 0; c < kColumnas; ++c)
            if (grid->HasCellPicture(c, r)) grid->RemoveCellPicture(c, r);
        grid->SetRowHeight(r, alto);
    }
    EscribirVisibles(grid, 0, cabecera);
}

// The search question as the filter page holds it.
PreguntaBusqueda PreguntaDePagina(TMainForm* v) {
    PreguntaBusqueda p;
    p.idCuenta = v->IdCuentaActual;
    p.desde = v->DTPicketOpBuscarFechaIni->Date();
    p.hasta = v->DTPicketOpBuscarFechaFin->Date();
    const std::string& filtro = v->FiltroCatBusqueda;
    if (!filtro.empty() && filtro != "TODOS_QZV") p.condicionCategorias = v->FiltroSQL(filtro, "c._id");
    p.minimo = v->EditBuscarFiltrCantMinima->Text();
    p.maximo = v->EditBuscarFiltrCantMaxima->Text();
    p.nombre = v->EditBuscarFiltroNombreContiene->Text();
    p.notas = v->EditBuscarFiltroNotasContiene->Text();
    p.tipo = v->CBBuscarFiltroTipo->ItemIndex();
    p.foto = v->CBBuscarFiltroTieneFoto->ItemIndex();
    return p;
}

// The search and everything its rows show besides: the number and date
// formats, the language and a stamp of the rows. "" when the stamp cannot
// be read: then nothing is kept.
std::string PreguntaConSello(TLiteQuery* query, const PreguntaBusqueda& p, const TMainForm* v) {
    return StampedQuestion(query->Connection,
                           {p.idCuenta, FechaSQL("IGUAL", p.desde), FechaSQL("IGUAL", p.hasta), p.condicionCategorias,
                            p.minimo, p.maximo, p.nombre, p.notas, std::to_string(p.tipo), std::to_string(p.foto),
                            v->NumDecimales, v->SimboloDivisa, v->FormatoFecha, Traducir("GENERAL_Fecha")});
}

}  // namespace

void MainFormReports::ButtonBuscarRealizarBusquedaClick(QObject*) {
    TLiteQuery* query = LiteQuery1;
    try {
        TMainForm* v = MainForm;
        TAdvStringGrid* grid = GridOpBuscarResultadosGrid;
        const int decimales = DecimalesCuenta(NumDecimales);
        auto importe = [&](double valor) { return NumeroConMiles(valor, decimales) + " " + SimboloDivisa; };
        const int altoNormal = grid->verticalHeader()->defaultSectionSize();

        // The same search on the same rows, with the results untouched
        // since, keeps them: nothing is read again.
        const PreguntaBusqueda busqueda = PreguntaDePagina(v);
        const std::string pregunta = PreguntaConSello(query, busqueda, v);
        if (!pregunta.empty() && GridContentTag(grid) == pregunta) {
            GridOpBuscarResultadosGridClick(grid);
            PagerBusqueda->SetActivePage(PaginaBusquedaResultados);
            return;
        }

        // A refused bound runs nothing, as a refused statement opens nothing.
        const bool abierta = PrepararBusqueda(query, busqueda) && AbrirConsulta(query, 666, true) != FalloSQL;
        auto conDatosVehiculo = [&] {
            return query->Fields(kBusTipoDatos).AsString() == "1" &&
                   TieneLecturaKm(query->Fields(kBusKilometros));
        };
        int filas = 1;
        if (abierta)
            for (query->First(); !query->Eof(); query->Next()) filas += conDatosVehiculo() ? 2 : 1;

        const char* const titulos[kColumnas] = {"GENERAL_Fecha", "GENERAL_Icono", "GENERAL_Nombre",
                                                "GENERAL_Cantidad", "GENERAL_Pago"};
        std::array<std::string, kColumnas> cabecera;
        for (int c = 0; c < kColumnas; ++c) cabecera[size_t(c)] = Traducir(titulos[c]);

        if (filas == 1) {
            VaciarResultados(grid, cabecera, altoNormal);
            CerrarConsulta(query);
            // A bound that is no number is why nothing was found: say so, at it.
            std::optional<double> cota;
            for (TEdit* e : {v->EditBuscarFiltrCantMinima, v->EditBuscarFiltrCantMaxima})
                if (!LeerLimiteBusqueda(e->Text(), cota)) {
                    Dialogs().ShowMessage(Traducir("Importar_cantidad_no_valida"), "", BoxIcon::Warning,
                                          BoxButtons::Ok);
                    e->setFocus();
                    return;
                }
            Dialogs().ShowMessage(Traducir("ERROR_Movs_sin_datos"), "", BoxIcon::Information, BoxButtons::Ok);
            return;
        }

        Relleno relleno(grid);

        grid->SplitAllCells();
        if (grid->ColCount() != kColumnas) grid->SetColCount(kColumnas);
        grid->SetRowCount(filas + 4);
        if (grid->FixedRows() != 1) grid->SetFixedRows(1);
        const std::string nada;
        EscribirOcultas(grid, 0, {&nada, &nada, &nada, &nada, &nada, &nada, &nada, &nada, &nada, &nada});
        EscribirVisibles(grid, 0, cabecera);
        grid->SetCell(kColMovCantidad, 0, "");
        grid->SetRowHeight(0, altoNormal);

        const EtiquetasVehiculo etiquetas = EtiquetasDatosVehiculo();
        const std::string claseDato = kClaseDato, claseVehiculo = kClaseVehiculo;
        auto imagen = [&](const std::string& icono) {
            return !ImageListIconosPetit ? -1 : v->IndiceIcono(icono);
        };
        // The fuel figures are asked once every row is written, on this query.
        std::vector<MainFormMovements::FilaConsumo> vehiculos;
        double ingresos = 0, gastos = 0;
        int fila = 1;
        for (query->First(); !query->Eof(); query->Next()) {
            auto campo = [&](int i) { return query->Fields(i).AsString(); };
            const std::string tipo = campo(kBusTipo);
            const std::string iconoCategoria = campo(kBusIconoCategoria);
            const std::string iconoPago = campo(kBusIconoPago);
            const std::string id = campo(kBusId);
            const std::string dia = campo(kBusFecha);
            const double cantidad = query->Fields(kBusCantidad).AsFloat();
            if (tipo == "0") gastos += cantidad;
            else if (tipo == "1") ingresos += cantidad;
            // A day that cannot be read shows as stored and gets no figures.
            bool fechaLeida = true;
            TDateTime fecha = 0;
            try {
                fecha = query->Fields(kBusFecha).AsDateTime();
            } catch (const std::exception&) {
                fechaLeida = false;
            }
            // Hidden cells first: the alignment of the visible ones reads the row's kind.
            EscribirOcultas(grid, fila,
                            {&tipo, &iconoPago, &iconoCategoria, &id, &claseDato, &nada, &nada, &nada, &nada, &nada});
            EscribirVisibles(grid, fila,
                             {fechaLeida ? FechaAMostrar(true, FormatoFecha, fecha) : dia, "", campo(kBusNombre),
                              importe(cantidad), ""});
            grid->SetCell(kColMovCantidad, fila, TextoCantidadExacta(cantidad));
            if (!iconoCategoria.empty()) {
                grid->SetRowHeight(fila, 40);
                for (const auto& [columna, icono] : {std::pair{1, &iconoCategoria}, std::pair{4, &iconoPago}}) {
                    const int i = imagen(*icono);
                    if (i >= 0) grid->SetCellPicture(columna, fila, ImageListIconosPetit->Picture(i));
                }
            } else {
                grid->SetRowHeight(fila, altoNormal);
            }
            ++fila;
            if (!conDatosVehiculo()) continue;

            const std::string kilometros = campo(kBusKilometros);
            const std::string volumen = campo(kBusVolumen);
            const std::string coste = campo(kBusCoste);
            const std::string categoria = campo(kBusIdCategoria);
            EscribirOcultas(grid, fila,
                            {&tipo, &iconoPago, &iconoCategoria, &id, &claseVehiculo, &kilometros, &volumen, &coste,
                             &dia, &categoria});
            EscribirVisibles(grid, fila, {"", "", TextoDatosVehiculo(etiquetas, kilometros, volumen, coste), "", ""});
            grid->SetCell(kColMovCantidad, fila, "");
            grid->SetRowHeight(fila, 70);
            grid->MergeCells(0, fila, 2, 1);
            grid->MergeCells(3, fila, kColumnas - 3, 1);
            if (fechaLeida) vehiculos.push_back({fila, fecha, categoria});
            ++fila;
        }

        FilaTotal(grid, fila, "", Traducir("ESTADISTICAS_Totales"), "", altoNormal);
        grid->MergeCells(2, fila, kColumnas - 2, 1);
        FilaTotal(grid, fila + 1, "1", Traducir("GENERAL_Ingresos"), importe(ingresos), altoNormal,
                  TextoCantidadExacta(ingresos));
        FilaTotal(grid, fila + 2, "0", Traducir("GENERAL_Gastos"), importe(gastos), altoNormal,
                  TextoCantidadExacta(gastos));
        FilaTotal(grid, fila + 3, kTipoDiferencia, Traducir("GENERAL_Diferencia"), importe(ingresos - gastos),
                  altoNormal, TextoCantidadExacta(ingresos - gastos));

        // A title wider than its column ("Payment" over 36 pixels) widens it.
        const int anchos[kColumnas] = {85, 40, 260, 150, 36};
        QFont negrita = grid->font();
        negrita.setBold(true);
        const QFontMetrics medidas(negrita);
        for (int c = 0; c < kColumnas; ++c) {
            const int titulo = medidas.horizontalAdvance(QString::fromStdString(cabecera[size_t(c)]));
            grid->SetColWidth(c, std::max(anchos[c], titulo + 12));
        }

        // The figures of each vehicle up to its purchase's day.
        v->EscribirConsumosVehiculos(query, grid, 3, vehiculos);

        GridOpBuscarResultadosGridClick(grid);
        PagerBusqueda->SetActivePage(PaginaBusquedaResultados);
        CerrarConsulta(query);
        // Marked last: every write above clears the mark.
        SetGridContentTag(grid, pregunta);
    } catch (const std::exception& e) {
        GuardarError("177", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(query);
    }
}

void MainFormReports::GridOpBuscarResultadosGridClick(QObject* Sender) {
    TAdvStringGrid* grid = GridDe(Sender, GridOpBuscarResultadosGrid);
    const int fila = grid->Row();
    if (fila < 0) return;
    // A selected row keeps its type's colour.
    grid->SetSelectedTextColor(grid->CellLook(0, fila).fontColor);
}

void MainFormReports::GridOpBuscarResultadosGridGetAlignment(QObject* Sender, int ARow, int ACol,
                                                             Qt::Alignment& HAlign, Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    HAlign = Qt::AlignHCenter;
    if (ACol == 3 && ARow >= 1 &&
        GridDe(Sender, GridOpBuscarResultadosGrid)->Cell(kColMovClase, ARow) != kClaseVehiculo)
        HAlign = Qt::AlignRight;
}

void MainFormReports::GridOpBuscarResultadosGridGetCellColor(QObject* Sender, int ARow, int ACol, QBrush&,
                                                             QFont& AFont, QColor& AFontColor) {
    if (ACol == 3) AFont.setBold(true);
    if (ARow < 1) return;
    TAdvStringGrid* grid = GridDe(Sender, GridOpBuscarResultadosGrid);
    // Movement rows and the three sum rows in their type's colour; the
    // first total row and the fuel rows keep the grid's.
    if (grid->Cell(kColMovClase, ARow) == kClaseVehiculo) return;
    const std::string tipo = grid->Cell(kColMovTipo, ARow);
    if (tipo == "1") AFontColor = kVerde;
    else if (tipo == "0") AFontColor = kRojo;
    else if (tipo == kTipoDiferencia) AFontColor = kAzul;
}

void MainFormReports::GridOpBuscarResultadosGridGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap) {
    WordWrap = TextoLargoEnColumna(GridDe(Sender, GridOpBuscarResultadosGrid), ACol, ARow, {2});
}
