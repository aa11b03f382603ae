// The file store: FICHEROS rows and the files they name under data/Attach/,
// for the movement and coupon editors, the save road, the deletion of a
// movement, and the worker's backups and file synchronisation.
#include <QString>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/ErrorLog.h"
#include "core/StorageFull.h"
#include "core/FileHelpers.h"
#include "core/QueryHelpers.h"
#include "movements/AttachFolders.h"
#include "movements/MainFormMovements.h"
#include "movements/NormalForms.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"

using platform::TLiteQuery;
namespace fs = std::filesystem;

namespace {

// "MOVIMENTS" and "CUPONES" name their kinds; any other text is the kind.
std::string NumeroTipo(const std::string& tipo) {
    if (tipo == "MOVIMENTS") return "1";
    if (tipo == "CUPONES") return "5";
    return tipo;
}

struct FilaFichero {
    std::string id;
    std::string extension;
    bool existe = true;
};

// The (id, extension) of every row the query holds; the query is closed.
std::vector<FilaFichero> LeerFilas(TLiteQuery* query) {
    std::vector<FilaFichero> filas;
    while (!query->Eof()) {
        filas.push_back({query->Fields(0).AsString(), query->Fields(1).AsString()});
        query->Next();
    }
    CerrarConsulta(query);
    return filas;
}

// The conditions on a row's kind and owner, each bound when given.
std::string CondicionTipoYDueno(TLiteQuery* query, const std::string& tipo, const std::string& idItem) {
    std::string sql;
    if (!tipo.empty()) {
        sql += " AND file_tipo=:tipo";
        query->ParamByName("tipo").SetString(NumeroSQL(NumeroTipo(tipo)));
    }
    if (!idItem.empty()) {
        sql += " AND file_id_item=:item";
        query->ParamByName("item").SetString(idItem);
    }
    return sql;
}

// Whatever mode the source had, an attachment is never a program.
bool SinEjecucion(const std::string& ruta) {
    std::error_code ec;
    fs::permissions(ruta, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::remove, ec);
    if (ec) return false;
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

// A copy is written beside its destination under a temporary name, checked
// to be whole and given its name only then: a full disk or a crash never
// leaves a cut file under a name a row can point at.
bool CopiaEntera(const std::string& origen, const std::string& destino, bool reemplazar) {
    std::error_code ec;
    const auto tamano = fs::file_size(origen, ec);
    if (ec) return false;
    const std::string parcial = destino + ".part";
    fs::remove(parcial, ec);
    bool bien = fs::copy_file(origen, parcial, fs::copy_options::none, ec) && !ec;
    bool sinSitio = ec == std::errc::no_space_on_device || ec == std::errc::file_too_large || ec.value() == EDQUOT;
    // A copy that comes out short ran out of room, whatever the copy said:
    // a write cut by a full disk may come back as a plain input/output error.
    std::error_code et;
    const auto copiado = fs::file_size(parcial, et);
    if (!et && copiado < tamano) {
        bien = false;
        sinSitio = true;
    } else if (bien) {
        bien = !et && copiado == tamano;
    }
    if (sinSitio) AnotarDiscoLleno();
    if (bien) {
        FILE* f = std::fopen(parcial.c_str(), "rb");
        bien = f && ::fsync(fileno(f)) == 0;
        if (f) std::fclose(f);
    }
    bien = bien && platform::RestrictToOwner(parcial);
    if (bien) {
        const unsigned modo = reemplazar ? 0 : RENAME_NOREPLACE;
        bien = ::renameat2(AT_FDCWD, parcial.c_str(), AT_FDCWD, destino.c_str(), modo) == 0;
        if (!bien && reemplazar) bien = ::rename(parcial.c_str(), destino.c_str()) == 0;
    }
    if (!bien) fs::remove(parcial, ec);
    return bien;
}

// A move never replaces a file that is there.
bool MoverSinReemplazar(const std::string& origen, const std::string& destino) {
    if (::renameat2(AT_FDCWD, origen.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) return false;
    // Another file system, or one without that kind of rename: a copy that
    // never replaces, then the original goes.
    if (!CopiaEntera(origen, destino, false)) return false;
    std::error_code ec;
    fs::remove(origen, ec);
    return true;
}

bool OperacionEnDisco(const std::string& origen, const std::string& destino, bool mover) {
    std::error_code ec;
    if (!fs::is_regular_file(origen, ec)) return false;
    // Attachments are the user's own papers: only the user reads them, and
    // the folder is closed before a copy under way could be read there.
    platform::RestrictToOwner(fs::path(destino).parent_path().string());
    if (mover) {
        if (!MoverSinReemplazar(origen, destino)) return false;
    } else if (!CopiaEntera(origen, destino, true)) {
        return false;
    }
    return SinEjecucion(destino) && platform::RestrictToOwner(destino);
}

// Closed to other users: a folder keeps at most 0700, a file at most 0600
// (never a program). Only rights are taken away, so a folder the user made
// read-only stays so. A link found inside is left alone, never followed.
void Cerrar(const fs::path& ruta, bool carpeta, bool seguirEnlace) {
    std::error_code ec;
    const fs::perms tope = carpeta ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
    const auto estado = seguirEnlace ? fs::status(ruta, ec) : fs::symlink_status(ruta, ec);
    if (ec || fs::is_symlink(estado)) return;
    const fs::perms ahora = estado.permissions() & fs::perms::mask;
    if ((ahora & ~tope) == fs::perms::none) return;
    fs::permissions(ruta, ahora & tope, fs::perm_options::replace, ec);
}

}  // namespace

void CerrarCarpetasAdjuntos(const std::string& dirAplicacion) {
    const fs::path datos = fs::path(dirAplicacion) / "data";
    const std::string adjuntos = (datos / "Attach").string() + "/";
    platform::ForceDirectories(adjuntos + "temp");
    Cerrar(datos, true, true);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(datos, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code ef;
        const auto estado = it->symlink_status(ef);
        if (ef) continue;
        if (fs::is_directory(estado))
            Cerrar(it->path(), true, false);
        else if (fs::is_regular_file(estado) && it->path().string().rfind(adjuntos, 0) == 0)
            Cerrar(it->path(), false, false);
    }
}

std::string MainFormMovements::GuardarFichero(TLiteQuery* query, const std::string& id, const std::string& idCuenta,
                                              const RegistroFichero& datos) {
    try {
        const std::string ahora = FechaSQL("IGUAL", platform::Now());
        RegistroFichero d = datos;
        for (size_t slot : {0, 3, 2})
            if (d[slot].empty()) d[slot] = "0";
        const std::string cuenta = idCuenta == "-1" ? "" : idCuenta;
        d[0] = NumeroTipo(d[0]);
        d[6] = ComaAPunto(d[6]);
        d[2] = ComaAPunto(d[2]);

        LimpiarSQL(query);
        std::string idFila = id;
        if (id.empty() || id == "-1") {
            idFila = d[19].empty() ? NuevoId() : d[19];
            query->SQL.Add(
                "INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_tamano,"
                "file_fecha_creacion,file_subido,sync_mod) VALUES(:id,:cuenta,:item,:tipo,:nombre,:extension,"
                ":tamano,:creacion,:subido,0)");
            query->ParamByName("id").SetString(idFila);
            query->ParamByName("cuenta").SetString(cuenta);
            query->ParamByName("item").SetString(d[4]);
            query->ParamByName("tipo").SetString(NumeroSQL(d[0]));
            query->ParamByName("nombre").SetString(d[1]);
            query->ParamByName("extension").SetString(d[6]);
            query->ParamByName("tamano").SetString(NumeroSQL(d[2]));
            query->ParamByName("creacion").SetString(ahora);
            query->ParamByName("subido").SetString(NumeroSQL(d[3]));
        } else {
            // Only the columns of filled slots change; kind, size and upload
            // state are always filled by now. sync_mod stays as it is.
            struct Columna {
                size_t slot;
                const char* nombre;
                bool numero;
            };
            static const Columna columnas[] = {{0, "file_tipo", true},    {1, "file_nombre", false},
                                               {2, "file_tamano", true},  {3, "file_subido", true},
                                               {4, "file_id_item", false}, {5, "file_fecha_intento_up", false},
                                               {6, "file_extension", false}};
            std::string sql = "UPDATE FICHEROS SET id_cuenta=:id_cuenta";
            query->ParamByName("id_cuenta").SetString(cuenta);
            for (const Columna& c : columnas) {
                if (d[c.slot].empty()) continue;
                sql += std::string(",") + c.nombre + "=:" + c.nombre;
                query->ParamByName(c.nombre).SetString(c.numero ? NumeroSQL(d[c.slot]) : d[c.slot]);
            }
            query->SQL.Add(sql + ",file_fecha_creacion=:creacion WHERE _id=:id");
            query->ParamByName("creacion").SetString(ahora);
            query->ParamByName("id").SetString(id);
        }
        if (EjecutarSQL(query, "", true) == FalloSQL) return "";
        return idFila;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("56", e.what(), LiteQueryErrores, VersionTexto());
        return "";
    }
}

void MainFormMovements::ConsultarFicheros(TLiteQuery* query, const std::string& idCuenta, const std::string& tipo,
                                          const std::string& idItem, const std::string& tipoExcluido,
                                          const std::string& idFichero) {
    try {
        LimpiarSQL(query);
        // The account always counts: an empty one finds the backup rows.
        std::string sql = "SELECT * FROM FICHEROS WHERE id_cuenta=:cuenta";
        query->ParamByName("cuenta").SetString(idCuenta);
        sql += CondicionTipoYDueno(query, tipo, idItem);
        if (!tipoExcluido.empty()) {
            sql += " AND file_tipo!=:excluido";
            query->ParamByName("excluido").SetString(NumeroSQL(NumeroTipo(tipoExcluido)));
        }
        if (!idFichero.empty()) {
            sql += " AND _id=:id";
            query->ParamByName("id").SetString(idFichero);
        }
        query->SQL.Add(sql);
        AbrirConsulta(query, 666, true);
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
    } catch (const std::exception& e) {
        GuardarError("60", e.what(), LiteQueryErrores, VersionTexto());
    }
}

bool MainFormMovements::EliminarFicheros(TLiteQuery* query, const std::string& idCuenta, const std::string& tipo,
                                         const std::string& idItem, const std::string& idFichero) {
    try {
        LimpiarSQL(query);
        std::vector<FilaFichero> filas;
        if (idFichero.empty()) {
            // Nothing given would match every file of every account.
            if (idCuenta.empty() && tipo.empty() && idItem.empty())
                throw std::invalid_argument("No account, kind or owner given: no file deleted");
            std::string sql = "SELECT _id,file_extension FROM FICHEROS WHERE 1=1";
            if (!idCuenta.empty()) {
                sql += " AND id_cuenta=:cuenta";
                query->ParamByName("cuenta").SetString(idCuenta);
            }
            sql += CondicionTipoYDueno(query, tipo, idItem);
            query->SQL.Add(sql);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The file rows could not be read");
            filas = LeerFilas(query);
        } else {
            query->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE _id=:id");
            query->ParamByName("id").SetString(idFichero);
            if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The file row could not be read");
            filas = LeerFilas(query);
            // A row already gone is still dropped on the service's side.
            if (filas.empty()) filas.push_back({idFichero, "", false});
        }

        // The rows and their queued deletions go together, before the
        // files: a deletion that fails leaves every row and every file.
        platform::TTransaction borrado(query->Connection);
        for (const FilaFichero& f : filas) {
            if (idItem != "-1" && AnotarASubir(query, "FICHEROS", f.id, "ELIMINAR", idCuenta) == "-1") return false;
            LimpiarSQL(query);
            query->SQL.Add("DELETE FROM FICHEROS WHERE _id=:id");
            query->ParamByName("id").SetString(f.id);
            if (EjecutarSQL(query, "", true) == FalloSQL) return false;
        }
        std::vector<std::string> rutas, inseguras;
        for (const FilaFichero& f : filas) {
            if (!f.existe) continue;
            const std::string ruta = RutaFicheroFila(DirAdjuntos, f.id, f.extension);
            if (ruta.empty())
                inseguras.push_back("File name of row " + f.id + " not safe; its file left alone: " + f.extension);
            else
                rutas.push_back(ruta);
        }
        if (!borrado.Commit()) return false;
        for (const std::string& aviso : inseguras) GuardarError("57", aviso, LiteQueryErrores, VersionTexto());

        // Files cannot roll back: they go once the caller's outermost change
        // has committed, and stay when it rolls back.
        platform::AfterCommitOn(*query->Connection, [rutas] {
            for (const std::string& ruta : rutas)
                if (platform::FileExists(ruta)) platform::DeleteFile(ruta);
        });
        return true;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return false;
    } catch (const std::exception& e) {
        GuardarError("57", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

bool MainFormMovements::CopiarOMoverFichero(const std::string& modo, const std::string& origen,
                                            const std::string& destino) {
    try {
        const bool mover = modo == "MOVER";
        auto intento = [&](const std::string& o, const std::string& d) {
            return IntentoCopiaFichero ? IntentoCopiaFichero(o, d, mover) : OperacionEnDisco(o, d, mover);
        };
        if (intento(origen, destino)) return true;
        return intento(OtraFormaNormal(origen), OtraFormaNormal(destino));
    } catch (const std::exception& e) {
        GuardarError("55", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

bool MainFormMovements::AsignarAdjuntosTemporales(TLiteQuery* query, const std::string& idMovimiento,
                                                  const std::string& tipo, std::vector<std::string>& escritos,
                                                  std::vector<std::string>& avisos) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE id_cuenta=:cuenta AND file_tipo=:tipo "
                       "AND file_id_item='-1'");
        query->ParamByName("cuenta").SetString(IdCuentaActual);
        query->ParamByName("tipo").SetString(NumeroSQL(NumeroTipo(tipo)));
        if (AbrirConsulta(query, 666, true) == FalloSQL) return false;
        const std::vector<FilaFichero> filas = LeerFilas(query);
        // Copied, not moved: the waiting folder is emptied by the caller once
        // its change has committed, so a rollback loses no file.
        for (const FilaFichero& f : filas) {
            const std::string origen = RutaFicheroFila(DirAdjuntosTemp, f.id, f.extension);
            const std::string destino = RutaFicheroFila(DirAdjuntos, f.id, f.extension);
            if (origen.empty() || destino.empty()) {
                avisos.push_back("The waiting file row " + f.id + " names no file that may be written; dropped");
                LimpiarSQL(query);
                query->SQL.Add("DELETE FROM FICHEROS WHERE _id=:id");
                query->ParamByName("id").SetString(f.id);
                if (EjecutarSQL(query, "", true) == FalloSQL) return false;
                continue;
            }
            if (!platform::FileExists(origen) || platform::FileExists(destino)) continue;
            platform::ForceDirectories(DirAdjuntos);
            if (!CopiarOMoverFichero("COPIAR", origen, destino)) return false;
            escritos.push_back(destino);
        }
        ReasignarAdjuntosTemporales(query, IdCuentaActual, tipo, idMovimiento);
        return !query->Connection->TransactionFailed();
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return false;
    } catch (const std::exception& e) {
        GuardarError("58", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

void MainFormMovements::ReasignarAdjuntosTemporales(TLiteQuery* query, const std::string& idCuenta,
                                                    const std::string& tipo, const std::string& idNuevo) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,file_extension FROM FICHEROS WHERE id_cuenta=:cuenta AND file_tipo=:tipo "
                       "AND file_id_item='-1'");
        query->ParamByName("cuenta").SetString(idCuenta);
        query->ParamByName("tipo").SetString(NumeroSQL(NumeroTipo(tipo)));
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The waiting file rows could not be read");
        std::vector<FilaFichero> filas = LeerFilas(query);
        std::vector<std::string> rechazadas;
        // The movement gets all its waiting files or none.
        platform::TTransaction cambio(query->Connection);
        for (const FilaFichero& f : filas) {
            // Its file could not have come along: the row keeps waiting and
            // goes with the next new movement.
            if (RutaFicheroFila(DirAdjuntos, f.id, f.extension).empty()) {
                rechazadas.push_back(f.id);
                continue;
            }
            LimpiarSQL(query);
            query->SQL.Add("UPDATE FICHEROS SET file_id_item=:nuevo,file_subido=0,sync_mod=0 WHERE _id=:id");
            query->ParamByName("nuevo").SetString(idNuevo);
            query->ParamByName("id").SetString(f.id);
            if (EjecutarSQL(query, "", true) == FalloSQL) break;
        }
        cambio.Commit();
        for (const std::string& id : rechazadas)
            GuardarError("61", "File name of row " + id + " not safe; the row keeps waiting", LiteQueryErrores,
                         VersionTexto());
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
    } catch (const std::exception& e) {
        GuardarError("61", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::VaciarCarpetaTemporal(const std::string&) {
    try {
        platform::TStringList ficheros;
        ListarFicheros(DirAdjuntosTemp, &ficheros);
        for (const std::string& ruta : ficheros.Items()) platform::DeleteFile(ruta);
    } catch (const std::exception& e) {
        GuardarError("59", e.what(), LiteQueryErrores, VersionTexto());
    }
}

bool MainFormMovements::EliminarAdjuntosMovimiento(TLiteQuery* query, const std::string& idMovimiento) {
    try {
        // No movement named: an empty owner would match every row, "-1" the
        // waiting ones of every account.
        if (idMovimiento.empty() || idMovimiento == "-1") return false;
        // Queued under the account in use (the movement's own): a deletion
        // queued under no account would never reach the service.
        return EliminarFicheros(query, IdCuentaActual, "", idMovimiento, "");
    } catch (const std::exception& e) {
        GuardarError("80", e.what(), query, VersionTexto());
        return false;
    }
}
