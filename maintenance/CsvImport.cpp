// The import of movements from a CSV file: the settings check, every line
// read and checked first, then every movement stored in one transaction.
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/Principalform.h"
#include "core/Csv.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "maintenance/ImportValues.h"
#include "maintenance/MainFormImport.h"
#include "platform/db/FloatText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using platform::TLiteQuery;

namespace {

// The category and payment method of imported lines carry this icon.
const char* const kIconoImportados = "icono_empaquetar";

// Slots of the movement record the import fills.
enum SlotMov : size_t {
    // The numbers are positions in RegistroMovimiento and must agree with what GuardarMovimiento
    // reads. They are not consecutive: the payment method is at 11, and the slots between stay as
    // the empty record has them.
    kMovCategoria = 0, kMovCantidad = 1, kMovFecha = 2, kMovTipo = 3, kMovNombre = 4, kMovNotas = 5,
    kMovFoto = 6, kMovFormaPago = 11
};

// The columns of the settings, counted from 1; 0 = not in the file.
struct Columnas {
    // A 0 can only reach the optional columns (name, category, payment method, notes), because
    // ValidarImportacion refuses it for account, date and amount.
    size_t cuenta = 0, fecha = 0, cantidad = 0, nombre = 0, categoria = 0, formaPago = 0, notas = 0;
    // The fewest fields a line must have. With columns 1, 2 and 5 in use it gives 5, and a line of
    // four fields is refused before Campo could read past its end.
    size_t Mayor() const {
        return std::max({cuenta, fecha, cantidad, nombre, categoria, formaPago, notas});
    }
};

// One line read and checked, waiting to be stored.
struct LineaLeida {
    int linea = 0;
    // The date and amount are already converted here, while the account, category and payment
    // method are still names as written in the file; their ids are looked up when storing.
    std::string cuenta, fecha, cantidad, tipo, nombre, notas, categoria, formaPago;
    double valor = 0;  // the amount, for the repeat check
};

std::string Ahora() {
    return platform::FormatDateTime(platform::CurrentLocale().shortDateFormat + " " +
                                        platform::CurrentLocale().longTimeFormat,
                                    platform::Now(), platform::CurrentLocale());
}

// Column 3 reads campos[2], and column 0 gives an empty text. There is no range check: the line
// must have been compared with Mayor() first.
std::string Campo(const FilaCsv& f, size_t columna) { return columna ? f.campos[columna - 1] : std::string(); }

// The first _id a statement with one bound text (and an account) answers,
// "" without rows; throws when it cannot run.
std::string PrimerId(TLiteQuery* q, const std::string& sql, const std::string& valor, const std::string& cuenta) {
    LimpiarSQL(q);
    q->SQL.Add(sql);
    q->ParamByName("valor").SetString(valor);
    // Bound only when given, because the search for an account has no :cuenta in its statement and
    // passes "" here.
    if (!cuenta.empty()) q->ParamByName("cuenta").SetString(cuenta);
    // A failed query must not look like "no rows": that would report an existing account as
    // missing or make a second import category. The exception ends the whole import instead.
    if (AbrirConsulta(q, 666, true) == FalloSQL) throw std::runtime_error("a lookup of the import failed");
    const std::string id = q->Eof() ? std::string() : q->Fields(0).AsString();
    CerrarConsulta(q);
    return id;
}

}  // namespace

bool MainFormImport::ValidarImportacion() {
    try {
        // The file path shares this loop with the numeric fields. A path does not read as a column
        // number, so for it a result of 0 only matters when the field is empty; for the others 0
        // refuses the settings.
        for (const platform::TEdit* e : {EditImportarSelFicheroUbicacion, EditImportarCSVFilaEmpieza,
                                         EditImportarCSVColumnaCuenta, EditImportarCSVColumnaFecha,
                                         EditImportarCSVColumnaCantidad})
            if (ColumnaImportar(e->Text()) == 0) {
                if (e != EditImportarSelFicheroUbicacion || Recortar(e->Text()).empty()) return false;
            }
        if (Recortar(CBOpcionesImportar->Text()).empty() || Recortar(CBImportarFormatoFecha->Text()).empty())
            return false;
        // The position in the list, not the text, is what DiaImportado gets as the date order, so
        // typed text without a chosen entry is not enough.
        if (CBImportarFormatoFecha->ItemIndex() < 0) return false;
        // These columns may be left blank, but something written that does not give a column
        // number is refused rather than treated as blank.
        for (const platform::TEdit* e : {EditImportarCSVColumnaNombre, EditImportarCSVColumnaCategoria,
                                         EditImportarCSVColumnaFormaDePago, EditImportarCSVColumnaNotas})
            if (!Recortar(e->Text()).empty() && ColumnaImportar(e->Text()) == 0) return false;
        return true;
    } catch (const std::exception& e) {
        GuardarError("256", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

// Works in two passes: the first turns the file into checked lines without touching the database,
// the second stores them in one transaction. Any bad line in the first pass cancels the second.
void MainFormImport::ButtonImportarEmpiezaClick(QObject*) {
    TLiteQuery* q = LiteQuery1;
    try {
        if (!ValidarImportacion()) {
            platform::Dialogs().ShowMessage(Traducir("ERROR_Faltan_datos"), "", platform::BoxIcon::Information,
                                            platform::BoxButtons::Ok);
            return;
        }
        // Cleared first because the error path appends to whatever the box holds.
        MemoImportacionResultado->SetText("");
        std::string texto;
        {
            // Binary mode hands LeerCsv the bytes unchanged, line ends included. The inner block
            // closes the file before the lines are processed.
            std::ifstream fichero(Recortar(EditImportarSelFicheroUbicacion->Text()), std::ios::binary);
            std::ostringstream leido;
            if (fichero) leido << fichero.rdbuf();
            if (!fichero || fichero.bad()) {
                platform::Dialogs().ShowMessage(Traducir("Importar_error_fichero") + "\n" +
                                                    Recortar(EditImportarSelFicheroUbicacion->Text()),
                                                "", platform::BoxIcon::Information, platform::BoxButtons::Ok);
                return;
            }
            texto = leido.str();
        }

        Columnas col;
        col.cuenta = ColumnaImportar(EditImportarCSVColumnaCuenta->Text());
        col.fecha = ColumnaImportar(EditImportarCSVColumnaFecha->Text());
        col.cantidad = ColumnaImportar(EditImportarCSVColumnaCantidad->Text());
        col.nombre = ColumnaImportar(EditImportarCSVColumnaNombre->Text());
        col.categoria = ColumnaImportar(EditImportarCSVColumnaCategoria->Text());
        col.formaPago = ColumnaImportar(EditImportarCSVColumnaFormaDePago->Text());
        col.notas = ColumnaImportar(EditImportarCSVColumnaNotas->Text());
        const int primera = static_cast<int>(ColumnaImportar(EditImportarCSVFilaEmpieza->Text()));
        const int orden = CBImportarFormatoFecha->ItemIndex();

        std::vector<std::string> memo;
        // Notes are gathered in memo and shown together at the end, each with the time and its
        // line in the file.
        auto anotar = [&](int linea, const std::string& que) {
            memo.push_back(Ahora() + " " + Traducir("Importar_linea") + " " + std::to_string(linea) + ": " + que);
        };

        // Every line is read and checked before anything is stored.
        std::vector<LineaLeida> lineas;
        int malas = 0;
        int comillaAbierta = 0;
        const std::vector<FilaCsv> filas = LeerCsv(texto, 200, &comillaAbierta);
        for (const FilaCsv& f : filas) {
            if (f.linea < primera) continue;
            if (f.campos.size() < col.Mayor()) {
                ++malas;
                anotar(f.linea, Traducir("Importar_faltan_columnas"));
                continue;
            }
            LineaLeida l;
            l.linea = f.linea;
            l.cuenta = Campo(f, col.cuenta);
            l.fecha = DiaImportado(Campo(f, col.fecha), orden);
            if (l.fecha.empty()) {
                ++malas;
                anotar(f.linea, Traducir("Importar_fecha_no_valida") + ": \"" + Campo(f, col.fecha) + "\"");
                continue;
            }
            bool negativa = false;
            l.cantidad = CantidadImportada(Campo(f, col.cantidad), platform::CurrentLocale(), negativa);
            // The amount is kept twice: as text for the stored record and as a number for the
            // repeat check. The converted text uses a point for decimals whatever the locale,
            // hence the fixed separator.
            if (l.cantidad.empty() || !platform::TextToFloat(l.cantidad, ".", l.valor)) {
                ++malas;
                anotar(f.linea, Traducir("Importar_cantidad_no_valida") + ": \"" + Campo(f, col.cantidad) + "\"");
                continue;
            }
            // The sign travels apart from the amount, as the movement type: "0" for a negative
            // amount, "1" for the rest.
            l.tipo = negativa ? "0" : "1";
            l.nombre = Campo(f, col.nombre);
            l.notas = Campo(f, col.notas);
            l.categoria = Campo(f, col.categoria);
            l.formaPago = Campo(f, col.formaPago);
            lineas.push_back(std::move(l));
        }
        // The rest of the file after a quote that is never closed would be
        // one field: nothing of it is taken.
        if (comillaAbierta > 0) {
            ++malas;
            anotar(comillaAbierta, Traducir("Importar_comillas_sin_cerrar"));
        }

        int guardados = 0;
        // All or nothing: one bad line among 500 leaves the other 499 out too, so the corrected
        // file can be imported again without repeating movements.
        if (malas > 0) {
            memo.push_back(Traducir("Importar_nada_importado"));
        } else {
            const std::string importados = Traducir("Importar_categoria_importados");
            // Account names of the file and their ids. A name that is not found is kept with an
            // empty id, so it is searched for only once however many lines use it.
            std::map<std::string, std::string> cuentas;
            std::map<std::pair<std::string, std::string>, std::string> categorias, formas;
            // The category or payment method named in a line, else the
            // account's import one, made at its first use.
            auto clasificar = [&](bool esCategoria, const std::string& cuenta, const std::string& nombre) {
                // Categories and payment methods have separate caches, since the same word may
                // name both. The account is part of the key because each account has its own.
                auto& cache = esCategoria ? categorias : formas;
                const auto clave = std::make_pair(cuenta, nombre);
                if (auto it = cache.find(clave); it != cache.end()) return it->second;
                std::string id;
                if (!nombre.empty())
                    id = PrimerId(q,
                                  esCategoria ? "SELECT _id FROM CATEGORIES WHERE id_cuenta=:cuenta AND nombre_cat "
                                                "LIKE :valor ESCAPE '\\'"
                                              : "SELECT _id FROM FORMA_DE_PAGO WHERE id_cuenta=:cuenta AND fp_nombre "
                                                "LIKE :valor ESCAPE '\\'",
                                  PatronLike(nombre), cuenta);
                if (id.empty()) {
                    // Stands for the account's import entry under a key of its own, apart from the
                    // names read from the file. All unnamed or unknown names of one account thus
                    // share a single entry.
                    const auto claveImportados = std::make_pair(cuenta, std::string("\x01"));
                    if (auto it = cache.find(claveImportados); it != cache.end()) {
                        id = it->second;
                    } else {
                        // The icon is part of the search, so a user's own category with the same
                        // name but another icon is not taken for the import one.
                        id = PrimerId(q,
                                      esCategoria ? "SELECT _id FROM CATEGORIES WHERE id_cuenta=:cuenta AND "
                                                    "nombre_cat=:valor AND icono_cat='icono_empaquetar'"
                                                  : "SELECT _id FROM FORMA_DE_PAGO WHERE id_cuenta=:cuenta AND "
                                                    "fp_nombre=:valor AND fp_icono='icono_empaquetar'",
                                      importados, cuenta);
                        if (id.empty()) {
                            Registro20 r{};
                            r[0] = importados;
                            r[1] = kIconoImportados;
                            r[2] = "0";
                            r[3] = esCategoria ? "1" : "0";
                            r[19] = "INCREMENTAL";
                            // Saved through q, inside the open transaction, so a later failure
                            // also undoes the entry made here.
                            id = esCategoria ? MainForm->GuardarCategoria(q, "", r, cuenta)
                                             : MainForm->GuardarFormaPago(q, "", cuenta, r);
                            if (id.empty()) throw std::runtime_error("the import category could not be stored");
                        }
                        cache[claveImportados] = id;
                    }
                }
                // An unknown name is remembered with the import id: if ten lines carry it, only
                // the first one searches the table.
                cache[clave] = id;
                return id;
            };

            // Opened only after all lines are checked. Leaving the block by an exception before
            // Commit undoes everything stored in it.
            platform::TTransaction importacion(q->Connection);
            for (const LineaLeida& l : lineas) {
                auto c = cuentas.find(l.cuenta);
                if (c == cuentas.end())
                    c = cuentas.emplace(l.cuenta, PrimerId(q, "SELECT _id FROM COMPTES WHERE nombre LIKE :valor "
                                                              "ESCAPE '\\' ORDER BY rowid",
                                                           PatronLike(l.cuenta), ""))
                            .first;
                // Unlike a bad line, an unknown account does not stop the import: its lines are
                // noted and skipped, and the others are stored.
                if (c->second.empty()) {
                    memo.push_back(Ahora() + " " + Traducir("Importar_linea") + " " + std::to_string(l.linea) + ": " +
                                   Traducir("GENERAL_Cuenta") + " " + l.cuenta + " " + Traducir("GENERAL_No_existe"));
                    continue;
                }
                const std::string& cuenta = c->second;
                RegistroMovimiento m{};
                // Done before the repeat check, which compares the category id. That id belongs to
                // one account, so the check needs no account condition.
                m[kMovCategoria] = clasificar(true, cuenta, l.categoria);
                m[kMovFormaPago] = clasificar(false, cuenta, l.formaPago);
                m[kMovCantidad] = l.cantidad;
                m[kMovFecha] = l.fecha;
                m[kMovTipo] = l.tipo;
                m[kMovNombre] = l.nombre;
                m[kMovNotas] = l.notas;
                m[kMovFoto] = "0";
                // Repeats are judged by category, date, amount, name and type; notes and payment
                // method do not count. The query sees rows stored earlier in this transaction, so
                // of two equal lines in the file the second is skipped as well. A skipped repeat
                // adds no note and is not counted.
                if (CBImportarNoRepetir->Checked()) {
                    LimpiarSQL(q);
                    q->SQL.Add("SELECT _id FROM MOVIMENTS WHERE mov_categoria=:categoria AND mov_fecha=:fecha AND "
                               "mov_cantidad=:cantidad AND mov_nombre=:nombre AND mov_tipo_mov=:tipo LIMIT 1");
                    q->ParamByName("categoria").SetString(m[kMovCategoria]);
                    q->ParamByName("fecha").SetString(l.fecha);
                    q->ParamByName("cantidad").SetFloat(l.valor);
                    q->ParamByName("nombre").SetString(l.nombre);
                    q->ParamByName("tipo").SetInteger(l.tipo == "1" ? 1 : 0);
                    if (AbrirConsulta(q, 666, true) == FalloSQL) throw std::runtime_error("the repeat check failed");
                    const bool repetido = !q->Eof();
                    CerrarConsulta(q);
                    if (repetido) continue;
                }
                // An empty id means the movement was not stored. Throwing here undoes the lines
                // before it, so a partial import never remains.
                if (MainForm->GuardarMovimiento("", q, m, cuenta).empty())
                    throw std::runtime_error("line " + std::to_string(l.linea) + " could not be stored");
                ++guardados;
            }
            if (!importacion.Commit()) throw std::runtime_error("the import could not be committed");
        }
        // Written in both outcomes: after bad lines guardados is still 0, so the count agrees with
        // the note that nothing was imported.
        memo.push_back(Traducir("Importar_categoria_importados") + ": " + std::to_string(guardados));
        std::string todo;
        for (const std::string& m : memo) todo += m + "\n";
        MemoImportacionResultado->SetText(todo);
        PagerImportar->SetActivePage(PaginaImportacionResultados);
        CerrarConsulta(q);
    } catch (const std::exception& e) {
        // Nothing was stored: the transaction rolled back.
        CerrarConsulta(q);
        // Logged through another query than q, which the failed statement may have been using.
        GuardarError("255", e.what(), LiteQueryErrores, VersionTexto());
        MemoImportacionResultado->SetText(MemoImportacionResultado->Text() + Ahora() + " " + Traducir("ERROR_error") +
                                          ": " + e.what() + "\n" + Traducir("Importar_nada_importado") + "\n" +
                                          Traducir("Importar_categoria_importados") + ": 0\n");
        PagerImportar->SetActivePage(PaginaImportacionResultados);
    }
}
