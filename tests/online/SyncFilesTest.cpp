// The attachment pass against the stand-in service: waiting files sent
// smallest first with their states, the 240 s reset, and missing files
// fetched whole or not at all.
#include <gtest/gtest.h>

#include <dirent.h>

#include "app/Principalform.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "tests/online/SyncDownloadFixture.h"

namespace {

const std::string kSubida = "/Tallyro_Segur/Upload/pujar_fitxer.php";

void Fila(SyncAccount& s, const std::string& id, int tipo, const std::string& dueno, const std::string& ext,
          long long tamano, int subido) {
    s.o.shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_tamano,"
                   "file_fecha_creacion,file_subido,sync_mod) VALUES('" + id + "','ACC1','" + dueno + "'," +
                   std::to_string(tipo) + ",'n','" + ext + "'," + std::to_string(tamano) +
                   ",'2026-01-01 10:00:00'," + std::to_string(subido) + ",1)");
}

std::vector<std::string> Nombres(const std::string& carpeta) {
    std::vector<std::string> out;
    if (DIR* d = opendir(carpeta.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != ".." && e->d_type == DT_REG)
                out.push_back(e->d_name);
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(SyncFiles, WaitingFilesGoSmallestFirstAndTheirStatesFollow) {
    SyncAccount s;
    Fila(s, "U1", 1, "M1", "jpg", 30, 0);
    Fila(s, "U2", 5, "C1", "png", 10, 0);
    Fila(s, "U3", 20, "M1", "jpg", 20, 0);
    Fila(s, "U4", 1, "-1", "jpg", 5, 0);   // its movement is not saved yet
    Fila(s, "U5", 1, "M1", "jpg", 1, 0);   // its file is missing here: another device's, not here yet
    for (const auto& [id, n] : std::vector<std::pair<std::string, int>>{{"U1.jpg", 30}, {"U2.png", 10}, {"U3.jpg", 20}})
        platform::WriteFileBytes(s.o.shell.app.Path("data/Attach/" + id), std::string(static_cast<size_t>(n), 'x'));

    EXPECT_EQ(s.w.SubirFicherosPendientes(&s.consulta, "1", s.cuenta, s.user, s.md5), 1);

    std::vector<std::string> orden;
    for (const auto& r : s.o.peer->LogOf(kSubida)) {
        orden.push_back(r.Field("id_fichero"));
        ASSERT_FALSE(r.parts.empty());
        EXPECT_EQ(r.parts[0].name, "uploadedfile");
        EXPECT_EQ(r.parts[0].filename, r.Field("id_fichero") + (r.Field("id_fichero") == "U2" ? ".png" : ".jpg"));
    }
    EXPECT_EQ(orden, (std::vector<std::string>{"U2", "U3", "U1"}));
    EXPECT_EQ(s.o.shell.Column("SELECT _id||'='||file_subido||'/'||sync_mod FROM FICHEROS ORDER BY _id"),
              (std::vector<std::string>{"U1=1/0", "U2=1/0", "U3=1/0", "U4=4/0", "U5=0/1"}));
    EXPECT_EQ(PeerControl(*s.o.peer, "state").value("files").toArray().size(), 3);
    EXPECT_EQ(s.o.shell.Scalar("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_SUBIDA_FICHEROS'"),
              "2026-03-07 09:05:03");

    // A pass with nothing waiting puts rows left at 2 (by a pass cut short)
    // back only 240 s on.
    s.o.shell.Exec("UPDATE FICHEROS SET file_subido=2,sync_mod=0 WHERE _id='U5'");
    s.o.shell.Exec("UPDATE OPCIONS SET op_fecha_hora='2026-03-07 09:02:00' WHERE op_tipus='ULT_SUBIDA_FICHEROS'");
    s.w.SubirFicherosPendientes(&s.consulta, "1", s.cuenta, s.user, s.md5);
    EXPECT_EQ(s.o.shell.Scalar("SELECT file_subido FROM FICHEROS WHERE _id='U5'"), "2");
    s.o.shell.Exec("UPDATE OPCIONS SET op_fecha_hora='2026-03-07 09:01:03' WHERE op_tipus='ULT_SUBIDA_FICHEROS'");
    s.w.SubirFicherosPendientes(&s.consulta, "1", s.cuenta, s.user, s.md5);
    EXPECT_EQ(s.o.shell.Scalar("SELECT file_subido FROM FICHEROS WHERE _id='U5'"), "0");

    // A refusal of the service puts the row back to waiting, and is logged.
    PeerFault(*s.o.peer, kSubida, "body", {{"text", "ERROR=CUENTA"}});
    platform::WriteFileBytes(s.o.shell.app.Path("data/Attach/U5.jpg"), "x");
    s.w.SubirFicherosPendientes(&s.consulta, "1", s.cuenta, s.user, s.md5);
    EXPECT_EQ(s.o.shell.Scalar("SELECT file_subido FROM FICHEROS WHERE _id='U5'"), "0");
    EXPECT_EQ(s.Errors(), std::vector<std::string>{"188|FICHERO NO SUBIDO:U5"});
}

TEST(SyncFiles, MissingFilesAreFetchedWholeOrNotAtAll) {
    SyncAccount s;
    const std::string servicio =
        s.o.peer->Dir() + "/Copies_users/" + s.userKey + "-Tallyro_copies/Adjuntos/ACC1/";
    platform::ForceDirectories(servicio);
    platform::WriteFileBytes(servicio + "D1.jpg", "hello");
    platform::WriteFileBytes(servicio + "D3.jpg", std::string(100, 'o'));    // its row says 10 bytes
    platform::WriteFileBytes(servicio + "D4.jpg", std::string(20000, 'c'));  // its body is cut
    Fila(s, "D1", 1, "M1", "jpg", 5, 1);
    Fila(s, "D2", 1, "M1", "jpg", 3, 1);  // the service does not have it
    Fila(s, "D3", 1, "M1", "jpg", 10, 1);
    Fila(s, "D4", 1, "M1", "jpg", 20000, 1);
    Fila(s, "D5", 1, "M1", "jpg", 100LL * 1024 * 1024, 1);  // above the cap
    Fila(s, "T1", 1, "-1", "jpg", 3, 4);  // waits in the temporary folder
    PeerFault(*s.o.peer, "/Tallyro_Segur/Copies_users/" + s.userKey + "-Tallyro_copies/Adjuntos/ACC1/D4.jpg", "truncate");

    s.w.SincronizarFicheros(&s.consulta);

    EXPECT_EQ(platform::ReadFileBytes(s.o.shell.app.Path("data/Attach/D1.jpg")), "hello");
    EXPECT_EQ(Nombres(s.o.shell.app.Path("data/Attach")), std::vector<std::string>{"D1.jpg"});
    EXPECT_EQ(s.o.shell.Column("SELECT _id FROM FICHEROS ORDER BY _id"),
              (std::vector<std::string>{"D1", "D3", "D4", "D5", "T1"}));
    int logins = 0;
    for (const auto& r : s.o.peer->Log()) logins += r.path == "/Tallyro_Segur/Login/login.php";
    EXPECT_EQ(logins, 1);
    std::vector<std::string> etiquetas;
    for (const auto& e : s.Errors()) etiquetas.push_back(e.substr(0, e.find('|')));
    // The short one and the one above the cap; a broken transfer is not logged.
    EXPECT_EQ(etiquetas, (std::vector<std::string>{"186", "186"}));
    EXPECT_EQ(MainForm->StatusBar->PanelText(1), "Welcome");

    // The next pass fetches what is still missing and now whole.
    s.o.peer->Clear();
    platform::WriteFileBytes(servicio + "D3.jpg", std::string(10, 'o'));
    s.w.SincronizarFicheros(&s.consulta);
    EXPECT_EQ(Nombres(s.o.shell.app.Path("data/Attach")), (std::vector<std::string>{"D1.jpg", "D3.jpg", "D4.jpg"}));
    EXPECT_EQ(platform::FileSize(s.o.shell.app.Path("data/Attach/D4.jpg")), 20000);
}
