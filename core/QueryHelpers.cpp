/*
 * Wraps the life of a statement: LimpiarSQL empties the query, the caller adds text and values,
 * AbrirConsulta or EjecutarSQL runs it, and CerrarConsulta ends a read. Database exceptions in
 * those two runners become the answer FalloSQL, so callers must test the result. The remaining
 * helpers prepare numbers, texts, ids and dates for statements.
 */
#include "core/QueryHelpers.h"

#include "core/ErrorLog.h"
#include "platform/os/Guid.h"

void LimpiarSQL(TLiteQuery* query) {
    query->SQL.Clear();
    query->ClearParams();
}

std::string AbrirConsulta(TLiteQuery* query, int, bool) {
    try {
        query->Open();
        return "";
    } catch (const std::exception&) {
        // Closes the failed query so that it can take another statement.
        query->Close();
        return FalloSQL;
    }
}

int ContarFilas(TLiteQuery* query, const std::string& sql) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    int n = -1;
    // Eof and Fields are read only after a successful open; otherwise n keeps its -1.
    if (AbrirConsulta(query, 666, true).empty() && !query->Eof()) n = query->Fields(0).AsInteger();
    CerrarConsulta(query);
    return n;
}

std::string EjecutarSQL(TLiteQuery* query, const std::string&, bool) {
    try {
        query->ExecSQL();
        return "";
    } catch (const std::exception& e) {
        // The statement's text is copied into the message before GuardarError reuses this same
        // query.
        GuardarError("UG_01", std::string(e.what()) + " " + SentenciaParaRegistro(query->SQL.Text()), query, "??");
        return FalloSQL;
    }
}

// The limit counts bytes. If byte 200, the first one dropped, is a continuation byte, the cut
// moves back to the start of its character: a two-byte letter at 199 and 200 is dropped whole.
std::string SentenciaParaRegistro(const std::string& sentencia) {
    constexpr size_t kMaxSentencia = 200;
    if (sentencia.size() <= kMaxSentencia) return sentencia;
    // Cut on a character boundary of UTF-8.
    size_t fin = kMaxSentencia;
    while (fin > 0 && (static_cast<unsigned char>(sentencia[fin]) & 0xC0) == 0x80) --fin;
    return sentencia.substr(0, fin) + "...";
}

void CerrarConsulta(TLiteQuery* query) { query->Close(); }

// "l'any" becomes "l''any"; the enclosing quotes are left to the caller or TextoSQL.
std::string EscaparComillas(const std::string& texto) {
    std::string out;
    out.reserve(texto.size() + 8);
    for (char c : texto) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string ComaAPunto(const std::string& texto) {
    std::string out = texto;
    for (char& c : out)
        if (c == ',') c = '.';
    return out;
}

bool EsDecimalSQL(const std::string& texto) {
    size_t i = 0;
    if (i < texto.size() && texto[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    // At least one digit is required: "-" and "." are refused, ".5" and "5." pass. "1.234,56"
    // becomes "1.234.56" in ComaAPunto and fails on its second point.
    return digits;
}

// Returns a reference to the argument, so do not keep it when passing a temporary.
const std::string& NumeroSQL(const std::string& texto) {
    if (!EsDecimalSQL(texto)) throw ENumeroNoValido("'" + texto + "' is not a valid number");
    return texto;
}

std::string FalloNumeroSQL(TLiteQuery* query, const ENumeroNoValido& e) {
    GuardarError("UG_01", e.what(), query, "??");
    return FalloSQL;
}

std::string NuevoId() {
    std::string guid = platform::NewGuidText();
    if (!guid.empty() && guid.front() == '{') guid.erase(0, 1);
    if (!guid.empty() && guid.back() == '}') guid.pop_back();
    return guid;
}

namespace {

std::string Pad(int value, size_t width) {
    std::string s = std::to_string(value);
    // Only fills up, never cuts: 7 at width 2 gives "07", 123 stays "123".
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace

std::string FechaSQL(const std::string& modo, TDateTime fecha) {
    const platform::DateParts p = platform::DecodeDateTime(fecha);
    const std::string dia = Pad(p.year, 4) + "-" + Pad(p.month, 2) + "-" + Pad(p.day, 2);
    if (modo == "SIN_HORA" || modo == "SIN_HORAS" || modo == "INICIAL" || modo == "FINAL") return dia;
    return dia + " " + Pad(p.hour, 2) + ":" + Pad(p.minute, 2) + ":" + Pad(p.second, 2);
}
