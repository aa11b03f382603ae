// Arbitrary web answers through the answer cleaner and the JSON reader:
// neither may crash, read outside the text or the table, and what they give
// must keep the promises their callers rely on.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/Json.h"

namespace {

// One table for the run, as the program keeps one; after each answer its
// strings give their memory back, so every input frees what it took and the
// fuzzer never stops to scan for leaks.
TablaJson& Tabla() {
    static const auto tabla = std::make_unique<TablaJson>();
    return *tabla;
}

void SoltarTabla() {
    // Short texts live inside the string itself: only longer ones hold memory.
    static const size_t kEnLinea = std::string().capacity();
    for (DatoJson& dato : Tabla())
        for (std::string* s : {&dato.clave, &dato.valor})
            if (s->capacity() > kEnLinea) std::string().swap(*s);
}

void Exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

bool Significativo(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '[' || c == ']' ||
           c == '{' || c == '}';
}

void ComprobarLimpieza(const std::string& texto) {
    const std::string limpio = LimpiarRespuesta(texto);
    Exigir(limpio.size() <= texto.size());
    const size_t quitados = texto.size() - limpio.size();
    Exigir(texto.compare(quitados, std::string::npos, limpio) == 0);
    for (size_t i = 0; i < quitados; ++i) Exigir(!Significativo(texto[i]));
    Exigir(limpio.empty() || Significativo(limpio[0]));
}

void ComprobarLectura(const std::string& texto) {
    TablaJson& tabla = Tabla();
    const int objetos = LeerJson("SIMPLE", texto, tabla);
    Exigir(objetos == -1 || objetos >= 1);
    const int tope = objetos > 0 ? objetos : 0;

    // Stored items first, in object order, then only free items.
    size_t guardado = 0;
    bool libres = false;
    int previo = 0;
    for (const DatoJson& dato : tabla) {
        if (dato.objeto < 0) {
            Exigir(dato.objeto == -1 && dato.clave.empty() && dato.valor.empty());
            libres = true;
            continue;
        }
        Exigir(!libres);
        Exigir(dato.objeto >= previo && dato.objeto <= tope);
        previo = dato.objeto;
        guardado += dato.clave.size() + dato.valor.size();
        if (dato.objeto < objetos) {
            // A closed pair has lost its framing quotes.
            for (const std::string* s : {&dato.clave, &dato.valor})
                Exigir(s->empty() || (s->front() != '"' && s->back() != '"'));
        }
    }
    Exigir(guardado <= texto.size());

    if (tabla[0].objeto == 0) Exigir(JsonValor(0, 0, tabla[0].clave, tabla) == tabla[0].valor);
    JsonValor(objetos, 0, "VERSION", tabla);
    JsonValor(0, TamanoTablaJson - 1, "", tabla);
}

// Short inputs never reach the table's limit: one in sixteen is repeated into a
// long answer so that the stop at the last item is exercised too.
std::string Repetido(const std::string& trozo) {
    constexpr size_t kLargo = 24 * 1024;
    std::string out = "[";
    while (!trozo.empty() && out.size() < kLargo) out += trozo;
    return out + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    if (tamano > 0 && datos[0] % 16 == 0) {
        ComprobarLectura(Repetido(texto.substr(1)));
        SoltarTabla();
        return 0;
    }
    ComprobarLimpieza(texto);
    ComprobarLectura(texto);
    // Most answers need no cleaning: the same text is not read twice.
    const std::string limpio = LimpiarRespuesta(texto);
    if (limpio != texto) ComprobarLectura(limpio);
    SoltarTabla();
    return 0;
}
