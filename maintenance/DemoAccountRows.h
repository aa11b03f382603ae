// The fixed rows of the demonstration account: which category, amount, day
// and name each sample row has. Names are translation keys, turned into the
// chosen language when the account is built.
#pragma once
#include "maintenance/DemoDates.h"

namespace demo {

// The categories the sample rows name: the seven defaults of a new account,
// found again by their icons, and the four the account adds.
enum Categoria { Sueldo, Vehiculo, Comida, Compras, Ocio, Telefono, Casa, Ropa, Multas, Copas, Viajes, NumCategorias };
// The three default payment methods, found again by their icons.
enum FormaPago { Efectivo, Tarjeta, Banco, NumFormasPago };

struct Icono {
    int fila;
    const char* icono;
};

inline constexpr Icono kIconosCategoria[] = {
    {Sueldo, "icono_dinero"},  {Vehiculo, "icono_cotxe_2"}, {Comida, "icono_amburguesa"}, {Compras, "icono_carrito"},
    {Ocio, "icono_show"},      {Telefono, "icono_telefono"}, {Casa, "icono_casa"},
};
inline constexpr Icono kIconosFormaPago[] = {
    {Efectivo, "icono_dinero_3"},
    {Tarjeta, "icono_tarjeta_credito"},
    {Banco, "icono_banco"},
};

struct Movimiento {
    Categoria categoria;
    const char* tipo;  // "1" income, "0" expense
    const char* cantidad;
    MesDemo mes;
    int dia;
    const char* clave;
    FormaPago formaPago;
    // The step of the run that begins with this row ("" none), and the
    // progress shown once it is stored (0 none).
    const char* paso;
    int progreso;
};

// Movements 1 to 20: stored before the account's own categories exist.
inline constexpr Movimiento kMovimientos[] = {
    {Sueldo, "1", "1200", MesDemo::Anterior, 2, "CODIGO_cat_defecto_sueldo", Banco, "", 0},
    {Sueldo, "1", "1250", MesDemo::Actual, 2, "CODIGO_cat_defecto_sueldo", Banco, "", 0},
    {Telefono, "0", "40", MesDemo::Anterior, 23, "CODIGO_cat_defecto_telefono", Banco, "4", 0},
    {Telefono, "0", "65.5", MesDemo::Actual, 27, "CODIGO_cat_defecto_telefono", Banco, "5", 0},
    {Telefono, "0", "310", MesDemo::Actual, 26, "CODIGO_cuenta_demostracion_nombre_nuevo_telf", Tarjeta, "6", 30},
    {Comida, "0", "30", MesDemo::Anterior, 5, "CODIGO_cat_defecto_alimentacion", Efectivo, "7", 0},
    {Comida, "0", "54.3", MesDemo::Anterior, 14, "CODIGO_cat_defecto_alimentacion", Efectivo, "", 0},
    {Comida, "0", "25.8", MesDemo::Anterior, 22, "CODIGO_cat_defecto_alimentacion", Efectivo, "", 0},
    {Comida, "0", "33", MesDemo::Actual, 3, "CODIGO_cat_defecto_alimentacion", Efectivo, "8", 40},
    {Comida, "0", "53", MesDemo::Actual, 13, "CODIGO_cat_defecto_alimentacion", Efectivo, "", 0},
    {Comida, "0", "26", MesDemo::Actual, 25, "CODIGO_cat_defecto_alimentacion", Efectivo, "9", 0},
    {Ocio, "0", "80", MesDemo::Anterior, 10, "CODIGO_cat_defecto_entretenimiento", Tarjeta, "", 0},
    {Ocio, "0", "40", MesDemo::Anterior, 22, "CODIGO_cat_defecto_entretenimiento", Tarjeta, "", 0},
    {Compras, "0", "210", MesDemo::Anterior, 5, "CODIGO_cat_defecto_compras", Tarjeta, "10", 50},
    {Compras, "0", "170", MesDemo::Actual, 9, "CODIGO_cat_defecto_compras", Tarjeta, "", 0},
    {Vehiculo, "0", "30", MesDemo::Anterior, 7, "CODIGO_cat_defecto_vehiculo", Efectivo, "11", 0},
    {Vehiculo, "0", "30", MesDemo::Anterior, 20, "CODIGO_cat_defecto_vehiculo", Tarjeta, "", 0},
    {Vehiculo, "0", "40", MesDemo::Actual, 1, "CODIGO_cat_defecto_vehiculo", Efectivo, "", 0},
    {Vehiculo, "0", "20", MesDemo::Actual, 20, "CODIGO_cat_defecto_vehiculo", Tarjeta, "12", 0},
    {Casa, "0", "400", MesDemo::Actual, 20, "CODIGO_cat_defecto_casa", Banco, "", 60},
};

// Movements 21 to 23, each stored after the category it names.
inline constexpr Movimiento kMovimientoMulta = {
    Multas, "0", "70", MesDemo::Actual, 13, "CODIGO_cuenta_demostracion_categoria_multas", Efectivo, "", 70};
inline constexpr Movimiento kMovimientoCopa = {
    Copas, "0", "5", MesDemo::Actual, 18, "CODIGO_cuenta_demostracion_categoria_tomar_copa", Efectivo, "", 0};
inline constexpr Movimiento kMovimientoViaje = {
    Viajes, "0", "235", MesDemo::Anterior, 15, "CODIGO_cuenta_demostracion_categoria_viaje_a_italia", Banco, "", 0};

// A category or group the account adds.
enum class Padre { Ninguno, Transporte };
struct CategoriaNueva {
    const char* clave;
    const char* icono;
    const char* catTipo;       // "1" group, "0" category
    const char* tipoCategoria;  // "-1" for groups, "0" expense
    Padre padre;
    const char* nivel;  // "" leaves the store's default
};

inline constexpr CategoriaNueva kGrupoTransporte = {"GENERAL_Transporte", "icono_cotxe_4", "1", "-1", Padre::Ninguno, "0"};
inline constexpr CategoriaNueva kGrupoMoto = {"GENERAL_Moto", "icono_moto_4", "1", "-1", Padre::Transporte, "1"};
inline constexpr CategoriaNueva kGrupoCoche = {"GENERAL_Cotxe", "icono_cotxe_2", "1", "-1", Padre::Transporte, "1"};
inline constexpr CategoriaNueva kCategoriaRopa = {"CODIGO_cuenta_demostracion_cupon_nombre_inventado_2", "icono_ropa",
                                                  "0", "0", Padre::Ninguno, ""};
inline constexpr CategoriaNueva kCategoriaMultas = {"CODIGO_cuenta_demostracion_categoria_multas", "icono_policia", "0",
                                                    "0", Padre::Transporte, ""};
inline constexpr CategoriaNueva kCategoriaCopas = {"CODIGO_cuenta_demostracion_categoria_tomar_copa", "icono_coctail",
                                                   "0", "0", Padre::Ninguno, ""};
inline constexpr CategoriaNueva kCategoriaViajes = {"CODIGO_cuenta_demostracion_categoria_viajes", "icono_avion", "0",
                                                    "0", Padre::Ninguno, ""};

struct Presupuesto {
    const char* clave;
    const char* periodo;  // pres_tipo: "0" week, "1" month, "2" year
    const char* maximo;
    Categoria categoria;
};

inline constexpr Presupuesto kPresupuestos[] = {
    {"CODIGO_cuenta_demostracion_presupuesto_comida", "1", "100", Comida},
    {"CODIGO_cat_defecto_casa", "2", "700", Casa},
    {"CODIGO_cuenta_demostracion_categoria_tomar_copa", "0", "30", Copas},
};

struct Deuda {
    const char* tipo;  // "0" I owe, "1" owed to me
    const char* persona;
    const char* cantidad;
    const char* prioridad;
    Categoria categoria;
};

inline constexpr Deuda kDeudaDebo = {"0", "Dorvik", "50", "1", Compras};
inline constexpr Deuda kDeudaMeDeben = {"1", "Selmira", "32", "5", Copas};
inline constexpr const char* kPagoDeuda = "20";
inline constexpr int kDiaPagoDeuda = 26;  // of the previous month

struct Cupon {
    const char* claveFabricante;
    const char* tipoValor;  // "MONEDA" or "%"
    const char* valor;
    Categoria categoria;
    int diaCaduca;  // of the next month
    const char* claveNota;
};

inline constexpr Cupon kCupones[] = {
    {"CODIGO_cuenta_demostracion_cupon_nombre_inventado", "MONEDA", "10", Comida, 10,
     "CODIGO_cuenta_demostracion_cupon_nombre_inventado_nota"},
    {"CODIGO_cuenta_demostracion_cupon_nombre_inventado_2", "%", "3", Ropa, 23,
     "CODIGO_cuenta_demostracion_cupon_nombre_inventado_2_nota"},
};

struct Articulo {
    const char* clave;
    Categoria categoria;
    const char* estado;
    const char* cantidad;
    const char* unidad;
    const char* precio;
    const char* posicion;
    const char* descuento;
    const char* tipoDescuento;
    const char* anotado;
    const char* hecha;
};

inline constexpr Articulo kArticulos[] = {
    {"DEMOSTRACION_Item_1", Compras, "1", "8", "", "", "1", "0", "0", "1", "0"},
    {"DEMOSTRACION_Item_2", Comida, "1", "2", "Kg", "1.4", "2", "0", "0", "1", "0"},
    {"DEMOSTRACION_Item_3", Comida, "1", "4", "Kg", "0.8", "3", "0", "0", "1", "0"},
    {"DEMOSTRACION_Item_4", Ropa, "0", "1", "", "15", "4", "0", "0", "0", "0"},
    {"DEMOSTRACION_Item_5", Ropa, "0", "6", "", "3", "5", "10", "1", "0", "3"},
    {"DEMOSTRACION_Item_6", Copas, "1", "2", "", "10", "6", "2", "0", "0", "0"},
};

}  // namespace demo
