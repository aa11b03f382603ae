// Loading the texts of the stored language (or English) from its file.
#include <memory>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"
#include "core/LanguageFile.h"
#include "core/LanguageTable.h"
#include "core/QueryHelpers.h"
#include "platform/os/Files.h"

namespace {

// The stored choice names a file of the language folder and nothing else:
// a name that could leave the folder counts as a missing file.
bool NombreArchivoSeguro(const std::string& nombre) {
    return !nombre.empty() && nombre.find('/') == std::string::npos && nombre.find('\\') == std::string::npos &&
           nombre.find("..") == std::string::npos && nombre.find('\0') == std::string::npos;
}

std::string RutaIdioma(const std::string& dirAplicacion, const std::string& idioma) {
    return platform::PathJoin(dirAplicacion, "data/Lang/" + idioma + ".xml");
}

}  // namespace

std::string MainFormCore::CargarIdioma(platform::TLiteQuery* query, const std::string& dirAplicacion) {
    try {
        std::string idioma = IdiomaPorDefecto;
        if (!ClavesIdioma) ClavesIdioma = std::make_unique<platform::TStringList>();
        if (!TextosIdioma) TextosIdioma = std::make_unique<platform::TStringList>();
        ClavesIdioma->Clear();
        TextosIdioma->Clear();

        // Without a query the database is not open yet: English.
        if (query) {
            const std::string elegido = LeerOpcion(query, "WIN_LLENGUATGE", "", "op_dato1_str");
            CerrarConsulta(query);
            if (!elegido.empty()) idioma = elegido;
        }

        if (!NombreArchivoSeguro(idioma) || !platform::FileExists(RutaIdioma(dirAplicacion, idioma)))
            idioma = IdiomaPorDefecto;

        const std::string ruta = RutaIdioma(dirAplicacion, idioma);
        if (platform::FileExists(ruta)) {
            std::string clave, texto;
            for (const std::string& linea : LineasArchivoIdioma(platform::ReadFileBytes(ruta))) {
                if (!AnalizarLineaIdioma(linea, clave, texto)) continue;
                ClavesIdioma->Add(clave);
                TextosIdioma->Add(texto);
            }
        }

        SeleccionarIdiomaOpciones(std::stoi(ConvertirCodigoIdioma("NUMERO", idioma)));
        return idioma;
    } catch (const std::exception& e) {
        GuardarError("171", e.what(), query, VersionTexto());
        return IdiomaPorDefecto;
    }
}
