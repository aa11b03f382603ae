// The comma-separated reader and writer.
#include "core/Csv.h"

// Reads the text in one pass, byte by byte, with quotes as the only state that changes what commas
// and line ends mean. Lines count from 1, and each record keeps the line it starts on. If the text
// ends inside quotes, the unfinished record is left out and comillaAbierta receives the line of
// the opening quote; otherwise it stays 0.
std::vector<FilaCsv> LeerCsv(std::string_view texto, size_t maxCampos, int* comillaAbierta) {
    if (comillaAbierta) *comillaAbierta = 0;
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
    std::vector<FilaCsv> filas;
    FilaCsv fila;
    std::string campo;
    int linea = 1;
    bool enComillas = false;
    int lineaComilla = 0;  // where the open quote started
    bool vacia = true;  // nothing of the record read yet
    const size_t n = texto.size();

    auto cerrarCampo = [&] {
        // Fields past maxCampos are dropped without a sign, so campo must be cleared here whether
        // or not it was moved.
        if (fila.campos.size() < maxCampos) fila.campos.push_back(std::move(campo));
        campo.clear();
    };
    auto cerrarFila = [&] {
        // A blank line gives no record, though the caller still counts it.
        if (!vacia) {
            cerrarCampo();
            filas.push_back(std::move(fila));
        }
        fila = FilaCsv();
        campo.clear();
        vacia = true;
    };

    for (size_t i = 0; i < n; ++i) {
        const char c = texto[i];
        if (vacia) fila.linea = linea;
        if (enComillas) {
            if (c == '"') {
                if (i + 1 < n && texto[i + 1] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    enComillas = false;
                }
            } else {
                // CRLF inside quotes counts once, at its \n, while both bytes stay in the field.
                if (c == '\n' || (c == '\r' && !(i + 1 < n && texto[i + 1] == '\n'))) ++linea;
                campo += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < n && texto[i + 1] == '\n') ++i;
            cerrarFila();
            ++linea;
            continue;
        }
        // Set before the quote is looked at, so a line holding only "" still gives a record with
        // one empty field.
        vacia = false;
        if (c == ',') {
            cerrarCampo();
        } else if (c == '"' && campo.empty()) {
            // A quote opens only at the start of a field: ab"c keeps its quote as text.
            enComillas = true;
            lineaComilla = linea;
        } else {
            campo += c;
        }
    }
    if (enComillas) {
        if (comillaAbierta) *comillaAbierta = lineaComilla;
        return filas;
    }
    // The last record may lack a line end; after a final line end this adds nothing.
    cerrarFila();
    return filas;
}

std::string EscribirCsv(const std::vector<FilaCsv>& filas) {
    std::string out;
    for (const FilaCsv& f : filas) {
        for (size_t i = 0; i < f.campos.size(); ++i) {
            const std::string& c = f.campos[i];
            if (i) out += ',';
            // A lone empty field must still make a line, and a byte-order
            // mark that starts the text is data only inside quotes.
            const bool citar = c.find_first_of(",\"\r\n") != std::string::npos ||
                               (f.campos.size() == 1 && c.empty()) ||
                               (out.empty() && c.compare(0, 3, "\xEF\xBB\xBF") == 0);
            if (!citar) {
                out += c;
                continue;
            }
            out += '"';
            for (char ch : c) {
                // Doubled so that LeerCsv reads it back as one: a"b is written "a""b".
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}
