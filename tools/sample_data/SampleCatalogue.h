// The fixed material the sample data is drawn from: account kinds, the
// category tree every sample account gets, payment methods, typical amounts
// and the names people give their movements.
#pragma once
#include <vector>

enum class TipoCuentaEjemplo { Principal, Ahorro, Tarjeta, Efectivo, Negocio };

struct PlantillaCuenta {
    const char* nombre;
    const char* moneda;
    const char* formatoFecha;
    int decimales;
    int diaInicioMes;
    int tipoOrden;
    // Amounts are typical euro amounts times this.
    double factorMoneda;
    TipoCuentaEjemplo tipo;
    // Share of the random movements the account gets.
    double peso;
};

// One row of the category tree, in creation order: a group comes before its
// members. padre is the index of the containing group, -1 at the top.
struct PlantillaCategoria {
    const char* nombre;
    const char* icono;
    int padre;
    bool esGrupo;
    int tipo;        // 0 expense, 1 income, -1 group
    int tipoDatos;   // 1 vehicle category (fuel figures)
    double peso;     // how often it turns up among random movements of its kind
    double mediana;  // typical amount in euros
    double dispersion;
    double minimo, maximo;
    std::vector<const char*> conceptos;  // movement names; "" leaves it unnamed
};

struct PlantillaFormaPago {
    const char* nombre;
    const char* icono;
    bool porDefecto;  // the account's default
    bool deSerie;     // part of the default set of a new account ("+++" ids)
    bool baja;        // withdrawn; used only by older movements
};

// Indices of the payment methods below.
enum FormaPagoEjemplo { FpEfectivo, FpTarjeta, FpDomiciliacion, FpPaypal, FpTarjetaAntigua, NumFormasPago };

const std::vector<PlantillaCuenta>& CuentasEjemplo();
const std::vector<PlantillaCategoria>& CategoriasEjemplo();
const std::vector<PlantillaFormaPago>& FormasPagoEjemplo();
// Short notes a few movements carry.
const std::vector<const char*>& NotasEjemplo();

// Index in CategoriasEjemplo() of a category by name; throws when missing.
int IndiceCategoriaEjemplo(const char* nombre);
