// Files of data/Attach and data/Attach/temp that no file row names, left by a
// run that ended between a file and its row (a crash during a save or a
// deletion, or a save rolled back after it copied a waiting file). Only files older than this run go: this run's own may belong to
// a save still under way.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"

namespace fs = std::filesystem;

namespace {

const fs::file_time_type kInicioEjecucion = fs::file_time_type::clock::now();

}  // namespace

int MainFormMovements::BarrerAdjuntosHuerfanos(platform::TLiteQuery* query) {
    int borrados = 0;
    try {
        std::set<std::string> nombrados;
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,file_extension,file_id_item FROM FICHEROS");
        // Without the rows nothing can be told apart: nothing is removed.
        if (AbrirConsulta(query, 666, true) == FalloSQL) return 0;
        while (!query->Eof()) {
            const std::string id = query->Fields(0).AsString(), extension = query->Fields(1).AsString();
            // A row waiting for its movement names its file in the waiting
            // folder only: a copy of it among the stored ones was left by a
            // save that never committed. A stored row names only that one.
            const bool esperando = query->Fields(2).AsString() == "-1";
            const std::string ruta = RutaFicheroFila(esperando ? DirAdjuntosTemp : DirAdjuntos, id, extension);
            if (!ruta.empty()) nombrados.insert(fs::path(ruta).lexically_normal().string());
            query->Next();
        }
        CerrarConsulta(query);

        for (const std::string& carpeta : {DirAdjuntos, DirAdjuntosTemp}) {
            std::error_code ec;
            std::vector<fs::path> huerfanos;
            for (const auto& entrada : fs::directory_iterator(carpeta, ec)) {
                std::error_code ef;
                if (!entrada.is_regular_file(ef) || ef) continue;
                const auto cambio = entrada.last_write_time(ef);
                if (ef || cambio >= kInicioEjecucion) continue;
                if (!nombrados.count(entrada.path().lexically_normal().string())) huerfanos.push_back(entrada.path());
            }
            for (const fs::path& ruta : huerfanos) {
                std::error_code er;
                if (fs::remove(ruta, er)) {
                    ++borrados;
                    GuardarError("ADJ_01", "Removed a file no row names: " + ruta.filename().string(), nullptr,
                                 VersionTexto());
                }
            }
        }
    } catch (const std::exception& e) {
        CerrarConsulta(query);
        GuardarError("ADJ_01", e.what(), LiteQueryErrores, VersionTexto());
    }
    return borrados;
}
