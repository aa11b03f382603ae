// How every statement is started, run and ended, how values are made safe
// for SQL, how row ids are made and how dates are written in the database.
#pragma once
#include <stdexcept>
#include <string>

#include "platform/db/LiteQuery.h"
#include "platform/os/DateTime.h"

using platform::TDateTime;
using platform::TLiteQuery;

// The answer of AbrirConsulta and EjecutarSQL after a failure; success is "".
inline const std::string FalloSQL = "666";

// Empties the query's SQL (and its parameters) before a new statement.
void LimpiarSQL(TLiteQuery* query);
// Runs the query's SELECT; "" or FalloSQL. Nothing is logged.
std::string AbrirConsulta(TLiteQuery* query, int numero = 666, bool flag = true);
// Runs a statement that returns no rows; "" or FalloSQL after logging "UG_01"
// through the same query (which then holds the log's own statement).
std::string EjecutarSQL(TLiteQuery* query, const std::string& descripcion = "", bool flag = true);
void CerrarConsulta(TLiteQuery* query);
// A failed statement as the error log keeps it: its first 200 characters,
// so the user's texts in it stay out of the log.
std::string SentenciaParaRegistro(const std::string& sentencia);
// Runs a statement that reads one count (SELECT COUNT(...)) and closes the
// query; -1 when it fails or answers no row.
int ContarFilas(TLiteQuery* query, const std::string& sql);

// Every apostrophe doubled.
std::string EscaparComillas(const std::string& texto);
// A text value as it is placed in a statement: apostrophes doubled, quoted.
inline std::string TextoSQL(const std::string& texto) { return "'" + EscaparComillas(texto) + "'"; }
// Every comma turned into a point.
std::string ComaAPunto(const std::string& texto);
// True for a plain decimal after ComaAPunto: an optional "-", digits and at
// most one point; what a number must be before it is placed in a statement.
bool EsDecimalSQL(const std::string& texto);

// Raised by NumeroSQL; store routines treat it as a failed statement.
struct ENumeroNoValido : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// The text itself when it is a plain decimal (EsDecimalSQL), else throws ENumeroNoValido.
const std::string& NumeroSQL(const std::string& texto);
// Logs a refused number as the statement failure it stands for ("UG_01",
// through the query) and answers FalloSQL.
std::string FalloNumeroSQL(TLiteQuery* query, const ENumeroNoValido& e);

// A new row id: 36 upper-case hexadecimal digits and hyphens, no braces.
std::string NuevoId();

// "SIN_HORA", "SIN_HORAS", "INICIAL", "FINAL": the day text YYYY-MM-DD;
// any other mode: the moment text YYYY-MM-DD HH:MM:SS.
std::string FechaSQL(const std::string& modo, TDateTime fecha);
