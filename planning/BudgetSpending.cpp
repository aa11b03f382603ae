// What a budget has spent in the period that holds a date (expenses minus
// incomes of the movements its filters let through), and its limit when the
// unspent amounts of past periods carry over.
#include <exception>
#include <stdexcept>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "planning/BudgetPeriods.h"
#include "planning/MainFormPlanning.h"
#include "planning/PlanningStore.h"
#include "platform/ui/Controls.h"

using namespace platform;

namespace {

// pres_tipo as stored; what is no kind is a budget without end.
int TipoDe(const std::string& texto) {
    if (texto.empty() || texto.size() > 2 || texto.find_first_not_of("0123456789") != std::string::npos)
        return kPresSinFin;
    return std::stoi(texto);
}

// A stored filter: the all-key of the filter dialog is all, as "" is.
std::string FiltroGuardado(const std::string& filtro) { return filtro == "TODOS_QZV" ? "" : filtro; }

// The limit column's text; 0 when it is empty.
double Maximo(const std::string& texto) { return texto.empty() ? 0 : TextoADouble(texto); }

}  // namespace

TMainForm* MainFormPlanning::VentanaPrincipal() { return dynamic_cast<TMainForm*>(this); }

int MainFormPlanning::DiaInicioMesActual() const { return DiaInicioMesValido(DiaInicioMes); }

void MainFormPlanning::SumarMovimientos(TLiteQuery* query, TDateTime desde, TDateTime hasta,
                                        const std::string& filtroCat, const std::string& filtroCuentas) {
    try {
        TMainForm* ventana = VentanaPrincipal();
        if (!ventana) throw std::logic_error("the budget sums need the whole window");
        LimpiarSQL(query);
        const std::string categorias = FiltroGuardado(filtroCat);
        const bool todasLasCategorias = categorias.empty() || categorias == "-1";
        const std::string cuentas = FiltroGuardado(filtroCuentas);
        const bool todasLasCuentas = cuentas.empty() || cuentas == "-1";
        query->SQL.Add("SELECT ");
        query->SQL.Add("SUM(m.mov_cantidad) AS mov_cantidad,m.mov_tipo_mov");
        const std::string periodo =
            "m.mov_fecha>='" + FechaSQL("SIN_HORA", desde) + "' AND " + HastaDiaSQL("m.mov_fecha", hasta);
        if (todasLasCategorias) {
            // The account's movements of the period on their account and date
            // index; each one's category is then looked up by its key.
            query->SQL.Add("FROM MOVIMENTS m CROSS JOIN CATEGORIES c WHERE c._id=m.mov_categoria AND " + periodo);
            query->SQL.Add(todasLasCuentas ? CondicionTodasLasCuentas("m.id_cuenta")
                                           : ventana->FiltroSQL(cuentas, "m.id_cuenta"));
        } else {
            // The listed categories first, then only their movements of the
            // period on the category and date index: a few categories of a
            // long history are never found by walking the whole account.
            query->SQL.Add("FROM CATEGORIES c CROSS JOIN MOVIMENTS m WHERE m.mov_categoria=c._id AND " + periodo);
            query->SQL.Add(ventana->FiltroSQL(categorias, "c._id"));
            if (!todasLasCuentas) query->SQL.Add(ventana->FiltroSQL(cuentas, "m.id_cuenta"));
        }
        if (ventana->CBEstIncluirTrans && !ventana->CBEstIncluirTrans->Checked())
            query->SQL.Add(" AND m.mov_categoria NOT LIKE '" + PrefijoTransferencia + "%'");
        query->SQL.Add("GROUP BY m.mov_tipo_mov ORDER BY m.mov_tipo_mov");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the movements cannot be summed");
    } catch (const std::exception& e) {
        GuardarError("147", e.what(), query, VersionTexto());
        // No rows of an earlier statement may pass for these sums.
        CerrarConsulta(query);
    }
}

double MainFormPlanning::NetoMovimientos(TLiteQuery* query) {
    if (!query->Active() || query->Eof() || query->Fields(0).IsNull()) return 0;
    double neto = 0;
    for (; !query->Eof(); query->Next()) {
        const double suma = query->Fields(0).AsFloat();
        neto += query->Fields(1).AsString() == "1" ? -suma : suma;
    }
    return neto;
}

double MainFormPlanning::NetoPeriodo(TLiteQuery* query, TDateTime desde, TDateTime hasta,
                                     const std::string& filtroCat, const std::string& filtroCuentas) {
    std::string clave;
    if (query == LiteQuery1) {
        // Rows changed by this connection, and the file's version as other
        // connections leave it: either moves when any row changes.
        LimpiarSQL(query);
        query->SQL.Add("SELECT total_changes(),(SELECT data_version FROM pragma_data_version())");
        std::string sello;
        if (AbrirConsulta(query, 666, true).empty() && !query->Eof())
            sello = query->Fields(0).AsString() + "/" + query->Fields(1).AsString();
        CerrarConsulta(query);
        if (sello.empty() || sello != selloNetos_ || netosGuardados_.size() > 1000) netosGuardados_.clear();
        selloNetos_ = sello;
        TMainForm* ventana = VentanaPrincipal();
        const bool transferencias = !ventana || !ventana->CBEstIncluirTrans || ventana->CBEstIncluirTrans->Checked();
        clave = FechaSQL("SIN_HORA", desde) + "|" + FechaSQL("SIN_HORA", hasta) + "|" + filtroCat + "|" +
                filtroCuentas + "|" + (transferencias ? "1" : "0");
        if (!sello.empty())
            if (const auto it = netosGuardados_.find(clave); it != netosGuardados_.end()) return it->second;
    }
    SumarMovimientos(query, desde, hasta, filtroCat, filtroCuentas);
    // A failed statement leaves the query closed: nothing is kept of it.
    const bool leido = query->Active();
    const double neto = NetoMovimientos(query);
    if (!clave.empty() && leido && !selloNetos_.empty()) netosGuardados_[clave] = neto;
    return neto;
}

double MainFormPlanning::GastoPresupuesto(TLiteQuery* query, const FilaPresupuesto& presupuesto, TDateTime fecha) {
    const PeriodoPresupuesto periodo = PeriodoDe(TipoDe(presupuesto[kFilaPresTipo]), fecha, DiaInicioMesActual());
    return NetoPeriodo(query, periodo.inicio, periodo.fin, presupuesto[kFilaPresFiltroCat],
                       presupuesto[kFilaPresFiltroCuentas]);
}

double MainFormPlanning::LimitePresupuesto(TLiteQuery* query, const FilaPresupuesto& presupuesto, TDateTime fecha) {
    const double maximo = Maximo(presupuesto[kFilaPresMaximo]);
    const int tipo = TipoDe(presupuesto[kFilaPresTipo]);
    TDateTime inicio = 0;
    if (presupuesto[kFilaPresSeAcumula] != "1" || tipo == kPresSinFin || tipo > kPresTrimestral ||
        !LeerDiaTexto(presupuesto[kFilaPresFechaIniAcumula], inicio))
        return maximo;
    const TramoAcumulado tramo = TramoDeAcumulacion(tipo, inicio, fecha, DiaInicioMesActual());
    if (!tramo.hayPasado) return maximo;
    return tramo.periodos * maximo - NetoPeriodo(query, tramo.inicio, tramo.fin, presupuesto[kFilaPresFiltroCat],
                                                 presupuesto[kFilaPresFiltroCuentas]);
}

namespace {

// The one budget of that id, or none.
std::vector<FilaPresupuesto> LeerPresupuesto(TLiteQuery* query, const std::string& id) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT * FROM PRESUPUESTOS WHERE _id=" + TextoSQL(id));
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the budget cannot be read");
    return MainFormPlanning::LeerFilasPresupuestos(query);
}

}  // namespace

double MainFormPlanning::CalcularGastoPresupuesto(TLiteQuery* query, const std::string& idPresupuesto,
                                                  TDateTime fecha) {
    try {
        const auto filas = LeerPresupuesto(query, idPresupuesto);
        return filas.empty() ? 0 : GastoPresupuesto(query, filas.front(), fecha);
    } catch (const std::exception& e) {
        GuardarError("146", e.what(), query, VersionTexto());
        return 0;
    }
}

double MainFormPlanning::CalcularPresupuestoAcumulado(TLiteQuery* query, const std::string& idPresupuesto,
                                                      TDateTime fecha) {
    double limite = 0;
    try {
        const auto filas = LeerPresupuesto(query, idPresupuesto);
        if (!filas.empty()) limite = LimitePresupuesto(query, filas.front(), fecha);
    } catch (const std::exception& e) {
        GuardarError("224", e.what(), query, VersionTexto());
        limite = 0;
    }
    CerrarConsulta(query);
    return limite;
}
