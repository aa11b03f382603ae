// The account warnings of the information page: expired and expiring debts
// and coupons that ask for notices, the counts of pending debts and of
// usable coupons, each with its level; and the grid's colours and alignment.
#include <QBrush>
#include <QColor>
#include <exception>
#include <optional>
#include <vector>

#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/MainFormDebts.h"
#include "platform/os/Clock.h"
#include "platform/ui/Chart.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

struct Aviso {
    const char* nivel;  // "ALTA", "MEDIA" or "BAJA"
    std::string frase;
};

// The warning of an expiry day (00:00) seen at `ahora`: expired from the
// day's start, due within a day, within 64 hours, or none.
std::optional<Aviso> AvisoExpiracion(const std::string& quien, TDateTime dia, TDateTime ahora) {
    if (ahora >= dia) return Aviso{"ALTA", quien + " " + Traducir("DEUDAS_La_deuda_ha_expirado")};
    const long long horas = HorasHasta(dia, ahora);
    const std::string expira = quien + " " + Traducir("DEUDAS_La_deuda_expira_en") + " ";
    // One day, or whole days, as a person writes them.
    auto dias = [](long long n) { return n <= 1 ? Traducir("FECHA_Un_dia") : std::to_string(n) + " " + Traducir("FECHA_Dias"); };
    if (horas < 24) return Aviso{"ALTA", expira + dias(1)};
    if (horas < 64) return Aviso{"MEDIA", expira + dias(horas / 24)};
    return std::nullopt;
}

// "1 debt to collect", "3 debts to collect".
Aviso Recuento(int n, const char* uno, const char* varios) {
    return Aviso{"BAJA", n == 1 ? "1 " + Traducir(uno) : std::to_string(n) + " " + Traducir(varios)};
}

const char* PalabraNivel(const std::string& nivel) {
    if (nivel == "ALTA") return "GENERAL_Alta";
    return nivel == "MEDIA" ? "GENERAL_Media" : "GENERAL_Baja";
}

// The level colours, as 0x00BBGGRR.
QColor ColorNivel(const std::string& nivel) {
    if (nivel == "ALTA") return ColorFromBgr(0x006D74EA);
    if (nivel == "MEDIA") return ColorFromBgr(0x0058E1EB);
    if (nivel == "BAJA") return ColorFromBgr(0x00F3DFD0);
    return QColor();
}

void Abrir(TLiteQuery* query, const std::string& sql, const std::string& idCuenta) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    query->ParamByName("cuenta").SetString(idCuenta);
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("could not read: " + sql);
}

}  // namespace

int MainFormDebts::CargarAvisos(TLiteQuery* query, const std::string& idCuenta, int modo, TAdvStringGrid* grid) {
    try {
        std::vector<Aviso> avisos;
        if (modo <= 10) {
            const TDateTime ahora = Now();
            // Open debts that ask for notices, newest first. One whose expiry
            // names no day warns of nothing but is still pending.
            Abrir(query,
                  "SELECT de_tipo,de_fecha_expiracion,de_deutor FROM DEUDAS WHERE id_cuenta=:cuenta AND de_notificar=1 "
                  "AND de_estado=0 ORDER BY de_fecha DESC",
                  idCuenta);
            int cobrar = 0, pagar = 0;
            const std::string deudaDe = Traducir("DEUDAS_La_deuda_de");
            for (; !query->Eof(); query->Next()) {
                ++(query->Fields(0).AsInteger() == 1 ? cobrar : pagar);
                const auto dia = DiaExpiracion(query->Fields(1).AsString(), query->Fields(1).IsNull());
                if (!dia) continue;
                if (auto aviso = AvisoExpiracion(deudaDe + " " + query->Fields(2).AsString(), *dia, ahora))
                    avisos.push_back(*aviso);
            }
            CerrarConsulta(query);
            if (modo < 5) {
                if (cobrar > 0)
                    avisos.push_back(
                        Recuento(cobrar, "DEUDAS_Deuda_pendiente_de_cobro", "DEUDAS_Deudas_pendientes_de_cobro"));
                if (pagar > 0)
                    avisos.push_back(Recuento(pagar, "DEUDAS_Deuda_pendiente_de_pago", "DEUDAS_Deudas_pendientes_de_pago"));
            }

            // Usable coupons that ask for notices, by maker; only those with
            // an expiry count, and the expired ones are no longer available.
            Abrir(query,
                  "SELECT cup_fabricante,cup_fecha_expiracion FROM CUPONES WHERE id_cuenta=:cuenta AND cup_avisar=1 "
                  "AND cup_estado=0 ORDER BY cup_fabricante",
                  idCuenta);
            int disponibles = 0;
            const std::string cuponDe = Traducir("CUPONES_El_cupon_de");
            for (; !query->Eof(); query->Next()) {
                const auto dia = DiaExpiracion(query->Fields(1).AsString(), query->Fields(1).IsNull());
                if (!dia) continue;
                if (ahora < *dia) ++disponibles;
                if (auto aviso = AvisoExpiracion(cuponDe + " " + query->Fields(0).AsString(), *dia, ahora))
                    avisos.push_back(*aviso);
            }
            CerrarConsulta(query);
            if (modo < 5 && disponibles > 0)
                avisos.push_back(Recuento(disponibles, "CUPONES_Cupon_disponible", "CUPONES_Cupones_disponibles"));
        }

        if (grid) {
            grid->SplitAllCells();
            grid->SetRowCount(0);
            grid->SetColCount(kColumnasAvisos);
            grid->SetRowCount(2);
            grid->SetFixedRows(1);
            grid->SetCell(0, 0, Traducir("GENERAL_Prioridad"));
            grid->SetCell(1, 0, Traducir("GENERAL_Descripcion"));
            grid->SetColWidth(0, 150);
            grid->SetColWidth(1, 400);
            if (avisos.empty()) {
                grid->SetCell(0, 0, Traducir("ERROR_Avisos_sin_datos"));
                grid->MergeCells(0, 0, kColumnasAvisos, 2);
            } else {
                grid->SetRowCount(static_cast<int>(avisos.size()) + 1);
                int p = 1;
                for (const Aviso& a : avisos) {
                    grid->SetCell(0, p, Traducir(PalabraNivel(a.nivel)));
                    grid->SetCell(1, p, a.frase);
                    grid->SetCell(kColAvisoNivel, p, a.nivel);
                    ++p;
                }
            }
        }
        CerrarConsulta(query);
        return static_cast<int>(avisos.size());
    } catch (const std::exception& e) {
        CerrarConsulta(query);
        GuardarError("197", e.what(), query, VersionTexto());
        return 0;
    }
}

void MainFormDebts::GridOpCuentasAvisosGetCellColor(QObject* Sender, int ARow, int, QBrush& ABrush, QFont&,
                                                    QColor&) {
    auto* grid = dynamic_cast<TAdvStringGrid*>(Sender);
    if (!grid || ARow < 1) return;
    const QColor color = ColorNivel(grid->Cell(kColAvisoNivel, ARow));
    if (color.isValid()) ABrush = QBrush(color);
}

void MainFormDebts::GridOpCuentasAvisosGetAlignment(QObject*, int ARow, int ACol, Qt::Alignment& HAlign,
                                                    Qt::Alignment& VAlign) {
    if (ARow == 0 || ACol == 0) HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}
