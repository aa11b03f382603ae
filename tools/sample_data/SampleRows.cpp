// The rows of the sample data: accounts, their category trees and payment
// methods, monthly salary, rent and phone bills kept by repetitions, transfers
// between accounts, everyday movements, initial balances per year and a few
// options. Rows look as the program's own stores would have left them.
#include "tools/sample_data/SampleRows.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/QueryHelpers.h"
#include "core/Records.h"
#include "tools/sample_data/SampleCatalogue.h"
#include "tools/sample_data/SampleRandom.h"
#include "tools/sample_data/SampleStatement.h"

using platform::TDateTime;
using T = TipoCuentaEjemplo;

namespace {

// Builds all the sample rows from one seeded random stream and inserts them through prepared
// statements on the caller's connection. Accounts, with the ids of their categories, and payment
// methods come first, because movements refer to them. Monthly series are planned next, so the
// rest of the requested count can be divided between transfers and loose movements. Every movement
// passes through Insertar, which also adds to its account's yearly totals and usage counters.
// Categories and initial balances are written after the movements because they store those
// figures. The order of the random draws matters: moving one changes the data that follows for the
// same seed.
struct CuentaGenerada {
    const PlantillaCuenta* plantilla = nullptr;
    std::string id, nombre;
    std::vector<std::string> categorias;   // ids, parallel to CategoriasEjemplo()
    std::vector<std::string> formasPago;   // ids, parallel to FormasPagoEjemplo()
    std::string idTransferencia;           // its transfer category and payment method
    std::vector<int> usos;                 // usage counters; the last slot is the transfer category's
    std::vector<double> ingresos, gastos;  // per year of the range
};

// The defaults describe a plain movement: "-1" means no repetition and no linked movement,
// otraCuenta is filled only for transfers, and the last three figures only for vehicle categories.
struct Movimiento {
    std::string id, nombre, categoria, formaPago, notas;
    std::string repeticion = "-1", enlazado = "-1", otraCuenta;
    double cantidad = 0;
    int tipo = 0;
    int hecha = 0;
    TDateTime fecha = 0, creacion = 0;
    double volumen = 0, kilometraje = 0, precioLitro = 0;
};

// A monthly movement of a main account, kept going by a repetition.
struct Serie {
    // An index in cuentas_; categoria is likewise an index in CategoriasEjemplo(), not an id.
    int cuenta;
    int categoria;
    int dia;
    double base;  // first year's amount, in the account's currency
    double subidaAnual;
    int tipo;
    std::vector<TDateTime> fechas;
};

// Names both the transfer category and the transfer payment method of each account.
const std::string kTextoTransferencia = "Transfer";

// Halves go away from zero. With 2 decimals 34.314 becomes 34.31; with 0 decimals it becomes 34.
double Redondear(double valor, int decimales) {
    const double escala = std::pow(10.0, decimales);
    return std::round(valor * escala) / escala;
}

// An amount that shows as at least one smallest unit of the account.
double Importe(double valor, int decimales) {
    // The check comes after rounding, since rounding is what can produce a zero: 0.4 in an account
    // without decimals rounds to 0 and is raised to 1, and with 2 decimals the floor is 0.01.
    const double r = Redondear(valor, decimales);
    const double minimo = std::pow(10.0, -decimales);
    return r < minimo ? minimo : r;
}

int Ano(TDateTime dia) { return platform::DecodeDateTime(dia).year; }

// A day of a month, or the month's last day when it has fewer.
TDateTime DiaDelMes(int ano, int mes, int dia) {
    // Day 31 asked of a 30-day month gives day 30, so EncodeDate gets a day the month has.
    return platform::EncodeDate(ano, mes, std::min(dia, platform::DaysInMonth(ano, mes)));
}

// The id the repetition job gives a copy: the due day's digits without
// leading zeros, a hyphen and the repetition id; a number is put between when
// two days give the same digits.
std::string IdCopia(TDateTime dia, const std::string& idRepeticion, std::set<std::string>& usados) {
    // Without padding, 15 January 2024 and 5 November 2024 both give 2024115; if the first is
    // already in usados, the second becomes 2024115-1- and the repetition id. The set covers one
    // series only, as the repetition id tells the series apart.
    const auto p = platform::DecodeDateTime(dia);
    const std::string cifras = std::to_string(p.year) + std::to_string(p.month) + std::to_string(p.day);
    std::string id = cifras + "-" + idRepeticion;
    for (int n = 1; usados.count(id); ++n) id = cifras + "-" + std::to_string(n) + "-" + idRepeticion;
    usados.insert(id);
    return id;
}

// Depth of a group as the program counts it: one per row on the way up.
int NivelGrupo(int indice) {
    // For Car the walk is Car, Transport, top, so 2; for Transport it is 1. It ends because
    // ComprobarCatalogo has made sure that each parent has a smaller index than its child.
    const auto& categorias = CategoriasEjemplo();
    int nivel = 0;
    for (int i = indice; i >= 0; i = categorias[static_cast<size_t>(i)].padre) ++nivel;
    return nivel;
}

// Runs before anything is inserted. It throws when a row's parent does not come earlier in the
// table or is not a group; top rows, with a negative parent, pass.
void ComprobarCatalogo() {
    const auto& categorias = CategoriasEjemplo();
    for (size_t i = 0; i < categorias.size(); ++i) {
        const int padre = categorias[i].padre;
        if (padre >= static_cast<int>(i) || (padre >= 0 && !categorias[static_cast<size_t>(padre)].esGrupo))
            throw std::logic_error(std::string("Sample category out of order: ") + categorias[i].nombre);
    }
}

// Meant for a single run: the account list, the series and the totals only grow, and nothing
// resets them. It keeps references to the options and the summary, so both must outlive it.
class Generador {
public:
    // The range covers whole years except perhaps the last: for hasta 15 June 2024 and 10 years,
    // desde_ is 1 January 2015. Members are initialised in the order they are declared, so desde_
    // must stay declared before anoDesde_, which reads it.
    Generador(sqlite3* db, const OpcionesDatosEjemplo& opciones, TDateTime hasta, ResumenDatosEjemplo& resumen)
        : db_(db),
          opciones_(opciones),
          rnd_(opciones.semilla),
          hasta_(hasta),
          desde_(platform::EncodeDate(Ano(hasta) - opciones.anos + 1, 1, 1)),
          anoDesde_(Ano(desde_)),
          resumen_(resumen),
          movimientos_(db,
                       "INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,"
                       "mov_id_forma_pago,mov_fecha,mov_fecha_creacion,mov_notas,mov_tiene_foto_perso,"
                       "id_cuenta,mov_id_repeticion,mov_repeticion_hecha,mov_gasofa_volum,"
                       "mov_gasofa_mileage,mov_gasofa_coste_litro,mov_enlazado_con,"
                       "mov_trans_cuenta_ori_dest,sync_mod) "
                       "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,0,?10,?11,?12,?13,?14,?15,?16,?17,0)") {}

    void Ejecutar() {
        ComprobarCatalogo();
        resumen_.desde = FechaSQL("SIN_HORA", desde_);
        resumen_.hasta = FechaSQL("SIN_HORA", hasta_);
        CrearCuentas();
        CrearFormasPago();
        PlanificarSeries();
        // The series take at most a fifth of the requested movements, so restantes cannot go below
        // zero.
        const int enSeries = MovimientosEnSeries();
        const int restantes = opciones_.movimientos - enSeries;
        int pares = 0;
        // One pair per 200 movements, and at least one from 20 movements up: 150 give 1 pair,
        // 200000 give 1000. A transfer needs two different accounts, hence the check.
        if (cuentas_.size() >= 2) pares = std::max(opciones_.movimientos >= 20 ? 1 : 0, opciones_.movimientos / 200);
        // Each pair uses two movements, so no more than half of what is left can become pairs.
        pares = std::min(pares, restantes / 2);
        InsertarSeries();
        for (int i = 0; i < pares; ++i) InsertarTransferencia();
        // What remains after the series and the pairs is made up here, so the total is exactly the
        // number asked for.
        for (int i = 0; i < restantes - 2 * pares; ++i) InsertarMovimientoSuelto();
        // This and the balances must follow the last movement, or the counters and yearly totals
        // they store would be incomplete.
        CrearCategorias();
        CrearSaldosIniciales();
        CrearOpciones();
    }

private:
    // Accounts, and the ids of everything that hangs from them.
    void CrearCuentas() {
        SentenciaPreparada s(db_,
                             "INSERT INTO COMPTES(_id,nombre,contrasena,moneda,formato_fecha,compt_cant_decimales,"
                             "compt_tipo_orden,compt_tipo_compte,compt_user_online,compt_pass_online,"
                             "compt_dia_mes_start,compt_sec_select,compt_sec_saldo_fin,sync_mod) "
                             "VALUES(?1,?2,'',?3,?4,?5,?6,0,'','',?7,1,1,0)");
        const auto& plantillas = CuentasEjemplo();
        // Both ends count: 2015 to 2024 is 10 slots, and Insertar indexes them by year minus
        // anoDesde_.
        const size_t anos = static_cast<size_t>(Ano(hasta_) - anoDesde_ + 1);
        for (int i = 0; i < opciones_.cuentas; ++i) {
            CuentaGenerada c;
            // When more accounts are wanted than there are templates, the list starts again. The
            // names then get a number: with 20 templates, index 20 is "Main account 2" and index
            // 40 is "Main account 3".
            c.plantilla = &plantillas[static_cast<size_t>(i) % plantillas.size()];
            c.nombre = c.plantilla->nombre;
            if (i >= static_cast<int>(plantillas.size()))
                c.nombre += " " + std::to_string(i / static_cast<int>(plantillas.size()) + 1);
            c.id = NuevoId();
            // Derived from the account id, so no extra id has to be drawn. The same text
            // identifies a row in both the category and the payment method tables.
            c.idTransferencia = PrefijoTransferencia + c.id;
            // One slot more than there are categories; the extra last one belongs to the transfer
            // category.
            c.usos.assign(CategoriasEjemplo().size() + 1, 0);
            c.ingresos.assign(anos, 0);
            c.gastos.assign(anos, 0);
            s.Texto(1, c.id)
                .Texto(2, c.nombre)
                .Texto(3, c.plantilla->moneda)
                .Texto(4, c.plantilla->formatoFecha)
                .Entero(5, c.plantilla->decimales)
                .Entero(6, c.plantilla->tipoOrden)
                .Entero(7, c.plantilla->diaInicioMes);
            s.Ejecutar();
            // The category ids are fixed here although their rows are written at the end, because
            // movements store them in between.
            for (size_t k = 0; k < CategoriasEjemplo().size(); ++k) c.categorias.push_back(NuevoId());
            cuentas_.push_back(std::move(c));
        }
        resumen_.cuentas = static_cast<int>(cuentas_.size());
    }

    void CrearFormasPago() {
        SentenciaPreparada s(db_,
                             "INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono,fp_baja,sync_mod) "
                             "VALUES(?1,?2,?3,?4,?5,?6,0)");
        for (auto& c : cuentas_) {
            for (const auto& f : FormasPagoEjemplo()) {
                // Methods of the default set are recognised by the prefix of their id, so it has
                // to be there from the start.
                const std::string id = f.deSerie ? PrefijoIdPorDefecto + NuevoId() : NuevoId();
                s.Texto(1, id).Texto(2, c.id).Texto(3, f.nombre).Entero(4, f.porDefecto).Texto(5, f.icono);
                s.Entero(6, f.baja);
                s.Ejecutar();
                // Pushed in catalogue order, which is what lets a FormaPagoEjemplo value index
                // this list.
                c.formasPago.push_back(id);
                ++resumen_.formasPago;
            }
            // The transfer method is no default and is marked as withdrawn. It is left out of
            // formasPago, since it is reached through idTransferencia, but the summary counts it:
            // six methods per account.
            s.Texto(1, c.idTransferencia).Texto(2, c.id).Texto(3, kTextoTransferencia).Entero(4, 0);
            s.Texto(5, "icono_transferencia").Entero(6, 1);
            s.Ejecutar();
            ++resumen_.formasPago;
        }
    }

    // Written last, so the usage counters know every movement.
    void CrearCategorias() {
        SentenciaPreparada s(db_,
                             "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,baja,"
                             "id_cuenta,counter_sels,cat_tipo,cat_grupo_pertenece,cat_grupo_nombre,"
                             "cat_nivell_grup,sync_mod) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,0)");
        const auto& plantillas = CategoriasEjemplo();
        for (auto& c : cuentas_) {
            for (size_t i = 0; i < plantillas.size(); ++i) {
                const auto& p = plantillas[i];
                const bool arriba = p.padre < 0;
                const std::string& id = c.categorias[i];
                s.Texto(1, id).Texto(2, p.nombre).Texto(3, p.icono).Entero(4, p.tipo).Entero(5, p.tipoDatos);
                s.Entero(6, 0).Texto(7, c.id).Entero(8, c.usos[i]).Entero(9, p.esGrupo ? 1 : 0);
                // A top row has no group above it, so it points to itself with a hyphen before its
                // own id; any other row holds the id of its parent.
                s.Texto(10, arriba ? "-" + id : c.categorias[static_cast<size_t>(p.padre)]);
                s.Texto(11, arriba ? p.nombre : plantillas[static_cast<size_t>(p.padre)].nombre);
                // The level is that of the containing group, not of the row: Home gets 0, Taxi
                // gets 1 and Fuel, inside Car inside Transport, gets 2.
                s.Entero(12, arriba ? 0 : NivelGrupo(p.padre));
                s.Ejecutar();
                ++resumen_.categorias;
            }
            // The transfer category: withdrawn so no picker offers it.
            s.Texto(1, c.idTransferencia).Texto(2, kTextoTransferencia).Texto(3, "icono_transferencia");
            // The sixth value marks the row as withdrawn, and the eighth is the extra last slot of
            // the usage counters.
            s.Entero(4, 0).Entero(5, 0).Entero(6, 1).Texto(7, c.id).Entero(8, c.usos.back()).Entero(9, 0);
            s.Texto(10, "-" + c.idTransferencia).Texto(11, kTextoTransferencia).Entero(12, 0);
            s.Ejecutar();
            ++resumen_.categorias;
        }
    }

    // Salary, rent and the phone bill of every main account, as many of the
    // most recent months as a fifth of the movements allows.
    void PlanificarSeries() {
        // Looked up by name so that reordering the catalogue does no harm; a missing name throws.
        const int salario = IndiceCategoriaEjemplo("Salary");
        const int alquiler = IndiceCategoriaEjemplo("Rent");
        const int telefono = IndiceCategoriaEjemplo("Internet & phone");
        for (size_t i = 0; i < cuentas_.size(); ++i) {
            const auto& p = *cuentas_[i].plantilla;
            if (p.tipo != T::Principal) continue;
            const int cuenta = static_cast<int>(i);
            // The salary comes on the day the account's month starts, when that is not the 1st:
            // the 25th for "Joint account", otherwise the 28th.
            const int diaSalario = p.diaInicioMes > 1 ? p.diaInicioMes : 28;
            // Rounded to tens after the conversion: 2345 at 1.1 is 2579.5, which becomes 2580. The
            // rent below is rounded to fives in the same way, so 900 at 0.86 is 774 and becomes
            // 775.
            const double salarioBase = 10 * std::round(rnd_.Entero(1900, 3200) * p.factorMoneda / 10);
            const int diaAlquiler = rnd_.Entero(1, 3);
            const double alquilerBase = 5 * std::round(rnd_.Entero(650, 1100) * p.factorMoneda / 5);
            series_.push_back({cuenta, salario, diaSalario, salarioBase, 0.025, 1, {}});
            series_.push_back({cuenta, alquiler, diaAlquiler, alquilerBase, 0.02, 0, {}});
            series_.push_back({cuenta, telefono, 5, Redondear(39.9 * p.factorMoneda, p.decimales), 0.03, 0, {}});
        }
        // With no main account there is nothing to plan, and the division below would be by zero.
        if (series_.empty()) return;
        // The number of months each series may have: 1000 movements and 15 series give 200 / 15,
        // so 13. Fewer than five movements give 0, and the series stay empty.
        const size_t porSerie = static_cast<size_t>(opciones_.movimientos / 5) / series_.size();
        const auto fin = platform::DecodeDateTime(hasta_);
        for (auto& s : series_) {
            // Walks back from the last month, so a small allowance keeps the newest dates.
            int ano = fin.year, mes = fin.month;
            while (s.fechas.size() < porSerie) {
                const TDateTime dia = DiaDelMes(ano, mes, s.dia);
                // Going back, every further date would be earlier still, so the series ends here
                // even if its allowance is not used up.
                if (dia < desde_) break;
                // In the last month the day may fall after hasta_; it is skipped and the walk goes
                // on with the month before.
                if (dia <= hasta_) s.fechas.push_back(dia);
                if (--mes == 0) mes = 12, --ano;
            }
            // Put back in date order, because InsertarSeries treats the front as the typed
            // movement and the back as the open one.
            std::reverse(s.fechas.begin(), s.fechas.end());
        }
    }

    // Counts dates, not inserted rows, so it is valid as soon as the planning is done.
    int MovimientosEnSeries() const {
        size_t n = 0;
        for (const auto& s : series_) n += s.fechas.size();
        return static_cast<int>(n);
    }

    // The first movement is the one the user typed; each later one is the
    // repetition job's copy, and the newest is the open template.
    void InsertarSeries() {
        SentenciaPreparada rep(db_,
                               "INSERT INTO REPETICIONES(_id,rep_tipo,rep_valor,rep_periodo,rep_proxima_rep,"
                               "id_cuenta,sync_mod) VALUES(?1,0,1,2,?2,?3,0)");
        const auto& plantillas = CategoriasEjemplo();
        for (const auto& s : series_) {
            // A series without dates gets no repetition row either, and back() below needs at
            // least one date.
            if (s.fechas.empty()) continue;
            auto& c = cuentas_[static_cast<size_t>(s.cuenta)];
            const int decimales = c.plantilla->decimales;
            const std::string idRepeticion = NuevoId();
            const auto ultimo = platform::DecodeDateTime(s.fechas.back());
            // December wraps round: 12 % 12 + 1 is 1, and the year goes up by one. The newest date
            // is the last one not after hasta_, so the next due day falls after the range.
            const int mesSiguiente = ultimo.month % 12 + 1;
            const int anoSiguiente = ultimo.year + (ultimo.month == 12 ? 1 : 0);
            rep.Texto(1, idRepeticion)
                .Texto(2, FechaSQL("IGUAL", DiaDelMes(anoSiguiente, mesSiguiente, s.dia)))
                .Texto(3, c.id);
            rep.Ejecutar();
            ++resumen_.repeticiones;

            std::set<std::string> usados;
            for (size_t k = 0; k < s.fechas.size(); ++k) {
                Movimiento m;
                m.fecha = s.fechas[k];
                // The first movement takes a fresh id like any typed one; the copies get the id
                // built from their day.
                m.id = k == 0 ? NuevoId() : IdCopia(m.fecha, idRepeticion, usados);
                // Minutes over 1440 are a fraction of a day. The typed movement is created between
                // 8:00 and 22:00, the copies between 9:00 and 9:59.
                m.creacion = k == 0 ? m.fecha + (rnd_.Entero(8 * 60, 22 * 60)) / 1440.0
                                    : m.fecha + (9 * 60 + rnd_.Entero(0, 59)) / 1440.0;
                const auto& p = plantillas[static_cast<size_t>(s.categoria)];
                m.nombre = p.conceptos.front();
                m.tipo = s.tipo;
                m.categoria = c.categorias[static_cast<size_t>(s.categoria)];
                m.formaPago = c.formasPago[FpDomiciliacion];
                // The raise compounds per calendar year from the start of the range, not from the
                // first date of the series: 2400 at 2.5% is 2521.50 in the third year.
                m.cantidad = Importe(s.base * std::pow(1 + s.subidaAnual, Ano(m.fecha) - anoDesde_), decimales);
                m.repeticion = idRepeticion;
                // 1 for all but the newest movement, which stays open for the next repetition.
                m.hecha = k + 1 < s.fechas.size() ? 1 : 0;
                Insertar(m, c, s.categoria);
            }
        }
    }

    // An expense in one account and the income it becomes in another; linked
    // when both keep the same currency and so the same amount.
    void InsertarTransferencia() {
        // Both tables are indexed by TipoCuentaEjemplo, so their order must follow that enum. Main
        // accounts are the likeliest source, savings the likeliest destination.
        static const double pesoOrigen[] = {4, 1, 0.2, 0.1, 2};
        static const double pesoDestino[] = {1, 3, 2, 2, 0.5};
        std::vector<double> pesos;
        for (const auto& c : cuentas_) pesos.push_back(pesoOrigen[static_cast<int>(c.plantilla->tipo)]);
        const int o = rnd_.Ponderado(pesos);
        pesos.clear();
        for (const auto& c : cuentas_) pesos.push_back(pesoDestino[static_cast<int>(c.plantilla->tipo)]);
        // Keeps an account from paying itself. The other weights are above zero and there are at
        // least two accounts, so the draw finds a destination.
        pesos[static_cast<size_t>(o)] = 0;
        const int d = rnd_.Ponderado(pesos);
        auto& origen = cuentas_[static_cast<size_t>(o)];
        auto& destino = cuentas_[static_cast<size_t>(d)];

        // Centred on 250 euros in steps of ten: a draw of one deviation gives 250 * exp(0.8),
        // about 556, rounded to 560. The limits keep out amounts under 20 and over 5000.
        const double euros = std::clamp(10 * std::round(250 * std::exp(0.8 * rnd_.Normal()) / 10), 20.0, 5000.0);
        // Made a std::string so that the texts are compared and not the two pointers.
        const bool mismaMoneda = std::string(origen.plantilla->moneda) == destino.plantilla->moneda;
        const double sale = Importe(euros * origen.plantilla->factorMoneda, origen.plantilla->decimales);
        // Between currencies the amount goes through the destination's own factor with a deviation
        // of 1%, so the rate differs a little from one transfer to the next.
        const double entra = mismaMoneda ? sale
                                         : Importe(euros * destino.plantilla->factorMoneda * (1 + 0.01 * rnd_.Normal()),
                                                   destino.plantilla->decimales);
        const TDateTime dia = DiaAlAzar();
        const std::string notas = rnd_.Probabilidad(0.2) ? "Monthly savings" : "";

        Movimiento ingreso;
        ingreso.id = NuevoId();
        Movimiento gasto;
        gasto.id = NuevoId();
        // Both halves share the day and the note, but each draws its own creation time.
        for (auto* m : {&ingreso, &gasto}) {
            m->fecha = dia;
            m->creacion = dia + rnd_.Entero(8 * 60, 22 * 60) / 1440.0;
            m->notas = notas;
        }
        ingreso.nombre = "Transfer from " + origen.nombre;
        ingreso.tipo = 1;
        ingreso.cantidad = entra;
        // Category and payment method carry the same id, that of the account whose row this is.
        ingreso.categoria = ingreso.formaPago = destino.idTransferencia;
        ingreso.otraCuenta = origen.id;
        gasto.nombre = "Transfer to " + destino.nombre;
        gasto.tipo = 0;
        gasto.cantidad = sale;
        gasto.categoria = gasto.formaPago = origen.idTransferencia;
        gasto.otraCuenta = destino.id;
        // The link goes both ways, so both ids must exist before either row is inserted. Without a
        // link, otraCuenta still tells the other account.
        if (mismaMoneda) {
            ingreso.enlazado = gasto.id;
            gasto.enlazado = ingreso.id;
        }
        Insertar(ingreso, destino, -1);
        Insertar(gasto, origen, -1);
        // Counts the pair once; Insertar has already counted its two movements.
        ++resumen_.transferencias;
    }

    void InsertarMovimientoSuelto() {
        // The chance that a movement is income, by TipoCuentaEjemplo: 7% in a main account, 45% in
        // savings.
        static const double probIngreso[] = {0.07, 0.45, 0.03, 0.05, 0.35};
        // Cash, card, direct debit, PayPal by kind of account.
        static const double pesosPago[][4] = {
            {0.25, 0.55, 0.05, 0.15}, {0.1, 0.2, 0.7, 0}, {0, 0.9, 0, 0.1}, {1, 0, 0, 0}, {0.1, 0.5, 0.3, 0.1}};
        // The weights are worked out on the first call and kept, so all accounts must exist by
        // then.
        if (pesosCuentas_.empty()) {
            for (const auto& c : cuentas_) pesosCuentas_.push_back(c.plantilla->peso);
            const auto& plantillas = CategoriasEjemplo();
            for (size_t i = 0; i < plantillas.size(); ++i) {
                const auto& p = plantillas[i];
                // Groups and rows of the other kind get 0 instead of being left out, so a drawn
                // position is directly the index in the catalogue.
                pesosGasto_.push_back(!p.esGrupo && p.tipo == 0 ? p.peso : 0);
                pesosIngreso_.push_back(!p.esGrupo && p.tipo == 1 ? p.peso : 0);
            }
        }
        auto& c = cuentas_[static_cast<size_t>(rnd_.Ponderado(pesosCuentas_))];
        const int tipoCuenta = static_cast<int>(c.plantilla->tipo);
        const int decimales = c.plantilla->decimales;

        Movimiento m;
        m.id = NuevoId();
        m.tipo = rnd_.Probabilidad(probIngreso[tipoCuenta]) ? 1 : 0;
        const int indice = rnd_.Ponderado(m.tipo == 1 ? pesosIngreso_ : pesosGasto_);
        const auto& p = CategoriasEjemplo()[static_cast<size_t>(indice)];
        m.categoria = c.categorias[static_cast<size_t>(indice)];
        m.fecha = DiaAlAzar();
        m.creacion = m.fecha + rnd_.Entero(8 * 60, 23 * 60) / 1440.0;
        // The limits are in euros, so they are applied before the currency factor, not after it.
        const double euros = std::clamp(p.mediana * std::exp(p.dispersion * rnd_.Normal()), p.minimo, p.maximo);
        m.cantidad = Importe(euros * c.plantilla->factorMoneda, decimales);
        m.nombre = p.conceptos[static_cast<size_t>(rnd_.Entero(0, static_cast<int>(p.conceptos.size()) - 1))];
        if (rnd_.Probabilidad(0.04))
            m.notas = NotasEjemplo()[static_cast<size_t>(rnd_.Entero(0, static_cast<int>(NotasEjemplo().size()) - 1))];

        // Income needs no draw: it arrives as cash in a cash account and as direct debit in any
        // other.
        int forma = c.plantilla->tipo == T::Efectivo ? FpEfectivo : FpDomiciliacion;
        if (m.tipo == 0) {
            // The four columns follow the first four values of FormaPagoEjemplo, so the drawn
            // position is the method. The old card has no column and replaces the card only in the
            // first half of the range.
            forma = rnd_.Ponderado(std::vector<double>(pesosPago[tipoCuenta], pesosPago[tipoCuenta] + 4));
            // The card that was replaced half way through.
            if (forma == FpTarjeta && m.fecha < (desde_ + hasta_) / 2) forma = FpTarjetaAntigua;
        }
        m.formaPago = c.formasPago[static_cast<size_t>(forma)];

        if (p.tipoDatos == 1) {
            const double dias = m.fecha - desde_;
            // Climbs from 1.25 euros at the start of the range to 1.60 at the end, with a little
            // noise. The max avoids dividing by zero when the range is a single day.
            const double precio = (1.25 + 0.35 * dias / std::max(1.0, hasta_ - desde_) + 0.05 * rnd_.Normal());
            m.precioLitro = Redondear(std::max(0.8, precio) * c.plantilla->factorMoneda, 3);
            // Derived from the rounded amount and price, so the three figures agree: 55 at 1.425
            // gives 38.6.
            m.volumen = Redondear(m.cantidad / m.precioLitro, 2);
            // Grows by 40 a day from 20000, worked out from the date because movements are not
            // inserted in date order.
            m.kilometraje = std::round(20000 + 40 * dias + rnd_.Entero(0, 300));
        }
        Insertar(m, c, indice);
    }

    // categoria is the index in CategoriasEjemplo(), -1 for the transfer category.
    void Insertar(const Movimiento& m, CuentaGenerada& c, int categoria) {
        // The statement holds a fixed 0 between ?9 and ?10, so from there on these numbers lag one
        // behind the column list. All 17 values are bound for each row, leaving nothing over from
        // the row before.
        movimientos_.Texto(1, m.id)
            .Texto(2, m.nombre)
            .Real(3, m.cantidad)
            .Texto(4, m.categoria)
            .Entero(5, m.tipo)
            .Texto(6, m.formaPago)
            .Texto(7, FechaSQL("SIN_HORA", m.fecha))
            .Texto(8, FechaSQL("IGUAL", m.creacion))
            .Texto(9, m.notas)
            .Texto(10, c.id)
            .Texto(11, m.repeticion)
            .Entero(12, m.hecha)
            .Real(13, m.volumen)
            .Real(14, m.kilometraje)
            .Real(15, m.precioLitro)
            .Texto(16, m.enlazado)
            .Texto(17, m.otraCuenta);
        movimientos_.Ejecutar();
        ++resumen_.movimientos;

        // The date must lie within the range: an earlier or later year would index outside the
        // yearly totals.
        const size_t ano = static_cast<size_t>(Ano(m.fecha) - anoDesde_);
        (m.tipo == 1 ? c.ingresos : c.gastos)[ano] += m.cantidad;
        // The program counts the movements of the last 60 days per category.
        if (m.fecha >= hasta_ - 60 && m.fecha <= hasta_)
            ++c.usos[categoria < 0 ? c.usos.size() - 1 : static_cast<size_t>(categoria)];
    }

    // One row per account and year; each year starts where the last one ended.
    void CrearSaldosIniciales() {
        SentenciaPreparada s(db_,
                             "INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta,sync_mod) "
                             "VALUES(?1,?2,?3,?4,0)");
        for (const auto& c : cuentas_) {
            const int decimales = c.plantilla->decimales;
            // Savings accounts start with about four times as much as the others.
            const double escala = c.plantilla->tipo == T::Ahorro ? 4 : 1;
            double saldo =
                Redondear(1500 * escala * std::exp(0.6 * rnd_.Normal()) * c.plantilla->factorMoneda, decimales);
            // The balance is stored before the year's movements are applied: 1500 with 300 in and
            // 200 out makes the next year start at 1600. Rounding at each step stops the small
            // errors of the sums from piling up.
            for (size_t k = 0; k < c.ingresos.size(); ++k) {
                s.Texto(1, NuevoId()).Entero(2, anoDesde_ + static_cast<int>(k)).Real(3, saldo).Texto(4, c.id);
                s.Ejecutar();
                ++resumen_.saldosIniciales;
                saldo = Redondear(saldo + c.ingresos[k] - c.gastos[k], decimales);
            }
        }
    }

    void CrearOpciones() {
        SentenciaPreparada s(db_,
                             "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato2_str,op_fecha_hora,id_cuenta,"
                             "sync_mod) VALUES(?1,?2,?3,?4,?5,?6,0)");
        // An empty text is stored as NULL. All six values are set on each call, so a row cannot
        // inherit one from the option before it.
        auto opcion = [&](const std::string& tipo, const std::string& dato1, const std::string& dato2,
                          const std::string& momento, const std::string& cuenta) {
            s.Texto(1, NuevoId()).Texto(2, tipo).Texto(3, dato1);
            dato2.empty() ? s.Nulo(4) : s.Texto(4, dato2);
            momento.empty() ? s.Nulo(5) : s.Texto(5, momento);
            cuenta.empty() ? s.Nulo(6) : s.Texto(6, cuenta);
            s.Ejecutar();
            ++resumen_.opciones;
        };
        // A language is chosen, so the program opens the file without its first start.
        SentenciaPreparada idioma(db_, "SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
        // Checked first because the file may already hold a language, which is then left as it is.
        const bool hayIdioma = idioma.ValorEntero() > 0;
        if (!hayIdioma) opcion("WIN_LLENGUATGE", "ingles", "", "", "");
        // A backup is due, as after any change.
        SentenciaPreparada borrar(db_, "DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        // Any earlier mark goes first, so that one remains. Its time is 18.5 hours into the last
        // day, 18:30.
        borrar.Ejecutar();
        opcion("ULT_INSERCION", "POR_HACER", "", FechaSQL("IGUAL", hasta_ + 18.5 / 24), "");
        for (size_t i = 0; i < cuentas_.size(); ++i) {
            // Every third account from the second on, indices 1, 4, 7 and so on, gets its own
            // order; the rest have no such row.
            if (i % 3 == 1) opcion("GAST_INGR_ORDEN", "FECHA_ASC", "", "", cuentas_[i].id);
        }
        if (!cuentas_.empty()) {
            // The interval is the whole calendar year of the last day, so it can run past hasta_.
            const int ano = Ano(hasta_);
            opcion("INTERVALO_AUTO_ESTADISTICAS", FechaSQL("SIN_HORA", platform::EncodeDate(ano, 1, 1)),
                   FechaSQL("SIN_HORA", platform::EncodeDate(ano, 12, 31)), "", cuentas_[0].id);
        }
    }

    // Both ends can be drawn. The two bounds are whole days, so the result has no time of day.
    TDateTime DiaAlAzar() { return desde_ + rnd_.Entero(0, static_cast<int>(hasta_ - desde_)); }

    sqlite3* db_;
    const OpcionesDatosEjemplo& opciones_;
    Aleatorio rnd_;
    TDateTime hasta_, desde_;
    int anoDesde_;
    ResumenDatosEjemplo& resumen_;
    // Prepared once and reused for every movement; the other statements live only inside the
    // method that needs them.
    SentenciaPreparada movimientos_;
    std::vector<CuentaGenerada> cuentas_;
    std::vector<Serie> series_;
    std::vector<double> pesosCuentas_, pesosGasto_, pesosIngreso_;
};

}  // namespace

void InsertarDatosEjemplo(sqlite3* db, const OpcionesDatosEjemplo& opciones, TDateTime hasta,
                          ResumenDatosEjemplo& resumen) {
    // The time of day is cut off so that the range is counted in whole days. The summary's
    // counters are mostly added to, so the caller should pass a fresh one. No transaction is
    // opened here: undoing a failed run is up to the caller.
    Generador(db, opciones, platform::DateOf(hasta), resumen).Ejecutar();
}
