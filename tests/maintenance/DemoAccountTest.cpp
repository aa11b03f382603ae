// The demonstration account of a first start: every table it fills, in
// English and Spanish, in January, December and a leap February; nothing a
// second time or when an account exists; nothing at all, with the user
// told, when a row fails half way; and made by the next start when the first
// one ended after the language choice.
#include <gtest/gtest.h>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "core/Records.h"
#include "maintenance/DemoDates.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

using platform::EncodeDateTime;

// Every table the demonstration account writes a row into.
const char* const kTablas[] = {"COMPTES",        "SALDOS_INICIALES",         "CATEGORIES",
                               "FORMA_DE_PAGO",  "MOVIMENTS",                "PRESUPUESTOS",
                               "REL_PRES_FILTR_CUENTAS", "REL_PRES_FILTR_CATEGORIAS", "DEUDAS",
                               "DEUDA_PAGOS",    "CUPONES",                  "LISTA_COMPRAS",
                               "LISTA_VALORES",  "OPCIONS_A_GUARDAR"};

// std::stoi throws when the text does not begin with a number, so a query that gives no count ends
// the test instead of passing as 0.
int Count(const Shell& shell, const std::string& sql) { return std::stoi(shell.Scalar(sql)); }

int Rows(const Shell& shell, const std::string& tabla) {
    return Count(shell, "SELECT COUNT(*) FROM " + tabla);
}

// The first start up to the accepted language.
void FirstStart(Shell& shell, int idioma) {
    shell.Start();
    // The choice has to be in the combo before the click, since the click is what accepts it.
    MainForm->CBLlenguatgeEscollir->SetItemIndex(idioma);
    MainForm->ButtonLenguajeAceptar->Click();
}

// One first start: the language and day it runs on, and the dates and names that must come out of
// them. Values that are the same in every run stay in the test body.
struct Ejecucion {
    const char* caso;
    int idioma;  // position in the language combo
    platform::TDateTime hoy;
    const char *anterior, *actual, *siguiente;  // "YYYY-MM" of the three months
    // The two ranges are written differently. The statistics one is the whole year with two-digit
    // months, the movements one is the current month with the month number unpadded and the day
    // padded: 2026-1-01 to 2026-1-31.
    const char *estadisticasDesde, *estadisticasHasta, *movimientosDesde, *movimientosHasta;
    const char *cuenta, *sueldo, *viaje, *lista, *articulo2;
};

// The days are chosen at the edges of the calendar. From 31 January the previous month lies in the
// year before and the next month has no day 31; from December the next month lies in the year
// after; in February 2024 the current month must end on the 29th.
const Ejecucion kEjecuciones[] = {
    {"English, 31 January", 0, EncodeDateTime(2026, 1, 31, 22, 10, 0), "2025-12", "2026-01", "2026-02", "2026-01-01",
     "2026-12-31", "2026-1-01", "2026-1-31", "Demonstration account", "Salary", "Trip to Italy",
     "Sample shopping list", "Apples"},
    {"Spanish, December", 1, EncodeDateTime(2025, 12, 15, 9, 0, 0), "2025-11", "2025-12", "2026-01", "2025-01-01",
     "2025-12-31", "2025-12-01", "2025-12-31", "Cuenta de demostración", "Sueldo", "Viaje a Italia",
     "Lista de ejemplo", "Manzanas"},
    {"English, leap February", 0, EncodeDateTime(2024, 2, 29, 12, 0, 0), "2024-01", "2024-02", "2024-03",
     "2024-01-01", "2024-12-31", "2024-2-01", "2024-2-29", "Demonstration account", "Salary", "Trip to Italy",
     "Sample shopping list", "Apples"},
};

}  // namespace

TEST(DemoAccount, FirstStartBuildsEveryTableInTheChosenLanguageFromTheThreeReferenceMonths) {
    for (const Ejecucion& e : kEjecuciones) {
        SCOPED_TRACE(e.caso);
        Shell shell;
        // The clock is set before the window starts because all the account's dates are counted
        // from it.
        shell.app.clock.Set(e.hoy);
        FirstStart(shell, e.idioma);
        const std::string ant = e.anterior, act = e.actual, sig = e.siguiente;
        // The year is that of the current month, "2026" from "2026-01", even when the previous
        // month belongs to another year.
        const std::string ano = act.substr(0, 4);

        // Joining the columns with || compares the row as one text. In SQLite a NULL in any part
        // makes the whole text NULL, so this also shows that none of these columns is NULL. The
        // text ends in a bar because the last column is empty.
        EXPECT_EQ(shell.Column("SELECT _id||'|'||nombre||'|'||moneda||'|'||formato_fecha||'|'||compt_cant_decimales||"
                               "'|'||compt_tipo_compte||'|'||contrasena FROM COMPTES"),
                  std::vector<std::string>{"-666qzv|" + std::string(e.cuenta) + "|$|yyyy/MM/dd|1|0|"});
        // The opening balance belongs to the current year even in the January run, where the
        // earlier movements are dated in the year before. The value reads 500.0 because SQLite
        // writes a real number with its decimal point.
        EXPECT_EQ(shell.Column("SELECT sald_ini_ano||'|'||sald_ini_valor FROM SALDOS_INICIALES"),
                  std::vector<std::string>{ano + "|500.0"});
        EXPECT_EQ(Rows(shell, "CATEGORIES"), 14);
        EXPECT_EQ(Rows(shell, "FORMA_DE_PAGO"), 3);
        // Counts the ids that lack the +++ prefix, so one category with another kind of id is
        // enough to fail.
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM CATEGORIES WHERE _id NOT LIKE '+++%'"), 0);

        // The vehicle belongs to the car group, which with the motorbike
        // group and the fines sits in the transport group.
        EXPECT_EQ(shell.Column("SELECT c.icono_cat||c.cat_tipo||'>'||p.icono_cat||p.cat_tipo FROM CATEGORIES c "
                               "JOIN CATEGORIES p ON c.cat_grupo_pertenece=p._id ORDER BY 1"),
                  (std::vector<std::string>{"icono_cotxe_20>icono_cotxe_21", "icono_cotxe_21>icono_cotxe_41",
                                            "icono_moto_41>icono_cotxe_41", "icono_policia0>icono_cotxe_41"}));
        // Only its parent moved: its group name and level are its own still.
        EXPECT_EQ(shell.Scalar("SELECT (cat_grupo_nombre=nombre_cat)||cat_nivell_grup FROM CATEGORIES "
                               "WHERE icono_cat='icono_cotxe_2' AND cat_tipo=0"),
                  "10");

        // 23 movements: 11 in the previous month, 12 in the current one.
        EXPECT_EQ(Rows(shell, "MOVIMENTS"), 23);
        // Grouping by the first seven characters of the date also shows that no movement falls in
        // a third month.
        EXPECT_EQ(shell.Column("SELECT substr(mov_fecha,1,7)||' '||COUNT(*) FROM MOVIMENTS GROUP BY substr(mov_fecha,1,7) ORDER BY 1"),
                  (std::vector<std::string>{ant + " 11", act + " 12"}));
        // The totals per movement type do not depend on the day or the language, so all three runs
        // expect the same two sums. Changing any sample amount means changing them here.
        EXPECT_EQ(shell.Column("SELECT mov_tipo_mov||' '||SUM(mov_cantidad) FROM MOVIMENTS GROUP BY mov_tipo_mov ORDER BY 1"),
                  (std::vector<std::string>{"0 1967.6", "1 2450.0"}));
        // The row is found by its amount because its name changes with the language.
        EXPECT_EQ(shell.Scalar("SELECT mov_fecha||' '||mov_nombre FROM MOVIMENTS WHERE mov_cantidad=1200"),
                  ant + "-02 " + e.sueldo);
        // The joins double as a check of the references: if the category or the payment method did
        // not exist, no row would come back.
        EXPECT_EQ(shell.Scalar("SELECT m.mov_fecha||' '||m.mov_nombre||' '||c.icono_cat||' '||f.fp_icono FROM MOVIMENTS m "
                               "JOIN CATEGORIES c ON c._id=m.mov_categoria "
                               "JOIN FORMA_DE_PAGO f ON f._id=m.mov_id_forma_pago WHERE mov_cantidad=235"),
                  ant + "-15 " + e.viaje + " icono_avion icono_banco");
        // The 27th is fixed, whatever today is. In the December run today is the 15th, so this
        // movement lies ahead of the clock.
        EXPECT_EQ(shell.Scalar("SELECT m.mov_fecha||' '||f.fp_icono FROM MOVIMENTS m JOIN FORMA_DE_PAGO f "
                               "ON f._id=m.mov_id_forma_pago WHERE mov_cantidad=65.5"),
                  act + "-27 icono_banco");
        // Counts the rows that break any of the rules and expects none. A NULL makes its own
        // comparison unknown, so a row would not be counted for that alone.
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM MOVIMENTS WHERE mov_id_repeticion<>'-1' OR mov_tiene_foto_perso<>0 "
                               "OR mov_notas<>'' OR mov_categoria NOT IN (SELECT _id FROM CATEGORIES)"),
                  0);

        // The join works because each text filter holds a single category id rather than a list.
        // There is one budget for each of the types 0, 1 and 2, and all three are limited to the
        // demonstration account.
        EXPECT_EQ(shell.Column("SELECT p.pres_tipo||' '||p.pres_maximo||' '||c.icono_cat||' '||p.pres_avisar||' '||"
                               "p.pres_avisar_porcentaje||' '||p.pres_se_acumula||' '||p.pres_text_filtro_cuentas "
                               "FROM PRESUPUESTOS p JOIN CATEGORIES c ON c._id=p.pres_text_filtro_cat ORDER BY 1"),
                  (std::vector<std::string>{"0 30.0 icono_coctail 1 100 0 -666qzv",
                                            "1 100.0 icono_amburguesa 1 100 0 -666qzv",
                                            "2 700.0 icono_casa 1 100 0 -666qzv"}));
        EXPECT_EQ(Rows(shell, "REL_PRES_FILTR_CUENTAS"), 3);
        // The filter is stored twice, as text in the budget and as a row in the relation table. A
        // relation row counts only when it names an existing budget and the same category as that
        // budget's text.
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM REL_PRES_FILTR_CATEGORIAS r JOIN PRESUPUESTOS p "
                               "ON p._id=r.id_filtr_cat_presupuesto AND p.pres_text_filtro_cat=r.id_filtr_cat_categoria"),
                  3);

        // The first debt is partly paid, 20.0 of 50.0, and the second not at all. Both still have
        // state 0.
        EXPECT_EQ(shell.Column("SELECT d.de_tipo||' '||d.de_deutor||' '||d.de_cantidad||' '||d.de_prioridad||' '||"
                               "c.icono_cat||' '||d.de_cantidad_pagada||' '||d.de_estado FROM DEUDAS d "
                               "JOIN CATEGORIES c ON c._id=d.de_categoria ORDER BY 1"),
                  (std::vector<std::string>{"0 Dorvik 50.0 1 icono_carrito 20.0 0",
                                            "1 Selmira 32.0 5 icono_coctail 0.0 0"}));
        // The payment has to equal the paid amount stored in the debt itself, 20.0, since the two
        // are kept in separate tables.
        EXPECT_EQ(shell.Scalar("SELECT de_pag_fecha||' '||de_pag_cantidad FROM DEUDA_PAGOS"), ant + "-26 20.0");

        // Both coupons expire in the month after the current one, so they are still valid on
        // whichever day the first start happens.
        EXPECT_EQ(shell.Column("SELECT cup_fecha_expiracion||' '||cup_tipo_valor||' '||cup_valor||' '||c.icono_cat "
                               "FROM CUPONES JOIN CATEGORIES c ON c._id=cup_categoria ORDER BY 1"),
                  (std::vector<std::string>{sig + "-10 MONEDA 10.0 icono_amburguesa", sig + "-23 % 3.0 icono_ropa"}));

        // The last part is 1 when the list has no date; the column is tested with IS NULL because
        // joining a NULL would wipe out the whole text.
        EXPECT_EQ(shell.Scalar("SELECT lista_nombre||' '||lista_icono||' '||(lista_fecha IS NULL) FROM LISTA_COMPRAS"),
                  std::string(e.lista) + " icono_empaquetar 1");
        EXPECT_EQ(Rows(shell, "LISTA_VALORES"), 6);
        // Looked up by its translated name, so a list filled in the wrong language finds no row.
        EXPECT_EQ(shell.Scalar("SELECT lista_val_unidades||' '||lista_val_precio_u FROM LISTA_VALORES "
                               "WHERE lista_val_nombre='" + std::string(e.articulo2) + "'"),
                  "Kg 1.4");
        // Six different positions for six items: no two share a place in the list.
        EXPECT_EQ(shell.Scalar("SELECT COUNT(DISTINCT lista_val_posicio) FROM LISTA_VALORES"), "6");

        // The language choice is stored in OPCIONS too, but not under this account, so the filter
        // leaves just the two date ranges.
        EXPECT_EQ(shell.Column("SELECT op_tipus||' '||op_dato1_str||' '||op_dato2_str FROM OPCIONS "
                               "WHERE id_cuenta='-666qzv' ORDER BY 1"),
                  (std::vector<std::string>{
                      std::string("INTERVALO_AUTO_ESTADISTICAS ") + e.estadisticasDesde + " " + e.estadisticasHasta,
                      std::string("INTERVALO_AUTO_GASTR_INGR ") + e.movimientosDesde + " " + e.movimientosHasta}));
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM OPCIONS_A_GUARDAR WHERE id_cuenta='-666qzv'"), 1);

        // Every row looks like the user's own: of the account, not yet sent.
        for (const char* tabla : kTablas) {
            // The table must have rows before the next check means anything, since an empty table
            // would also count 0 rows with a sync mark.
            EXPECT_GT(Rows(shell, tabla), 0) << tabla;
            EXPECT_EQ(Count(shell, std::string("SELECT COUNT(*) FROM ") + tabla + " WHERE sync_mod<>0"), 0) << tabla;
        }
        EXPECT_EQ(Rows(shell, "A_SUBIR"), 0);
        EXPECT_EQ(Rows(shell, "ERRORES"), 0);

        // The wait window is gone and the presentation's first page shows.
        EXPECT_FALSE(FormEspera->isVisible());
        EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
        EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaPresentacion");
        EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    }
}

TEST(DemoAccount, IsMadeOnceAndNeverBesideAnotherAccount) {
    {
        // The braces end this Shell before the next one is built; both are reached through the
        // same global MainForm.
        Shell shell;
        FirstStart(shell, 0);
        std::vector<int> antes;
        // The counts are kept in the order of kTablas, so the two lists compare table by table.
        for (const char* tabla : kTablas) antes.push_back(Rows(shell, tabla));
        // A second run finds the account and writes nothing, and a wait
        // window left open by something else is closed all the same.
        FormEspera->Show();
        MainForm->CrearCuentaDemostracion(MainForm->LiteQuery1);
        EXPECT_FALSE(FormEspera->isVisible());
        std::vector<int> despues;
        for (const char* tabla : kTablas) despues.push_back(Rows(shell, tabla));
        EXPECT_EQ(despues, antes);
    }
    {
        Shell shell;
        // The user's account has to be there before the window starts. No language is stored, so
        // the first start can still go through the language page and accept one.
        shell.CreateSchema();
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) "
                   "VALUES('MINE','Household','€','dd/MM/yyyy',2)");
        FirstStart(shell, 0);
        EXPECT_EQ(shell.Column("SELECT _id FROM COMPTES"), std::vector<std::string>{"MINE"});
        for (const char* tabla : kTablas) {
            // COMPTES is left out because it holds the user's own row, checked just above.
            if (std::string(tabla) != "COMPTES") EXPECT_EQ(Rows(shell, tabla), 0) << tabla;
        }
        // Finding another account is a normal outcome and not a failure, so the user gets no
        // message.
        EXPECT_TRUE(shell.app.dialogs.shown.empty());
        EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    }
}

TEST(DemoAccount, AFailureHalfWayLeavesNoRowAndTellsTheUser) {
    struct Fallo {
        // Goes straight after "BEFORE INSERT ON", so it is a table name with an optional WHEN
        // clause. Without a clause, as for DEUDA_PAGOS, the first row is refused.
        const char* disparador;  // the table and condition of the refused row
        const char* paso;        // the step the log names
        bool espanol;
    } fallos[] = {
        {"MOVIMENTS WHEN NEW.mov_cantidad=33", "8", false},
        {"PRESUPUESTOS WHEN NEW.pres_tipo=2", "14", false},
        {"DEUDA_PAGOS", "15", false},
        {"LISTA_VALORES WHEN NEW.lista_val_precio_u=15", "17", false},
        // The step is written as the locale writes decimals.
        {"OPCIONS WHEN NEW.op_tipus='INTERVALO_AUTO_GASTR_INGR'", "1,2", true},
    };
    for (const Fallo& f : fallos) {
        SCOPED_TRACE(f.disparador);
        Shell shell;
        // The locale has to be in place before the window starts, because the failure happens
        // during this start.
        if (f.espanol) shell.app.UseLocale(platform::LocaleEsES());
        // The trigger needs its table, so the schema is made ahead of the window, which then has
        // to accept a database that already exists.
        shell.CreateSchema();
        // RAISE(ABORT) undoes only the refused statement and keeps the earlier ones of the
        // transaction. The tables can therefore end up empty only if the code rolls the rest back
        // itself.
        shell.Exec(std::string("CREATE TRIGGER fallo BEFORE INSERT ON ") + f.disparador +
                   " BEGIN SELECT RAISE(ABORT,'refused'); END");
        FirstStart(shell, f.espanol ? 1 : 0);

        for (const char* t : kTablas) EXPECT_EQ(Rows(shell, t), 0) << t;
        // OPCIONS is not in kTablas because it keeps the language row, so the account's own
        // options are counted apart.
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM OPCIONS WHERE id_cuenta='-666qzv'"), 0);
        EXPECT_EQ(Rows(shell, "A_SUBIR"), 0);
        // The language choice is its own change and stays.
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'"), 1);

        // The number after the colon in err_tipo picks out this routine's entries. The count is
        // asserted because the next check reads the first one.
        const auto entradas = shell.Column("SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:204'");
        ASSERT_EQ(entradas.size(), 1u);
        // rfind with position 0 tests whether the text begins this way. The space after the step
        // keeps a short number from matching a longer one: "PARTE=8 " does not accept a step 84.
        EXPECT_EQ(entradas[0].rfind(std::string("PARTE=") + f.paso + " ", 0), 0u) << entradas[0];

        ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(shell.app.dialogs.shown[0].text, Traducir("CUENTA_DEMO_Error_crear"));
        // The comparison above would also hold if both sides were the placeholder, so this makes
        // sure that a real text exists.
        EXPECT_NE(shell.app.dialogs.shown[0].text, "???");
        EXPECT_EQ(shell.app.dialogs.shown[0].icon, platform::BoxIcon::Error);
        EXPECT_FALSE(FormEspera->isVisible());
        // The presentation follows all the same.
        EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    }
}

TEST(DemoAccount, AStartMakesTheAccountAFirstStartLeftDueAndNoOther) {
    struct Caso {
        const char* caso;
        // Both cases have a language stored and no account, so this marker is all that tells them
        // apart.
        bool pendiente;  // the first start's choice is stored, its account not
        int cuentas;
    };
    for (const Caso c : {Caso{"a first start that ended after the choice", true, 1},
                         Caso{"every account deleted since the first start", false, 0}}) {
        SCOPED_TRACE(c.caso);
        Shell shell;
        shell.CreateSchema();
        // With a language stored the start does not stop at the language page, so whatever is made
        // is made without a click.
        shell.StoreLanguage();
        // Stands for a first start that stored its choice and ended before the account was
        // written. Without the marker, an account the user deleted must not come back.
        if (c.pendiente)
            shell.Exec("INSERT INTO OPCIONS(_id,op_tipus) VALUES('P1','" + OpcionCuentaDemoPendiente + "')");
        shell.Start();
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM COMPTES WHERE _id='-666qzv'"), c.cuentas);
        // Together with the count above this shows that the demonstration account is the only one.
        EXPECT_EQ(Rows(shell, "COMPTES"), c.cuentas);
        if (c.cuentas) {
            // The shopping list is filled late, at step 17 by the failure cases of the test
            // before, so rows here show that the work went well past the account row.
            EXPECT_GT(Rows(shell, "LISTA_VALORES"), 0);
        }
        // The marker must be gone after the start, or a later start would make the account again
        // once the user had deleted it.
        EXPECT_EQ(Count(shell, "SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='" + OpcionCuentaDemoPendiente + "'"), 0);
        EXPECT_TRUE(shell.app.dialogs.shown.empty());
    }
}
