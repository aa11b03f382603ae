// Saving from the movement editor through the real window: new expenses and
// incomes, an edited movement, repetitions and their copies, the photo and
// attachments, the check of the fields, a save the database refuses
// halfway, and Back to the page that opened the editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <map>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;
using platform::TImagePicker;

// The main window on a new movement of account A ("Casa"), whose expense
// category C-CASA and income category C-SUELDO have stale counters. Today
// is 7 March 2026.
class Save : public ::testing::Test {
protected:
    // The order matters: the schema and the stored language exist before Start brings the window
    // up, and MainForm is read only after that. The accounts are inserted later still, so the
    // window starts without them and Abrir has to load one.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        m = MainForm;
        Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_tipo_compte) "
             "VALUES('A','Casa','€','dd/MM/yyyy',2,0),('ONLINE','Nube','€','dd/MM/yyyy',2,1)");
        // Both accounts get the same categories and payment methods. Their ids differ only by the
        // suffix, so C-CASA belongs to A and C-CASA-ONLINE to ONLINE. The counters 7 and 9 match
        // no stored movement, so a save that fails to recount them shows up. FP-TARJETA carries
        // fp_defecto 1 and is what a new movement gets when a test picks no method.
        for (const char* cuenta : {"A", "ONLINE"}) {
            const std::string c = cuenta;
            Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,id_cuenta,counter_sels,"
                 "cat_tipo) VALUES('C-CASA" + Sufijo(c) + "','Casa','icono_casa',0,0,'" + c + "',7,0),('C-SUELDO" +
                 Sufijo(c) + "','Sueldo','icono_dinero',1,0,'" + c + "',9,0),('C-COCHE" + Sufijo(c) +
                 "','Coche','icono_gasolinera',0,1,'" + c + "',0,0)");
            Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono,fp_baja) VALUES('FP-EFECTIVO" +
                 Sufijo(c) + "','" + c + "','Efectivo',0,'icono_dinero',0),('FP-TARJETA" + Sufijo(c) + "','" + c +
                 "','Tarjeta',1,'icono_tarjeta_credito',0)");
        }
        // A fatal failure inside Abrir during SetUp keeps the test body from running. When a test
        // body calls Abrir or Editar itself, the same failure leaves only the helper and the body
        // goes on.
        Abrir("A");
    }
    // Turns an account id into the tail of its row ids: "A" gives "" and "ONLINE" gives "-ONLINE".
    static std::string Sufijo(const std::string& cuenta) { return cuenta == "A" ? "" : "-" + cuenta; }
    // Also used in the middle of a test to change account: it reloads the account and opens a new
    // movement there, so IdCuentaActual and the id lists the other helpers read belong to that
    // account.
    void Abrir(const std::string& cuenta) {
        ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, cuenta));
        m->ButtonAnadirGastosIngresos->Click();
        m->ButtonMenuGastIngrAnadirClick(nullptr);
        ASSERT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    }
    void Exec(const std::string& sql) const { shell.Exec(sql); }
    std::string Scalar(const std::string& sql) const { return shell.Scalar(sql); }
    // The default condition "1" is true for every row, so Count("MOVIMENTS") counts the whole
    // table. The condition goes into the SQL as it stands, so callers quote their own values.
    int Count(const std::string& tabla, const std::string& donde = "1") const {
        return std::stoi(Scalar("SELECT COUNT(*) FROM " + tabla + " WHERE " + donde));
    }
    // A pick as the user makes it: the picker's change handler runs.
    static void Elegir(TImagePicker* picker, const platform::TStringList* ids, const std::string& id) {
        // The id list runs parallel to the picker's entries, so the position of the id is the
        // entry to select. The index is set before the handler is called, because the handler has
        // to find the new choice in place.
        picker->SetItemIndex(ids->IndexOf(id));
        if (picker->OnChange) picker->OnChange(picker);
    }
    void Categoria(const std::string& id) { Elegir(m->CBMenuGastIngrAnadirCategoria, m->IdsCategoriasMov, id); }
    // Fills only these four fields; date, payment method, repetition and fuel stay as they were,
    // which tests that loop over cases must allow for. The name is set after the category's change
    // handler has run, so the text given here is what the save finds.
    void Rellenar(const std::string& cantidad, const std::string& categoria, const std::string& nombre = "Lunch",
                  const std::string& notas = "") {
        m->EditIngrGastCantidad->SetText(cantidad);
        Categoria(categoria);
        m->EditMenuGastIngrAnadirNombre->SetText(nombre);
        m->EditMenuGastIngrAnadirNotas->SetText(notas);
    }
    // The interval is the position in the list: 0 steps by days and 2 by months, as the copies
    // made further down show. The limit is used only together with create-now.
    void Repetir(const std::string& cuenta, int intervalo, platform::TDateTime proxima, bool ahora = false,
                 platform::TDateTime limite = 0) {
        m->ButtonMenuGastIngrAnadirRepSi->click();
        m->EditMenuGastIngrRepSeRepite->SetText(cuenta);
        m->CBMenuGastIngrRepSeRepiteIntervalo->SetItemIndex(intervalo);
        m->DTMenuGastIngrRepSeRepiteProximaRep->SetDate(proxima);
        // A click toggles the box, so it is clicked only when its state differs from the wanted
        // one. Clicking without the check would switch create-now on and off in tests that call
        // this more than once.
        if (ahora != m->CheckBoxGastIngrCrearRepeticiones->Checked()) m->CheckBoxGastIngrCrearRepeticiones->click();
        if (ahora) m->DTPicketGastIngrFechaLimite->SetDate(limite);
    }
    void Guardar() { m->ButtonMenuOpIngrGastValidar->Click(); }
    // Opens a stored movement as the list's edit button does.
    void Editar(const std::string& id) {
        // The origin decides where Back leads, and a save ends by going back: "GASTOS" means the
        // list of movements. It is set first, then the form is prepared, the row loaded and the
        // page shown.
        m->OrigenMovimiento = "GASTOS";
        m->PrepararFormMovimiento();
        ASSERT_TRUE(m->CargarMovimiento(m->LiteQuery1, id));
        m->PagerMenuGastosIngresos->SetActivePage(m->PaginaMenuGastIngrAnadir);
    }
    // The one movement of the account that is not a copy.
    std::string IdNuevo() const {
        // A link of '-1' marks a movement that is not a copy. With several such rows the newest
        // creation time wins, and rowid settles a tie in favour of the row inserted last.
        return Scalar("SELECT _id FROM MOVIMENTS WHERE id_cuenta=" + TextoSQL(m->IdCuentaActual) +
                      " AND mov_enlazado_con='-1' ORDER BY mov_fecha_creacion DESC,rowid DESC LIMIT 1");
    }
    // The columns are a raw SQL expression, usually joined with '|' so that one comparison covers
    // many fields. In SQLite a NULL in any of them makes the whole text NULL, so a match also
    // proves that none is NULL.
    std::string Fila(const std::string& id, const std::string& columnas) const {
        return Scalar("SELECT " + columnas + " FROM MOVIMENTS WHERE _id=" + TextoSQL(id));
    }
    // The texts come in the order the boxes were shown and pile up until a test clears the list.
    // An empty result after Guardar therefore means that nothing was reported since the last
    // clearing.
    V Boxes() const {
        V out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    // A file of the user's, outside the application's folders.
    std::string Usuario(const std::string& nombre, const std::string& bytes = "file bytes") const {
        const std::string ruta = shell.app.Path("home/" + nombre);
        fs::create_directories(fs::path(ruta).parent_path());
        platform::WriteFileBytes(ruta, bytes);
        return ruta;
    }
    // The first call only makes the folder and an empty file to get the path; saving the image
    // then writes the real PNG over it. A failed write is reported here rather than as a puzzling
    // failure of the later save.
    std::string Foto(const std::string& nombre, QColor color = QColor(0x5B, 0x8D, 0xC9)) const {
        const std::string ruta = Usuario(nombre, "");
        QImage imagen(240, 160, QImage::Format_RGB32);
        imagen.fill(color);
        EXPECT_TRUE(imagen.save(QString::fromStdString(ruta), "PNG"));
        return ruta;
    }
    void ElegirFoto(const std::string& ruta) {
        // The answer is queued before the click because the file dialog opens during the click and
        // takes its answer from this list. One path is queued for each click.
        shell.app.dialogs.chosenFiles.push_back(ruta);
        m->ButtonOpInsModCambiarFoto->Click();
    }
    void Adjuntar(const std::string& ruta) {
        shell.app.dialogs.chosenFiles.push_back(ruta);
        m->ButtonOpGastIngrAttachAnadir->Click();
    }
    // The plain files of a folder of the application, by name.
    V Carpeta(const std::string& relativa) const {
        V nombres;
        for (const auto& e : fs::directory_iterator(shell.app.Path(relativa)))
            if (e.is_regular_file()) nombres.push_back(e.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to make two listings
        // comparable. The iteration does not descend, which is why a listing of data/Attach leaves
        // out the files in data/Attach/temp.
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
    // What a refused save must leave: every row of the tables it writes.
    std::string Estado() const {
        // The text is meant only for comparison with another one taken earlier in the same test.
        // Each table adds one line, so a row added, removed or changed in a listed column makes
        // the two texts differ. For OPCIONS only the presence of the mark counts, not its value.
        std::string s;
        for (const char* sql :
             {"SELECT group_concat(_id||'|'||mov_cantidad||'|'||mov_nombre||'|'||mov_id_repeticion||'|'||sync_mod,';') "
              "FROM MOVIMENTS",
              "SELECT group_concat(_id||'|'||rep_valor||'|'||rep_periodo||'|'||rep_proxima_rep,';') FROM REPETICIONES",
              "SELECT group_concat(_id||'|'||file_tipo||'|'||file_id_item,';') FROM FICHEROS",
              "SELECT group_concat(_id||'|'||counter_sels,';') FROM CATEGORIES",
              "SELECT group_concat(aux_valor,';') FROM CAMPOS_AUXILIARES",
              "SELECT group_concat(sub_taula||'|'||sub_id_subir,';') FROM A_SUBIR",
              "SELECT group_concat(op_tipus,';') FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"})
            s += Scalar(sql) + "\n";
        return s;
    }

    Shell shell;
    // Borrowed from the global MainForm; the fixture never deletes it.
    TMainForm* m = nullptr;
};

}  // namespace

TEST_F(Save, ANewExpenseOrIncomeIsStoredCountedMarkedAndTheListComesBack) {
    struct Caso {
        const char* cuenta;
        const char* categoria;
        const char* cantidad;
        const char* nombre;
        // What the row holds: amount, category, type, day, name, notes,
        // payment method, repetition, done mark, link, photo, fuel, sync_mod.
        const char* fila;
        const char* historia;  // the history entry's name and category
        bool sincronizar;      // an online account is flagged for the service
    };
    // The first case shows the conversions: "12,50" with a decimal comma becomes 12.5, and "
    // Lunch" loses its leading blanks in the row but keeps them in the history entry. The payment
    // method is the default one, and -1 stands for no repetition and no link.
    const Caso casos[] = {
        {"A", "C-CASA", "12,50", "  Lunch", "12.5|C-CASA|0|2026-03-07|Lunch|with Ana|FP-TARJETA|-1|0|-1|0|0.0|0.0|0.0|0",
         "  Lunch|C-CASA", false},
        // Unnamed: the category's name, and no history entry.
        {"A", "C-SUELDO", "1500", "", "1500.0|C-SUELDO|1|2026-03-07|Sueldo|with Ana|FP-TARJETA|-1|0|-1|0|0.0|0.0|0.0|0", "",
         false},
        // An amount of 0 is an amount.
        {"ONLINE", "C-CASA-ONLINE", "0",
         "Refund", "0.0|C-CASA-ONLINE|0|2026-03-07|Refund|with Ana|FP-TARJETA-ONLINE|-1|0|-1|0|0.0|0.0|0.0|0",
         "Refund|C-CASA-ONLINE", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        // Each case starts without movements, history or change mark. Leftovers would raise the
        // counters and the row count, and an old mark would let the check for a new one pass even
        // if this save wrote none.
        Exec("DELETE FROM MOVIMENTS; DELETE FROM CAMPOS_AUXILIARES; DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        m->SyncPendiente = false;
        shell.app.dialogs.shown.clear();
        Abrir(c.cuenta);
        Rellenar(c.cantidad, c.categoria, c.nombre, "with Ana");
        Guardar();

        EXPECT_EQ(Boxes(), V{});
        const std::string id = IdNuevo();
        // 36 characters is the length of a UUID written with its hyphens, so this also catches an
        // empty result when no row was stored.
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(Count("MOVIMENTS"), 1);
        EXPECT_EQ(Fila(id, "mov_cantidad||'|'||mov_categoria||'|'||mov_tipo_mov||'|'||mov_fecha||'|'||mov_nombre||'|'||"
                           "mov_notas||'|'||mov_id_forma_pago||'|'||mov_id_repeticion||'|'||mov_repeticion_hecha||'|'||"
                           "mov_enlazado_con||'|'||mov_tiene_foto_perso||'|'||mov_gasofa_mileage||'|'||"
                           "mov_gasofa_volum||'|'||mov_gasofa_coste_litro||'|'||sync_mod"),
                  c.fila);
        EXPECT_EQ(Count("REPETICIONES"), 0);
        // group_concat over no rows yields NULL, and ifnull turns it into the empty text that the
        // unnamed case expects.
        EXPECT_EQ(Scalar("SELECT ifnull(group_concat(aux_valor||'|'||aux_categoria),'') FROM CAMPOS_AUXILIARES"),
                  *c.historia ? c.historia : "");
        // The counters are the real use of the last 60 days.
        EXPECT_EQ(Scalar("SELECT group_concat(_id||'='||counter_sels,',') FROM (SELECT * FROM CATEGORIES WHERE "
                         "id_cuenta=" + TextoSQL(c.cuenta) + " AND cat_tipo=0 AND baja=0 ORDER BY _id)"),
                  std::string("C-CASA") + Sufijo(c.cuenta) + "=" + (c.categoria == std::string("C-SUELDO") ? "0" : "1") +
                      ",C-COCHE" + Sufijo(c.cuenta) + "=0,C-SUELDO" + Sufijo(c.cuenta) + "=" +
                      (c.categoria == std::string("C-SUELDO") ? "1" : "0"));
        // The mark is expected for every account, offline ones included; only SyncPendiente
        // depends on the kind of account.
        EXPECT_EQ(Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
        EXPECT_EQ(m->SyncPendiente, c.sincronizar);
        // Back: the list again, the window usable.
        EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
        EXPECT_TRUE(m->isEnabled());
    }
}

TEST_F(Save, BackRebuildsTheListWithTheNewMovementAndBalance) {
    // An income of 100.00 gives a known balance: 100.00 less the new expense of 12.50 is 87.50,
    // and once the expense is edited to 20.00 it is 80.00.
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago) VALUES('M-1','A','Salary',100,'2026-03-02','C-SUELDO',1,'FP-EFECTIVO')");
    Rellenar("12,50", "C-CASA", "Lunch");
    Guardar();
    ASSERT_EQ(Boxes(), V{});
    auto* g = m->GridMenuGastIngrResumen;
    ASSERT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
    // The end balance of the period counts the new expense.
    EXPECT_EQ(g->Cell(3, 1), "87.50 €");
    V filas;
    // Movements start at row 3, with the name in column 2, the amount in column 3 and the movement
    // id in column 25. Lunch, dated today, stands above Salary of 2 March, so newer days come
    // first. Amounts carry no sign, even for an expense.
    for (int r = 3; r < g->RowCount(); ++r) filas.push_back(g->Cell(2, r) + "|" + g->Cell(3, r) + "|" + g->Cell(25, r));
    EXPECT_EQ(filas, (V{"Lunch|12.50 €|" + IdNuevo(), "Salary|100.00 €|M-1"}));

    // Edited: the list shows the new amount.
    Editar(IdNuevo());
    m->EditIngrGastCantidad->SetText("20");
    Guardar();
    EXPECT_EQ(g->Cell(3, 1), "80.00 €");
    EXPECT_EQ(g->Cell(3, 3), "20.00 €");
}

TEST_F(Save, EditingChangesTheRowAndNothingElse) {
    // M-1 starts with values a new movement would not have: done mark 1, an old creation time, an
    // earlier day and sync_mod 1. An update that rebuilt the row from defaults would lose them.
    // The save is expected to set sync_mod back to 0, while M-2 keeps its 1.
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago,mov_notas,mov_id_repeticion,mov_repeticion_hecha,mov_enlazado_con,mov_fecha_creacion,"
         "sync_mod) VALUES('M-1','A','Bread',3.2,'2026-03-01','C-CASA',0,'FP-EFECTIVO','old note','-1',1,'-1',"
         "'2026-03-01 08:00:00',1),('M-2','A','Other',9,'2026-03-02','C-CASA',0,'FP-EFECTIVO','','-1',0,'-1',"
         "'2026-03-02 08:00:00',1)");
    Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_fecha_creacion) "
         "VALUES('F-ADJ','A','M-1',1,'bill.pdf','pdf','2026-03-01 10:00:00')");
    Editar("M-1");
    // Taken after the editor has loaded M-1 but before the save, so the later comparison covers
    // exactly what the save did to the other rows.
    const std::string otros = Scalar("SELECT group_concat(_id||'|'||mov_cantidad||'|'||sync_mod) FROM MOVIMENTS "
                                     "WHERE _id<>'M-1'");
    m->EditIngrGastCantidad->SetText("4,75");
    m->EditMenuGastIngrAnadirNombre->SetText("Bread and milk");
    Elegir(m->CBMenuGastIngrAnadirFormaPago, m->IdsFormasPagoMov, "FP-TARJETA");
    Guardar();

    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(Count("MOVIMENTS"), 2);
    // The done mark, the link and the moment it was made stay.
    EXPECT_EQ(Fila("M-1", "mov_cantidad||'|'||mov_nombre||'|'||mov_id_forma_pago||'|'||mov_notas||'|'||mov_fecha||'|'||"
                          "mov_repeticion_hecha||'|'||mov_enlazado_con||'|'||mov_fecha_creacion||'|'||sync_mod"),
              "4.75|Bread and milk|FP-TARJETA|old note|2026-03-01|1|-1|2026-03-01 08:00:00|0");
    EXPECT_EQ(Scalar("SELECT group_concat(_id||'|'||mov_cantidad||'|'||sync_mod) FROM MOVIMENTS WHERE _id<>'M-1'"),
              otros);
    // An edited movement gets no history entry; its attachment stays its own.
    EXPECT_EQ(Count("CAMPOS_AUXILIARES"), 0);
    EXPECT_EQ(Count("REPETICIONES"), 0);
    // The attachment row was there before the edit. It must keep its owner, and no deletion may be
    // queued for it.
    EXPECT_EQ(Scalar("SELECT file_id_item FROM FICHEROS"), "M-1");
    EXPECT_EQ(Count("A_SUBIR"), 0);
}

TEST_F(Save, TheRepetitionChoiceStoresUpdatesOrDropsTheRepetition) {
    // A new movement repeating monthly from 1 April: one repetition row.
    Rellenar("50", "C-CASA", "Rent");
    Repetir("1", 2, platform::EncodeDate(2026, 4, 1));
    Guardar();
    const std::string id = IdNuevo();
    // The id is kept because the row is deleted at the end of the test. The queue entry can then
    // be checked only against this copy.
    const std::string rep = Fila(id, "mov_id_repeticion");
    ASSERT_EQ(rep.size(), 36u);
    EXPECT_EQ(Scalar("SELECT rep_valor||'|'||rep_periodo||'|'||rep_proxima_rep||'|'||rep_tipo||'|'||id_cuenta||'|'||"
                     "sync_mod FROM REPETICIONES"),
              "1.0|2|2026-04-01|0|A|0");

    // Saved again with "Sí" and another interval: the same row changes.
    Editar(id);
    // Checked before Repetir is called, since Repetir presses "Sí" itself and would hide a
    // movement that was loaded without its repetition.
    EXPECT_TRUE(m->ButtonMenuGastIngrAnadirRepSi->Checked());
    Repetir("2", 1, platform::EncodeDate(2026, 3, 21));
    Guardar();
    EXPECT_EQ(Scalar("SELECT _id||'|'||rep_valor||'|'||rep_periodo||'|'||rep_proxima_rep FROM REPETICIONES"),
              rep + "|2.0|1|2026-03-21");
    // The movement still names the first id: changing the interval must update the row, not put a
    // new one in its place.
    EXPECT_EQ(Fila(id, "mov_id_repeticion"), rep);

    // "No": the row goes, its deletion is queued and the movement names none.
    Editar(id);
    m->ButtonMenuGastIngrAnadirRepNo->click();
    Guardar();
    EXPECT_EQ(Count("REPETICIONES"), 0);
    EXPECT_EQ(Scalar("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR"),
              "REPETICIONES|" + rep + "|ELIMINAR|A");
    EXPECT_EQ(Fila(id, "mov_id_repeticion"), "-1");
    EXPECT_EQ(Boxes(), V{});
}

TEST_F(Save, CreateNowMakesLinkedCopiesUpToTheLimitInsteadOfARepetition) {
    // Monthly from 15 March up to 15 June, whatever time the limit carries.
    Rellenar("20", "C-CASA", "Gym");
    // Dates count in days, so adding 0.75 makes the limit 18:00 on 15 June. The copies fall on the
    // 15th of March, April, May and June; the last one shows that the limit day itself is
    // included.
    Repetir("1", 2, platform::EncodeDate(2026, 3, 15), true, platform::EncodeDate(2026, 6, 15) + 0.75);
    Guardar();
    EXPECT_EQ(Boxes(), V{});
    const std::string id = IdNuevo();
    // The source keeps its own day, 7 March, and names no repetition; the first copy takes the
    // date given as the next repetition.
    EXPECT_EQ(Fila(id, "mov_id_repeticion||'|'||mov_fecha"), "-1|2026-03-07");
    EXPECT_EQ(Count("REPETICIONES"), 0);
    EXPECT_EQ(shell.Column("SELECT mov_fecha||'|'||mov_nombre||'|'||mov_cantidad||'|'||mov_id_repeticion FROM "
                           "MOVIMENTS WHERE mov_enlazado_con=" + TextoSQL(id) + " ORDER BY mov_fecha"),
              (V{"2026-03-15|Gym|20.0|-1", "2026-04-15|Gym|20.0|-1", "2026-05-15|Gym|20.0|-1",
                 "2026-06-15|Gym|20.0|-1"}));
    // The copies lie ahead of today: only the source is counted.
    EXPECT_EQ(Scalar("SELECT counter_sels FROM CATEGORIES WHERE _id='C-CASA'"), "1");

    // A stored movement that repeats, saved again with create-now: its
    // repetition goes (queued) and the copies replace it.
    Exec("INSERT INTO REPETICIONES(_id,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) VALUES('R-9',1,0,"
         "'2026-03-20','A')");
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago,mov_id_repeticion) VALUES('M-9','A','Daily',2,'2026-03-07','C-CASA',0,'FP-EFECTIVO','R-9')");
    Editar("M-9");
    // Daily from 20 to 22 March with both ends included gives three copies.
    Repetir("1", 0, platform::EncodeDate(2026, 3, 20), true, platform::EncodeDate(2026, 3, 22));
    Guardar();
    EXPECT_EQ(Count("REPETICIONES"), 0);
    EXPECT_EQ(Scalar("SELECT sub_id_subir||'|'||sub_accion FROM A_SUBIR WHERE sub_taula='REPETICIONES'"),
              "R-9|ELIMINAR");
    EXPECT_EQ(Fila("M-9", "mov_id_repeticion"), "-1");
    EXPECT_EQ(shell.Column("SELECT mov_fecha FROM MOVIMENTS WHERE mov_enlazado_con='M-9' ORDER BY 1"),
              (V{"2026-03-20", "2026-03-21", "2026-03-22"}));
}

TEST_F(Save, ANextRepetitionTodayPassesTheCheckAndAnEarlierDayIsRefused) {
    Rellenar("5", "C-CASA", "Paper");
    // One day before today, the nearest date that must be refused. The second half of the test
    // sets today itself, so both sides of the boundary are covered.
    Repetir("1", 0, platform::EncodeDate(2026, 3, 6));
    const std::string antes = Estado();
    Guardar();
    // The day before today: both boxes, tomorrow proposed, nothing stored.
    EXPECT_EQ(Boxes(), (V{Traducir("ERROR_Fecha_futura"), Traducir("ERROR_Faltan_datos")}));
    // The refusal also moves the picker: with today at 7 March, the proposed date is 8 March,
    // although today would have been accepted.
    EXPECT_EQ(FechaSQL("SIN_HORA", m->DTMenuGastIngrRepSeRepiteProximaRep->Date()), "2026-03-08");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");

    // Boxes() would otherwise still hold the two texts of the refused try.
    shell.app.dialogs.shown.clear();
    m->DTMenuGastIngrRepSeRepiteProximaRep->SetDate(platform::Today());
    Guardar();
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(Scalar("SELECT rep_proxima_rep FROM REPETICIONES"), "2026-03-07");
}

TEST_F(Save, ARefusedFigureStoresNothingAndLeavesTheEditorAsItWas) {
    struct Caso {
        const char* nombre;
        const char* cantidad;
        const char* cuenta;     // the repetition count; "" for no repetition
        const char* volumen;
    };
    // An empty count means that "No" is pressed, while a count of one blank chooses "Sí" with
    // nothing usable in the field. That is why CountEmpty holds " " and not "".
    const Caso casos[] = {
        {"EmptyAmount", "", "", ""},
        {"BlankAmount", "   ", "", ""},
        {"TwoDecimalPoints", "12,5,0", "", ""},
        // A thousands separator is not read as a decimal point.
        {"ThousandsAndDecimals", "1.234,56", "", ""},
        {"SignInside", "1-2", "", ""},
        {"Letters", "12a", "", ""},
        {"CountZero", "10", "0", ""},
        {"CountEmpty", "10", " ", ""},
        {"CountWithDecimals", "10", "1,5", ""},
        {"CountNegative", "10", "-2", ""},
        {"CountTooLong", "10", "1234567890", ""},
        {"FuelVolume", "10", "", "3..5"},
    };
    // A waiting attachment and a photo that must stay where they are.
    Adjuntar(Usuario("ticket.pdf"));
    ElegirFoto(Foto("photo.png"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        shell.app.dialogs.shown.clear();
        Rellenar(c.cantidad, "C-CASA", "Lunch", "note");
        // Both branches set the choice explicitly, because the editor stays open between cases and
        // would keep the previous repetition.
        if (*c.cuenta) Repetir(c.cuenta, 2, platform::EncodeDate(2026, 4, 7));
        else m->ButtonMenuGastIngrAnadirRepNo->click();
        m->EditIngrGastVolumen->SetText(c.volumen);
        const std::string antes = Estado();
        const V temporales = Carpeta("data/Attach/temp");
        Guardar();
        // One box and no more: a bad figure gives just the general message, unlike a past date,
        // which brings its own message first.
        EXPECT_EQ(Boxes(), V{Traducir("ERROR_Faltan_datos")});
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Carpeta("data/Attach/temp"), temporales);
        // The photo is still only chosen and the attachment still waits in temp, so nothing may
        // have reached the final folder.
        EXPECT_EQ(Carpeta("data/Attach"), V{});
        EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
        // The text must be exactly what was typed, blanks and separators included, so that the
        // user can correct it.
        EXPECT_EQ(m->EditIngrGastCantidad->Text(), c.cantidad);
        if (*c.cuenta) {
            EXPECT_EQ(m->EditMenuGastIngrRepSeRepite->Text(), c.cuenta);
        }
        EXPECT_TRUE(m->MovTieneFoto);
        EXPECT_TRUE(m->isEnabled());
    }
    EXPECT_EQ(Count("MOVIMENTS"), 0);

    // A sign before the amount is no fault: the type carries it.
    shell.app.dialogs.shown.clear();
    Rellenar("-12,50", "C-CASA");
    m->ButtonMenuGastIngrAnadirRepNo->click();
    // The last case left "3..5" in the volume field, which would have this save refused as well.
    m->EditIngrGastVolumen->SetText("");
    Guardar();
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(Fila(IdNuevo(), "mov_cantidad"), "12.5");
}

TEST_F(Save, APhotoAndTwoAttachmentsGoWithTheNewMovement) {
    const std::string foto = Foto("holiday.png");
    ElegirFoto(foto);
    Adjuntar(Usuario("Receipt.pdf", "pdf bytes"));
    Adjuntar(Usuario("Plan.xlsx", "sheet"));
    // Before the save the attachments wait in temp; the photo is not among them.
    ASSERT_EQ(Carpeta("data/Attach/temp").size(), 2u);
    // Another account's waiting attachment is not this movement's.
    Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_fecha_creacion) "
         "VALUES('W-B','B','-1',1,'other','pdf','2026-03-01 10:00:00')");
    Rellenar("30", "C-CASA", "Hotel");
    Guardar();

    EXPECT_EQ(Boxes(), V{});
    const std::string id = IdNuevo();
    EXPECT_EQ(Fila(id, "mov_tiene_foto_perso"), "1");
    // The photo: copied under a new file id, its row named after the movement.
    const std::string idFoto = Scalar("SELECT _id FROM FICHEROS WHERE file_tipo=20");
    ASSERT_EQ(idFoto.size(), 36u);
    // The size is a number with decimals in the database, hence the ".0" after the byte count. A
    // file_subido of 0 means that the photo has not been uploaded yet.
    EXPECT_EQ(Scalar("SELECT file_nombre||'|'||file_id_item||'|'||file_extension||'|'||file_tamano||'|'||file_subido||"
                     "'|'||id_cuenta||'|'||sync_mod FROM FICHEROS WHERE file_tipo=20"),
              id + "|" + id + "|png|" + std::to_string(fs::file_size(foto)) + ".0|0|A|0");
    // The stored photo is compared byte by byte with the user's file, so scaling or encoding it
    // again would fail here.
    EXPECT_EQ(platform::ReadFileBytes(shell.app.Path("data/Attach/" + idFoto + ".png")), platform::ReadFileBytes(foto));
    // The attachments: their rows name the movement, their files moved in.
    const V adjuntos = shell.Column("SELECT _id||'.'||file_extension FROM FICHEROS WHERE file_tipo=1 AND "
                                    "file_id_item=" + TextoSQL(id) + " ORDER BY 1");
    ASSERT_EQ(adjuntos.size(), 2u);
    V esperados = adjuntos;
    esperados.push_back(idFoto + ".png");
    // The ids are new on each run, so the photo's name can belong anywhere in the list. Carpeta
    // returns sorted names and the expected list has to be sorted the same way.
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(Carpeta("data/Attach"), esperados);
    EXPECT_EQ(shell.Column("SELECT _id FROM FICHEROS WHERE file_id_item='-1'"), V{"W-B"});
    EXPECT_EQ(Carpeta("data/Attach/temp"), V{});
    EXPECT_EQ(Count("A_SUBIR"), 0);
}

TEST_F(Save, ThePhotoOfAStoredMovementIsReplacedOrRemoved) {
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago,mov_tiene_foto_perso) VALUES('M-1','A','Dinner',40,'2026-03-01','C-CASA',0,'FP-EFECTIVO',1)");
    Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_fecha_creacion) "
         "VALUES('F-OLD','A','M-1',20,'M-1','png','2026-03-01 10:00:00')");
    // A real file is needed on disk: the checks below require it to disappear together with its
    // row.
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(QString::fromStdString(shell.app.Path("data/Attach/F-OLD.png"))));
    Editar("M-1");
    ASSERT_TRUE(m->MovTieneFoto);
    ElegirFoto(Foto("new.png", Qt::darkGreen));
    Guardar();

    const std::string nueva = Scalar("SELECT _id FROM FICHEROS WHERE file_tipo=20 AND file_id_item='M-1'");
    // A length of 36 also rules out that the old row, whose id is the short "F-OLD", was simply
    // kept.
    ASSERT_EQ(nueva.size(), 36u);
    EXPECT_EQ(Count("FICHEROS"), 1);
    EXPECT_EQ(Carpeta("data/Attach"), V{nueva + ".png"});
    EXPECT_EQ(Scalar("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR"),
              "FICHEROS|F-OLD|ELIMINAR|A");

    // Removed in the editor: the row and its file go at the save.
    Editar("M-1");
    m->ButtonOpGastIngrLimpiar->Click();
    Guardar();
    EXPECT_EQ(Count("FICHEROS"), 0);
    EXPECT_EQ(Carpeta("data/Attach"), V{});
    EXPECT_EQ(Fila("M-1", "mov_tiene_foto_perso"), "0");
    // The queue now holds both deletions, F-OLD from the first save and this photo from the
    // second, so the count is narrowed to one id.
    EXPECT_EQ(Count("A_SUBIR", "sub_id_subir=" + TextoSQL(nueva)), 1);
    EXPECT_EQ(Boxes(), V{});
}

// The database refuses one of the save's statements: whatever came before
// it is rolled back, the files copied for it go again, and the editor stays
// as it was for another try.
TEST_F(Save, AStatementRefusedHalfwayLeavesNothingBehind) {
    struct Caso {
        const char* nombre;
        const char* disparador;
    };
    // Each trigger refuses the first write of its kind to one table. Between them the cases stop
    // the save at different points, from the movement itself to the change mark.
    const Caso casos[] = {
        {"TheMovement", "BEFORE INSERT ON MOVIMENTS"},
        {"ThePhotoRow", "BEFORE INSERT ON FICHEROS"},
        {"TheHistoryEntry", "BEFORE INSERT ON CAMPOS_AUXILIARES"},
        {"TheCounters", "BEFORE UPDATE ON CATEGORIES"},
        {"TheChangeMark", "BEFORE INSERT ON OPCIONS"},
    };
    // A photo, two attachments and a repetition are all pending, so the save has every sort of
    // write to undo.
    Adjuntar(Usuario("a.pdf"));
    Adjuntar(Usuario("b.txt"));
    ElegirFoto(Foto("p.png"));
    Rellenar("8", "C-CASA", "Taxi");
    Repetir("1", 2, platform::EncodeDate(2026, 4, 7));
    const V temporales = Carpeta("data/Attach/temp");
    ASSERT_EQ(temporales.size(), 2u);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        shell.app.dialogs.shown.clear();
        const std::string antes = Estado();
        // The trigger is made only now, because the attachments above have already inserted their
        // waiting rows into FICHEROS. It is dropped before the checks, so the next case meets only
        // its own.
        Exec(std::string("CREATE TRIGGER rechazo ") + c.disparador + " BEGIN SELECT RAISE(ABORT,'refused'); END");
        Guardar();
        Exec("DROP TRIGGER rechazo");
        EXPECT_EQ(Boxes(), V{Traducir("ERROR_GENERAL")});
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Count("MOVIMENTS"), 0);
        EXPECT_EQ(Count("REPETICIONES"), 0);
        // The two attachment rows are back to '-1', still waiting, so the final save can give them
        // to the movement.
        EXPECT_EQ(Count("FICHEROS", "file_id_item='-1' AND file_tipo=1"), 2);
        EXPECT_EQ(Carpeta("data/Attach"), V{});
        EXPECT_EQ(Carpeta("data/Attach/temp"), temporales);
        EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
        EXPECT_EQ(m->EditIngrGastCantidad->Text(), "8");
        EXPECT_TRUE(m->isEnabled());
    }
    // The same editor saves once the database takes it.
    shell.app.dialogs.shown.clear();
    Guardar();
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(Count("MOVIMENTS"), 1);
    EXPECT_EQ(Count("REPETICIONES"), 1);
    // Two attachments and the photo make three. Files lost in any of the refused tries would lower
    // the count.
    EXPECT_EQ(Count("FICHEROS", "file_id_item=" + TextoSQL(IdNuevo())), 3);
}

// Not a statement but a file, or the row itself, stands in the way: the
// save is refused as a whole rather than stored without what was chosen.
TEST_F(Save, ASaveThatCannotBeCompletedStoresNothing) {
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago) VALUES('M-1','A','Dinner',40,'2026-03-01','C-CASA',0,'FP-EFECTIVO')");
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"ThePhotoCannotBeCopied",
         [&] {
             ElegirFoto(Foto("p.png"));
             // The replacement copier reports failure every time. It is installed after the photo
             // is chosen, so that only the copy made by the save fails.
             m->IntentoCopiaFichero = [](const std::string&, const std::string&, bool) { return false; };
         }},
        {"AnAttachmentCannotBeCopied",
         [&] {
             // The attachment has to reach the waiting folder by a real copy first; with the
             // failing copier already in place there would be nothing for the save to move.
             Adjuntar(Usuario("a.pdf"));
             m->IntentoCopiaFichero = [](const std::string&, const std::string&, bool) { return false; };
         }},
        {"TheEditedMovementIsGone",
         [&] {
             // The row vanishes after the editor has loaded it, so the save has an id to update
             // but no row behind it.
             Editar("M-1");
             Exec("DELETE FROM MOVIMENTS WHERE _id='M-1'");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Opens a new movement again, because the refused save of the previous case leaves the
        // editor open.
        m->ButtonMenuGastIngrAnadirClick(nullptr);
        c.preparar();
        // Filled in after the preparation, since loading M-1 in the last case would replace these
        // values with its own.
        Rellenar("8", "C-CASA", "Taxi");
        shell.app.dialogs.shown.clear();
        const std::string antes = Estado();
        Guardar();
        // The normal copier is put back before the next case, which needs it to bring its
        // attachment into the waiting folder.
        m->IntentoCopiaFichero = nullptr;
        EXPECT_EQ(Boxes(), V{Traducir("ERROR_GENERAL")});
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Carpeta("data/Attach"), V{});
        EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    }
}

TEST_F(Save, ATransferHalfKeepsItsTransferCategoryLinkAndOtherAccount) {
    Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) VALUES('B','Banco','€','dd/MM/yyyy',2)");
    // The category and payment method hold the transfer value '666777888-A', which is not among
    // the categories and methods the fixture inserts. A save that read them from the pickers could
    // not give them back.
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago,mov_enlazado_con,mov_trans_cuenta_ori_dest) VALUES('T-1','A','To Banco',100,'2026-03-02',"
         "'666777888-A',0,'666777888-A','T-2','B')");
    Editar("T-1");
    // With the picker hidden the user cannot choose a category, so the stored one has to survive
    // the save on its own.
    ASSERT_TRUE(m->CBMenuGastIngrAnadirCategoria->isHidden());
    m->EditIngrGastCantidad->SetText("120");
    Guardar();
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(Fila("T-1", "mov_cantidad||'|'||mov_categoria||'|'||mov_id_forma_pago||'|'||mov_enlazado_con||'|'||"
                          "mov_trans_cuenta_ori_dest||'|'||mov_nombre"),
              "120.0|666777888-A|666777888-A|T-2|B|To Banco");
}

TEST_F(Save, BackReturnsToTheListOrToTheSearchResults) {
    // To the list: the waiting folder is emptied.
    platform::WriteFileBytes(shell.app.Path("data/Attach/temp/left.pdf"), "x");
    m->OrigenMovimiento = "GASTOS";
    m->ButtonMenuOpIngrGastAtras->Click();
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
    EXPECT_EQ(Carpeta("data/Attach/temp"), V{});

    // To the search results, searched again.
    int busquedas = 0;
    auto* buscar = new platform::TButton(m->PaginaBusqueda, "ButtonBuscarRealizarBusqueda");
    buscar->OnClick = [&](QObject*) { ++busquedas; };
    m->OrigenMovimiento = "BUSQUEDA";
    m->ButtonMenuOpIngrGastAtras->Click();
    EXPECT_EQ(ActiveName(m->PagerMenu), "PaginaBusqueda");
    EXPECT_EQ(ActiveName(m->PagerBusqueda), "PaginaBusquedaResultados");
    EXPECT_EQ(busquedas, 1);
    // Neither way back may have logged an error.
    EXPECT_EQ(Count("ERRORES"), 0);
}

TEST_F(Save, Screenshot) {
    Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
         "mov_id_forma_pago,mov_notas) VALUES('M-1','A','Hotel in Lisbon',286.4,'2026-03-05','C-CASA',0,'FP-TARJETA',"
         "'Two nights, breakfast included')");
    Editar("M-1");
    Adjuntar(Usuario("Booking confirmation.pdf"));
    Adjuntar(Usuario("Expenses March.xlsx"));
    // A small seaside picture: sky, sun and sea.
    const std::string foto = Usuario("lisbon.png", "");
    {
        QImage imagen(240, 160, QImage::Format_RGB32);
        QPainter p(&imagen);
        QLinearGradient cielo(0, 0, 0, 100);
        cielo.setColorAt(0, QColor(0x4A, 0x90, 0xD9));
        cielo.setColorAt(1, QColor(0xBF, 0xE0, 0xF7));
        p.fillRect(0, 0, 240, 100, cielo);
        p.fillRect(0, 100, 240, 60, QColor(0x1F, 0x5F, 0x8B));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xC8, 0x3D));
        p.drawEllipse(QPointF(170, 55), 22, 22);
        // The painter has to finish before the image is saved, as it is still drawing on it until
        // then.
        p.end();
        ASSERT_TRUE(imagen.save(QString::fromStdString(foto), "PNG"));
    }
    ElegirFoto(foto);
    // Saved and opened again so that the picture shows the photo and attachments as loaded from
    // the database, not as just chosen.
    Guardar();
    ASSERT_EQ(Boxes(), V{});
    Editar("M-1");
    ASSERT_TRUE(m->MovTieneFoto);
    // Two attachments plus the heading row.
    ASSERT_EQ(m->GridOpGastIngrAdjuntos->RowCount(), 3);
    m->resize(1100, 780);
    // Lets the window handle the resize before it is grabbed; otherwise the picture could show the
    // old layout.
    Shell::Pump(50);
    // Saving an image does not create missing folders, so the target is made first.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString ruta = QString(SCREENSHOT_DIR) + "/movement-editor.png";
    ASSERT_TRUE(m->grab().save(ruta, "PNG")) << ruta.toStdString();
}
