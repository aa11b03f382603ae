// Loading the account in use and applying its dates to the window: the
// display format of every date picker and the starting ranges of the
// search, the movement list and the statistics.
#include <cstdlib>
#include <stdexcept>

#include "accounts/MainFormAccounts.h"
#include "app/Principalform.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/FloatText.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"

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

// "1" when the column is empty or reads as the number 0.
std::string DiaInicioDeColumna(const std::string& texto) {
    if (texto.empty()) return "1";
    double valor = 1;
    if (platform::TextToFloat(texto, ".", valor) && valor == 0) return "1";
    return texto;
}

void Rango(TDateTimePicker* ini, TDateTimePicker* fin, TDateTime desde, TDateTime hasta) {
    ini->SetDate(desde);
    fin->SetDate(hasta);
}

}  // namespace

bool MainFormAccounts::CargarCuenta(TLiteQuery* query, const std::string& idCuenta) {
    // Nothing of the account in use changes until its row has been read.
    bool cargada = false;
    try {
        TMainForm* ventana = Ventana();
        ventana->ButtonOperacionesSincronizar->setVisible(false);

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

        if (esOnline) ventana->ButtonOperacionesSincronizar->setVisible(true);

        ventana->CrearColoresGraficoPorDefecto(LiteQuery1, IdCuentaActual);
        ventana->CargarColoresGrafico(LiteQuery1, ventana->GridOpColores, IdCuentaActual);
        ventana->AplicarColoresGrafico(ventana->GridOpColores);

        FiltroCatEstadisticas = "";
        FiltroCuentasEstadisticas = IdCuentaActual;
        FiltroCatPresupuesto = "TODOS_QZV";
        FiltroCuentasPresupuesto = IdCuentaActual;
        FiltroCatBusqueda = "TODOS_QZV";

        ventana->MostrarFiltrosEstadisticas();
        ventana->LimpiarFiltrosBusqueda();
        ventana->AsegurarCategoriaTransferencia(query, IdCuentaActual);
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
        TMainForm* v = Ventana();
        for (const FacetaVentana& faceta : Facetas())
            if (faceta.aplicarFormatoFecha) faceta.aplicarFormatoFecha(FormatoFecha);
        if (StatusBar) StatusBar->SetPanelDateFormat(0, FormatoFecha);

        const platform::DateParts hoy = platform::DecodeDateTime(platform::Now());
        // The remembered range of the kind on the two pickers, the step
        // becoming pasoRecordado once there is one; false when there is none.
        auto rangoRecordado = [&](const char* tipo, double pasoRecordado, TDateTimePicker* ini,
                                  TDateTimePicker* fin) {
            const std::string desde = LeerOpcion(query, tipo, IdCuentaActual, "op_dato1_str");
            if (desde.empty()) return false;
            paso = pasoRecordado;
            const std::string hasta = LeerOpcion(query, tipo, IdCuentaActual, "op_dato2_str");
            Rango(ini, fin, DiaRecordado(desde), DiaRecordado(hasta));
            return true;
        };

        // The search always starts over the whole current year.
        paso = 1;
        Rango(v->DTPicketOpBuscarFechaIni, v->DTPicketOpBuscarFechaFin, platform::EncodeDate(hoy.year, 1, 1),
              platform::EncodeDate(hoy.year, 12, 31));

        TDateTimePicker* movIni = v->DTOpGastIngrResumenFechaIni;
        TDateTimePicker* movFin = v->DTOpGastIngrResumenFechaFin;
        if (!rangoRecordado("INTERVALO_AUTO_GASTR_INGR", 2, movIni, movFin)) {
            // The financial month that begins in today's month: before day S
            // it still lies ahead of today.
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
        if (!rangoRecordado("INTERVALO_AUTO_ESTADISTICAS", 5, v->DTEstFiltrIni, v->DTEstFiltrFin)) {
            paso = 6;
            ano = hoy.year;
            Rango(v->DTEstFiltrIni, v->DTEstFiltrFin, platform::EncodeDate(ano, 1, 1), platform::EncodeDate(ano, 12, 31));
        }
    } catch (const std::exception& e) {
        GuardarError("53",
                     "PARTE=" + platform::FloatToText(paso, platform::CurrentLocale().decimalSeparator) +
                         " ano=" + std::to_string(ano) + " mes=" + std::to_string(mes) + " ult dia= " + e.what(),
                     LiteQueryErrores, VersionTexto());
    }
}
