/*
 * Turns the current row of an open query into the numbered keys and values of an upload.
 * ColumnasDeFilas picks the columns once per result set, and FilaSync and FirmaFila then read each
 * row through them. Both take their values from ValorSync, so a signature made before sending can
 * be compared with one made after the answer. The columns hold field positions and must come from
 * a query with the same field order.
 */
#include "online/SyncRow.h"

#include <algorithm>
#include <cctype>

#include "core/QueryHelpers.h"
#include "platform/db/FloatText.h"
#include "online/Thread_general.h"

namespace {

std::string Unir(const std::vector<std::string>& textos) {
    std::string out;
    for (const std::string& t : textos) out += (out.empty() ? "" : ",") + t;
    return out;
}

bool EsSyncMod(std::string nombre) {
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return nombre == "sync_mod";
}

}  // namespace

ColumnasSync ColumnasDeFilas(const platform::TLiteQuery& filas) {
    ColumnasSync c;
    for (int i = 0; i < filas.FieldCount(); ++i) {
        const std::string nombre = filas.Fields(i).FieldName();
        // The three lists stay parallel, while `indices` keeps the query's own positions: _id,
        // sync_mod, x gives 0 and 2. Leaving the mark out also keeps a change of mark alone from
        // altering the signature.
        if (EsSyncMod(nombre)) continue;
        c.indices.push_back(i);
        c.nombres.push_back(nombre);
        c.tipos.push_back(Thread_general::TipoColumna(nombre));
    }
    return c;
}

std::string ValorSync(const platform::TField& campo, const std::string& tipo) {
    if (tipo == "FECHA") return FechaSQL("IGUAL", campo.AsDateTime());
    if (tipo == "INT") {
        std::string texto = campo.AsString();
        return texto.empty() ? "0" : texto;
    }
    // A number in a text-typed column goes as stored, with a point: the
    // download puts it back quoted, and a locale's comma would turn it into text.
    if (campo.IsNumber()) return platform::FloatToText(campo.AsFloat(), ".");
    return campo.AsString();
}

void FilaSync(int objeto, const std::string& tabla, const std::string& accion, const ColumnasSync& columnas,
              const platform::TLiteQuery& filas, platform::TStringList& claves, platform::TStringList& valores) {
    // Every key carries the object's number, so object 2 starts with "2:TAULA". A key and its
    // value share the same position in the two lists.
    const std::string n = std::to_string(objeto) + ":";
    auto anadir = [&](const std::string& clave, const std::string& valor) {
        claves.Add(n + clave);
        valores.Add(valor);
    };
    anadir("TAULA", tabla);
    anadir("ACCION", accion);
    anadir("CANT_COLS", std::to_string(columnas.nombres.size()));
    anadir("COLUMNAS_TIPO", Unir(columnas.tipos));
    anadir("COLUMNAS", Unir(columnas.nombres));
    for (size_t i = 0; i < columnas.indices.size(); ++i)
        anadir(columnas.nombres[i], ValorSync(filas.Fields(columnas.indices[i]), columnas.tipos[i]));
}

std::string FirmaFila(const ColumnasSync& columnas, const platform::TLiteQuery& filas) {
    std::string firma;
    for (size_t i = 0; i < columnas.indices.size(); ++i) {
        firma += ValorSync(filas.Fields(columnas.indices[i]), columnas.tipos[i]);
        // The separator keeps neighbouring values apart: "ab","c" and "a","bc" would otherwise
        // give the same signature.
        firma += '\x1f';
    }
    return firma;
}
