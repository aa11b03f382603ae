// Deleting the movement open in the editor through the real window: the
// movement, its repetition and its files go with one queued deletion each,
// the movements linked to it stay, and a refused deletion changes nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;
using platform::BoxAnswer;

// Account A with movement M-1 (repetition R-1, a photo and two attachments),
// the other half of a transfer T-2 and a copy C-1 made from M-1, both linked
// to it, and movement M-2 with no repetition and no files.
class Deletion : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        m = MainForm;
        Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) "
             "VALUES('A','Casa','€','dd/MM/yyyy',2)");
        Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,cat_tipo) "
             "VALUES('C-CASA','Casa','icono_casa',0,'A',0)");
        Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono) "
             "VALUES('FP-1','A','Efectivo',1,'icono_dinero')");
        Exec("INSERT INTO REPETICIONES(_id,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) "
             "VALUES('R-1',1,2,'2026-04-01','A')");
        Mov("M-1", "R-1", "-1", 1);
        Mov("M-2", "-1", "-1", 0);
        Mov("T-2", "-1", "M-1", 0);
        Mov("C-1", "-1", "M-1", 0);
        Fichero("F-FOTO", 20, "png");
        Fichero("F-PDF", 1, "pdf");
        Fichero("F-TXT", 1, "txt");
        ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, "A"));
        m->ButtonAnadirGastosIngresos->Click();
    }
    void Exec(const std::string& sql) const { shell.Exec(sql); }
    std::string Scalar(const std::string& sql) const { return shell.Scalar(sql); }
    void Mov(const std::string& id, const std::string& repeticion, const std::string& enlace, int foto) {
        Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
             "mov_id_forma_pago,mov_id_repeticion,mov_enlazado_con,mov_tiene_foto_perso) VALUES(" +
             TextoSQL(id) + ",'A','Rent',500,'2026-03-01','C-CASA',0,'FP-1'," + TextoSQL(repeticion) + "," +
             TextoSQL(enlace) + "," + std::to_string(foto) + ")");
    }
    void Fichero(const std::string& id, int tipo, const std::string& extension) {
        Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,"
             "file_fecha_creacion) VALUES(" + TextoSQL(id) + ",'A','M-1'," + std::to_string(tipo) + ",'f'," +
             TextoSQL(extension) + ",'2026-03-01 10:00:00')");
        if (extension == "png")
            ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(Adjunto(id + ".png"))));
        else
            platform::WriteFileBytes(Adjunto(id + "." + extension), "bytes");
    }
    std::string Adjunto(const std::string& nombre) const { return shell.app.Path("data/Attach/" + nombre); }
    // Opens a stored movement in the editor, as the list's edit button does.
    void Editar(const std::string& id) {
        m->OrigenMovimiento = "GASTOS";
        m->PrepararFormMovimiento();
        ASSERT_TRUE(m->CargarMovimiento(m->LiteQuery1, id));
        m->PagerMenuGastosIngresos->SetActivePage(m->PaginaMenuGastIngrAnadir);
    }
    void Eliminar(BoxAnswer respuesta) {
        shell.app.dialogs.answers.push_back(respuesta);
        m->ButtonOpGastrIngrAnadirEliminar->Click();
    }
    V Ids(const std::string& tabla) const { return shell.Column("SELECT _id FROM " + tabla + " ORDER BY _id"); }
    V Cola() const {
        return shell.Column("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR "
                            "ORDER BY sub_taula,sub_id_subir");
    }
    V Boxes() const {
        V out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    // Every row the deletion could touch, and the files.
    std::string Estado() const {
        std::string s;
        for (const char* t : {"MOVIMENTS", "REPETICIONES", "FICHEROS", "A_SUBIR"})
            for (const std::string& id : Ids(t)) s += id + ",";
        for (const char* f : {"F-FOTO.png", "F-PDF.pdf", "F-TXT.txt"}) s += fs::exists(Adjunto(f)) ? "1" : "0";
        return s + Scalar("SELECT count(*) FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    }

    Shell shell;
    TMainForm* m = nullptr;
};

}  // namespace

TEST_F(Deletion, TheMovementItsRepetitionAndItsFilesGoAndEachIsQueuedOnce) {
    Editar("M-1");
    ASSERT_FALSE(m->ButtonOpGastrIngrAnadirEliminar->isHidden());
    Eliminar(BoxAnswer::Yes);

    ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(shell.app.dialogs.shown[0].text, Traducir("MOVIMENTS_seguro_eliminar_moviments"));
    EXPECT_EQ(shell.app.dialogs.shown[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(shell.app.dialogs.shown[0].buttons, platform::BoxButtons::YesNo);
    // The linked movements stay: the transfer's other half and the copy.
    EXPECT_EQ(Ids("MOVIMENTS"), (V{"C-1", "M-2", "T-2"}));
    EXPECT_EQ(Ids("REPETICIONES"), V{});
    EXPECT_EQ(Ids("FICHEROS"), V{});
    for (const char* f : {"F-FOTO.png", "F-PDF.pdf", "F-TXT.txt"}) EXPECT_FALSE(fs::exists(Adjunto(f))) << f;
    EXPECT_EQ(Cola(), (V{"FICHEROS|F-FOTO|ELIMINAR|A", "FICHEROS|F-PDF|ELIMINAR|A", "FICHEROS|F-TXT|ELIMINAR|A",
                         "MOVIMENTS|M-1|ELIMINAR|A", "REPETICIONES|R-1|ELIMINAR|A"}));
    EXPECT_EQ(Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
    // Back to the list.
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(Deletion, ARepetitionAnotherOpenMovementRepeatsByStays) {
    const struct {
        const char* caso;
        const char* borrado;  // the movement deleted
        int hecha;            // its own made mark
        V repeticiones;       // what stays
    } casos[] = {
        // An old copy already made from R-1, while M-1 still repeats by it.
        {"an old made copy", "OLD", 1, V{"R-1"}},
        // A transfer's half: the other half (M-1 here) carries the same row.
        {"one open half of two", "OLD", 0, V{"R-1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec("DELETE FROM A_SUBIR");
        Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
             "mov_id_forma_pago,mov_id_repeticion,mov_repeticion_hecha) VALUES('OLD','A','Rent',500,'2026-02-01',"
             "'C-CASA',0,'FP-1','R-1'," + std::to_string(c.hecha) + ")");
        Editar(c.borrado);
        Eliminar(BoxAnswer::Yes);
        EXPECT_EQ(Ids("MOVIMENTS"), (V{"C-1", "M-1", "M-2", "T-2"}));
        EXPECT_EQ(Ids("REPETICIONES"), c.repeticiones);
        EXPECT_EQ(Cola(), V{"MOVIMENTS|OLD|ELIMINAR|A"});
    }
    // The last open one takes the repetition with it, old made copies or not.
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago,mov_id_repeticion,mov_repeticion_hecha) VALUES('OLD','A','Rent',500,'2026-02-01',"
         "'C-CASA',0,'FP-1','R-1',1)");
    Editar("M-1");
    Eliminar(BoxAnswer::Yes);
    EXPECT_EQ(Ids("REPETICIONES"), V{});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(Deletion, AMovementWithoutRepetitionOrFilesGoesAlone) {
    Editar("M-2");
    Eliminar(BoxAnswer::Yes);
    EXPECT_EQ(Ids("MOVIMENTS"), (V{"C-1", "M-1", "T-2"}));
    EXPECT_EQ(Ids("REPETICIONES"), V{"R-1"});
    EXPECT_EQ(Ids("FICHEROS").size(), 3u);
    EXPECT_EQ(Cola(), V{"MOVIMENTS|M-2|ELIMINAR|A"});
}

TEST_F(Deletion, NothingHappensForANewMovementOrWhenTheAnswerIsNo) {
    const std::string antes = Estado();
    // A new movement has no id: not even the question is asked.
    m->ButtonMenuGastIngrAnadirClick(nullptr);
    m->ButtonOpGastrIngrAnadirEliminarClick(m->ButtonOpGastrIngrAnadirEliminar);
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(Estado(), antes);

    Editar("M-1");
    Eliminar(BoxAnswer::No);
    EXPECT_EQ(Boxes(), V{Traducir("MOVIMENTS_seguro_eliminar_moviments")});
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
}

// A step the database refuses undoes every other: the movement, its
// repetition, its file rows, the queue and the files all stay.
TEST_F(Deletion, ARefusedStepLeavesEverythingInPlace) {
    const char* disparadores[] = {"BEFORE DELETE ON MOVIMENTS", "BEFORE DELETE ON REPETICIONES",
                                  "BEFORE DELETE ON FICHEROS", "BEFORE INSERT ON A_SUBIR",
                                  "BEFORE INSERT ON OPCIONS"};
    Editar("M-1");
    const std::string antes = Estado();
    for (const char* disparador : disparadores) {
        SCOPED_TRACE(disparador);
        shell.app.dialogs.shown.clear();
        Exec(std::string("CREATE TRIGGER rechazo ") + disparador + " BEGIN SELECT RAISE(ABORT,'refused'); END");
        Eliminar(BoxAnswer::Yes);
        Exec("DROP TRIGGER rechazo");
        EXPECT_EQ(Boxes(), (V{Traducir("MOVIMENTS_seguro_eliminar_moviments"), Traducir("ERROR_GENERAL")}));
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    }
}
