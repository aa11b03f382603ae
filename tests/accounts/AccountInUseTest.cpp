// Loading the account in use: its slots, the sync button, the filters, the
// transfer category, and the date formats and starting ranges it applies.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Principalform.h"
#include "platform/os/DateTime.h"
#include "platform/ui/Controls.h"
#include "tests/support/ShellFixture.h"

using platform::EncodeDate;
using platform::EncodeDateTime;
using platform::TDateTimePicker;

namespace {

// Each test starts a Ventana, writes account and option rows straight into the database, calls
// Cargar and reads the outcome back from the global MainForm. Rows and the clock must be set
// before Cargar, because automatic ranges are worked out from today's date during the load. Dates
// are compared as year-first text made by Dia, so they do not depend on the format under test. A
// failure while dates are applied does not make Cargar return false, so tests look for it in the
// ERRORES table through Errores. The names listed here are Qt object names, resolved at run time
// by the format test.
const char* const kPickers[] = {
    "DTMenuIngrGastFecha", "DTOpGastIngrResumenFechaIni", "DTOpGastIngrResumenFechaFin",
    "DTMenuGastIngrRepSeRepiteProximaRep", "DTPicketGastIngrFechaLimite", "DTOpMovTransf",
    "DTMenuTransfRepSeRepiteProximaRep", "DTPickerDeudasAnadirFechaExpiracion", "DTMenuDeudasSeRepiteProximaRep",
    "DTPickerDeudaFecha", "DTPickerCuponesFechaExp", "DTEstFiltrIni", "DTEstFiltrFin", "DTPicketOpBuscarFechaIni",
    "DTPicketOpBuscarFechaFin", "DTOpPresFechaAcumStarts", "DTListaComprasAnadirListaFecha", "DTOpObjAnadirFechaIni",
    "DTOpObjAnadirFechaFin",
};

// Drops the time of day and pads month and day, so 5 May 2001 at 10:30 becomes 2001-05-05. Ten
// characters and the terminator fit the buffer for four-digit years.
std::string Dia(platform::TDateTime d) {
    const auto p = platform::DecodeDateTime(d);
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", p.year, p.month, p.day);
    return b;
}

// Holds one started program. Tests with a case table build it inside the loop, so each case begins
// with its own rows, clock and form.
struct Ventana {
    Shell shell;
    Ventana() {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
    }
    // diaInicio is placed as written: "NULL", "''", "0", "15".
    void Cuenta(const std::string& id, const std::string& formato, const std::string& diaInicio = "1", int tipo = 0) {
        // Only diaInicio goes in without quotes, which lets a case store SQL NULL, an empty text
        // or a number. The other texts are quoted here, so an apostrophe in one of them would
        // break the statement.
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_dia_mes_start,"
                   "compt_tipo_compte) VALUES('" + id + "','Name " + id + "','EUR','" + formato + "',2," + diaInicio +
                   "," + std::to_string(tipo) + ")");
    }
    void Intervalo(const std::string& id, const std::string& tipo, const std::string& desde, const std::string& hasta) {
        // The key is the option type followed by the account id, which gives one row per type and
        // account. A second call for the same pair would repeat the key, so change an existing row
        // with UPDATE.
        shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato2_str,id_cuenta) VALUES('" + tipo + id +
                   "','" + tipo + "','" + desde + "','" + hasta + "','" + id + "')");
    }
    // Half past ten rather than midnight, so today carries a time of day while the ranges are
    // worked out.
    void Hoy(int y, int m, int d) { shell.app.clock.Set(EncodeDateTime(y, m, d, 10, 30, 0)); }
    // The result tells whether the account was found. It stays true when its dates could not be
    // applied.
    bool Cargar(const std::string& id) { return MainForm->CargarCuenta(MainForm->LiteQuery1, id); }
    static std::string Fecha(TDateTimePicker* p) { return Dia(p->Date()); }
    std::pair<std::string, std::string> Movimientos() const {
        return {Fecha(MainForm->DTOpGastIngrResumenFechaIni), Fecha(MainForm->DTOpGastIngrResumenFechaFin)};
    }
    std::pair<std::string, std::string> Estadisticas() const {
        return {Fecha(MainForm->DTEstFiltrIni), Fecha(MainForm->DTEstFiltrFin)};
    }
    std::pair<std::string, std::string> Busqueda() const {
        return {Fecha(MainForm->DTPicketOpBuscarFechaIni), Fecha(MainForm->DTPicketOpBuscarFechaFin)};
    }
    std::vector<std::string> Errores(const std::string& tag) {
        // Matches the text after the last colon of err_tipo, whatever stands before it: tag 53
        // finds a type ending in ":53" but not one ending in ":153".
        return QueryColumn(shell.app.DatabasePath(),
                           "SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:" + tag + "'");
    }
};

using Rango = std::pair<std::string, std::string>;

}  // namespace

TEST(AccountInUse, LoadingSetsTheSlotsOfTheAccount) {
    Ventana v;
    v.Cuenta("C1", "dd/MM/yyyy", "NULL");
    ASSERT_TRUE(v.Cargar("C1"));
    EXPECT_EQ(MainForm->IdCuentaActual, "C1");
    EXPECT_EQ(MainForm->CuentaActual[0], "C1");
    EXPECT_EQ(MainForm->NombreCuentaActual, "Name C1");
    EXPECT_EQ(MainForm->SimboloDivisa, "EUR");
    EXPECT_EQ(MainForm->FormatoFecha, "dd/MM/yyyy");
    EXPECT_EQ(MainForm->NumDecimales, "2");
    EXPECT_EQ(MainForm->DiaInicioMes, "1");
    EXPECT_EQ(MainForm->CuentaActual[5], "");
    EXPECT_TRUE(v.Errores("89").empty());
    EXPECT_TRUE(v.Errores("53").empty());
}

// The automatic movement range is the financial month that begins in
// today's month; the search and, without a remembered range, the
// statistics cover the whole current year.
TEST(AccountInUse, AutomaticRangesFollowTheMonthStart) {
    // NULL, empty text and 0 all count as day 1. The range starts on that day of today's month
    // even when today is earlier: on 3 July with day 15 it is 15 July to 14 August, not 15 June to
    // 14 July. It ends the day before the same day of the next month, so 15 December runs to 14
    // January of the next year, and day 1 in February 2016 ends on the 29th.
    const struct {
        int y, m, d;
        const char* columna;  // compt_dia_mes_start as stored
        const char* dia;      // DiaInicioMes after loading
        Rango movimientos;
    } cases[] = {
        {2014, 7, 10, "NULL", "1", {"2014-07-01", "2014-07-31"}},
        {2014, 7, 3, "''", "1", {"2014-07-01", "2014-07-31"}},
        {2014, 7, 31, "0", "1", {"2014-07-01", "2014-07-31"}},
        {2014, 7, 3, "15", "15", {"2014-07-15", "2014-08-14"}},
        {2014, 7, 20, "15", "15", {"2014-07-15", "2014-08-14"}},
        {2014, 12, 1, "1", "1", {"2014-12-01", "2014-12-31"}},
        {2014, 12, 20, "15", "15", {"2014-12-15", "2015-01-14"}},
        {2016, 2, 10, "1", "1", {"2016-02-01", "2016-02-29"}},
        {2015, 1, 10, "28", "28", {"2015-01-28", "2015-02-27"}},
    };
    for (const auto& c : cases) {
        Ventana v;
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) + " S=" + c.columna);
        v.Hoy(c.y, c.m, c.d);
        v.Cuenta("C1", "yyyy/MM/dd", c.columna);
        ASSERT_TRUE(v.Cargar("C1"));
        EXPECT_EQ(MainForm->DiaInicioMes, c.dia);
        EXPECT_EQ(v.Movimientos(), c.movimientos);
        const std::string y = std::to_string(c.y);
        // These two ranges ignore the start day of the month: with day 15 they still run from 1
        // January to 31 December.
        EXPECT_EQ(v.Busqueda(), Rango(y + "-01-01", y + "-12-31"));
        EXPECT_EQ(v.Estadisticas(), Rango(y + "-01-01", y + "-12-31"));
        // Cargar returns true even after a date failure, so this is the check that every date step
        // went through.
        EXPECT_TRUE(v.Errores("53").empty());
    }
}

TEST(AccountInUse, RememberedRangesAreAppliedUnchanged) {
    Ventana v;
    // With this date and day 15 the automatic range would be 2014-12-15 to 2015-01-14, far from
    // the remembered days, so the two cannot be confused.
    v.Hoy(2014, 12, 20);
    v.Cuenta("C1", "dd/MM/yyyy", "15");
    // Written without leading zeros: read alike.
    v.Intervalo("C1", "INTERVALO_AUTO_GASTR_INGR", "2014-2-1", "2014-02-28");
    v.Intervalo("C1", "INTERVALO_AUTO_ESTADISTICAS", "2013-03-05", "2013-6-30");
    // Another account's ranges are not this one's.
    v.Cuenta("C2", "dd/MM/yyyy", "1");
    v.Intervalo("C2", "INTERVALO_AUTO_GASTR_INGR", "2010-01-01", "2010-01-31");
    ASSERT_TRUE(v.Cargar("C1"));
    EXPECT_EQ(v.Movimientos(), Rango("2014-02-01", "2014-02-28"));
    EXPECT_EQ(v.Estadisticas(), Rango("2013-03-05", "2013-06-30"));
    EXPECT_EQ(v.Busqueda(), Rango("2014-01-01", "2014-12-31"));

    // An option whose first day is empty means the automatic range.
    v.shell.Exec("UPDATE OPCIONS SET op_dato1_str='' WHERE id_cuenta='C1'");
    // The second load must replace the days left in the pickers by the first one. The options
    // still hold their last day, which shows that the first day alone decides.
    ASSERT_TRUE(v.Cargar("C1"));
    EXPECT_EQ(v.Movimientos(), Rango("2014-12-15", "2015-01-14"));
    EXPECT_EQ(v.Estadisticas(), Rango("2014-01-01", "2014-12-31"));
    EXPECT_TRUE(v.Errores("53").empty());
}

TEST(AccountInUse, EveryDatePickerAndTheStatusBarTakeTheAccountsFormat) {
    Ventana v;
    v.Cuenta("C1", "dd/MM/yyyy");
    v.Cuenta("C2", "MM/dd/yyyy");
    // The same form loads both accounts in turn, so the second pass proves that an earlier format
    // is replaced and not just set once.
    for (const char* id : {"C1", "C2"}) {
        ASSERT_TRUE(v.Cargar(id));
        const std::string formato = MainForm->FormatoFecha;
        for (const char* nombre : kPickers) {
            // The lookup goes through the Qt base class and the cast then confirms the actual
            // type. A missing name or another kind of control gives null, and the assertion below
            // stops before it is used.
            auto* picker =
                dynamic_cast<TDateTimePicker*>(MainForm->findChild<QDateEdit*>(QString::fromLatin1(nombre)));
            ASSERT_NE(picker, nullptr) << nombre;
            EXPECT_EQ(picker->DisplayFormat(), formato) << nombre;
        }
        EXPECT_EQ(MainForm->StatusBar->PanelDateFormat(0), formato);
    }
    // C2 was loaded last, so the text is month first: 1 March 2026. The test sets no date of its
    // own and relies on the fixture's clock being in March 2026.
    EXPECT_EQ(MainForm->DTOpGastIngrResumenFechaIni->text().toStdString(), "03/01/2026");
}

TEST(AccountInUse, AnUnknownIdChangesNothingButHidesTheSyncButton) {
    Ventana v;
    v.Hoy(2014, 7, 10);
    // Type 1 makes the sync button visible, without which its hiding could not be observed. The
    // start day 15 and the option below give ranges that differ from the defaults.
    v.Cuenta("C1", "dd/MM/yyyy", "15", 1);
    v.Intervalo("C1", "INTERVALO_AUTO_ESTADISTICAS", "2013-03-05", "2013-06-30");
    ASSERT_TRUE(v.Cargar("C1"));
    ASSERT_FALSE(MainForm->ButtonOperacionesSincronizar->isHidden());
    // Set after the load, since a successful load would empty it. If a failed load reset the
    // filters, this value would be lost.
    MainForm->FiltroCatEstadisticas = "X1,X2";
    const std::vector<std::string> antes(std::begin(MainForm->CuentaActual), std::end(MainForm->CuentaActual));
    const auto movimientos = v.Movimientos();
    const auto estadisticas = v.Estadisticas();

    // Moves to another year and month, so a range worked out again would start on 2015-12-15 and
    // differ from the saved one.
    v.Hoy(2015, 12, 1);
    EXPECT_FALSE(v.Cargar("nope"));
    // Pasted into the query as it is, this id would match every account and the load would
    // succeed. False shows that it is compared as plain text.
    EXPECT_FALSE(v.Cargar("C1' OR '1'='1"));
    EXPECT_TRUE(MainForm->ButtonOperacionesSincronizar->isHidden());
    EXPECT_EQ(std::vector<std::string>(std::begin(MainForm->CuentaActual), std::end(MainForm->CuentaActual)), antes);
    EXPECT_EQ(v.Movimientos(), movimientos);
    EXPECT_EQ(v.Estadisticas(), estadisticas);
    EXPECT_EQ(MainForm->DTEstFiltrIni->DisplayFormat(), "dd/MM/yyyy");
    EXPECT_EQ(MainForm->FiltroCatEstadisticas, "X1,X2");
    EXPECT_TRUE(v.Errores("89").empty());
}

TEST(AccountInUse, OnlyAnOnlineAccountShowsTheSyncButton) {
    const struct {
        int tipo;
        bool visible;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        Ventana v;
        SCOPED_TRACE(c.tipo);
        v.Cuenta("C1", "dd/MM/yyyy", "1", c.tipo);
        // Starts from the opposite state, so a load that leaves the button alone fails in each
        // case.
        MainForm->ButtonOperacionesSincronizar->setVisible(!c.visible);
        ASSERT_TRUE(v.Cargar("C1"));
        // isHidden reports the button's own setting. isVisible would also depend on its parent
        // pages being shown.
        EXPECT_EQ(!MainForm->ButtonOperacionesSincronizar->isHidden(), c.visible);
    }
}

TEST(AccountInUse, LoadingResetsTheFiltersToTheAccount) {
    Ventana v;
    v.Cuenta("C1", "dd/MM/yyyy");
    // Each filter starts with a value different from the one expected after loading, so none can
    // pass by being left untouched.
    MainForm->FiltroCatEstadisticas = "A,B";
    MainForm->FiltroCuentasEstadisticas = "X";
    MainForm->FiltroCatPresupuesto = "A";
    MainForm->FiltroCuentasPresupuesto = "X,Y";
    MainForm->FiltroCatBusqueda = "";
    ASSERT_TRUE(v.Cargar("C1"));
    EXPECT_EQ(MainForm->FiltroCatEstadisticas, "");
    EXPECT_EQ(MainForm->FiltroCuentasEstadisticas, "C1");
    EXPECT_EQ(MainForm->FiltroCatPresupuesto, "TODOS_QZV");
    EXPECT_EQ(MainForm->FiltroCuentasPresupuesto, "C1");
    EXPECT_EQ(MainForm->FiltroCatBusqueda, "TODOS_QZV");
}

TEST(AccountInUse, TheTransferCategoryAndPaymentMethodAreMadeOnce) {
    Ventana v;
    v.Cuenta("C1", "dd/MM/yyyy");
    const std::string db = v.shell.app.DatabasePath();
    const auto cuenta = [&](const char* tabla) {
        // The key ends in the account id, so each account has its own row. Counting rows instead
        // of testing for one is what would reveal a duplicate.
        return QueryColumn(db, std::string("SELECT _id FROM ") + tabla + " WHERE _id='666777888-C1'").size();
    };
    ASSERT_EQ(cuenta("CATEGORIES"), 0u);
    ASSERT_TRUE(v.Cargar("C1"));
    EXPECT_EQ(cuenta("CATEGORIES"), 1u);
    EXPECT_EQ(cuenta("FORMA_DE_PAGO"), 1u);
    ASSERT_TRUE(v.Cargar("C1"));
    EXPECT_EQ(cuenta("CATEGORIES"), 1u);
    EXPECT_EQ(cuenta("FORMA_DE_PAGO"), 1u);
}

// A damaged range or a day the month lacks: logged with the step reached,
// what was applied before stays and the rest is skipped.
TEST(AccountInUse, AFailureWhileApplyingTheDatesIsLoggedWithItsStep) {
    // A damaged remembered range fails at step 2, before a year or month is worked out, so both
    // are logged as 0. With day 30 in January the first day exists but the end falls in February,
    // giving 3.2 and month 2. With today in February the first day itself cannot be made, giving
    // 3.1.
    const struct {
        bool espanol;
        int y, m, d;
        const char* dia;
        const char* desdeMov;
        const char* hastaMov;
        const char* mensaje;  // start of the logged message
        bool estadisticasAplicadas;
    } cases[] = {
        {false, 2014, 7, 10, "1", "2014-02-01", "", "PARTE=2 ano=0 mes=0 ult dia= ", false},
        {false, 2014, 7, 10, "1", "2014-02-xx", "2014-02-28", "PARTE=2 ano=0 mes=0 ult dia= ", false},
        {false, 2014, 1, 10, "30", "", "", "PARTE=3.2 ano=2014 mes=2 ult dia= ", false},
        {true, 2014, 1, 10, "30", "", "", "PARTE=3,2 ano=2014 mes=2 ult dia= ", false},
        {true, 2014, 2, 10, "30", "", "", "PARTE=3,1 ano=2014 mes=2 ult dia= ", false},
    };
    for (const auto& c : cases) {
        Ventana v;
        SCOPED_TRACE(c.mensaje);
        // The step number is written with the locale's decimal sign, so 3.2 is logged as 3,2 in
        // Spanish. The locale has to be in place before the load.
        if (c.espanol) v.shell.app.UseLocale(platform::LocaleEsES());
        v.Hoy(c.y, c.m, c.d);
        v.Cuenta("C1", "dd/MM/yyyy", c.dia);
        if (*c.desdeMov) v.Intervalo("C1", "INTERVALO_AUTO_GASTR_INGR", c.desdeMov, c.hastaMov);
        // A day that no case would produce. Finding it again after the load proves that the
        // statistics range, applied after the failing step, was never reached.
        MainForm->DTEstFiltrIni->SetDate(EncodeDate(2001, 5, 5));
        // The account is in use even so.
        EXPECT_TRUE(v.Cargar("C1"));
        EXPECT_EQ(MainForm->IdCuentaActual, "C1");
        const auto errores = v.Errores("53");
        // Exactly one entry is required, and the assertion also protects the index below.
        ASSERT_EQ(errores.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The next line requires more text after the prefix, whose wording is left open.
        EXPECT_EQ(errores[0].rfind(c.mensaje, 0), 0u) << errores[0];
        EXPECT_GT(errores[0].size(), std::string(c.mensaje).size());
        // Formats and the search range were applied before the failure.
        EXPECT_EQ(MainForm->DTOpObjAnadirFechaFin->DisplayFormat(), "dd/MM/yyyy");
        EXPECT_EQ(v.Busqueda(), Rango(std::to_string(c.y) + "-01-01", std::to_string(c.y) + "-12-31"));
        EXPECT_EQ(v.Fecha(MainForm->DTEstFiltrIni), "2001-05-05");
        // Loading goes on after the dates: the filters are reset.
        EXPECT_EQ(MainForm->FiltroCatBusqueda, "TODOS_QZV");
    }
}
