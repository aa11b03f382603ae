// What the statistics page's options ask for, the total and balance rows
// with the table's title, and the reading of the one grouped statement.
#include <algorithm>
#include <exception>

#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"
#include "core/Money.h"
#include "reports/StatisticsModel.h"
#include "reports/StatisticsPeriods.h"

using platform::TAdvStringGrid;
using platform::TLiteQuery;

OpcionesEst MainFormReports::LeerOpcionesEstadisticas() const {
    OpcionesEst o;
    const int periodo = CBEstAgruparTipo->ItemIndex();
    o.periodo = periodo >= PeriodoSemana && periodo <= PeriodoTotal ? periodo : PeriodoMes;
    o.desde = platform::DateOf(DTEstFiltrIni->Date());
    o.hasta = platform::DateOf(DTEstFiltrFin->Date());
    o.gastos = CBEstGastos->Checked();
    o.ingresos = CBEstIngresos->Checked();
    o.diferencia = CBEstDiferencia->Checked();
    o.totales = CBEstTotales->Checked();
    o.saldos = CBEstSaldos->Checked();
    o.vacios = CBEstVacios->Checked();
    o.transferencias = CBEstIncluirTrans->Checked();
    o.categoria = CBEstAgrCategoria->Checked();
    o.grupo = o.categoria && CBEstAgrGrupo->Checked();
    o.formaPago = CBEstAgrFormaDePago->Checked();
    // Hidden is the box's own state, whatever page is on screen.
    o.porNombre = o.categoria && CBEstAgruparNombre->Checked() && !CBEstAgruparNombre->isHidden();
    o.filtroCat = FiltroCatEstadisticas;
    o.filtroCuentas = FiltroCuentasEstadisticas;
    return o;
}

int MainFormReports::PrimeraFilaEstadisticas(const OpcionesEst& o) {
    int fila = 1;
    if (o.totales) fila += int(o.ingresos) + int(o.gastos) + int(o.ingresos && o.gastos && o.diferencia);
    if (o.saldos) fila += 2;
    return fila;
}

std::string MainFormReports::FiltrosEstadisticas(const std::string& filtroCat, const std::string& filtroCuentas) {
    return MainForm->FiltroSQL(filtroCat, "m.mov_categoria") + MainForm->FiltroSQL(filtroCuentas, "m.id_cuenta");
}

std::vector<FilaFijaEst> MainFormReports::FilasFijasEstadisticas(TLiteQuery* query, const OpcionesEst& o,
                                                                 const LecturaEst& lectura) {
    std::vector<FilaFijaEst> fijas;
    TituloEstadisticas.clear();
    const int decimales = DecimalesDe(NumDecimales);
    auto importe = [&](double valor) {
        return NumeroConMiles(RedondearImporte(valor, decimales), decimales) + " " + SimboloDivisa;
    };
    std::string palabra;
    if (o.totales) {
        palabra = Traducir("GENERAL_TOTAL");
        // Every movement of the range and the filters, transfers too: the
        // grouped statement's answer holds them all.
        const double ingresos = lectura.totalIngresos, gastos = lectura.totalGastos;
        const double enIngresos = RedondearImporte(ingresos, decimales);
        const double enGastos = RedondearImporte(gastos, decimales);
        if (o.ingresos)
            fijas.push_back({Traducir("GENERAL_Ingresos") + ":  " + importe(ingresos), kFilaTotales, enIngresos});
        if (o.gastos) fijas.push_back({Traducir("GENERAL_Gastos") + ":  " + importe(gastos), kFilaTotales, enGastos});
        if (o.ingresos && o.gastos && o.diferencia)
            fijas.push_back({Traducir("GENERAL_Diferencia") + ":  " + importe(enIngresos - enGastos), kFilaTotales,
                             enIngresos - enGastos});
    } else if (o.gastos && o.ingresos) {
        palabra = Traducir("GENERAL_Gastos_e_ingresos");
    } else {
        palabra = Traducir(o.gastos ? "GENERAL_Gastos" : "GENERAL_Ingresos");
    }
    TituloEstadisticas = palabra + "\r" + FechaAMostrar(false, FormatoFecha, o.desde) + " - " +
                         FechaAMostrar(false, FormatoFecha, o.hasta);
    if (o.saldos) {
        // The account in use alone, whatever the account filter holds.
        const double inicial = MainForm->CalcularSaldoCuenta(query, "INICIAL", o.desde, o.desde, IdCuentaActual);
        const double final = MainForm->CalcularSaldoCuenta(query, "FINAL", o.desde, o.hasta, IdCuentaActual);
        fijas.push_back({Traducir("GENERAL_Saldo_inicial") + " " + FechaAMostrar(false, FormatoFecha, o.desde) +
                             ":  " + importe(inicial),
                         kFilaSaldos, inicial});
        fijas.push_back({Traducir("GENERAL_Saldo_final") + " " + FechaAMostrar(false, FormatoFecha, o.hasta) +
                             ":  " + importe(final),
                         kFilaSaldos, final});
    }
    return fijas;
}

bool MainFormReports::LeerEstadisticas(TLiteQuery* query, const OpcionesEst& o, LecturaEst& lectura) {
    LimpiarSQL(query);
    query->SQL.Add(SentenciaEstadisticas(o, FiltrosEstadisticas(o.filtroCat, o.filtroCuentas)));
    // The blocks first: a result is placed in its block as it is read, and
    // the table has its blocks even when the statement fails.
    std::vector<BloqueEst> bloques = BloquesPeriodo(o.periodo, o.desde, o.hasta, Traducir("FECHA_Semana"));
    lectura = LecturaEst{};
    lectura.bloques = bloques;
    // Each row is summed as it is stepped: a long range's answer is never
    // held beside what is built from it.
    LectorResultadosEst lector(o, std::move(bloques));
    bool enFila = false;
    try {
        query->OpenEach([&] {
            enFila = true;
            lector.Fila(query);
            enFila = false;
        });
    } catch (const platform::EDatabaseError&) {
        // A value that is no number goes to the page's log; a statement
        // that cannot be run reads as no rows, and the caller says so.
        if (enFila) throw;
        return false;
    }
    lectura = lector.Terminar();
    return true;
}
