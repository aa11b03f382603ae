#include "core/ErrorLog.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "core/Installation.h"
#include "core/QueryHelpers.h"
#include "core/StorageFull.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/ComputerName.h"
#include "platform/os/Files.h"
#include "platform/os/Locale.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr size_t kMaxLineas = 300;

std::string SinComillas(const std::string& texto) {
    std::string out;
    for (char c : texto)
        if (c != '\'') out += c;
    return out;
}

std::string CarpetaLogs() { return platform::PathJoin(CarpetaAplicacion(), "Logs"); }

void EscribirFila(platform::TLiteQuery* query, const std::string& tipo, const std::string& mensaje,
                  const std::string& fecha) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("INSERT INTO ERRORES(_id,id_cuenta,err_visto,err_fecha,err_tipo,err_descripcion,sync_mod) VALUES(");
        query->SQL.Add("'" + NuevoId() + "','',0,'" + fecha + "','" + EscaparComillas(tipo) + "','" +
                       EscaparComillas(SinComillas(mensaje)) + "',0)");
        query->ExecSQL();
    } catch (...) {
        // The line in the file still records the entry.
    }
}

// Writes the row now, or, while an action's transaction is open on the
// file, once it ends: written inside, the row would be undone with the
// action; written through another connection, it would wait for the
// action's write lock. The logged failure also makes the action roll back:
// store routines report a failure only by logging it.
void GuardarFila(platform::TLiteQuery* query, const std::string& tipo, const std::string& mensaje) {
    try {
        const std::string fecha = FechaSQL("IGUAL", platform::Now());
        platform::TLiteConnection* conexion = query->Connection;
        if (!conexion || !platform::TransactionOpenOn(*conexion)) {
            EscribirFila(query, tipo, mensaje, fecha);
            return;
        }
        platform::FailTransactionsOn(*conexion);
        platform::AfterTransactionsOn(*conexion, [conexion, tipo, mensaje, fecha] {
            // Its own query: the caller's may hold rows it still reads.
            platform::TLiteQuery propia;
            propia.Connection = conexion;
            EscribirFila(&propia, tipo, mensaje, fecha);
        });
    } catch (...) {
        // The line in the file still records the entry.
    }
}

}  // namespace

std::string OcultarDigestos(const std::string& texto) {
    std::string out;
    size_t i = 0;
    while (i < texto.size()) {
        if (std::isxdigit(static_cast<unsigned char>(texto[i]))) {
            size_t j = i;
            while (j < texto.size() && std::isxdigit(static_cast<unsigned char>(texto[j]))) ++j;
            const bool pegadoAntes = i > 0 && std::isalnum(static_cast<unsigned char>(texto[i - 1]));
            const bool pegadoDespues = j < texto.size() && std::isalnum(static_cast<unsigned char>(texto[j]));
            if (j - i == 32 && !pegadoAntes && !pegadoDespues) out += "<md5>";
            else out.append(texto, i, j - i);
            i = j;
        } else {
            out += texto[i++];
        }
    }
    return out;
}

std::string RutaLogErrores() { return platform::PathJoin(CarpetaLogs(), "Errors.log"); }

void GuardarError(const std::string& etiqueta, const std::string& mensaje, platform::TLiteQuery* query,
                  const std::string& version) {
    const std::string texto = OcultarDigestos(mensaje);
    AnotarFalloAlmacenamiento(mensaje);
    if (query) GuardarFila(query, version + ":" + etiqueta, texto);
    try {
        platform::ForceDirectories(CarpetaLogs());
        const std::string ruta = RutaLogErrores();
        std::vector<std::string> lineas;
        if (platform::FileExists(ruta)) lineas = platform::ReadLines(ruta);
        const platform::TDateTime ahora = platform::Now();
        if (lineas.size() > kMaxLineas) {
            const platform::DateParts p = platform::DecodeDateTime(ahora);
            const std::string guardado = platform::PathJoin(
                CarpetaLogs(), "Errors-" + std::to_string(p.year) + "-" + std::to_string(p.month) + "-" +
                                   std::to_string(p.day) + ".log");
            platform::WriteLines(guardado, lineas);
            platform::RestrictToOwner(guardado);
            lineas.clear();
        }
        const auto& locale = platform::CurrentLocale();
        const std::string momento =
            platform::FormatDateTime(locale.shortDateFormat + " " + locale.longTimeFormat, ahora, locale);
        // A message with line breaks takes several lines of the file.
        std::string linea = momento + ":" + version + " " + etiqueta + " " + texto;
        size_t inicio = 0;
        while (true) {
            const size_t fin = linea.find('\n', inicio);
            std::string parte = linea.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
            if (!parte.empty() && parte.back() == '\r') parte.pop_back();
            lineas.push_back(parte);
            if (fin == std::string::npos) break;
            inicio = fin + 1;
        }
        platform::WriteLines(ruta, lineas);
        // Failed statements carry the user's own texts: only the user reads them.
        platform::RestrictToOwner(CarpetaLogs());
        platform::RestrictToOwner(ruta);

        const std::string puesto = AjusteInstalacion("developer.workstation");
        if (!puesto.empty() && platform::ComputerName() == puesto)
            platform::Dialogs().ShowMessage(etiqueta + " " + texto, "", platform::BoxIcon::Error,
                                            platform::BoxButtons::Ok);
        if (query) query->Close();
    } catch (const std::exception& e) {
        // The user hears of the failure itself, once, from the action that
        // failed; the log's own trouble goes to the standard error.
        AnotarFalloAlmacenamiento(e.what());
        std::fprintf(stderr, "Tallyro: the error log cannot be written: %s\n", e.what());
    } catch (...) {
    }
}
