// The movement store: inserts and updates of every column, the amount and
// fuel numbers, texts kept verbatim, and refusals that write nothing.
#include <gtest/gtest.h>

#include "tests/movements/MovementDb.h"

namespace {

// The value is compared as SQL text, so the quotes carry the storage type: a text column reads
// 'CAT-A' with its quotes, a real reads 1.234 without them.
struct Columna {
    const char* columna;
    const char* valor;  // as SQL quotes it
};

// EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each wrong
// column by name.
void EsperarColumnas(const MovementDb& db, const std::string& id, const std::vector<Columna>& columnas) {
    for (const Columna& c : columnas) EXPECT_EQ(db.Mov(id, c.columna), c.valor) << c.columna;
}

}  // namespace

// Both halves write one row, and the second record gives each column a different value from the
// one stored before, so a column the update skipped would still show its old content.
TEST(MovementStore, InsertThenUpdateRoundTripsEveryColumn) {
    MovementDb db;
    RegistroMovimiento a{};
    a[0] = "CAT-A";
    // The sign is dropped and the point kept, so this is stored as 1.234, not 1234.
    a[1] = "-1.234";  // no thousands here: a decimal point
    a[2] = "2026-02-28";
    a[3] = "1";
    a[4] = "Rent";
    a[5] = "February";
    a[6] = "1";
    a[7] = "REP-A";
    a[8] = "1";  // an insert always starts not done
    a[9] = "LINK-A";
    a[10] = "ACC-OTHER";
    a[11] = "FP-A";
    // A comma works as the decimal mark too: 120345,5 is stored as 120345.5.
    a[12] = "120345,5";
    a[13] = "40,25";
    a[14] = "1,659";
    // On insert a filled slot 19 becomes the row's id instead of a generated one.
    a[19] = "PRESET-ID";
    // An empty first argument selects the insert, and the answer is the id of the stored row.
    // ASSERT, because the checks that follow need that row.
    ASSERT_EQ(db.form.GuardarMovimiento("", db.q, a, "ACC"), "PRESET-ID");
    EsperarColumnas(db, "PRESET-ID",
                    {{"mov_categoria", "'CAT-A'"}, {"mov_cantidad", "1.234"}, {"mov_fecha", "'2026-02-28'"},
                     {"mov_tipo_mov", "1"}, {"mov_nombre", "'Rent'"}, {"mov_notas", "'February'"},
                     {"mov_tiene_foto_perso", "1"}, {"mov_id_repeticion", "'REP-A'"}, {"mov_repeticion_hecha", "0"},
                     {"mov_enlazado_con", "'LINK-A'"}, {"mov_trans_cuenta_ori_dest", "'ACC-OTHER'"},
                     {"mov_id_forma_pago", "'FP-A'"}, {"mov_gasofa_mileage", "120345.5"},
                     {"mov_gasofa_volum", "40.25"}, {"mov_gasofa_coste_litro", "1.659"}, {"id_cuenta", "'ACC'"},
                     {"mov_fecha_creacion", "'2026-03-07 09:05:03'"}, {"sync_mod", "0"}});

    // Raised by hand so that the 0 expected after the update can only come from the update itself.
    db.Exec("UPDATE MOVIMENTS SET sync_mod=1");
    // Moving the clock a day on shows that mov_fecha_creacion keeps the time of the insert.
    db.app.clock.Set(platform::EncodeDateTime(2026, 3, 8, 10, 0, 0));
    RegistroMovimiento b{};
    b[0] = "CAT-B";
    b[1] = "7";
    b[2] = "2026-03-01";
    b[3] = "0";
    b[4] = "Rent (March)";
    b[5] = "paid late";
    b[6] = "0";
    b[7] = "-1";
    b[8] = "1";
    b[9] = "LINK-B";
    b[10] = "ACC-THIRD";
    b[11] = "FP-B";
    b[12] = "9";
    b[13] = "0,5";
    b[14] = "2";
    // An update finds its row by the first argument, so this slot must neither rename the row nor
    // add a second one.
    b[19] = "IGNORED-ON-UPDATE";
    ASSERT_EQ(db.form.GuardarMovimiento("PRESET-ID", db.q, b, "ACC-NEW"), "PRESET-ID");
    EXPECT_EQ(db.Count("MOVIMENTS"), 1);
    EsperarColumnas(db, "PRESET-ID",
                    {{"mov_categoria", "'CAT-B'"}, {"mov_cantidad", "7.0"}, {"mov_fecha", "'2026-03-01'"},
                     {"mov_tipo_mov", "0"}, {"mov_nombre", "'Rent (March)'"}, {"mov_notas", "'paid late'"},
                     {"mov_tiene_foto_perso", "0"}, {"mov_id_repeticion", "'-1'"}, {"mov_repeticion_hecha", "1"},
                     {"mov_enlazado_con", "'LINK-B'"}, {"mov_trans_cuenta_ori_dest", "'ACC-THIRD'"},
                     {"mov_id_forma_pago", "'FP-B'"}, {"mov_gasofa_mileage", "9.0"}, {"mov_gasofa_volum", "0.5"},
                     {"mov_gasofa_coste_litro", "2.0"}, {"id_cuenta", "'ACC-NEW'"},
                     {"mov_fecha_creacion", "'2026-03-07 09:05:03'"}, {"sync_mod", "0"}});
}

TEST(MovementStore, InsertFillsLinkAndFuelAndMakesAnIdForABlankOne) {
    MovementDb db;
    // An id made only of spaces and tabs counts as blank and leads to an insert, not to an update
    // that matches no row.
    const std::string id = db.form.GuardarMovimiento("  \t", db.q, Movimiento(), "ACC");
    ASSERT_EQ(id.size(), 36u);
    EsperarColumnas(db, id,
                    {{"mov_enlazado_con", "'-1'"}, {"mov_gasofa_mileage", "0.0"}, {"mov_gasofa_volum", "0.0"},
                     {"mov_gasofa_coste_litro", "0.0"}, {"mov_repeticion_hecha", "0"}});
    // The same input again must give a new id, since ids are not derived from the record's
    // content.
    EXPECT_NE(db.form.GuardarMovimiento("", db.q, Movimiento(), "ACC"), id);
}

// Empty slots leave their columns alone on update, but the fuel columns are the exception: they
// are rewritten each time, so the mileage of 100 falls back to 0.0 when slot 12 comes in empty.
TEST(MovementStore, UpdateWritesOnlyFilledSlotsAndTheFuelColumns) {
    MovementDb db;
    RegistroMovimiento a = Movimiento("5");
    a[9] = "LINK";
    a[12] = "100";
    const std::string id = db.form.GuardarMovimiento("", db.q, a, "ACC");
    ASSERT_FALSE(id.empty());
    db.Exec("UPDATE MOVIMENTS SET sync_mod=1");
    db.app.clock.Set(platform::EncodeDateTime(2026, 4, 1, 8, 0, 0));
    RegistroMovimiento b{};
    b[1] = "+8,25";
    EXPECT_EQ(db.form.GuardarMovimiento(id, db.q, b, "ACC2"), id);
    EsperarColumnas(db, id,
                    {{"mov_cantidad", "8.25"}, {"id_cuenta", "'ACC2'"}, {"mov_gasofa_mileage", "0.0"},
                     {"sync_mod", "0"}, {"mov_nombre", "'Lunch'"}, {"mov_notas", "'with Ana'"},
                     {"mov_fecha", "'2026-03-10'"}, {"mov_enlazado_con", "'LINK'"}, {"mov_categoria", "'CAT-1'"},
                     {"mov_fecha_creacion", "'2026-03-07 09:05:03'"}});
    // An empty account leaves the account as it is.
    EXPECT_EQ(db.form.GuardarMovimiento(id, db.q, b, ""), id);
    EXPECT_EQ(db.Mov(id, "id_cuenta"), "'ACC2'");
}

namespace {

// The stored side is the text of a real, hence 3.0 and not 3 for a typed -3.
struct AmountCase {
    const char* typed;
    const char* stored;
};

class MovementAmount : public ::testing::TestWithParam<AmountCase> {};

}  // namespace

TEST_P(MovementAmount, IsStoredAsAnUnsignedNumberOnInsertAndUpdate) {
    const AmountCase c = GetParam();
    MovementDb db;
    const RegistroMovimiento r = Movimiento(c.typed);
    const std::string id = db.form.GuardarMovimiento("", db.q, r, "ACC");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(db.Mov(id, "mov_cantidad"), c.stored);
    // This query has no WHERE, so it must run while the table holds a single row, before the
    // second insert.
    EXPECT_EQ(db.Scalar("SELECT typeof(mov_cantidad) FROM MOVIMENTS"), "real");
    EXPECT_EQ(r[1], c.typed);  // the caller's record keeps what was typed

    // Starts from 99, an amount none of the cases expects, so the update has to replace it to
    // pass.
    const std::string otro = db.form.GuardarMovimiento("", db.q, Movimiento("99"), "ACC");
    EXPECT_EQ(db.form.GuardarMovimiento(otro, db.q, r, "ACC"), otro);
    EXPECT_EQ(db.Mov(otro, "mov_cantidad"), c.stored);
}

// Signs are removed rather than calculated with, even inside the number: 1-2 gives 12.0, not -1.
INSTANTIATE_TEST_SUITE_P(Typed, MovementAmount,
                         ::testing::Values(AmountCase{"12,50", "12.5"}, AmountCase{"12.50", "12.5"},
                                           AmountCase{"-3", "3.0"}, AmountCase{"+3", "3.0"},
                                           AmountCase{"-12,50", "12.5"}, AmountCase{"1-2", "12.0"},
                                           AmountCase{"0", "0.0"}, AmountCase{",5", "0.5"}));

namespace {

struct RefusedCase {
    size_t slot;
    const char* value;
    bool onInsert = true;  // slot 8 is read by updates only
};

class MovementRefused : public ::testing::TestWithParam<RefusedCase> {};

}  // namespace

// Each bad value is tried on an insert and then on an update of a good row. Both must answer an
// empty string and log one UG_01 error.
TEST_P(MovementRefused, ANumberThatIsNotPlainWritesNothing) {
    const RefusedCase c = GetParam();
    MovementDb db;
    RegistroMovimiento r = Movimiento();
    r[c.slot] = c.value;
    // An insert ignores slot 8 and stores 0, so a bad value there would not be refused.
    if (c.onInsert) {
        EXPECT_EQ(db.form.GuardarMovimiento("", db.q, r, "ACC"), "");
        EXPECT_EQ(db.Count("MOVIMENTS"), 0);
    }

    const std::string id = db.form.GuardarMovimiento("", db.q, Movimiento("4"), "ACC");
    ASSERT_FALSE(id.empty());
    db.Exec("UPDATE MOVIMENTS SET sync_mod=1");
    // A valid new name travels with the bad number; finding Lunch afterwards proves the update is
    // refused whole, not column by column.
    r[4] = "changed";
    EXPECT_EQ(db.form.GuardarMovimiento(id, db.q, r, "ACC"), "");
    EXPECT_EQ(db.Scalar("SELECT mov_cantidad||'|'||mov_nombre||'|'||sync_mod FROM MOVIMENTS"), "4.0|Lunch|1");
    // Two refusals for most cases, one for slot 8, where only the update was tried.
    EXPECT_EQ(db.Errors("UG_01"), c.onInsert ? 2 : 1);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='MOVIMENTS'"), "1");
}

// Forms that SQL itself could read as numbers or expressions, such as 1e5, 0x10 or 0 OR 1=1, are
// refused along with plain garbage.
INSTANTIATE_TEST_SUITE_P(
    Slots, MovementRefused,
    ::testing::Values(RefusedCase{1, "1.234,50"}, RefusedCase{1, "1e5"}, RefusedCase{1, "12; DROP TABLE MOVIMENTS"},
                      RefusedCase{1, "12,5,0"}, RefusedCase{1, "1 2"}, RefusedCase{1, "abc"},
                      RefusedCase{1, "0x10"}, RefusedCase{3, "0 OR 1=1"}, RefusedCase{6, "1)"},
                      RefusedCase{8, "1,mov_cantidad=0", false}, RefusedCase{12, "12a"}, RefusedCase{13, "1.2.3"},
                      RefusedCase{14, "NaN"}));

// An insert has no earlier amount to fall back on, while an update treats the empty slot as "keep
// what is there".
TEST(MovementStore, AnEmptyAmountIsRefusedOnInsertAndLeftAloneOnUpdate) {
    MovementDb db;
    EXPECT_EQ(db.form.GuardarMovimiento("", db.q, Movimiento(""), "ACC"), "");
    EXPECT_EQ(db.Count("MOVIMENTS"), 0);
    const std::string id = db.form.GuardarMovimiento("", db.q, Movimiento("4"), "ACC");
    EXPECT_EQ(db.form.GuardarMovimiento(id, db.q, Movimiento(""), "ACC"), id);
    EXPECT_EQ(db.Mov(id, "mov_cantidad"), "4.0");
}

TEST(MovementStore, TextsAreStoredVerbatimEveryTimeTheRecordIsStored) {
    MovementDb db;
    RegistroMovimiento r = Movimiento("-12,50");
    r[4] = "Children's \"toys\" 100% off_ ' OR '1'='1";
    std::string notas;
    while (notas.size() < 2000) notas += "it's 50% -- of Ana's; café ";
    // In UTF-8 the phrase takes 28 bytes, so 71 repeats fill 1988 and the last 12 end after "-- ".
    // The cut never splits the é, and the trailing space must survive too.
    notas.resize(2000);
    r[5] = notas;
    r[0] = "CAT'%";
    const RegistroMovimiento antes = r;
    std::vector<std::string> ids;
    // Three inserts from one record would reveal quote doubling that builds up from one call to
    // the next.
    for (int i = 0; i < 3; ++i) ids.push_back(db.form.GuardarMovimiento("", db.q, r, "ACC'1"));
    EXPECT_EQ(r, antes);
    for (const std::string& id : ids) {
        ASSERT_EQ(id.size(), 36u);
        // Read without SQL quoting, so the result can be compared directly with the typed text.
        EXPECT_EQ(db.Scalar("SELECT mov_nombre FROM MOVIMENTS WHERE _id=" + TextoSQL(id)), r[4]);
        EXPECT_EQ(db.Scalar("SELECT mov_notas FROM MOVIMENTS WHERE _id=" + TextoSQL(id)), notas);
        EXPECT_EQ(db.Scalar("SELECT mov_categoria||'|'||id_cuenta FROM MOVIMENTS WHERE _id=" + TextoSQL(id)),
                  "CAT'%|ACC'1");
    }
    // The same texts through an update.
    RegistroMovimiento u{};
    u[4] = "O'Brien's 100%";
    u[5] = notas;
    EXPECT_EQ(db.form.GuardarMovimiento(ids[0], db.q, u, ""), ids[0]);
    EXPECT_EQ(db.Scalar("SELECT mov_nombre FROM MOVIMENTS WHERE _id=" + TextoSQL(ids[0])), u[4]);
    EXPECT_EQ(db.Scalar("SELECT mov_notas FROM MOVIMENTS WHERE _id=" + TextoSQL(ids[0])), notas);
}

TEST(MovementStore, ARefusedStatementAnswersEmptyAndChangesNothing) {
    MovementDb db;
    db.AddMov("TAKEN", "ACC", "2026-01-01");
    RegistroMovimiento r = Movimiento();
    // The preset id collides with the existing row, so the database rejects the insert; the old
    // row must stay as it was.
    r[19] = "TAKEN";
    EXPECT_EQ(db.form.GuardarMovimiento("", db.q, r, "ACC"), "");
    EXPECT_EQ(db.Scalar("SELECT mov_nombre||'|'||mov_fecha FROM MOVIMENTS"), "old|2026-01-01");
    EXPECT_EQ(db.Errors("UG_01"), 1);
    // An update of an id no row has changes nothing and still answers it.
    EXPECT_EQ(db.form.GuardarMovimiento("MISSING", db.q, Movimiento(), "ACC"), "MISSING");
    // The update does not turn into an insert, so a returned id is no proof that the row exists.
    EXPECT_EQ(db.Count("MOVIMENTS"), 1);
}
