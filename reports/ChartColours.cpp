// The chart colours of an account: the default list, the colour grid filled
// from the stored row and stored back, and the list the chart draws with.
#include "reports/ChartColours.h"

#include <QColor>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Chart.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

// Written as 0x00BBGGRR, the form ColorDeTextoGuardado reads: the first is blue 26, green C6, red
// 19, or "#19c626" in the grid. The text goes between quotes into an INSERT as it stands, so it
// must hold no quote.
const char* const kColoresGraficoPorDefecto =
    "0x0026C619;0x002E39EE;0x00FE9702;0x0058E1EB;0x00A31CA5;0x00041106;0x003B71EE;0x00EADC88;0x001AB4AB;"
    "0x00EB53EA;0x008F8F1B;0x001A796B;0x0095CDEC;0x00EA88A7;0x000B46F3;0x00F81211;0x0006F9F8;0x0003FC32";

namespace {

// Marks the colour row of an account. The lookup and both INSERTs use it, so a row written here is
// found again.
const std::string kTipoColores = "WIN_COLORES_CHART";
// The grid's columns: the number, the swatch and the colour ("#rrggbb"),
// picked in its own cell.
constexpr int kColNumero = 0;
constexpr int kColMuestra = 1;
// The column that holds the data: saving and applying read only this one, and the swatch is
// painted from it.
constexpr int kColColor = 2;

// The swatch and the colour's cell painted in the row's colour.
void PintarFila(platform::TAdvStringGrid* grid, int fila) {
    const std::string texto = grid->Cell(kColColor, fila);
    // A row without a colour takes the grid's base colour and so looks unpainted.
    const QColor color = texto.empty() ? grid->palette().base().color() : QColor(QString::fromStdString(texto));
    grid->SetCellColor(kColMuestra, fila, color);
    grid->SetCellColor(kColColor, fila, color);
}

struct NombreColor {
    const char* nombre;
    std::uint32_t valor;
};
// The platform's standard named colours (0x00BBGGRR).
constexpr std::array<NombreColor, 16> kNombres{{{"clBlack", 0x000000},
                                                {"clMaroon", 0x000080},
                                                {"clGreen", 0x008000},
                                                {"clOlive", 0x008080},
                                                {"clNavy", 0x800000},
                                                {"clPurple", 0x800080},
                                                {"clTeal", 0x808000},
                                                {"clGray", 0x808080},
                                                {"clSilver", 0xC0C0C0},
                                                {"clRed", 0x0000FF},
                                                {"clLime", 0x00FF00},
                                                {"clYellow", 0x00FFFF},
                                                {"clBlue", 0xFF0000},
                                                {"clFuchsia", 0xFF00FF},
                                                {"clAqua", 0xFFFF00},
                                                {"clWhite", 0xFFFFFF}}};

// `campo` goes into the statement as it stands, so it must be a column name; the callers pass
// "_id" or "op_g_detalle".
std::string ConsultaColores(const std::string& campo, const std::string& idCuenta) {
    return "SELECT " + campo + " FROM OPCIONS_A_GUARDAR WHERE op_g_tipo='" + kTipoColores + "' AND id_cuenta=" +
           TextoSQL(idCuenta);
}

}  // namespace

// Names are matched exactly, case included; anything else must be "0x" and eight hex digits in
// either case. "0x002E39EE" gives 0x2E39EE, which is blue 2E, green 39, red EE. Eight digits fit
// in 32 bits, so the sum cannot overflow.
std::optional<std::uint32_t> ColorDeTextoGuardado(const std::string& texto) {
    for (const auto& n : kNombres)
        if (texto == n.nombre) return n.valor;
    if (texto.size() != 10 || texto[0] != '0' || (texto[1] != 'x' && texto[1] != 'X')) return std::nullopt;
    std::uint32_t valor = 0;
    for (size_t i = 2; i < texto.size(); ++i) {
        const char c = texto[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        valor = valor * 16 + std::uint32_t(d);
    }
    // Only plain colours: the high byte marks system colours elsewhere.
    if (valor > 0xFFFFFF) return std::nullopt;
    return valor;
}

// 0x0000FF comes back as "clRed" and 0x26C619 as "0x0026C619". Numbers above 0xFFFFFF must not be
// passed: their text would be refused by ColorDeTextoGuardado.
std::string TextoGuardadoDeColor(std::uint32_t bbggrr) {
    for (const auto& n : kNombres)
        if (n.valor == bbggrr) return n.nombre;
    char texto[16];
    std::snprintf(texto, sizeof texto, "0x%08X", static_cast<unsigned>(bbggrr));
    return texto;
}

// "0x002E39EE" becomes "#ee392e": the byte order turns round between the two forms.
std::string TextoGridDeGuardado(const std::string& guardado) {
    const auto valor = ColorDeTextoGuardado(guardado);
    if (!valor) return "";
    return platform::ColorFromBgr(*valor).name().toStdString();
}

// Puts red in the low byte and blue in the third, so "#ee392e" becomes "0x002E39EE" and "#ff0000"
// becomes "clRed". Text that QColor cannot read, the empty one included, gives "", which the
// callers take as no colour.
std::string GuardadoDeTextoGrid(const std::string& grid) {
    const QColor c(QString::fromStdString(grid));
    if (!c.isValid()) return "";
    return TextoGuardadoDeColor(std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
                                (std::uint32_t(c.blue()) << 16));
}

// Adds the default list only when the account has no colour row, so colours already stored are
// kept. A failed read throws before the INSERT, since it does not tell whether a row exists.
// Failures are logged here and do not reach the caller.
void MainFormReports::CrearColoresGraficoPorDefecto(platform::TLiteQuery*, const std::string& idCuenta) {
    try {
        const std::string id = NuevoId();
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add(ConsultaColores("_id", idCuenta));
        if (AbrirConsulta(LiteQuery1) == FalloSQL) throw std::runtime_error("the colour row could not be read");
        const bool existe = !LiteQuery1->Eof();
        CerrarConsulta(LiteQuery1);
        if (existe) return;
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("INSERT INTO OPCIONS_A_GUARDAR(_id,id_cuenta,op_g_tipo,op_g_detalle,sync_mod) VALUES(" +
                           TextoSQL(id) + "," + TextoSQL(idCuenta) + ",'" + kTipoColores + "','" +
                           kColoresGraficoPorDefecto + "',0)");
        EjecutarSQL(LiteQuery1, "ERROR al insertar en OPCIONS_A_GUARDAR");
    } catch (const std::exception& e) {
        GuardarError("157", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::CargarColoresGrafico(platform::TLiteQuery* query, platform::TAdvStringGrid* grid,
                                           const std::string& idCuenta) {
    try {
        grid->BeginUpdate();
        grid->ClearCells();
        grid->SetRowCount(std::max(grid->RowCount(), 1));
        // The texts are gone by now, so PintarFila gives each row the base colour before the
        // stored list is read.
        for (int r = 0; r < grid->RowCount(); ++r) PintarFila(grid, r);
        LimpiarSQL(query);
        query->SQL.Add(ConsultaColores("op_g_detalle", idCuenta));
        if (AbrirConsulta(query) == FalloSQL) throw std::runtime_error("the colour row could not be read");
        if (query->Eof()) {
            grid->SetRowCount(1);
            grid->SetCell(kColNumero, 0, "1");
        } else {
            // The size of the array and the limit given to Dividir must stay the same number.
            std::vector<std::string> partes(3000);
            const int n = Dividir(query->FieldByName("op_g_detalle").AsString(), ";", partes.data(), 3000);
            const int filas = std::min(n, kMaxColoresGrafico);
            // One row more than the colours, left empty for a further one: three colours give four
            // rows, the last numbered 4. Parts beyond kMaxColoresGrafico are not shown.
            grid->SetRowCount(filas + 1);
            for (int i = 0; i < filas; ++i) {
                grid->SetCell(kColNumero, i, std::to_string(i + 1));
                // A part that cannot be read gives "", so its row keeps its number and position
                // but has no colour.
                const std::string texto = TextoGridDeGuardado(partes[size_t(i)]);
                grid->SetCell(kColColor, i, texto);
                PintarFila(grid, i);
            }
            grid->SetCell(kColNumero, filas, std::to_string(filas + 1));
        }
        CerrarConsulta(query);
        grid->EndUpdate();
    } catch (const std::exception& e) {
        // Pairs with BeginUpdate on the failing path, as the call above does on the normal one.
        grid->EndUpdate();
        GuardarError("156", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Goes through all kMaxColoresGrafico entries, not just the grid's rows, so entries past a shorter
// list are set to 0 and none of a longer earlier list remains. The text passes through its stored
// form to become a number; one that is no colour ends the loop with a logged error, and the
// entries from there on keep their values.
void MainFormReports::AplicarColoresGrafico(platform::TAdvStringGrid* grid) {
    try {
        for (int i = 0; i < kMaxColoresGrafico; ++i) {
            const std::string texto = i < grid->RowCount() ? grid->Cell(kColColor, i) : std::string();
            if (texto.empty()) {
                ColoresGrafico[size_t(i)] = 0;
                continue;
            }
            const auto valor = ColorDeTextoGuardado(GuardadoDeTextoGrid(texto));
            if (!valor) throw std::invalid_argument("'" + texto + "' is not a colour");
            ColoresGrafico[size_t(i)] = int(*valor);
        }
    } catch (const std::exception& e) {
        GuardarError("155", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Repaints the chosen row, then makes the first row without a colour the last one. With rows 0 to
// 3 filled and no fifth row, r reaches 4, the grid grows to five rows and the new one is numbered
// 5.
void MainFormReports::GridOpColoresColorSelect(int fila) {
    if (fila >= 0 && fila < GridOpColores->RowCount()) PintarFila(GridOpColores, fila);
    // The first row without a colour is the one left for a further colour.
    for (int r = 0; r < kMaxColoresGrafico; ++r) {
        if (r < GridOpColores->RowCount() && !GridOpColores->Cell(kColColor, r).empty()) continue;
        GridOpColores->SetRowCount(r + 1);
        GridOpColores->SetCell(kColNumero, r, std::to_string(r + 1));
        return;
    }
    // Reached when every row up to the limit has a colour; the spare row then lies past the
    // entries AplicarColoresGrafico reads.
    GridOpColores->SetRowCount(kMaxColoresGrafico + 1);
    GridOpColores->SetCell(kColNumero, kMaxColoresGrafico, std::to_string(kMaxColoresGrafico + 1));
}

// Stores the grid's colours as one list joined by ";", then hands them to the chart. Rows without
// a readable colour are skipped, so the list has no empty parts. The account's row is updated when
// it exists and inserted otherwise, with sync_mod set to 0 both ways.
void MainFormReports::ButtonOpcionesColoresGuardarConfigClick(QObject*) {
    try {
        std::string lista;
        for (int r = 0; r < GridOpColores->RowCount(); ++r) {
            const std::string texto = GuardadoDeTextoGrid(GridOpColores->Cell(kColColor, r));
            if (texto.empty()) continue;
            if (!lista.empty()) lista += ";";
            lista += texto;
        }
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add(ConsultaColores("_id", IdCuentaActual));
        if (AbrirConsulta(LiteQuery1) == FalloSQL) throw std::runtime_error("the colour row could not be read");
        const bool existe = !LiteQuery1->Eof();
        const std::string id = existe ? LiteQuery1->FieldByName("_id").AsString() : NuevoId();
        // The id is copied out before this, because the same query object is closed and then used
        // for the write.
        CerrarConsulta(LiteQuery1);
        LimpiarSQL(LiteQuery1);
        if (existe) {
            LiteQuery1->SQL.Add("UPDATE OPCIONS_A_GUARDAR SET op_g_detalle=" + TextoSQL(lista) +
                               ",sync_mod=0 WHERE _id=" + TextoSQL(id));
            // Leaving here keeps the chart on its former colours when the new list was not stored.
            if (EjecutarSQL(LiteQuery1, "ERROR al updatar en OPCIONS_A_GUARDAR") == FalloSQL) return;
        } else {
            LiteQuery1->SQL.Add(
                "INSERT INTO OPCIONS_A_GUARDAR(_id,id_cuenta,op_g_tipo,op_g_detalle,sync_mod) VALUES(" +
                TextoSQL(id) + "," + TextoSQL(IdCuentaActual) + ",'" + kTipoColores + "'," + TextoSQL(lista) + ",0)");
            if (EjecutarSQL(LiteQuery1, "ERROR al insertar en OPCIONS_A_GUARDAR") == FalloSQL) return;
        }
        CerrarConsulta(LiteQuery1);
        AplicarColoresGrafico(GridOpColores);
    } catch (const std::exception& e) {
        GuardarError("154", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormReports::ButtonEstEditarPerfilClick(QObject*) {
    if (!MainForm) return;
    // Set before the editor is loaded, so the page to return to is already in place while
    // CargarCuentaEnEditor runs.
    MainForm->PaginaRetorno = "ESTADISTICAS";
    MainForm->CargarCuentaEnEditor(IdCuentaActual, LiteQuery1);
}
