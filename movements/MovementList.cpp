// The movement list: the balances of the period, the column titles and one
// row per movement, with a fuel row under each vehicle purchase; and the
// events of its page (pickers, order button, grid).
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "platform/db/DataStamp.h"
#include "movements/MainFormMovements.h"
#include "movements/MovementListGrid.h"
#include "movements/PeriodBalances.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/GridContentTag.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

const char* const kOpcionOrden = "GAST_INGR_ORDEN";
const char* const kOrdenAscendente = "FECHA_ASC";
const QColor kVerde(0, 0x80, 0);
const QColor kRojo(0xFF, 0, 0);
constexpr int kAltoFilaMovimiento = 40;

// A row of the list statement, slots in its column order.
enum CampoLista {
    kCampoId,
    kCampoFecha,
    kCampoCategoria,
    kCampoIconoCategoria,
    kCampoNombre,
    kCampoCantidad,
    kCampoIconoPago,
    kCampoTipo,
    kCampoTipoDatos,
    kCampoKilometros,
    kCampoVolumen,
    kCampoCoste,
    kCampoIdCategoria,
    kCamposLista
};


// The width of a title in a font; the same few titles are measured at every
// list, so their widths are kept.
int AnchoTexto(const QFont& fuente, const std::string& texto) {
    static std::map<std::pair<QString, std::string>, int> medidos;
    const auto clave = std::make_pair(fuente.key(), texto);
    auto it = medidos.find(clave);
    if (it == medidos.end()) {
        if (medidos.size() > 64) medidos.clear();
        it = medidos.emplace(clave, QFontMetrics(fuente).horizontalAdvance(QString::fromStdString(texto))).first;
    }
    return it->second;
}

TAdvStringGrid* GridDe(QObject* sender, TAdvStringGrid* porDefecto) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
    return grid ? grid : porDefecto;
}

}  // namespace

void PrepararListaMovimientos(TLiteQuery* query, TDateTime desde, TDateTime hasta, const std::string& idCuenta,
                              bool ascendente, int limite) {
    LimpiarSQL(query);
    // The end compares whole days: a moment text of the last day is inside,
    // and the account's date index still seeks both ends.
    std::string sql =
        "SELECT m._id,m.mov_fecha,m.mov_categoria,c.icono_cat,m.mov_nombre,m.mov_cantidad,fp.fp_icono,"
        "m.mov_tipo_mov,c.cat_tipo_datos,m.mov_gasofa_mileage,m.mov_gasofa_volum,m.mov_gasofa_coste_litro,"
        "c._id AS ID_CATEGORIA FROM CATEGORIES c,MOVIMENTS m,FORMA_DE_PAGO fp"
        " WHERE m.mov_id_forma_pago=fp._id AND m.mov_categoria=c._id AND m.mov_fecha>=:desde AND m.mov_fecha<:hasta";
    if (!idCuenta.empty()) sql += " AND m.id_cuenta=:cuenta";
    sql += ascendente ? " ORDER BY m.mov_fecha,m.mov_fecha_creacion"
                      : " ORDER BY m.mov_fecha DESC,m.mov_fecha_creacion DESC";
    if (limite > 0) sql += " LIMIT " + std::to_string(limite);
    query->SQL.Add(sql);
    query->ParamByName("desde").SetString(FechaSQL("SIN_HORA", desde));
    query->ParamByName("hasta").SetString(LimiteDiaSQL(hasta, true));
    if (!idCuenta.empty()) query->ParamByName("cuenta").SetString(idCuenta);
}

// Periods longer than this show their first screenful before the rest.
constexpr double kDiasListaLarga = 92;

void MainFormMovements::CargarResumenMovimientos(TLiteQuery* query, TAdvStringGrid* grid, TDateTime desde,
                                                 TDateTime hasta, const std::string& idCuenta) {
    try {
        const bool ascendente =
            LeerOpcion(LiteQuery1, kOpcionOrden, IdCuentaActual, "op_dato1_str") == kOrdenAscendente;
        const TDateTime inicio = DTOpGastIngrResumenFechaIni->Date();
        const TDateTime fin = DTOpGastIngrResumenFechaFin->Date();
        const int decimales = DecimalesCuenta(NumDecimales);
        // The order button shows the order in use; a new picture only when it changes.
        if (ButtonGastIngrOpCambiarOrden && ButtonGastIngrOpCambiarOrden->property("ascendente") != ascendente) {
            ButtonGastIngrOpCambiarOrden->setProperty("ascendente", ascendente);
            ButtonGastIngrOpCambiarOrden->setIcon(platform::StandardIcon(ascendente ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        }

        // The same question on the same rows, with the grid untouched since
        // it was answered, keeps the list it shows: a page visited again
        // builds nothing. Any row changed by any connection moves the stamp.
        const std::string pregunta = StampedQuestion(
            query->Connection, {FechaSQL("IGUAL", desde), FechaSQL("IGUAL", hasta), FechaSQL("IGUAL", inicio),
                                FechaSQL("IGUAL", fin), idCuenta, IdCuentaActual, ascendente ? "1" : "0",
                                NumDecimales, SimboloDivisa, FormatoFecha, Traducir("GENERAL_Fecha")});
        if (!pregunta.empty() && GridContentTag(grid) == pregunta) {
            GridMenuGastIngrResumenClick(dynamic_cast<QObject*>(this));
            return;
        }

        auto importe = [&](double valor) { return NumeroConMiles(valor, decimales) + " " + SimboloDivisa; };

        // Drawn once at the end, however many rows.
        struct Relleno {
            TAdvStringGrid* grid;
            explicit Relleno(TAdvStringGrid* g) : grid(g) { grid->BeginUpdate(); }
            ~Relleno() { grid->EndUpdate(); }
        } relleno(grid);

        // Rows of the last list are written over, every cell of every kind
        // of row (texts, hidden cells, pictures, heights), so nothing of it
        // stays; reusing them spares making and destroying every cell. A
        // row's colour follows its hidden type (the colour handler).
        grid->SplitAllCells();
        if (grid->ColCount() != kColumnasMovimientos) grid->SetColCount(kColumnasMovimientos);
        if (grid->RowCount() < kFilasFijasMovimientos) grid->SetRowCount(kFilasFijasMovimientos);
        if (grid->FixedRows() != kFilasFijasMovimientos) grid->SetFixedRows(kFilasFijasMovimientos);
        // Most rows are movement rows: new rows come at their height.
        grid->SetDefaultRowHeight(kAltoFilaMovimiento);

        // Balances before the first day and at the end of the last one; the
        // end balance is asked with the start as its year date, and the
        // balance routine counts it in the year of the last day. Within one
        // year the end is the start plus the period's net.
        double saldoInicial = 0, saldoFinal = 0;
        bool finalLeido = false;
        try {
            const SaldosPeriodo saldos = SaldosDelPeriodo(query, IdCuentaActual, inicio, fin);
            saldoInicial = saldos.inicial;
            saldoFinal = saldos.final;
            finalLeido = saldos.finalLeido;
        } catch (const std::exception& e) {
            GuardarError("94", e.what(), query, VersionTexto());
            saldoInicial = MainForm->CalcularSaldoCuenta(query, "INICIAL", inicio, 0, IdCuentaActual);
        }
        if (!finalLeido) saldoFinal = MainForm->CalcularSaldoCuenta(query, "FINAL", inicio, fin, IdCuentaActual);
        const char* const titulos[kColumnasMovimientos] = {"GENERAL_Fecha", "GENERAL_Icono", "GENERAL_Nombre",
                                                           "GENERAL_Cantidad", "GENERAL_Pago"};
        for (int r = 0; r < kFilasFijasMovimientos; ++r) {
            for (int c = 0; c < kColumnasMovimientos; ++c)
                grid->SetCell(c, r, r == 2 ? Traducir(titulos[c]) : std::string());
        }
        grid->SetCell(0, 0, Traducir("GENERAL_Saldo_inicial") + " " + FechaAMostrar(false, FormatoFecha, inicio));
        grid->SetCell(3, 0, importe(saldoInicial));
        grid->SetCell(0, 1, Traducir("GENERAL_Saldo_final") + " " + FechaAMostrar(false, FormatoFecha, fin));
        grid->SetCell(3, 1, importe(saldoFinal));
        // The exact balances beside the shown ones, for the export.
        grid->SetCell(kColMovCantidad, 0, TextoCantidadExacta(saldoInicial));
        grid->SetCell(kColMovCantidad, 1, TextoCantidadExacta(saldoFinal));
        grid->SetCell(kColMovCantidad, 2, "");

        // A title wider than its column ("Payment" over 36 pixels) widens it.
        const int anchos[kColumnasMovimientos] = {85, 40, 250, 100, 36};
        QFont negrita = grid->font();
        negrita.setBold(true);
        const EtiquetasVehiculo etiquetas = EtiquetasDatosVehiculo();
        const std::string claseDato = kClaseDato, claseVehiculo = kClaseVehiculo, nada;

        // The fuel rows' figures are asked once every row is written, on
        // this same query.
        std::vector<FilaConsumo> vehiculos;
        // A list shows few distinct days and icons: each day's text and each
        // icon's picture is made once per list.
        std::map<TDateTime, std::string> dias;
        auto diaAMostrar = [&](TDateTime fecha) -> const std::string& {
            const TDateTime dia = DateOf(fecha);
            auto it = dias.find(dia);
            if (it == dias.end()) it = dias.emplace(dia, FechaAMostrar(true, FormatoFecha, dia)).first;
            return it->second;
        };
        std::map<std::string, QPixmap, std::less<>> iconos;
        auto iconoDe = [&](const std::string& nombre) -> const QPixmap& {
            auto it = iconos.find(nombre);
            if (it == iconos.end()) {
                const int imagen = MainForm->IndiceIcono(nombre);
                it = iconos
                         .emplace(nombre, imagen >= 0 && ImageListIconosPetit ? ImageListIconosPetit->Picture(imagen)
                                                                              : QPixmap())
                         .first;
            }
            return it->second;
        };
        // Writes the query's current row at `fila`, and a fuel row under a
        // vehicle purchase with a reading; answers the next free row. The
        // grid grows as rows come, by quarters: a list read row by row from
        // the statement is sized a few dozen times, not once per row, and
        // holds at most a quarter more rows than it shows while it grows.
        auto escribirFila = [&](int fila) {
            auto campo = [&](int i) { return query->Fields(i).AsString(); };
            const bool conDatosVehiculo =
                campo(kCampoTipoDatos) == "1" && TieneLecturaKm(query->Fields(kCampoKilometros));
            if (grid->RowCount() < fila + 2) grid->SetRowCount(std::max(fila + 2, fila + fila / 4));
            const std::string tipo = campo(kCampoTipo);
            const std::string iconoCategoria = campo(kCampoIconoCategoria);
            const std::string iconoPago = campo(kCampoIconoPago);
            const std::string id = campo(kCampoId);
            const std::string dia = campo(kCampoFecha);
            // A day that cannot be read shows as stored and gets no figures.
            bool fechaLeida = true;
            TDateTime fecha = 0;
            try {
                fecha = query->Fields(kCampoFecha).AsDateTime();
            } catch (const std::exception&) {
                fechaLeida = false;
            }
            // Hidden cells first: the alignment of the visible ones reads the row's kind.
            EscribirOcultas(grid, fila,
                            {&tipo, &iconoPago, &iconoCategoria, &id, &claseDato, &nada, &nada, &nada, &nada, &nada});
            const double cantidad = query->Fields(kCampoCantidad).AsFloat();
            const std::string visibles[] = {fechaLeida ? diaAMostrar(fecha) : dia, "", campo(kCampoNombre),
                                            importe(cantidad), ""};
            for (int c = 0; c < kColumnasMovimientos; ++c) grid->SetCell(c, fila, visibles[c]);
            grid->SetCell(kColMovCantidad, fila, TextoCantidadExacta(cantidad));
            grid->SetRowHeight(fila, kAltoFilaMovimiento);
            for (const auto& [columna, icono] : {std::pair{1, &iconoCategoria}, std::pair{4, &iconoPago}}) {
                const QPixmap& imagen = iconoDe(*icono);
                if (!imagen.isNull())
                    grid->SetCellPicture(columna, fila, imagen);
                else
                    grid->RemoveCellPicture(columna, fila);
            }
            ++fila;
            if (!conDatosVehiculo) return fila;

            const std::string kilometros = campo(kCampoKilometros);
            const std::string volumen = campo(kCampoVolumen);
            const std::string coste = campo(kCampoCoste);
            const std::string categoria = campo(kCampoIdCategoria);
            EscribirOcultas(grid, fila,
                            {&tipo, &iconoPago, &iconoCategoria, &id, &claseVehiculo, &kilometros, &volumen, &coste,
                             &dia, &categoria});
            const std::string texto = TextoDatosVehiculo(etiquetas, kilometros, volumen, coste);
            for (int c = 0; c < kColumnasMovimientos; ++c) {
                grid->SetCell(c, fila, c == 2 ? texto : std::string());
                grid->RemoveCellPicture(c, fila);
            }
            grid->SetCell(kColMovCantidad, fila, "");
            grid->SetRowHeight(fila, 70);
            grid->MergeCells(0, fila, 2, 1);
            grid->MergeCells(3, fila, kColumnasMovimientos - 3, 1);
            if (fechaLeida) vehiculos.push_back({fila, fecha, categoria});
            return fila + 1;
        };
        for (int c = 0; c < kColumnasMovimientos; ++c)
            grid->SetColWidth(c, std::max(anchos[c], AnchoTexto(negrita, grid->Cell(c, 2)) + 12));
        // The rows written, then the fuel figures and the balance rows'
        // merges; answers whether there was any row. `avance`: rows of a
        // longer list below them stay until the whole list is written.
        const int filasAntes = grid->RowCount();
        auto terminar = [&](int filas, bool avance) {
            if (filas == kFilasFijasMovimientos) return false;
            grid->SetRowCount(avance ? std::max(filas, filasAntes) : filas);
            // The figures of each vehicle up to its purchase's day, read on
            // the vehicle's index.
            EscribirConsumosVehiculos(query, grid, 3, vehiculos);
            vehiculos.clear();
            grid->MergeCells(3, 0, 2, 1);
            grid->MergeCells(3, 1, 2, 1);
            grid->MergeCells(0, 0, 3, 1);
            grid->MergeCells(0, 1, 3, 1);
            return true;
        };

        // A list on screen shows its first screenful from its first rows
        // before the whole period is read: the newest (or oldest) rows come
        // first on the date index, while a long history takes its time. A
        // period of a few months answers at once in one statement.
        const bool largo = hasta - desde > kDiasListaLarga;
        const int enPantalla = largo && grid->isVisible() ? grid->viewport()->height() / kAltoFilaMovimiento + 2 : 0;
        if (enPantalla > 0) {
            PrepararListaMovimientos(query, desde, hasta, idCuenta, ascendente, enPantalla + 1);
            AbrirConsulta(query, 666, true);
            if (query->RecordCount() > enPantalla) {
                int fila = kFilasFijasMovimientos;
                for (; !query->Eof(); query->Next()) fila = escribirFila(fila);
                if (terminar(fila, true)) {
                    grid->EndUpdate();
                    grid->repaint();
                    grid->BeginUpdate();
                    grid->SplitAllCells();
                }
            }
        }

        // The whole list goes from the statement into the grid row by row:
        // the answer is never held apart from what the grid keeps of it.
        PrepararListaMovimientos(query, desde, hasta, idCuenta, ascendente);
        int fila = kFilasFijasMovimientos;
        bool leida = true;
        try {
            query->OpenEach([&] { fila = escribirFila(fila); });
        } catch (const std::exception& e) {
            // As a statement that cannot be read: the list shows no rows.
            GuardarError("50", e.what(), LiteQueryErrores, VersionTexto());
            leida = false;
        }
        if (!leida || !terminar(fila, false)) {
            grid->SetRowCount(kFilasFijasMovimientos);
            grid->SetCell(0, 0, Traducir("ERROR_Movs_sin_datos"));
            grid->MergeCells(0, 0, kColumnasMovimientos, kFilasFijasMovimientos);
        }
        GridMenuGastIngrResumenClick(dynamic_cast<QObject*>(this));
        CerrarConsulta(query);
        // Marked last: every write above clears the mark.
        SetGridContentTag(grid, pregunta);
    } catch (const std::exception& e) {
        GuardarError("50", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::DTOpGastIngrResumenFechaIniCloseUp(QObject*) {
    const TDateTime inicio = DTOpGastIngrResumenFechaIni->Date();
    const TDateTime fin = DTOpGastIngrResumenFechaFin->Date();
    CargarResumenMovimientos(LiteQuery1, GridMenuGastIngrResumen, inicio, fin, IdCuentaActual);
    MainForm->GuardarIntervaloAuto(LiteQuery1, IdCuentaActual, "INTERVALO_AUTO_GASTR_INGR", inicio, fin);
}

void MainFormMovements::DTOpGastIngrResumenFechaIniKeyUp(QObject* Sender) {
    DTOpGastIngrResumenFechaIniCloseUp(Sender);
}

void MainFormMovements::ButtonGastIngrOpCambiarOrdenClick(QObject*) {
    try {
        // Without an account the option would be stored for none, and the
        // replace would take every account's order with it.
        if (IdCuentaActual.empty()) return;
        const std::string actual = LeerOpcion(LiteQuery1, kOpcionOrden, IdCuentaActual, "op_dato1_str");
        RegistroOpcion opcion{};
        opcion[0] = kOpcionOrden;
        opcion[1] = actual == kOrdenAscendente ? "FECHA_DESC" : kOrdenAscendente;
        opcion[6] = IdCuentaActual;
        GuardarOpcion(LiteQuery1, opcion, true);
        CargarResumenMovimientos(LiteQuery1, GridMenuGastIngrResumen, DTOpGastIngrResumenFechaIni->Date(),
                                 DTOpGastIngrResumenFechaFin->Date(), IdCuentaActual);
    } catch (const std::exception& e) {
        GuardarError("268", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::GridMenuGastIngrResumenClick(QObject*) {
    TAdvStringGrid* grid = GridMenuGastIngrResumen;
    const int fila = grid->Row();
    if (fila < 0) return;
    // A selected row keeps its green or red.
    grid->SetSelectedTextColor(grid->CellLook(0, fila).fontColor);
}

void MainFormMovements::GridMenuGastIngrResumenDblClick(QObject*) { ButtonMenuGastIngrEditar->Click(); }

void MainFormMovements::GridMenuGastIngrResumenGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                                            Qt::Alignment& VAlign) {
    VAlign = Qt::AlignVCenter;
    HAlign = Qt::AlignHCenter;
    if (ACol == 3 && ARow >= kFilasFijasMovimientos &&
        GridDe(Sender, GridMenuGastIngrResumen)->Cell(kColMovClase, ARow) == kClaseDato)
        HAlign = Qt::AlignRight;
}

void MainFormMovements::GridMenuGastIngrResumenGetCellColor(QObject* Sender, int ARow, int ACol, QBrush&, QFont& AFont,
                                                            QColor& AFontColor) {
    if (ACol == 3) AFont.setBold(true);
    if (ARow < kFilasFijasMovimientos) return;
    TAdvStringGrid* grid = GridDe(Sender, GridMenuGastIngrResumen);
    const std::string clase = grid->Cell(kColMovClase, ARow);
    if (ACol == 0 && clase == kClaseVehiculo) AFont.setBold(true);
    // A movement row in its type's colour; fuel rows keep the grid's.
    if (clase == kClaseDato) AFontColor = grid->Cell(kColMovTipo, ARow) == "1" ? kVerde : kRojo;
}

void MainFormMovements::GridMenuGastIngrResumenGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap) {
    WordWrap = ACol == 2 && TextoLargoParaColumna(GridDe(Sender, GridMenuGastIngrResumen)->Cell(ACol, ARow));
}
