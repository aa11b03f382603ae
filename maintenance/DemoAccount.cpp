// The demonstration account of a first start: one sample account with
// movements, groups, budgets, debts, coupons and a shopping list, so every
// page has something to show. Every row goes through its table's own store
// routine, and the whole account is one change: a failure anywhere leaves
// no part of it and tells the user.
#include <stdexcept>
#include <string>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "debts/CouponRecords.h"
#include "debts/DebtRecords.h"
#include "maintenance/DemoAccountRows.h"
#include "maintenance/DemoDates.h"
#include "online/Formonline.h"
#include "planning/MainFormPlanning.h"
#include "planning/MainFormShopping.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using platform::TLiteQuery;

namespace {

// Slots of the records whose stores name none.
namespace cuenta {
// Positions in the record handed to GuardarCuenta. The numbering has gaps, so a position with no
// name here keeps the value the record was initialised with.
constexpr int kNombre = 0, kContrasena = 1, kMoneda = 2, kFormatoFecha = 3, kDecimales = 4, kTipo = 5,
              kUsuarioOnline = 6, kPassOnline = 7, kOrden = 8, kDiaInicioMes = 10, kSecSelect = 12, kIdFijado = 19;
}
namespace categoria {
constexpr int kNombre = 0, kIcono = 1, kCatTipo = 2, kTipo = 3, kGrupo = 4, kGrupoNombre = 5, kNivel = 6, kModoId = 19;
}
namespace movimiento {
constexpr int kCategoria = 0, kCantidad = 1, kFecha = 2, kTipo = 3, kNombre = 4, kNotas = 5, kFoto = 6,
              kRepeticion = 7, kFormaPago = 11;
}
namespace opcion {
// The second date sits at position 3, not 2; guardarRango relies on this when it fills an option.
constexpr int kTipo = 0, kDato1 = 1, kDato2 = 3, kCuenta = 6;
}

// A store that answered no row stops the whole account.
std::string Exigir(const std::string& id, const char* que) {
    // The exception ends the run in the catch of CrearCuentaDemostracion, where `que` becomes part
    // of the logged text: "a budget" gives "a budget was not stored".
    if (id.empty()) throw std::runtime_error(std::string(que) + " was not stored");
    return id;
}

// The whole account is built in one call, so the windows repaint only when pending messages are
// processed in between.
void Bombear() {
    if (platform::Application) platform::Application->ProcessMessages();
}

// Messages are processed even without a waiting window, so a call with an unchanged position still
// lets the program repaint.
void Progreso(int posicion) {
    if (FormEspera) FormEspera->ProgressBar2->SetPosition(posicion);
    Bombear();
}

// The step as the log writes a decimal number: with the locale's separator.
std::string PasoEnTexto(std::string paso) {
    // Only the first point is replaced: with a comma as separator "1.2" becomes "1,2", while "13"
    // has no point and stays as it is.
    const std::string& separador = platform::CurrentLocale().decimalSeparator;
    if (const auto punto = paso.find('.'); punto != std::string::npos) paso.replace(punto, 1, separador);
    return paso;
}

// The online form goes first: when it exists, closing is left to its CerrarEspera and FormEspera
// is not closed directly from here.
void CerrarEsperaDemo() {
    if (FormOnline) FormOnline->CerrarEspera();
    else if (FormEspera && FormEspera->isVisible()) FormEspera->Close();
}

// The ids of the rows with the given icons in the account; the last row read
// wins when an icon repeats.
template <size_t N>
void IdsPorIcono(TLiteQuery* query, const char* tabla, const char* columnaIcono,
                 const demo::Icono (&iconos)[N], const std::string& idCuenta, std::string* ids) {
    // Gathers the quoted icons into one list, so a single SELECT finds all the wanted rows.
    std::string lista;
    for (const demo::Icono& i : iconos) lista += (lista.empty() ? "" : ",") + TextoSQL(i.icono);
    LimpiarSQL(query);
    query->SQL.Add(std::string("SELECT _id,") + columnaIcono + " FROM " + tabla + " WHERE id_cuenta=" +
                   TextoSQL(idCuenta) + " AND " + columnaIcono + " IN (" + lista + ")");
    // Only a failed query stops here. A query that finds no rows passes, and the check after the
    // loop reports the first icon without an id.
    if (AbrirConsulta(query) == FalloSQL) throw std::runtime_error(std::string("the rows of ") + tabla + " were not read");
    for (; !query->Eof(); query->Next()) {
        const std::string icono = query->Fields(1).AsString();
        // The id goes to the slot named by `fila`, the enum value, so the order in which the rows
        // arrive doesn't matter. `ids` must have room for the highest `fila` in the table.
        for (const demo::Icono& i : iconos)
            if (icono == i.icono) ids[i.fila] = query->Fields(0).AsString();
    }
    CerrarConsulta(query);
    // Checks just the icons asked for; the slots of categories added later are still empty at this
    // point. Stopping here keeps sample rows from being stored with an empty category or payment
    // method.
    for (const demo::Icono& i : iconos)
        if (ids[i.fila].empty()) throw std::runtime_error(std::string("no default row with ") + i.icono);
}

// Returns false only when the statement fails. The caller decides what that means: it is ignored
// when accounts already exist, but stops the run when the demonstration account has just been
// built.
bool QuitarMarcaPendiente(TLiteQuery* query) {
    LimpiarSQL(query);
    query->SQL.Add("DELETE FROM OPCIONS WHERE op_tipus=" + TextoSQL(OpcionCuentaDemoPendiente));
    return EjecutarSQL(query) != FalloSQL;
}

}  // namespace

// Builds the account in dependency order: the account row, its default categories, the ids looked
// up by icon, the added groups and categories, and then the rows that name them. `paso` holds the
// last step begun, so the log can tell where a failure happened. Problems are thrown as exceptions
// and end in the single catch at the bottom.
void MainFormMaintenance::CrearCuentaDemostracion(TLiteQuery* query) {
    std::string paso = "0";
    TMainForm* ventana = dynamic_cast<TMainForm*>(this);
    try {
        // Any account at all, and the program has been used: nothing is made,
        // and nothing is left due.
        if (ContarFilas(query, "SELECT COUNT(_id) FROM COMPTES") > 0) {
            // This runs before the transaction is opened, so the removal doesn't depend on the
            // later commit. If it fails the note stays, and another call ends here again as long
            // as an account exists.
            QuitarMarcaPendiente(query);
            CerrarEsperaDemo();
            return;
        }
        if (FormEspera) {
            FormEspera->Label1->SetCaption(Traducir("CODIGO_Creando_cuenta_demo"));
            FormEspera->Label2->SetCaption("");
            FormEspera->ProgressBar2->show();
            // The maximum is set before the first position, so the later values from 20 to 100
            // read as percentages.
            FormEspera->ProgressBar2->SetMax(100);
            FormEspera->ProgressBar2->SetPosition(10);
            FormEspera->Show();
        }

        // Declared inside the try block, so leaving it through an exception destroys the
        // transaction before the catch runs. Without the Commit at the end nothing is kept.
        platform::TTransaction creacion(query->Connection);
        // The clock is read once. A run that passes midnight at the end of a month still dates its
        // rows from the same three months.
        const MesesReferencia meses = MesesDeReferencia(platform::Now());

        RegistroCuenta c{};
        c[cuenta::kNombre] = Traducir("OPCIONES_Cuenta_de_demostracion");
        c[cuenta::kContrasena] = "";
        c[cuenta::kMoneda] = "$";
        c[cuenta::kFormatoFecha] = "yyyy/MM/dd";
        c[cuenta::kDecimales] = "1";
        c[cuenta::kTipo] = "0";
        c[cuenta::kUsuarioOnline] = "";
        c[cuenta::kPassOnline] = "";
        c[cuenta::kOrden] = "0";
        c[cuenta::kDiaInicioMes] = "1";
        c[cuenta::kSecSelect] = "1";
        c[cuenta::kIdFijado] = IdCuentaDemostracion;
        // Later rows use the id the store returns, not the constant placed in the record.
        const std::string idCuenta = Exigir(ventana->GuardarCuenta(query, "", c), "the account");
        if (ventana->InsertarSaldoInicial(LiteQuery1, idCuenta, std::to_string(meses.ano), "500") == FalloSQL)
            throw std::runtime_error("the initial balance was not stored");

        // Has to come before the lookups by icon, which throw when one of the seven default
        // categories is not in the table.
        ventana->CrearCategoriasPorDefecto(query, idCuenta, "TODO", "INCREMENTAL");
        ventana->CrearColoresGraficoPorDefecto(query, idCuenta);
        Bombear();

        // The remembered ranges of the statistics and the movement list.
        auto guardarRango = [&](const char* tipo, const RangoDemo& rango) {
            RegistroOpcion o{};
            o[opcion::kTipo] = tipo;
            o[opcion::kDato1] = rango.desde;
            o[opcion::kDato2] = rango.hasta;
            o[opcion::kCuenta] = idCuenta;
            Exigir(GuardarOpcion(query, o, true), "a remembered range");
        };
        // The step is set before its work, so a failure while storing this range is logged as step
        // 1 and one in the next range as 1.2.
        paso = "1";
        guardarRango("INTERVALO_AUTO_ESTADISTICAS", RangoAnoDemo(meses));
        paso = "1.2";
        guardarRango("INTERVALO_AUTO_GASTR_INGR", RangoMesDemo(meses));
        paso = "1.3";

        // Both arrays are indexed by the enums of DemoAccountRows.h. `ids` fills in stages: the
        // seven defaults now, the other four when their categories are stored. A slot read too
        // early would give an empty id without any error.
        std::string ids[demo::NumCategorias];
        std::string formas[demo::NumFormasPago];
        IdsPorIcono(query, "CATEGORIES", "icono_cat", demo::kIconosCategoria, idCuenta, ids);
        paso = "2";
        IdsPorIcono(query, "FORMA_DE_PAGO", "fp_icono", demo::kIconosFormaPago, idCuenta, formas);
        paso = "3";

        const std::string nombreTransporte = Traducir(demo::kGrupoTransporte.clave);
        // Captured by reference and empty until the transport group is stored. Rows whose parent
        // is Padre::Transporte read it when the lambda is called, so that group must be stored
        // before them.
        std::string idTransporte;
        auto guardarCategoria = [&](const demo::CategoriaNueva& n) {
            RegistroCategoria r{};
            r[categoria::kNombre] = Traducir(n.clave);
            r[categoria::kIcono] = n.icono;
            r[categoria::kCatTipo] = n.catTipo;
            r[categoria::kTipo] = n.tipoCategoria;
            if (n.padre == demo::Padre::Transporte) {
                r[categoria::kGrupo] = idTransporte;
                r[categoria::kGrupoNombre] = nombreTransporte;
            }
            r[categoria::kNivel] = n.nivel;
            r[categoria::kModoId] = "INCREMENTAL";
            return Exigir(ventana->GuardarCategoria(query, "", r, idCuenta), "a category");
        };
        idTransporte = guardarCategoria(demo::kGrupoTransporte);
        guardarCategoria(demo::kGrupoMoto);
        // This id is kept because the default vehicle category moves under it, which gives three
        // levels: transport, car, vehicle.
        const std::string idCoche = guardarCategoria(demo::kGrupoCoche);
        // Only the parent changes: the vehicle keeps its group name and level.
        LimpiarSQL(query);
        query->SQL.Add("UPDATE CATEGORIES SET cat_grupo_pertenece=" + TextoSQL(idCoche) +
                       ",sync_mod=0 WHERE _id=" + TextoSQL(ids[demo::Vehiculo]));
        if (EjecutarSQL(query) == FalloSQL) throw std::runtime_error("the vehicle category was not moved");
        Progreso(20);

        auto guardarMovimiento = [&](const demo::Movimiento& m) {
            RegistroMovimiento r{};
            // The category must already have its id. The rows of kMovimientos name only the seven
            // defaults; the three single movements are stored after their own category.
            r[movimiento::kCategoria] = ids[m.categoria];
            r[movimiento::kCantidad] = m.cantidad;
            // In a run on 15 January 2024, day 23 of the previous month is stored as 23 December
            // 2023.
            r[movimiento::kFecha] = DiaDemo(meses, m.mes, m.dia);
            r[movimiento::kTipo] = m.tipo;
            r[movimiento::kNombre] = Traducir(m.clave);
            r[movimiento::kNotas] = "";
            r[movimiento::kFoto] = "0";
            r[movimiento::kRepeticion] = "-1";
            r[movimiento::kFormaPago] = formas[m.formaPago];
            Exigir(ventana->GuardarMovimiento("", query, r, idCuenta), "a movement");
            if (m.progreso) Progreso(m.progreso);
        };
        for (const demo::Movimiento& m : demo::kMovimientos) {
            // An empty text keeps the step already set: the second food movement has none, so a
            // failure there is still logged as step 7.
            if (*m.paso) paso = m.paso;
            guardarMovimiento(m);
        }

        paso = "13";
        // Clothing gets no movement, but a coupon and two shopping-list items need its id later.
        ids[demo::Ropa] = guardarCategoria(demo::kCategoriaRopa);
        ids[demo::Multas] = guardarCategoria(demo::kCategoriaMultas);
        guardarMovimiento(demo::kMovimientoMulta);
        ids[demo::Copas] = guardarCategoria(demo::kCategoriaCopas);
        guardarMovimiento(demo::kMovimientoCopa);
        paso = "14";
        ids[demo::Viajes] = guardarCategoria(demo::kCategoriaViajes);
        guardarMovimiento(demo::kMovimientoViaje);
        Bombear();

        // Budgets come after the added categories because the third one filters on Copas.
        for (const demo::Presupuesto& p : demo::kPresupuestos) {
            RegistroPresupuesto r{};
            r[kPresNombre] = Traducir(p.clave);
            r[kPresTipo] = p.periodo;
            r[kPresMaximo] = p.maximo;
            r[kPresAvisar] = "1";
            r[kPresFiltroCat] = ids[p.categoria];
            r[kPresFiltroCuentas] = idCuenta;
            r[kPresAvisarPorcentaje] = "100";
            r[kPresSeAcumula] = "0";
            r[kPresFechaIniAcumula] = "";
            const std::string id = Exigir(ventana->GuardarPresupuesto(query, "", r, idCuenta), "a budget");
            // The filter rows need the budget's id, so the budget is stored first. Each budget has
            // one account and one category, and an answer other than 1 from either call stops the
            // run.
            if (ventana->GuardarFiltrosPresupuesto(query, "CUENTAS", id, idCuenta, idCuenta) != 1 ||
                ventana->GuardarFiltrosPresupuesto(query, "CATEGORIAS", id, ids[p.categoria], idCuenta) != 1)
                throw std::runtime_error("a budget's filter was not stored");
        }

        paso = "15";
        auto guardarDeuda = [&](const demo::Deuda& d) {
            RegistroDeuda r{};
            r[kDeudaTipo] = d.tipo;
            r[kDeudaDeutor] = d.persona;
            r[kDeudaCantidad] = d.cantidad;
            r[kDeudaPrioridad] = d.prioridad;
            r[kDeudaCategoria] = ids[d.categoria];
            r[kDeudaNotificar] = "0";
            r[kDeudaRepeticion] = "-1";
            return Exigir(ventana->GuardarDeuda("", query, r, idCuenta), "a debt");
        };
        // The id is kept because the payment below refers to this debt; the second debt gets no
        // payment and its id is dropped.
        const std::string idDeuda = guardarDeuda(demo::kDeudaDebo);
        RegistroPagoDeuda pago{};
        pago[kPagoCantidad] = demo::kPagoDeuda;
        pago[kPagoFecha] = DiaDemo(meses, MesDemo::Anterior, demo::kDiaPagoDeuda);
        pago[kPagoNombre] = "";
        pago[kPagoDeuda] = idDeuda;
        Exigir(ventana->GuardarPagoDeuda("", query, pago, idCuenta), "a debt payment");
        // Follows the payment, so the state is worked out with it in place: 20 paid of 50.
        if (!ventana->ActualizarEstadoDeuda(query, idDeuda)) throw std::runtime_error("the debt's state was not stored");
        Progreso(80);
        guardarDeuda(demo::kDeudaMeDeben);
        ventana->ActualizarContadoresCategorias(query, idCuenta);

        paso = "16";
        for (const demo::Cupon& k : demo::kCupones) {
            RegistroCupon r{};
            r[kCuponFabricante] = Traducir(k.claveFabricante);
            r[kCuponTipoValor] = k.tipoValor;
            r[kCuponValor] = k.valor;
            r[kCuponCategoria] = ids[k.categoria];
            r[kCuponCantidad] = "1";
            // Expiry falls in the month after the run, so the coupons are still ahead: a run in
            // December 2024 gives 10 and 23 January 2025.
            r[kCuponExpiracion] = DiaDemo(meses, MesDemo::Siguiente, k.diaCaduca);
            r[kCuponAvisar] = "0";
            r[kCuponInfo] = Traducir(k.claveNota);
            r[kCuponTieneFoto] = "0";
            r[kCuponNotificados] = "";
            Exigir(ventana->GuardarCupon(query, "", r, idCuenta), "a coupon");
        }

        paso = "17";
        // The bar already stands at 80 since the debts; the call lets the windows repaint after
        // the coupons.
        Progreso(80);
        RegistroListaCompras l{};
        l[kListaNombre] = Traducir("CUENTA_DEMO_Lista_demostracion");
        l[kListaPrioridad] = "5";
        l[kListaIcono] = "icono_empaquetar";
        l[kListaNotas] = "";
        l[kListaPosicio] = "0";
        l[kListaFecha] = "";
        // The list is stored before its items because each item is stored with the list's id.
        const std::string idLista = Exigir(ventana->GuardarListaCompras(query, "", l, idCuenta), "the shopping list");
        int n = 0;
        for (const demo::Articulo& a : demo::kArticulos) {
            RegistroValorLista r{};
            r[kValNombre] = Traducir(a.clave);
            r[kValCategoria] = ids[a.categoria];
            r[kValEstado] = a.estado;
            r[kValCantidadTipo] = "0";
            r[kValCantidad] = a.cantidad;
            r[kValUnidades] = a.unidad;
            r[kValPrecioU] = a.precio;
            r[kValPosicio] = a.posicion;
            r[kValDescuento] = a.descuento;
            r[kValTipoDescu] = a.tipoDescuento;
            r[kValNotas] = "";
            r[kValEstadoAnotado] = a.anotado;
            r[kValCantHecha] = a.hecha;
            Exigir(ventana->GuardarValorLista(query, "", idCuenta, idLista, r), "a shopping-list item");
            // Moves the bar once, after the third of the six items.
            if (++n == 3) Progreso(90);
        }
        // The account and the end of the first start's note go together.
        if (!QuitarMarcaPendiente(query)) throw std::runtime_error("the first start's note was not removed");
        // A refused commit is treated like any other failure, so 100 is shown only once the
        // account is really stored.
        if (!creacion.Commit()) throw std::runtime_error("the demonstration account was not committed");
        Progreso(100);
        CerrarEsperaDemo();
    } catch (const std::exception& e) {
        // The transaction has rolled back by now: nothing of the account stays.
        GuardarError("204", "PARTE=" + PasoEnTexto(paso) + " " + e.what(), LiteQueryErrores, VersionTexto());
        // The waiting window closes before the message opens, so it doesn't stay on screen while
        // the user reads it.
        CerrarEsperaDemo();
        platform::Dialogs().ShowMessage(Traducir("CUENTA_DEMO_Error_crear"), "", platform::BoxIcon::Error,
                                        platform::BoxButtons::Ok);
    }
}
