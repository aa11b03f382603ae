// Loading the account in use and applying its dates to the window: the
// display format of every date picker and the starting ranges of the
// search, the movement list and the statistics.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "accounts/MainFormAccounts.h"
#include "accounts/MainFormCategories.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "debts/MainFormDebts.h"
#include "movements/MainFormMovements.h"
#include "online/MainFormOnline.h"
#include "planning/MainFormPlanning.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "reports/MainFormReports.h"

using platform::TDateTime;
using platform::TDateTimePicker;
using platform::TLiteQuery;

namespace {

// A whole number written with digits only; anything else is refused, so a
// damaged remembered day fails instead of being half read.
int Entero(const std::string& texto) {
    if (texto.empty() || texto.size() > 9) throw std::invalid_argument("not a number: '" + texto + "'");
    for (char c : texto)
        if (c < '0' || c > '9') throw std::invalid_argument("not a number: '" + texto + "'");
    return std::stoi(texto);
}

// A remembered day: year, month and day joined by "-" (or "/", ":").
TDateTime DiaRecordado(const std::string& texto) {
    std::string partes[10];
    DividirFechaHora(texto, partes);
    return platform::EncodeDate(Entero(partes[0]), Entero(partes[1]), Entero(partes[2]));
}

// The step reached, as the log shows it: with the system's decimal separator.
std::string TextoPaso(double paso) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%g", paso);
    std::string texto = buffer;
    const std::string& separador = platform::CurrentLocale().decimalSeparator;
    if (const auto punto = texto.find('.'); punto != std::string::npos) texto.replace(punto, 1, separador);
    return texto;
}

// "1" when the column is empty or reads as the number 0.
std::string DiaInicioDeColumna(const std::string& texto) {
    if (texto.empty()) return "1";
    char* fin = nullptr;
    const double valor = std::strtod(texto.c_str(), &fin);
    if (fin != texto.c_str() && *fin == '\0' && valor == 0) return "1";
    return texto;
}

void Formato(TDateTimePicker* picker, const std::string& formato) {
    if (picker) picker->SetDisplayFormat(formato);
}

void Rango(TDateTimePicker* ini, TDateTimePicker* fin, TDateTime desde, TDateTime hasta) {
    if (ini) ini->SetDate(desde);
    if (fin) fin->SetDate(hasta);
}

}  // namespace

bool MainFormAccounts::CargarCuenta(TLiteQuery* query, const std::string& idCuenta) {
    // Nothing of the account in use changes until its row has been read.
    bool cargada = false;
    try {
        auto* online = dynamic_cast<MainFormOnline*>(this);
        if (online && online->ButtonOperacionesSincronizar) online->ButtonOperacionesSincronizar->setVisible(false);

        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT contrasena,nombre,moneda,formato_fecha,compt_cant_decimales,compt_dia_mes_start,compt_tipo_compte "
            "FROM COMPTES WHERE _id=" +
            TextoSQL(idCuenta));
        if (AbrirConsulta(query, 666, true) != "") throw std::runtime_error("COMPTES could not be read");
        if (query->Eof()) {
            CerrarConsulta(query);
            return false;
        }

        const std::string nombre = query->FieldByName("nombre").AsString();
        const std::string moneda = query->FieldByName("moneda").AsString();
        const std::string formato = query->FieldByName("formato_fecha").AsString();
        const std::string decimales = query->FieldByName("compt_cant_decimales").AsString();
        const std::string diaInicio = DiaInicioDeColumna(query->FieldByName("compt_dia_mes_start").AsString());
        const bool esOnline = query->FieldByName("compt_tipo_compte").AsString() == "1";
        CerrarConsulta(query);

        IdCuentaActual = idCuenta;
        NombreCuentaActual = nombre;
        SimboloDivisa = moneda;
        FormatoFecha = formato;
        NumDecimales = decimales;
        DiaInicioMes = diaInicio;
        cargada = true;

        AplicarFechasCuenta(query, idCuenta);

        if (esOnline && online && online->ButtonOperacionesSincronizar)
            online->ButtonOperacionesSincronizar->setVisible(true);

        if (auto* informes = dynamic_cast<MainFormReports*>(this)) {
            informes->CrearColoresGraficoPorDefecto(LiteQuery1, IdCuentaActual);
            informes->CargarColoresGrafico(LiteQuery1, informes->GridOpColores, IdCuentaActual);
            informes->AplicarColoresGrafico(informes->GridOpColores);
        }

        FiltroCatEstadisticas = "";
        FiltroCuentasEstadisticas = IdCuentaActual;
        FiltroCatPresupuesto = "TODOS_QZV";
        FiltroCuentasPresupuesto = IdCuentaActual;
        FiltroCatBusqueda = "TODOS_QZV";

        if (auto* informes = dynamic_cast<MainFormReports*>(this)) {
            informes->MostrarFiltrosEstadisticas();
            informes->LimpiarFiltrosBusqueda();
        }

        if (auto* categorias = dynamic_cast<MainFormCategories*>(this))
            categorias->AsegurarCategoriaTransferencia(query, IdCuentaActual);
        return true;
    } catch (const std::exception& e) {
        GuardarError("89", e.what(), query, VersionTexto());
        return cargada;
    }
}

void MainFormAccounts::AplicarFechasCuenta(TLiteQuery* query, const std::string&) {
    double paso = 0;
    int ano = 0;
    int mes = 0;
    try {
        auto* movimientos = dynamic_cast<MainFormMovements*>(this);
        auto* deudas = dynamic_cast<MainFormDebts*>(this);
        auto* informes = dynamic_cast<MainFormReports*>(this);
        auto* planificacion = dynamic_cast<MainFormPlanning*>(this);
        const std::string& f = FormatoFecha;

        if (movimientos) {
            Formato(movimientos->DTMenuIngrGastFecha, f);
            Formato(movimientos->DTOpGastIngrResumenFechaIni, f);
            Formato(movimientos->DTOpGastIngrResumenFechaFin, f);
            Formato(movimientos->DTMenuGastIngrRepSeRepiteProximaRep, f);
            Formato(movimientos->DTPicketGastIngrFechaLimite, f);
            Formato(movimientos->DTOpMovTransf, f);
            Formato(movimientos->DTMenuTransfRepSeRepiteProximaRep, f);
        }
        if (StatusBar) StatusBar->SetPanelDateFormat(0, f);
        if (deudas) {
            Formato(deudas->DTPickerDeudasAnadirFechaExpiracion, f);
            Formato(deudas->DTMenuDeudasSeRepiteProximaRep, f);
            Formato(deudas->DTPickerDeudaFecha, f);
            Formato(deudas->DTPickerCuponesFechaExp, f);
        }
        if (informes) {
            Formato(informes->DTEstFiltrIni, f);
            Formato(informes->DTEstFiltrFin, f);
            Formato(informes->DTPicketOpBuscarFechaIni, f);
            Formato(informes->DTPicketOpBuscarFechaFin, f);
        }
        if (planificacion) {
            Formato(planificacion->DTOpPresFechaAcumStarts, f);
            Formato(planificacion->DTListaComprasAnadirListaFecha, f);
            Formato(planificacion->DTOpObjAnadirFechaIni, f);
            Formato(planificacion->DTOpObjAnadirFechaFin, f);
        }

        // The search always starts over the whole current year.
        paso = 1;
        const int anoHoy = platform::DecodeDateTime(platform::Now()).year;
        if (informes)
            Rango(informes->DTPicketOpBuscarFechaIni, informes->DTPicketOpBuscarFechaFin,
                  platform::EncodeDate(anoHoy, 1, 1), platform::EncodeDate(anoHoy, 12, 31));

        TDateTimePicker* movIni = movimientos ? movimientos->DTOpGastIngrResumenFechaIni : nullptr;
        TDateTimePicker* movFin = movimientos ? movimientos->DTOpGastIngrResumenFechaFin : nullptr;
        const std::string desdeMov = LeerOpcion(query, "INTERVALO_AUTO_GASTR_INGR", IdCuentaActual, "op_dato1_str");
        if (!desdeMov.empty()) {
            paso = 2;
            const std::string hastaMov =
                LeerOpcion(query, "INTERVALO_AUTO_GASTR_INGR", IdCuentaActual, "op_dato2_str");
            Rango(movIni, movFin, DiaRecordado(desdeMov), DiaRecordado(hastaMov));
        } else {
            // The financial month that begins in today's month: before day S
            // it still lies ahead of today.
            paso = 3;
            const platform::DateParts hoy = platform::DecodeDateTime(platform::Now());
            paso = 3.1;
            ano = hoy.year;
            mes = hoy.month;
            const int s = Entero(DiaInicioMes);
            const TDateTime desde = platform::EncodeDate(ano, mes, s);
            TDateTime hasta;
            if (s == 1) {
                paso = 3.9;
                hasta = platform::EncodeDate(ano, mes, platform::DaysInMonth(ano, mes));
            } else {
                paso = 3.2;
                if (mes == 12) {
                    mes = 1;
                    ++ano;
                } else {
                    ++mes;
                }
                hasta = platform::EncodeDate(ano, mes, s - 1);
            }
            Rango(movIni, movFin, desde, hasta);
        }

        paso = 4;
        TDateTimePicker* estIni = informes ? informes->DTEstFiltrIni : nullptr;
        TDateTimePicker* estFin = informes ? informes->DTEstFiltrFin : nullptr;
        const std::string desdeEst = LeerOpcion(query, "INTERVALO_AUTO_ESTADISTICAS", IdCuentaActual, "op_dato1_str");
        if (!desdeEst.empty()) {
            paso = 5;
            const std::string hastaEst =
                LeerOpcion(query, "INTERVALO_AUTO_ESTADISTICAS", IdCuentaActual, "op_dato2_str");
            Rango(estIni, estFin, DiaRecordado(desdeEst), DiaRecordado(hastaEst));
        } else {
            paso = 6;
            ano = platform::DecodeDateTime(platform::Now()).year;
            Rango(estIni, estFin, platform::EncodeDate(ano, 1, 1), platform::EncodeDate(ano, 12, 31));
        }
    } catch (const std::exception& e) {
        GuardarError("53",
                     "PARTE=" + TextoPaso(paso) + " ano=" + std::to_string(ano) + " mes=" + std::to_string(mes) +
                         " ult dia= " + e.what(),
                     LiteQueryErrores, VersionTexto());
    }
}
