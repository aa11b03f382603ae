// Writing, splitting and reading back the field text of a template.
#include "movements/TemplateText.h"

#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"

namespace {

// A word joiner (invisible, so the phone edition shows the text as typed)
// after every ";" that a ".", another joiner or the field's end follows: no
// field then holds ";." nor ends in ";", so the splitter meets every
// separator from its first character and nothing else completes one.
const std::string kUnion = "\xE2\x81\xA0";

std::string EscaparCampo(const std::string& campo) {
    std::string out;
    out.reserve(campo.size());
    for (size_t i = 0; i < campo.size(); ++i) {
        out += campo[i];
        if (campo[i] == ';' && (i + 1 == campo.size() || campo[i + 1] == '.' ||
                                campo.compare(i + 1, kUnion.size(), kUnion) == 0))
            out += kUnion;
    }
    return out;
}

std::string DesescaparCampo(const std::string& campo) {
    std::string out;
    out.reserve(campo.size());
    for (size_t i = 0; i < campo.size(); ++i) {
        out += campo[i];
        if (campo[i] == ';' && campo.compare(i + 1, kUnion.size(), kUnion) == 0) i += kUnion.size();
    }
    return out;
}

}  // namespace

std::string UnirPlantilla(const std::vector<std::string>& campos) {
    std::string datos;
    for (const std::string& campo : campos) datos += EscaparCampo(campo) + SeparadorCampos;
    return datos;
}

int DividirPlantilla(const std::string& datos, PartesPlantilla& partes) {
    const int n = Dividir(datos, SeparadorCampos, partes.data(), MaxPartesPlantilla);
    for (std::string& parte : partes) parte = DesescaparCampo(parte);
    return n;
}

bool LeerDatosPlantilla(platform::TLiteQuery* query, const std::string& id, const std::string& tipo,
                        std::string& datos) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT plant_datos FROM PLANTILLAS WHERE _id=" + TextoSQL(id) + " AND plant_tipo=" +
                   TextoSQL(tipo));
    const bool hallada = AbrirConsulta(query, 666, true).empty() && !query->Eof();
    if (hallada) datos = query->Fields(0).AsString();
    CerrarConsulta(query);
    return hallada;
}
