// The value rules the debt pages share: amounts as the stores write them,
// notice stages, the finished state, decimals and priorities.
#include <cmath>
#include <stdexcept>

#include "core/DateHelpers.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "debts/DebtRecords.h"
#include "movements/StoreText.h"
#include "platform/db/FloatText.h"

// Converts and judges the values that pass between the debt forms, the database and the summary.
// The functions keep no state, so they can be called in any order. Amount texts come out ready for
// SQL or as "", which callers must take as a refusal; a text that names no day raises an exception
// instead, while odd decimals and priorities fall back to a default. A debt's amount loses its
// signs first, so "-12,50" goes on as "12,50", whereas a payment's text keeps them.
std::string CantidadDeudaSQL(const std::string& texto) {
    std::string limpio;
    for (char c : SinBlancos(texto))
        if (c != '-' && c != '+') limpio += c;
    limpio = ComaAPunto(limpio);
    return EsDecimalSQL(limpio) ? limpio : "";
}

// The sign is left in place here, so EsDecimalSQL decides whether a signed amount passes.
std::string CantidadPagoSQL(const std::string& texto) {
    const std::string limpio = ComaAPunto(SinBlancos(texto));
    return EsDecimalSQL(limpio) ? limpio : "";
}

std::string EtapasAvisoEntre(platform::TDateTime dia, platform::TDateTime ahora) {
    if (ahora > dia) return "1,1,1,1";
    // Whole days left, the fraction dropped: from noon on the 7th to midnight starting the 10th is
    // 2.5 days, which counts as 2 and gives "1,1,0,0". Exactly equal times give 0 and so
    // "1,1,1,0".
    const double dias = std::trunc(dia - ahora);
    if (dias >= 6) return "0,0,0,0";
    if (dias >= 3) return "1,0,0,0";
    if (dias >= 2) return "1,1,0,0";
    return "1,1,1,0";
}

platform::TDateTime DiaDeTextoDeuda(const std::string& texto) {
    std::string partes[10];
    DividirFechaHora(texto, partes);
    // Only the first three parts are read, so a time after the day is ignored. Digits only and at
    // most four of them keep std::stoi from failing or overflowing below.
    for (int i = 0; i < 3; ++i)
        if (partes[i].empty() || partes[i].size() > 4 ||
            partes[i].find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("'" + texto + "' is not a day");
    const int ano = std::stoi(partes[0]), mes = std::stoi(partes[1]), dia = std::stoi(partes[2]);
    // Catches what the digit check lets through, such as 2023-02-30.
    if (!platform::IsValidDate(ano, mes, dia)) throw std::invalid_argument("'" + texto + "' is not a day");
    return platform::EncodeDate(ano, mes, dia);
}

double ImporteGuardado(double valor) {
    double guardado = 0;
    // Goes through text and back so that the result is the number a reader of the stored text
    // would get; if the text cannot be read, the value is kept as it came.
    return platform::TextToFloat(platform::FloatToText(valor), ".", guardado) ? guardado : valor;
}

bool DeudaPagada(double pagado, double total, int decimales) {
    // A NaN on either side counts as unpaid and never reaches the comparison.
    if (std::isnan(pagado) || std::isnan(total)) return false;
    // Paying more than the total also finishes the debt: 120 against 100 is paid.
    return CompararImportes(pagado, total, decimales) >= 0;
}

int DecimalesDeuda(const std::string& numDecimales) {
    const std::string t = SinBlancos(numDecimales);
    // Anything but one or two digits means 2 decimals; the length limit also keeps the result
    // within 0 to 99.
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return 2;
    return std::stoi(t);
}

// Reverse of PrioridadDeIndice for the values that one writes: 10, 5 and 1 give 0, 1 and 2. Other
// numbers fall into a band, so 7 is shown as high and becomes "10" if written back through the
// index.
int IndicePrioridad(int prioridad) {
    if (prioridad >= 6) return 0;
    return prioridad == 5 ? 1 : 2;
}

const char* PrioridadDeIndice(int indice) {
    if (indice == 0) return "10";
    return indice == 1 ? "5" : "1";
}

std::string SentenciaResumenDeudas(const std::string& idCuenta, bool mostrarTerminadas) {
    // The join on the category leaves out a debt whose category has no row in CATEGORIES.
    std::string sql =
        "SELECT d._id,c.icono_cat,d.de_prioridad,d.de_tipo,d.de_deutor,d.de_cantidad,d.de_fecha_expiracion,d.de_estado,"
        "d.de_cantidad_pagada FROM CATEGORIES c, DEUDAS d WHERE d.de_categoria=c._id";
    if (!SinBlancos(idCuenta).empty()) sql += " AND d.id_cuenta=" + TextoSQL(idCuenta);
    if (!mostrarTerminadas) sql += " AND d.de_estado=0";
    // The person comes first so that the debts of one person arrive one after another, which a
    // subtotal per person relies on.
    return sql + " ORDER BY d.de_deutor,d.de_prioridad,d.de_fecha DESC";
}

bool TextoLargoResumen(const std::string& texto) {
    // Characters, not bytes: a UTF-8 continuation byte starts none.
    size_t caracteres = 0;
    // "é" is the two bytes C3 A9; A9 masked with C0 gives 80 and is skipped, so the letter counts
    // once.
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++caracteres;
    // 25 characters still count as short, 26 as long.
    return caracteres > 25;
}
