// Comma-separated text (RFC 4180): records of fields, a field in double
// quotes may hold commas, line breaks and doubled quotes; UTF-8 with or
// without a byte-order mark.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct FilaCsv {
    // The line of the text the record starts on, counted from 1.
    int linea = 0;
    std::vector<std::string> campos;
};

// Every record of the text. Records end at CRLF, LF or a lone CR outside
// quotes; lines with no character at all are no record. A quote inside an
// unquoted field is kept as written; text after a closing quote joins the
// field. Fields after the first `maxCampos` of a record are dropped.
// A quote that is never closed would take the rest of the text into one
// field: its record is left out and `comillaAbierta` (when given) gets the
// line the quote opened on; it gets 0 when every quote is closed.
std::vector<FilaCsv> LeerCsv(std::string_view texto, size_t maxCampos = 200, int* comillaAbierta = nullptr);

// The records as text that LeerCsv reads back unchanged: fields quoted when
// they hold a comma, a quote or a line break, records ended by CRLF.
std::string EscribirCsv(const std::vector<FilaCsv>& filas);
