// The account kinds, category tree, payment methods and movement names of the
// sample data. Icon names are those of the program's built-in catalogue.
#include "tools/sample_data/SampleCatalogue.h"

#include <cstring>
#include <stdexcept>
#include <string>

using T = TipoCuentaEjemplo;

// Keeps the sample material in function-local static tables, built on the first call and handed
// out by const reference, so pointers into them stay valid while the data is generated. Rows refer
// to each other and are referred to by position: a category names its group by index, and
// movements pick categories and payment methods by index. The order of rows is therefore part of
// the contract. IndiceCategoriaEjemplo turns a category name into such an index for callers that
// need one particular row.
const std::vector<PlantillaCuenta>& CuentasEjemplo() {
    // The number before the kind converts typical euro amounts: 42 euros become 6720 in the "Tokyo
    // trip" row (factor 160, no decimals). The last number is a relative weight, not a percentage.
    // The twenty weights add up to 52.1, so with one account per row "Main account" gets about 10
    // / 52.1, or 19%, of the random movements.
    static const std::vector<PlantillaCuenta> cuentas = {
        {"Main account", "€", "dd/MM/yyyy", 2, 1, 0, 1.0, T::Principal, 10},
        {"Savings", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Ahorro, 1},
        {"Credit card", "€", "dd/MM/yyyy", 2, 1, 0, 1.0, T::Tarjeta, 5},
        {"Cash", "€", "dd/MM/yyyy", 2, 1, 0, 1.0, T::Efectivo, 4},
        {"Joint account", "€", "dd/MM/yyyy", 2, 25, 0, 1.0, T::Principal, 6},
        {"Holiday fund", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Ahorro, 1},
        {"US checking", "$", "MM/dd/yyyy", 2, 1, 0, 1.1, T::Principal, 5},
        {"UK current account", "£", "dd/MM/yyyy", 2, 1, 0, 0.86, T::Principal, 4},
        {"Business", "€", "yyyy/MM/dd", 2, 1, 1, 1.0, T::Negocio, 4},
        {"Kids' savings", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Ahorro, 0.5},
        {"Pension plan", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Ahorro, 0.3},
        {"Tokyo trip", "¥", "yyyy/MM/dd", 0, 1, 0, 160.0, T::Efectivo, 1},
        {"Swiss account", "CHF", "dd/MM/yyyy", 2, 1, 0, 0.95, T::Tarjeta, 1.5},
        {"Online shopping", "€", "dd/MM/yyyy", 2, 1, 0, 1.0, T::Tarjeta, 2},
        {"Car fund", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Ahorro, 0.5},
        {"Rental flat", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Negocio, 2},
        {"Dollar savings", "$", "MM/dd/yyyy", 2, 1, 1, 1.1, T::Ahorro, 0.5},
        {"Side business", "€", "yyyy/MM/dd", 2, 15, 0, 1.0, T::Negocio, 1.5},
        {"Emergency fund", "€", "dd/MM/yyyy", 2, 1, 1, 1.0, T::Ahorro, 0.3},
        {"Old bank account", "€", "dd/MM/yyyy", 2, 1, 0, 1.0, T::Principal, 2},
    };
    return cuentas;
}

// Group indices, so members can name their group.
namespace {
// Each value is the position of that group's row in the table below. A row added or removed there
// moves every later group, so the values after it must change too. ComprobarCatalogo throws when
// an index lands on a row that is not an earlier group.
enum : int { GCasa = 0, GComida = 7, GTransporte = 12, GCoche = 15, GOcio = 19, GSalud = 25, GIngresos = 28 };
}

// A random amount is the median times exp(spread times a normal draw), held between least and
// most. For Groceries, one deviation above the middle gives 42 * exp(0.65), about 80 euros. Groups
// have weight 0 and no names, so they must stay out of the random draw. Rent and Salary also have
// weight 0: they come only from the monthly series, which use the first name in the list, so that
// one should not be empty. An "" among the names counts as one equal choice, so a third of the
// Electricity movements come out unnamed.
const std::vector<PlantillaCategoria>& CategoriasEjemplo() {
    // name, icon, group, is a group, kind, vehicle, weight, median, spread, least, most; then names.
    // clang-format off
    static const std::vector<PlantillaCategoria> categorias = {
        // 0: Home
        {"Home", "icono_casa", -1, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Rent", "icono_llave", GCasa, false, 0, 0, 0, 850, 0.05, 400, 2000,
         {"Rent", "Monthly rent"}},
        {"Electricity", "icono_llamp", GCasa, false, 0, 0, 1.5, 65, 0.3, 15, 300,
         {"Electricity bill", "Power", ""}},
        {"Water", "icono_agua", GCasa, false, 0, 0, 0.8, 35, 0.3, 8, 150,
         {"Water bill", ""}},
        {"Internet & phone", "icono_telefono", GCasa, false, 0, 0, 0.4, 45, 0.2, 10, 120,
         {"Internet and phone", "Phone top-up", ""}},
        {"Furniture", "icono_sofa", GCasa, false, 0, 0, 0.8, 120, 0.9, 10, 1800,
         {"Lamp", "Shelves", "Sofa", ""}},
        {"Cleaning", "icono_limpiar", GCasa, false, 0, 0, 3, 12, 0.5, 1.5, 80,
         {"Detergent", "Cleaning products", ""}},
        // 7: Food
        {"Food", "icono_comer", -1, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Groceries", "icono_carrito", GComida, false, 0, 0, 30, 42, 0.65, 1.2, 320,
         {"Supermarket", "Weekly shopping", "Market", "Grocery store", "Greengrocer's", ""}},
        {"Restaurants", "icono_amburguesa", GComida, false, 0, 0, 10, 27, 0.5, 6, 220,
         {"Lunch", "Dinner out", "Pizza", "Sushi", "Menu of the day", ""}},
        {"Coffee", "icono_cafe", GComida, false, 0, 0, 8, 3.2, 0.3, 1.1, 14,
         {"Coffee", "Breakfast", ""}},
        {"Bakery", "icono_croisant", GComida, false, 0, 0, 6, 4.5, 0.4, 0.9, 30,
         {"Bread", "Croissants", "Baker's", ""}},
        // 12: Transport
        {"Transport", "icono_autobus", -1, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Public transport", "icono_tren", GTransporte, false, 0, 0, 6, 2.4, 0.6, 1.1, 120,
         {"Bus ticket", "Train", "Monthly pass", "Metro", ""}},
        {"Taxi", "icono_viajar_taxi", GTransporte, false, 0, 0, 1.5, 16, 0.5, 5, 90,
         {"Taxi", "Taxi to the airport", ""}},
        // 15: Car, a group inside Transport
        {"Car", "icono_cotxe_2", GTransporte, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Fuel", "icono_gasolinera", GCoche, false, 0, 1, 5, 55, 0.25, 15, 120,
         {"Petrol", "Diesel", "Fuel", ""}},
        {"Parking", "icono_parking", GCoche, false, 0, 0, 3, 6, 0.6, 1, 60,
         {"Parking", "Car park", ""}},
        {"Car repairs", "icono_herramienta", GCoche, false, 0, 0, 0.5, 280, 0.8, 30, 3000,
         {"Service", "New tyres", "Mechanic's bill", ""}},
        // 19: Leisure
        {"Leisure", "icono_show", -1, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Cinema", "icono_cine", GOcio, false, 0, 0, 2, 9.5, 0.2, 5, 40,
         {"Cinema tickets", "Film", ""}},
        {"Books", "icono_libro", GOcio, false, 0, 0, 2, 18, 0.4, 4, 90,
         {"Book", "Children's books", "Magazine", ""}},
        {"Sport", "icono_gimnasio", GOcio, false, 0, 0, 2, 35, 0.5, 5, 250,
         {"Gym", "Swimming pool", "Running shoes", ""}},
        {"Travel", "icono_avion", GOcio, false, 0, 0, 1, 320, 0.9, 20, 4000,
         {"Flights", "Hotel", "Weekend away", "Train tickets", ""}},
        {"Gifts", "icono_regalo", GOcio, false, 0, 0, 2, 40, 0.7, 5, 500,
         {"Birthday present", "Mother's day gift", "Wedding gift", ""}},
        // 25: Health
        {"Health", "icono_medico", -1, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Pharmacy", "icono_pastilla", GSalud, false, 0, 0, 3, 14, 0.6, 2, 120,
         {"Pharmacy", "Medicine", ""}},
        {"Doctor", "icono_medico_2", GSalud, false, 0, 0, 0.8, 60, 0.5, 15, 600,
         {"Dentist", "Doctor's visit", "Optician", ""}},
        // 28: Income
        {"Income", "icono_dinero", -1, true, -1, 0, 0, 0, 0, 0, 0, {}},
        {"Salary", "icono_dinero", GIngresos, false, 1, 0, 0, 2400, 0.05, 900, 6000,
         {"Salary", "Payroll"}},
        {"Bonus", "icono_medalla", GIngresos, false, 1, 0, 1, 400, 0.7, 50, 5000,
         {"Bonus", "Extra pay", ""}},
        {"Refunds", "icono_intercambio", GIngresos, false, 1, 0, 3, 30, 0.8, 2, 600,
         {"Refund", "Returned item", ""}},
        {"Interest", "icono_porc", GIngresos, false, 1, 0, 1.5, 12, 0.8, 0.1, 400,
         {"Interest", ""}},
        // Plain categories at the top, each its own group.
        {"Clothes", "icono_ropa", -1, false, 0, 0, 4, 45, 0.7, 5, 400,
         {"Shoes", "Jacket", "T-shirts", ""}},
        {"Education", "icono_estudios", -1, false, 0, 0, 0.7, 150, 0.8, 10, 2500,
         {"Course", "School books", "Fees", ""}},
        {"Pets", "icono_gos", -1, false, 0, 0, 2, 25, 0.6, 3, 400,
         {"Dog food", "Vet", ""}},
        {"Other income", "icono_dinero_4", -1, false, 1, 0, 1.5, 60, 0.9, 5, 2000,
         {"Sold on the internet", "Gift from grandma", ""}},
    };
    // clang-format on
    return categorias;
}

// The order must match the enum FormaPagoEjemplo, because movements pick their method by that
// index: FpDomiciliacion is 2, the "Direct debit" row. The first four rows also line up with the
// four payment weights kept for each kind of account. "Old card" stands last, outside those
// weights, and is reached only by replacing "Card" on early movements.
const std::vector<PlantillaFormaPago>& FormasPagoEjemplo() {
    static const std::vector<PlantillaFormaPago> formas = {
        {"Cash", "icono_dinero_3", true, true, false},
        {"Card", "icono_tarjeta_credito", false, true, false},
        {"Direct debit", "icono_banco", false, true, false},
        {"PayPal", "icono_tarjeta_paypal", false, false, false},
        {"Old card", "icono_tarjeta_credito_3", false, false, true},
    };
    return formas;
}

// One of these is drawn with equal chances for the few movements that get a note. The draw goes
// from 0 to size - 1, so the list must keep at least one entry.
const std::vector<const char*>& NotasEjemplo() {
    static const std::vector<const char*> notas = {
        "Shared with Ana",      "Paid in two parts", "Receipt in the drawer",  "Don't forget the warranty",
        "Split with flatmates", "Reimbursable",      "Cheaper than last time",
    };
    return notas;
}

// Compares the text itself, case included, and answers the first match, so category names must
// stay unique: "Internet & phone" gives 4. Renaming a category that is looked up here makes the
// generation throw before any movement is inserted.
int IndiceCategoriaEjemplo(const char* nombre) {
    const auto& categorias = CategoriasEjemplo();
    for (size_t i = 0; i < categorias.size(); ++i)
        if (std::strcmp(categorias[i].nombre, nombre) == 0) return static_cast<int>(i);
    throw std::out_of_range(std::string("No sample category ") + nombre);
}
