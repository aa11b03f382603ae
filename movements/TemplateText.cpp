// Writing, splitting and reading back the field text of a template.
#include "movements/TemplateText.h"

#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"

std::string UnirPlantilla(const std::vector<std::string>& campos) {
    std::string datos;
    for (const std::string& campo : campos) datos += campo + SeparadorCampos;
    return datos;
}

int DividirPlantilla(const std::string& datos, PartesPlantilla& partes) {
    return Dividir(datos, SeparadorCampos, partes.data(), MaxPartesPlantilla);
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
