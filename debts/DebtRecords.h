// The slots of the debt and payment records, the hidden cells of the debts
// grids, and the small value rules the debt pages share.
#pragma once
#include <string>

#include "platform/os/DateTime.h"

// RegistroDeuda slots.
inline constexpr int kDeudaTipo = 0;          // "0" I owe, "1" owed to me
inline constexpr int kDeudaDeutor = 1;        // person or entity
inline constexpr int kDeudaCantidad = 2;      // amount; signs dropped, comma as decimal point
inline constexpr int kDeudaPrioridad = 3;     // "10", "5", "1"; "" is "5"
inline constexpr int kDeudaExpiracion = 4;    // day text; "" none
inline constexpr int kDeudaNotas = 5;
inline constexpr int kDeudaCategoria = 6;
inline constexpr int kDeudaNotificar = 7;     // "0" or "1"
inline constexpr int kDeudaNotificados = 8;   // notice-stage text
inline constexpr int kDeudaRepeticion = 9;    // REPETICIONES id, "-1" none
inline constexpr int kDeudaFecha = 10;        // day of the debt, insert only; "" now
inline constexpr int kDeudaIdFijado = 19;     // preset row id, insert only

// RegistroPagoDeuda slots.
inline constexpr int kPagoCantidad = 0;  // as typed, comma or point
inline constexpr int kPagoFecha = 1;     // day text
inline constexpr int kPagoNombre = 2;
inline constexpr int kPagoDeuda = 3;     // the debt's _id

// Hidden cells of a summary row.
inline constexpr int kColDeudaEstado = 21;
inline constexpr int kColDeudaTipo = 22;       // "1" green, "0" red, "5" blue, "" plain
inline constexpr int kColDeudaPrioridad = 23;
inline constexpr int kColDeudaIcono = 24;      // icon name of the category
inline constexpr int kColDeudaId = 25;
inline constexpr int kColDeudaClase = 26;      // "DATO" or "SUBTOTAL"
inline constexpr int kColumnasResumenDeudas = 5;
// Hidden cell of a payment row.
inline constexpr int kColPagoId = 25;
inline constexpr int kColumnasPagos = 3;


// The debt amount as the store writes it: blanks at either end, "-" and "+"
// dropped, comma as the decimal point; "" when that is no plain decimal.
std::string CantidadDeudaSQL(const std::string& texto);
// A payment amount as the store writes it: blanks at either end dropped,
// comma as the decimal point; "" when that is no plain decimal (a negative
// one is, and lowers the paid sum).
std::string CantidadPagoSQL(const std::string& texto);
// The notice-stage text of the expiry day `dia` (00:00) seen at `ahora`.
std::string EtapasAvisoEntre(platform::TDateTime dia, platform::TDateTime ahora);
// The day a database day or moment text names; throws std::invalid_argument
// when it names none.
platform::TDateTime DiaDeTextoDeuda(const std::string& texto);
// A sum of amounts as it is stored: 15 significant digits, so that 0.7 + 0.1
// is 0.8.
double ImporteGuardado(double valor);
// The finished state of a debt: the paid sum reaches the amount at the
// account's decimals; false when either is no number.
bool DeudaPagada(double pagado, double total, int decimales);
// The number of decimals of the account in use; 2 when it is no plain count.
int DecimalesDeuda(const std::string& numDecimales);
// The priority combo's index of a stored priority: 6 or more high (0), 5
// medium (1), any other low (2).
int IndicePrioridad(int prioridad);
// The stored priority of the priority combo's index.
const char* PrioridadDeIndice(int indice);
// The summary's statement: the debts of one account ("" every account) whose
// category exists, unfinished ones only unless asked, by person, priority
// and newest first.
std::string SentenciaResumenDeudas(const std::string& idCuenta, bool mostrarTerminadas);
// The word-wrap rule of the summary grids' text columns: more than 25 characters.
bool TextoLargoResumen(const std::string& texto);
