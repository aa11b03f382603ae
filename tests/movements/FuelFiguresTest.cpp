// Fuel figures: the price per volume unit while a purchase is typed, and the
// consumption of a vehicle from its purchases up to a day.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <charconv>
#include <set>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/TestDb.h"

namespace {

using Cifras = std::array<std::string, 3>;

// One purchase: its day (or moment), moment of entry, reading ("NULL" for
// none), volume and amount.
struct Compra {
    std::string fecha;
    std::string creacion;
    std::string lectura;
    double volumen;
    double importe;
};

// A number as SQL takes it, with a point whatever the desktop's locale.
std::string Sql(double valor) {
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    return std::string(texto, fin);
}

struct FuelDb : TestDb<MainFormMovements> {
    FuelDb() {
        EXPECT_TRUE(Open());
        for (const char* id : {"VEH", "VEH2"})
            Exec(std::string("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,cat_tipo_datos,tipo_categoria) VALUES('") +
                 id + "','Car','C1',1,0)");
    }
    void Add(const Compra& c, const std::string& categoria = "VEH") {
        Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_fecha,mov_fecha_creacion,id_cuenta,"
             "mov_gasofa_mileage,mov_gasofa_volum) VALUES('" +
             NuevoId() + "'," + Sql(c.importe) + ",'" + categoria + "','" + c.fecha + "','" + c.creacion +
             "','C1'," + c.lectura + "," + Sql(c.volumen) + ")");
    }
};

// The day the figures are asked for.
platform::TDateTime Dia() { return platform::EncodeDate(2026, 3, 7); }

// Types text into a control as the keyboard would, each key pressed and released.
void Type(QWidget* w, const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace

TEST(FuelFigures, ConsumptionOfAVehicleUpToADay) {
    const std::vector<Compra> tresLlenados = {{"2026-01-05", "2026-01-05 10:00:00", "1000", 40, 60},
                                              {"2026-01-20", "2026-01-20 10:00:00", "1500", 35, 52.5},
                                              {"2026-02-10", "2026-02-10 10:00:00", "2100", 30, 45}};
    // The oldest 21 purchases make the 20 intervals; any later interval
    // would bring in a volume and amount ten times as large.
    std::vector<Compra> treinta;
    for (int i = 0; i < 30; ++i)
        treinta.push_back({"2025-0" + std::to_string(1 + i / 10) + "-1" + std::to_string(i % 10), "2025-01-01 00:00:00",
                           std::to_string(1000 + 100 * i), i < 20 ? 5.0 : 50, i < 20 ? 10.0 : 100});

    // A long run without readings first: the 20 intervals lie on later
    // pages of the history, one of them across two pages.
    std::vector<Compra> tarde;
    for (int i = 0; i < 60; ++i) {
        const std::string dia = FechaSQL("SIN_HORA", platform::EncodeDate(2024, 1, 1) + i);
        tarde.push_back({dia, dia + " 10:00:00", i < 20 ? "NULL" : std::to_string(1000 + 100 * i), i < 40 ? 5.0 : 50,
                         i < 40 ? 10.0 : 100});
    }

    struct Caso {
        const char* nombre;
        std::vector<Compra> compras;
        Cifras esperado;
    };
    const Caso casos[] = {
        {"no purchase", {}, {"-", "-", "-"}},
        {"a first fill", {{"2026-01-05", "2026-01-05 10:00:00", "1000", 40, 60}}, {"-", "-", "-"}},
        // The last purchase's volume and amount do not count.
        {"three fills", tresLlenados, {"6.81818181818182", "10.2272727272727", "20"}},
        {"a fill without a reading breaks the chain",
         {{"2026-01-05", "2026-01-05 10:00:00", "1000", 40, 60},
          {"2026-01-20", "2026-01-20 10:00:00", "0", 35, 52.5},
          {"2026-02-10", "2026-02-10 10:00:00", "2100", 30, 45},
          {"2026-02-20", "2026-02-20 10:00:00", "2500", 20, 30}},
         {"7.5", "11.25", "10"}},
        {"no reading stored at all breaks it too",
         {{"2026-01-05", "2026-01-05 10:00:00", "1000", 40, 60},
          {"2026-01-20", "2026-01-20 10:00:00", "NULL", 35, 52.5},
          {"2026-02-10", "2026-02-10 10:00:00", "2100", 30, 45}},
         {"-", "-", "-"}},
        {"a lower reading",
         {{"2026-01-05", "2026-01-05 10:00:00", "1000", 40, 60}, {"2026-01-20", "2026-01-20 10:00:00", "900", 35, 52.5}},
         {"-40", "-60", "10"}},
        // The day itself counts, also when stored as a moment; the next does not.
        {"up to the day",
         {{"2026-03-01", "2026-03-01 10:00:00", "1000", 40, 60},
          {"2026-03-07 18:30:00", "2026-03-07 18:30:00", "1500", 35, 52.5},
          {"2026-03-08", "2026-03-08 08:00:00", "1400", 30, 45}},
         {"8", "12", "10"}},
        // Purchases of one day in the order they were entered.
        {"one day, by entry",
         {{"2026-02-01", "2026-02-01 20:00:00", "1500", 35, 52.5}, {"2026-02-01", "2026-02-01 08:00:00", "1000", 40, 60}},
         {"8", "12", "10"}},
        {"thirty fills", treinta, {"5", "10", "95"}},
        {"readings only after a long run without", tarde, {"5", "10", "95"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FuelDb db;
        for (const Compra& compra : c.compras) db.Add(compra);
        // Another vehicle's purchases are its own.
        db.Add({"2026-01-10", "2026-01-10 10:00:00", "1200", 99, 99}, "VEH2");
        EXPECT_EQ(db.form.CalcularConsumoGasofa(db.q, "VEH", Dia()), c.esperado);
    }
}

// The figures of many days from one walk of the purchases are each day's
// own: days before, between, on (as moments too) and after the purchases,
// in any order, with breaks in the chain and more than 20 intervals.
TEST(FuelFigures, ManyDaysFromOneWalkAreEachDaysOwn) {
    FuelDb db;
    std::vector<platform::TDateTime> dias;
    for (int i = 0; i < 45; ++i) {
        const platform::TDateTime d = platform::EncodeDate(2025, 1, 1) + 3 * i;
        const std::string dia = FechaSQL(i % 4 == 0 ? "IGUAL" : "SIN_HORA", d);
        const std::string lectura = i % 7 == 3 ? "NULL" : i % 11 == 5 ? "0" : std::to_string(1000 + 90 * i + i % 3);
        db.Add({dia, dia.substr(0, 10) + " 09:00:00", lectura, 20.0 + i % 5, 30.0 + i});
        // A second purchase the same day on some days.
        if (i % 6 == 1) db.Add({dia, dia.substr(0, 10) + " 18:00:00", std::to_string(1040 + 90 * i), 7, 11});
        dias.push_back(d + 1);
        dias.push_back(d);
    }
    db.Add({"2025-02-02", "2025-02-02 10:00:00", "1", 99, 99}, "VEH2");
    dias.push_back(platform::EncodeDate(2024, 12, 1));
    dias.push_back(platform::EncodeDate(2030, 1, 1));
    std::reverse(dias.begin() + 10, dias.begin() + 40);

    StatementTrace traza(db.form.LiteConnection1);
    const std::vector<Cifras> juntas = db.form.ConsumosGasofa(db.q, "VEH", dias);
    const size_t paginas = traza.Containing("m.mov_gasofa_mileage").size();
    EXPECT_LE(paginas, 3u) << "pages of one walk, not one statement per day";
    ASSERT_EQ(juntas.size(), dias.size());
    std::set<Cifras> distintas;
    for (size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE(FechaSQL("SIN_HORA", dias[i]));
        EXPECT_EQ(juntas[i], db.form.CalcularConsumoGasofa(db.q, "VEH", dias[i]));
        distintas.insert(juntas[i]);
    }
    EXPECT_GT(distintas.size(), 15u) << "the days must see different figures";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(FuelFigures, ConsumptionInTheUsersNotation) {
    FuelDb db;
    db.app.UseLocale(platform::LocaleEsES());
    db.Add({"2026-01-05", "2026-01-05 10:00:00", "1000", 40, 60});
    db.Add({"2026-01-20", "2026-01-20 10:00:00", "1500", 35, 52.5});
    db.Add({"2026-02-10", "2026-02-10 10:00:00", "2100", 30, 45});
    EXPECT_EQ(db.form.CalcularConsumoGasofa(db.q, "VEH", Dia()), (Cifras{"6,81818181818182", "10,2272727272727", "20"}));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(FuelFigures, PriceWhileTyping) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    auto* f = MainForm;
    // A long run without readings first: the 20 intervals lie on later
    // pages of the history, one of them across two pages.
    std::vector<Compra> tarde;
    for (int i = 0; i < 60; ++i) {
        const std::string dia = FechaSQL("SIN_HORA", platform::EncodeDate(2024, 1, 1) + i);
        tarde.push_back({dia, dia + " 10:00:00", i < 20 ? "NULL" : std::to_string(1000 + 100 * i), i < 40 ? 5.0 : 50,
                         i < 40 ? 10.0 : 100});
    }

    struct Caso {
        const char* nombre;
        bool espanol;
        bool pestana;
        const char* cantidad;
        const char* volumen;
        const char* precio;
        const char* indicacion;
    };
    const Caso casos[] = {
        {"amount / volume", false, true, "50", "40", "1.25", ""},
        {"the user's decimal comma", true, true, "50", "40", "1,25", ""},
        {"rounded to 2 decimals", false, true, "60", "35", "1.71", ""},
        {"a zero volume", false, true, "50", "0", "", "-"},
        {"a volume that is no number", false, true, "50", "1.2.3", "", "-"},
        {"no volume yet", false, true, "50", "", "9.99", ""},
        {"the fuel tab hidden", false, false, "50", "40", "9.99", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto es = platform::LocaleEsES();
        const auto en = platform::LocaleEnUS();
        shell.app.UseLocale(c.espanol ? es : en);
        f->PaginaGastIngrAnadirDatosGasofa->SetTabVisible(c.pestana);
        f->EditIngrGastCantidad->SetText("");
        f->EditIngrGastVolumen->SetText("");
        f->EditIngrGastCoste->SetText("9.99");
        f->EditIngrGastCoste->setPlaceholderText("");
        // The price follows either field: the volume first, then the amount.
        Type(f->EditIngrGastVolumen, c.volumen);
        Type(f->EditIngrGastCantidad, c.cantidad);
        EXPECT_EQ(f->EditIngrGastCoste->Text(), c.precio);
        EXPECT_EQ(f->EditIngrGastCoste->placeholderText().toStdString(), c.indicacion);
    }
    // After a zero volume the price comes back once the volume is a number.
    shell.app.UseLocale(platform::LocaleEnUS());
    f->PaginaGastIngrAnadirDatosGasofa->SetTabVisible(true);
    f->EditIngrGastVolumen->SetText("");
    Type(f->EditIngrGastVolumen, "0");
    EXPECT_EQ(f->EditIngrGastCoste->placeholderText().toStdString(), "-");
    Type(f->EditIngrGastVolumen, "4");
    EXPECT_EQ(f->EditIngrGastCoste->Text(), "12.50");
    EXPECT_EQ(f->EditIngrGastCoste->placeholderText().toStdString(), "");
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}
