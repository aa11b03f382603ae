// The file store: FICHEROS rows and their files under data/Attach/, from
// attaching to a stored or a new movement to deleting, and rows whose names
// would lead out of the attachment folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <filesystem>

#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/QueryHelpers.h"
#include "core/StorageFull.h"
#include "movements/MainFormMovements.h"
#include "platform/db/Transaction.h"
#include "platform/os/Files.h"
#include "tests/support/TestDb.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

struct FileStoreDb : TestDb<MainFormMovements> {
    FileStoreDb() {
        EXPECT_TRUE(Open());
        form.IdCuentaActual = "C1";
    }
    std::string Attach(const std::string& name) const { return app.Path("data/Attach/" + name); }
    std::string Temp(const std::string& name) const { return app.Path("data/Attach/temp/" + name); }
    static void Write(const std::string& path, const std::string& bytes = "data", fs::perms mode = fs::perms(0644)) {
        fs::create_directories(fs::path(path).parent_path());
        platform::WriteFileBytes(path, bytes);
        fs::permissions(path, mode);
    }
    // A row as the store writes it.
    std::string Row(const std::string& cuenta, const std::string& tipo, const std::string& item,
                    const std::string& ext, const std::string& id = "") {
        RegistroFichero r{};
        r[0] = tipo;
        r[1] = "file." + ext;
        r[4] = item;
        r[6] = ext;
        r[19] = id;
        return form.GuardarFichero(q, "", cuenta, r);
    }
    std::string Owner(const std::string& id) const {
        return Scalar("SELECT file_id_item||'|'||file_subido||'|'||sync_mod FROM FICHEROS WHERE _id='" + id + "'");
    }
    V Queued() const { return Column("SELECT sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR ORDER BY 1"); }
    V ErrorTags() const { return Column("SELECT err_tipo FROM ERRORES ORDER BY err_tipo"); }
};

bool Executable(const std::string& path) {
    return (fs::status(path).permissions() &
            (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

}  // namespace

TEST(FileStore, GuardarFicheroInsertsWithDefaultsAndUpdatesOnlyFilledSlots) {
    FileStoreDb db;
    RegistroFichero r{};
    r[1] = "Ticket.pdf";
    r[2] = "1234,5";
    r[4] = "MOV1";
    r[6] = "pdf";
    r[19] = "F-PRESET";
    // "-1" inserts like an empty id; the account "-1" is no account.
    EXPECT_EQ(db.form.GuardarFichero(db.q, "-1", "-1", r), "F-PRESET");
    EXPECT_EQ(db.Scalar("SELECT id_cuenta||'|'||file_id_item||'|'||file_tipo||'|'||file_nombre||'|'||file_extension||'|'||"
                        "file_tamano||'|'||file_fecha_creacion||'|'||file_subido||'|'||sync_mod FROM FICHEROS"),
              "|MOV1|0|Ticket.pdf|pdf|1234.5|2026-03-07 09:05:03|0|0");
    r[19].clear();
    const std::string nuevo = db.form.GuardarFichero(db.q, "", "C1", r);
    EXPECT_EQ(nuevo.size(), 36u);

    db.Exec("UPDATE FICHEROS SET sync_mod=1,file_tamano=99,file_tipo=20 WHERE _id='F-PRESET'");
    db.app.clock.Set(platform::EncodeDateTime(2026, 3, 8, 10, 0, 0));
    RegistroFichero cambio{};
    cambio[1] = "Renamed.pdf";
    cambio[5] = "2026-03-08 09:00:00";
    EXPECT_EQ(db.form.GuardarFichero(db.q, "F-PRESET", "C2", cambio), "F-PRESET");
    // Kind, size and upload state are written as 0 when empty; the owner and
    // the extension stay; sync_mod is not an update's to change.
    EXPECT_EQ(db.Scalar("SELECT id_cuenta||'|'||file_id_item||'|'||file_tipo||'|'||file_nombre||'|'||file_extension||'|'||"
                        "file_tamano||'|'||file_fecha_creacion||'|'||file_fecha_intento_up||'|'||sync_mod "
                        "FROM FICHEROS WHERE _id='F-PRESET'"),
              "C2|MOV1|0|Renamed.pdf|pdf|0.0|2026-03-08 10:00:00|2026-03-08 09:00:00|1");
}

TEST(FileStore, GuardarFicheroWritesNothingForANumberThatIsNotPlain) {
    FileStoreDb db;
    for (size_t slot : {0u, 2u, 3u}) {
        SCOPED_TRACE(slot);
        RegistroFichero r{};
        r[1] = "x.jpg";
        r[6] = "jpg";
        r[slot] = "1);DELETE FROM FICHEROS;--";
        EXPECT_EQ(db.form.GuardarFichero(db.q, "", "C1", r), "");
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    EXPECT_EQ(db.ErrorTags(), V(3, "??:UG_01"));
}

TEST(FileStore, AttachToAStoredMovement) {
    FileStoreDb db;
    // The user's file may be executable; its copy never is.
    const std::string elegido = db.app.Path("home/Receipt.pdf");
    FileStoreDb::Write(elegido, "pdf bytes", fs::perms(0755));
    const std::string id = db.Row("C1", "MOVIMENTS", "MOV1", "pdf");
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(db.form.CopiarOMoverFichero("COPIAR", elegido, db.Attach(id + ".pdf")));
    EXPECT_EQ(platform::ReadFileBytes(db.Attach(id + ".pdf")), "pdf bytes");
    EXPECT_FALSE(Executable(db.Attach(id + ".pdf")));
    EXPECT_TRUE(platform::FileExists(elegido));

    db.form.ConsultarFicheros(db.q, "C1", "MOVIMENTS", "MOV1", "", "");
    ASSERT_FALSE(db.q->Eof());
    EXPECT_EQ(db.q->FieldByName("_id").AsString(), id);
    EXPECT_EQ(db.q->FieldByName("file_tipo").AsInteger(), 1);
    db.q->Next();
    EXPECT_TRUE(db.q->Eof());
    CerrarConsulta(db.q);
}

TEST(FileStore, ConsultarFicherosMatchesTheGivenArguments) {
    FileStoreDb db;
    db.Row("C1", "1", "MOV1", "pdf", "A");
    db.Row("C1", "20", "MOV1", "jpg", "B");
    db.Row("C1", "5", "CUP1", "png", "C");
    db.Row("C2", "1", "MOV9", "pdf", "D");
    db.Row("", "42", "-1", "bck", "E");
    struct Caso {
        const char* cuenta;
        const char* tipo;
        const char* item;
        const char* excluido;
        const char* id;
        V esperado;
    };
    const Caso casos[] = {
        {"C1", "", "", "", "", {"A", "B", "C"}},
        {"C1", "MOVIMENTS", "", "", "", {"A"}},
        {"C1", "CUPONES", "", "", "", {"C"}},
        {"C1", "", "MOV1", "", "", {"A", "B"}},
        {"C1", "", "", "20", "", {"A", "C"}},
        {"C1", "", "", "", "B", {"B"}},
        // The backups are the rows without an account.
        {"", "", "", "", "", {"E"}},
        {"C2", "", "", "42", "", {"D"}},
        // A kind that is no number finds nothing and runs nothing.
        {"C1", "1 OR 1=1", "", "", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + "/" + c.tipo + "/" + c.item + "/" + c.excluido + "/" + c.id);
        db.form.ConsultarFicheros(db.q, c.cuenta, c.tipo, c.item, c.excluido, c.id);
        V ids;
        for (; !db.q->Eof(); db.q->Next()) ids.push_back(db.q->FieldByName("_id").AsString());
        CerrarConsulta(db.q);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.esperado);
    }
}

TEST(FileStore, AttachToANewMovementCopiesTheWaitingFilesAndEmptyingTheFolderEndsTheMove) {
    FileStoreDb db;
    const std::string a = db.Row("C1", "1", "-1", "pdf");
    const std::string b = db.Row("C1", "1", "-1", "txt");
    const std::string foto = db.Row("C1", "20", "-1", "jpg");
    const std::string otra = db.Row("C2", "1", "-1", "pdf");
    for (const std::string& f : {a + ".pdf", b + ".txt", foto + ".jpg", otra + ".pdf"})
        FileStoreDb::Write(db.Temp(f), f, fs::perms(0755));
    db.Exec("UPDATE FICHEROS SET sync_mod=1,file_subido=2");

    V escritos, avisos;
    EXPECT_TRUE(db.form.AsignarAdjuntosTemporales(db.q, "MOV-NEW", "MOVIMENTS", escritos, avisos));

    // Copied, so a save that rolls back can remove them and lose nothing.
    std::sort(escritos.begin(), escritos.end());
    V esperados{db.Attach(a + ".pdf"), db.Attach(b + ".txt")};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(escritos, esperados);
    EXPECT_EQ(avisos, V{});
    for (const std::string& f : {a + ".pdf", b + ".txt"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(platform::FileExists(db.Temp(f)));
        ASSERT_TRUE(platform::FileExists(db.Attach(f)));
        EXPECT_EQ(platform::ReadFileBytes(db.Attach(f)), f);
        EXPECT_FALSE(Executable(db.Attach(f)));
    }
    EXPECT_EQ(db.Owner(a), "MOV-NEW|0|0");
    EXPECT_EQ(db.Owner(b), "MOV-NEW|0|0");
    // The photo of the movement and another account's waiting file stay.
    EXPECT_EQ(db.Owner(foto), "-1|2|1");
    EXPECT_EQ(db.Owner(otra), "-1|2|1");
    EXPECT_FALSE(platform::FileExists(db.Attach(foto + ".jpg")));

    // After its commit the save road empties the waiting folder, whatever
    // waits there; folders in it stay.
    fs::create_directories(db.Temp("sub"));
    FileStoreDb::Write(db.Temp("sub/keep.txt"));
    db.form.VaciarCarpetaTemporal("MOVIMENTS");
    EXPECT_TRUE(platform::FileExists(db.Temp("sub/keep.txt")));
    V quedan;
    for (const auto& e : fs::directory_iterator(db.Temp(""))) quedan.push_back(e.path().filename().string());
    EXPECT_EQ(quedan, V{"sub"});
}

TEST(FileStore, WithoutTheWaitingFolderTheRowsAreStillGivenTheMovement) {
    FileStoreDb db;
    const std::string a = db.Row("C1", "1", "-1", "pdf");
    fs::remove_all(db.Temp(""));
    V escritos, avisos;
    EXPECT_TRUE(db.form.AsignarAdjuntosTemporales(db.q, "MOV-NEW", "MOVIMENTS", escritos, avisos));
    EXPECT_EQ(db.Owner(a), "MOV-NEW|0|0");
    EXPECT_EQ(escritos, V{});
    EXPECT_EQ(db.ErrorTags(), V{});
}

TEST(FileStore, DeletingRowsTakesTheirFilesAndQueuesUnlessTheOwnerIsWaiting) {
    FileStoreDb db;
    db.Row("C1", "1", "MOV1", "pdf", "A");
    db.Row("C1", "20", "MOV1", "jpg", "B");
    db.Row("C1", "1", "MOV2", "pdf", "C");
    db.Row("C1", "1", "-1", "pdf", "W1");
    db.Row("C1", "20", "-1", "jpg", "W2");
    db.Row("C2", "1", "-1", "pdf", "W3");
    for (const char* f : {"A.pdf", "C.pdf", "W1.pdf", "W2.jpg", "W3.pdf"}) FileStoreDb::Write(db.Attach(f));
    // B's file is missing: its row goes all the same.

    // The movement's files of every kind, queued under the account in use
    // so the service hears of them.
    EXPECT_TRUE(db.form.EliminarAdjuntosMovimiento(db.q, "MOV1"));
    EXPECT_EQ(db.Column("SELECT _id FROM FICHEROS ORDER BY 1"), (V{"C", "W1", "W2", "W3"}));
    EXPECT_FALSE(platform::FileExists(db.Attach("A.pdf")));
    EXPECT_EQ(db.Queued(), (V{"A|ELIMINAR|C1", "B|ELIMINAR|C1"}));

    // The waiting attachments of one account: nothing queued.
    EXPECT_TRUE(db.form.EliminarFicheros(db.q, "C1", "MOVIMENTS", "-1", ""));
    EXPECT_EQ(db.Column("SELECT _id FROM FICHEROS ORDER BY 1"), (V{"C", "W2", "W3"}));
    EXPECT_FALSE(platform::FileExists(db.Attach("W1.pdf")));
    EXPECT_TRUE(platform::FileExists(db.Attach("W2.jpg")));
    EXPECT_EQ(db.Queued().size(), 2u);

    // One row by its id, as the synchronisation drops it.
    EXPECT_TRUE(db.form.EliminarFicheros(db.q, "C1", "", "", "C"));
    EXPECT_FALSE(platform::FileExists(db.Attach("C.pdf")));
    EXPECT_EQ(db.Queued(), (V{"A|ELIMINAR|C1", "B|ELIMINAR|C1", "C|ELIMINAR|C1"}));
}

TEST(FileStore, NothingGivenDeletesNothing) {
    FileStoreDb db;
    db.Row("C1", "1", "MOV1", "pdf", "A");
    db.Row("", "42", "-1", "bck", "E");
    FileStoreDb::Write(db.Attach("A.pdf"));
    EXPECT_FALSE(db.form.EliminarFicheros(db.q, "", "", "", ""));
    EXPECT_FALSE(db.form.EliminarAdjuntosMovimiento(db.q, ""));
    EXPECT_FALSE(db.form.EliminarAdjuntosMovimiento(db.q, "-1"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FICHEROS"), "2");
    EXPECT_TRUE(platform::FileExists(db.Attach("A.pdf")));
    EXPECT_EQ(db.Queued(), V{});
}

// Rows come from other devices through the synchronisation: an id or an
// extension that would lead out of data/Attach/ is never followed.
TEST(FileStore, UnsafeRowNamesAreRefusedAndNothingOutsideTheFolderIsTouched) {
    FileStoreDb db;
    struct Caso {
        const char* id;
        const char* ext;
    };
    const Caso casos[] = {{"../x", "txt"}, {"y", "a/b"}, {"z", "..\\..\\w"}, {"..", "txt"}, {"v", ""}};
    // What a plain join would reach: data/x.txt from the folder, data/Attach/x.txt
    // from the waiting folder, and a file in a folder named y.a.
    const std::string fuera = db.app.Path("data/x.txt");
    const std::string enAttach = db.Attach("x.txt");
    const std::string anidado = db.Attach("y.a/b");
    for (const std::string& f : {fuera, enAttach, anidado}) FileStoreDb::Write(f, "keep");
    for (const Caso& c : casos) db.Row("C1", "1", "-1", c.ext, c.id);

    // None is given the movement: their files could not come along, so
    // the rows are dropped and the caller is told of each.
    V escritos, avisos;
    EXPECT_TRUE(db.form.AsignarAdjuntosTemporales(db.q, "MOV-NEW", "MOVIMENTS", escritos, avisos));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    EXPECT_EQ(escritos, V{});
    EXPECT_EQ(avisos.size(), 5u);
    for (const std::string& f : {fuera, enAttach, anidado}) EXPECT_EQ(platform::ReadFileBytes(f), "keep");

    for (const Caso& c : casos) db.Row("C1", "1", "-1", c.ext, c.id);
    EXPECT_TRUE(db.form.EliminarFicheros(db.q, "", "", "", "../x"));
    EXPECT_TRUE(db.form.EliminarFicheros(db.q, "C1", "1", "-1", ""));
    // The rows are gone; their files were never looked for.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    for (const std::string& f : {fuera, enAttach, anidado}) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(platform::FileExists(f));
        EXPECT_EQ(platform::ReadFileBytes(f), "keep");
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo='1.15:57'"), "5");
}

TEST(FileStore, RowPathsAreRefusedWhenAPartCouldLeadElsewhere) {
    struct Caso {
        std::string id;
        std::string ext;
        bool valida;
    };
    const Caso casos[] = {
        {"0F8A4C2E-1B3D-4E5F-8A9B-0C1D2E3F4A5B", "jpg", true},
        {"ID", "tar.gz", true},
        {"ID", "Ticket without a point", true},
        {"", "jpg", false},
        {"ID", "", false},
        {"../x", "jpg", false},
        {"a/b", "jpg", false},
        {"a\\b", "jpg", false},
        {"ID", "a/b", false},
        {"ID", "..", false},
        {"..", "jpg", false},
        {".hidden", "jpg", false},
        {"ID", std::string("j\0g", 3), false},
        {"ID", "j\npg", false},
        {std::string(200, 'a'), std::string(54, 'b'), true},
        {std::string(200, 'a'), std::string(55, 'b'), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id + "|" + c.ext);
        const std::string ruta = RutaFicheroFila("/app/data/Attach", c.id, c.ext);
        EXPECT_EQ(ruta, c.valida ? "/app/data/Attach/" + c.id + "." + c.ext : "");
    }
    EXPECT_EQ(RutaFicheroFila("/app/data/Attach/", "ID", "jpg"), "/app/data/Attach/ID.jpg");
    EXPECT_EQ(RutaFicheroFila("", "ID", "jpg"), "");
}

TEST(FileStore, AMoveNeverReplacesAFileACopyDoes) {
    FileStoreDb db;
    FileStoreDb::Write(db.Temp("a.txt"), "new");
    FileStoreDb::Write(db.Attach("a.txt"), "old");
    EXPECT_FALSE(db.form.CopiarOMoverFichero("MOVER", db.Temp("a.txt"), db.Attach("a.txt")));
    EXPECT_EQ(platform::ReadFileBytes(db.Attach("a.txt")), "old");
    EXPECT_EQ(platform::ReadFileBytes(db.Temp("a.txt")), "new");
    EXPECT_TRUE(db.form.CopiarOMoverFichero("COPIAR", db.Temp("a.txt"), db.Attach("a.txt")));
    EXPECT_EQ(platform::ReadFileBytes(db.Attach("a.txt")), "new");
    EXPECT_TRUE(platform::FileExists(db.Temp("a.txt")));
    EXPECT_FALSE(db.form.CopiarOMoverFichero("COPIAR", db.Temp("missing.txt"), db.Attach("b.txt")));
    EXPECT_FALSE(platform::FileExists(db.Attach("b.txt")));
}

TEST(FileStore, AFailedFirstAttemptIsTriedOnceMoreWithConvertedNames) {
    // "é" composed in the names given, decomposed in the converted ones.
    const std::string compuesto = "/a/caf\xC3\xA9.jpg";
    const std::string descompuesto = "/a/cafe\xCC\x81.jpg";
    struct Caso {
        const char* nombre;
        std::vector<bool> respuestas;
        bool resultado;
        size_t intentos;
    };
    const Caso casos[] = {
        {"first succeeds", {true}, true, 1},
        {"second succeeds", {false, true}, true, 2},
        {"both fail", {false, false}, false, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FileStoreDb db;
        std::vector<std::pair<std::string, std::string>> vistos;
        std::vector<bool> respuestas = c.respuestas;
        db.form.IntentoCopiaFichero = [&](const std::string& o, const std::string& d, bool mover) {
            EXPECT_FALSE(mover);
            vistos.emplace_back(o, d);
            const bool r = respuestas.front();
            respuestas.erase(respuestas.begin());
            return r;
        };
        EXPECT_EQ(db.form.CopiarOMoverFichero("COPIAR", compuesto, "/b/" + compuesto.substr(3)), c.resultado);
        ASSERT_EQ(vistos.size(), c.intentos);
        EXPECT_EQ(vistos[0], std::make_pair(compuesto, "/b/" + compuesto.substr(3)));
        if (c.intentos == 2) {
            EXPECT_EQ(vistos[1], std::make_pair(descompuesto, "/b/" + descompuesto.substr(3)));
        }
    }
}

TEST(FileStore, TheSecondAttemptFindsAFileStoredUnderTheOtherNormalForm) {
    FileStoreDb db;
    // On disk the name is decomposed, as another system wrote it.
    FileStoreDb::Write(db.app.Path("home/cafe\xCC\x81.jpg"), "photo");
    EXPECT_TRUE(db.form.CopiarOMoverFichero("COPIAR", db.app.Path("home/caf\xC3\xA9.jpg"), db.Attach("P.jpg")));
    EXPECT_EQ(platform::ReadFileBytes(db.Attach("P.jpg")), "photo");
}

TEST(FileStore, ADeletionThatFailsLeavesEveryRowAndFile) {
    FileStoreDb db;
    for (const char* id : {"A", "B", "C"}) {
        db.Row("C1", "1", "MOV1", "pdf", id);
        FileStoreDb::Write(db.Attach(std::string(id) + ".pdf"));
    }
    db.Exec("CREATE TRIGGER refuse BEFORE DELETE ON FICHEROS WHEN OLD._id='B' BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(db.form.EliminarFicheros(db.q, "C1", "", "MOV1", ""));
    EXPECT_EQ(db.Column("SELECT _id FROM FICHEROS ORDER BY 1"), (V{"A", "B", "C"}));
    EXPECT_EQ(db.Queued(), V{});
    for (const char* id : {"A", "B", "C"}) EXPECT_TRUE(platform::FileExists(db.Attach(std::string(id) + ".pdf"))) << id;
}

TEST(FileStore, FilesGoOnlyWhenTheOutermostChangeCommits) {
    FileStoreDb db;
    for (const char* id : {"A", "B"}) {
        db.Row("C1", "1", "MOV1", "pdf", id);
        FileStoreDb::Write(db.Attach(std::string(id) + ".pdf"));
    }
    {
        // The caller's change fails after the deletion: the row is back, so
        // its file must still be there.
        platform::TTransaction cambio(db.q->Connection);
        EXPECT_TRUE(db.form.EliminarFicheros(db.q, "C1", "", "", "A"));
        EXPECT_TRUE(platform::FileExists(db.Attach("A.pdf")));
        cambio.Rollback();
    }
    EXPECT_EQ(db.Column("SELECT _id FROM FICHEROS ORDER BY 1"), (V{"A", "B"}));
    EXPECT_TRUE(platform::FileExists(db.Attach("A.pdf")));
    {
        platform::TTransaction cambio(db.q->Connection);
        EXPECT_TRUE(db.form.EliminarFicheros(db.q, "C1", "", "", "B"));
        EXPECT_TRUE(platform::FileExists(db.Attach("B.pdf")));
        EXPECT_TRUE(cambio.Commit());
    }
    EXPECT_FALSE(platform::FileExists(db.Attach("B.pdf")));
    EXPECT_TRUE(platform::FileExists(db.Attach("A.pdf")));
}

TEST(FileStore, TheWaitingRowsGoToTheMovementAllOrNone) {
    FileStoreDb db;
    for (const char* id : {"A", "B", "C"}) db.Row("C1", "1", "-1", "pdf", id);
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON FICHEROS WHEN OLD._id='C' BEGIN SELECT RAISE(ABORT,'refused'); END");
    db.form.ReasignarAdjuntosTemporales(db.q, "C1", "MOVIMENTS", "MOV-NEW");
    EXPECT_EQ(db.Column("SELECT DISTINCT file_id_item FROM FICHEROS"), V{"-1"});
}

TEST(FileStore, ACopyIsPrivateAndWholeOrNothing) {
    FileStoreDb db;
    const std::string big = db.app.Path("home/scan.pdf");
    FileStoreDb::Write(big, std::string(300 * 1024, 'x'));
    ASSERT_TRUE(db.form.CopiarOMoverFichero("COPIAR", big, db.Attach("A.pdf")));
    const auto otros = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(db.Attach("A.pdf")).permissions() & otros, fs::perms::none);
    EXPECT_EQ(fs::status(db.app.Path("data/Attach")).permissions() & otros, fs::perms::none);
    EXPECT_EQ(fs::file_size(db.Attach("A.pdf")), 300u * 1024);
    EXPECT_FALSE(fs::exists(db.Attach("A.pdf.part")));

    // A disk that fills up half way (a file size limit stands in for it):
    // the copy fails and leaves no file at all, cut or whole.
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    auto* senal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit corto = antes;
    corto.rlim_cur = 100 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
    const bool copiado = db.form.CopiarOMoverFichero("COPIAR", big, db.Attach("B.pdf"));
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_FALSE(copiado);
    EXPECT_FALSE(fs::exists(db.Attach("B.pdf")));
    EXPECT_FALSE(fs::exists(db.Attach("B.pdf.part")));
}

TEST(FileStore, TheSweepRemovesOldFilesNoRowNamesAndKeepsTheRest) {
    FileStoreDb db;
    const std::string named = db.Row("C1", "1", "M1", "pdf");
    const std::string waiting = db.Row("C1", "1", "-1", "jpg");
    const auto antiguo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Fichero {
        std::string path;
        bool old, kept;
    };
    const std::vector<Fichero> files = {
        {db.Attach(named + ".pdf"), true, true},     // its row names it
        {db.Temp(waiting + ".jpg"), true, true},     // waiting for a new movement
        {db.Attach("ORPHAN.pdf"), true, false},      // a deletion cut short
        {db.Attach("SAVE.jpg.part"), true, false},   // a copy cut short
        {db.Temp("LEFT.png"), true, false},
        {db.Attach("NEW.pdf"), false, true},         // this run's own: a save may be under way
    };
    for (const Fichero& f : files) {
        FileStoreDb::Write(f.path);
        if (f.old) fs::last_write_time(f.path, antiguo);
    }
    fs::create_directories(db.Attach("folder"));

    // Without the rows nothing is told apart and nothing goes.
    db.Exec("ALTER TABLE FICHEROS RENAME TO FICHEROS_AWAY");
    EXPECT_EQ(db.form.BarrerAdjuntosHuerfanos(db.q), 0);
    for (const Fichero& f : files) EXPECT_TRUE(fs::exists(f.path)) << f.path;
    db.Exec("ALTER TABLE FICHEROS_AWAY RENAME TO FICHEROS");

    EXPECT_EQ(db.form.BarrerAdjuntosHuerfanos(db.q), 3);
    for (const Fichero& f : files) EXPECT_EQ(fs::exists(f.path), f.kept) << f.path;
    EXPECT_TRUE(fs::is_directory(db.Attach("folder")));
    const auto lines = FileLines(RutaLogErrores());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no row names") != std::string::npos; }),
              3);
}

// A write cut by a full disk can come back from the copy as a plain
// input/output error: the short copy still tells the user the disk is full.
TEST(FileStore, ACopyCutShortIsToldAsAFullDisk) {
    FileStoreDb db;
    const std::string big = db.app.Path("home/scan.pdf");
    FileStoreDb::Write(big, std::string(300 * 1024, 'x'));
    TomarDiscoLleno();

    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    auto* senal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit corto = antes;
    corto.rlim_cur = 100 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
    const bool copiado = db.form.CopiarOMoverFichero("COPIAR", big, db.Attach("B.pdf"));
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_FALSE(copiado);
    EXPECT_TRUE(TomarDiscoLleno());
    EXPECT_FALSE(fs::exists(db.Attach("B.pdf.part")));

    // A copy that fails for another reason is no full disk.
    EXPECT_FALSE(db.form.CopiarOMoverFichero("COPIAR", db.app.Path("home/missing.pdf"), db.Attach("C.pdf")));
    EXPECT_FALSE(TomarDiscoLleno());
}

// A save that copied its waiting files and then never committed (rolled
// back, or the program ended first) leaves the rows waiting: the copies among
// the stored files are no one's and go with the next sweep, the waiting
// files stay for the next movement.
TEST(FileStore, TheSweepTakesTheCopiesOfASaveThatNeverCommitted) {
    FileStoreDb db;
    db.Row("C1", "1", "-1", "jpg", "W1");
    db.Row("C1", "1", "M1", "pdf", "S1");
    FileStoreDb::Write(db.Temp("W1.jpg"));
    FileStoreDb::Write(db.Attach("S1.pdf"));
    FileStoreDb::Write(db.Temp("S1.pdf"));  // a stored row's leftover in the waiting folder
    {
        platform::TTransaction cambio(db.q->Connection);
        V escritos, avisos;
        ASSERT_TRUE(db.form.AsignarAdjuntosTemporales(db.q, "MOV-NEW", "MOVIMENTS", escritos, avisos));
        ASSERT_EQ(escritos, V{db.Attach("W1.jpg")});
        cambio.Rollback();
    }
    ASSERT_EQ(db.Owner("W1").substr(0, 3), "-1|");
    ASSERT_TRUE(fs::exists(db.Attach("W1.jpg")));
    const auto antiguo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& f : {db.Temp("W1.jpg"), db.Attach("W1.jpg"), db.Attach("S1.pdf"), db.Temp("S1.pdf")})
        fs::last_write_time(f, antiguo);

    EXPECT_EQ(db.form.BarrerAdjuntosHuerfanos(db.q), 2);
    EXPECT_FALSE(fs::exists(db.Attach("W1.jpg")));
    EXPECT_FALSE(fs::exists(db.Temp("S1.pdf")));
    EXPECT_TRUE(fs::exists(db.Temp("W1.jpg")));
    EXPECT_TRUE(fs::exists(db.Attach("S1.pdf")));
}
