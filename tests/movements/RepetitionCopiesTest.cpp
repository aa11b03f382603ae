// The create-now copies of a movement: their days for each interval, their
// links and columns, the replacement of earlier copies, and refusals and
// failures that leave the earlier copies as they were.
#include <gtest/gtest.h>

#include "tests/movements/MovementDb.h"

using platform::EncodeDate;

namespace {

// Builds a repetition record: slot 0 is the count, slot 1 the interval, slot 2 the first day. Here
// `cuenta` is that count, not an account id as in the other helpers. By the cases below, interval
// 0 steps by days, 1 by weeks, 2 by months and 3 by years.
RegistroRepeticion Cada(const std::string& periodo, const std::string& proxima, const std::string& cuenta = "1") {
    RegistroRepeticion r{};
    r[0] = cuenta;
    r[1] = periodo;
    r[2] = proxima;
    r[3] = "0";
    return r;
}

// The source movement stored as the editor stores it, its id in slot 19.
RegistroMovimiento Fuente(MovementDb& db, const std::string& fecha, const std::string& cuenta = "ACC") {
    // The signed amount with a decimal comma is stored as 20.5, which the column checks on the
    // copies rely on.
    RegistroMovimiento r = Movimiento("-20,5", fecha);
    r[4] = "Gym's fee";
    r[6] = "1";  // the source has its own photo
    r[7] = "REP-OLD";
    r[10] = "ACC-X";
    r[12] = "3";
    // Slot 19 gets the id only after the save, as the copies link to it. An empty id means the
    // save failed; EXPECT reports that but lets the test run on.
    r[19] = db.form.GuardarMovimiento("", db.q, r, cuenta);
    EXPECT_FALSE(r[19].empty());
    return r;
}

// Days of the movements linked to `fuente`, sorted, so insertion order does not matter. The
// account is fixed to ACC: a source saved under another one would give an empty list.
std::vector<std::string> DiasCopias(const MovementDb& db, const std::string& fuente) {
    return db.Column("SELECT mov_fecha FROM MOVIMENTS WHERE id_cuenta='ACC' AND mov_enlazado_con=" +
                     TextoSQL(fuente) + " ORDER BY mov_fecha");
}

// One interval and first day, the limit as year, month and day, and the days the copies must fall
// on.
struct CopiesCase {
    const char* periodo;
    const char* proxima;
    int limite[3];
    std::vector<std::string> dias;
};

class RepetitionCopies : public ::testing::TestWithParam<CopiesCase> {};

}  // namespace

TEST_P(RepetitionCopies, FallOnEachIntervalFromTheNextDayToTheLimit) {
    const CopiesCase& c = GetParam();
    MovementDb db;
    const RegistroMovimiento fuente = Fuente(db, "2024-01-01");
    // 0.99 of a day puts the limit late in the evening of its date. A copy on the limit day still
    // counts, and the time part must not let in one of the day after.
    const platform::TDateTime limite = EncodeDate(c.limite[0], c.limite[1], c.limite[2]) + 0.99;
    ASSERT_TRUE(db.form.CrearRepeticionesHasta(db.q, fuente, fuente[19], "ACC", Cada(c.periodo, c.proxima), limite));
    EXPECT_EQ(DiasCopias(db, fuente[19]), c.dias);
}

// Each step starts from the copy before it, so a day shortened by a short month stays short: 31
// January gives 28 February and then 28 March, not 31 March. Yearly copies from 29 February 2024
// likewise stay on the 28th, even in leap year 2028. Weekly from 24 December 2026 stops at the
// 31st, since 7 January is past the limit of the 6th. A limit before the first day succeeds with
// no copies, and the last case must end at 31 December 9999 without needing a day after it.
INSTANTIATE_TEST_SUITE_P(
    Intervals, RepetitionCopies,
    ::testing::Values(
        CopiesCase{"2", "2026-03-15", {2026, 6, 15}, {"2026-03-15", "2026-04-15", "2026-05-15", "2026-06-15"}},
        CopiesCase{"2", "2026-01-31", {2026, 6, 30},
                   {"2026-01-31", "2026-02-28", "2026-03-28", "2026-04-28", "2026-05-28", "2026-06-28"}},
        CopiesCase{"2", "2024-01-31", {2024, 3, 31}, {"2024-01-31", "2024-02-29", "2024-03-29"}},
        CopiesCase{"0", "2026-12-30", {2027, 1, 2}, {"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02"}},
        CopiesCase{"1", "2024-02-15", {2024, 3, 7}, {"2024-02-15", "2024-02-22", "2024-02-29", "2024-03-07"}},
        CopiesCase{"1", "2026-12-24", {2027, 1, 6}, {"2026-12-24", "2026-12-31"}},
        CopiesCase{"3", "2024-02-29", {2028, 3, 1},
                   {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-28"}},
        CopiesCase{"2", "2026-03-15", {2026, 3, 15}, {"2026-03-15"}},
        CopiesCase{"2", "2026-03-15", {2026, 3, 14}, {}},
        CopiesCase{"0", "9999-12-30", {9999, 12, 31}, {"9999-12-30", "9999-12-31"}}));

TEST(RepetitionCopies, AreTheSourceWithItsLinkAndWithoutRepetitionOrPhoto) {
    MovementDb db;
    const RegistroMovimiento fuente = Fuente(db, "2026-03-10");
    const RegistroMovimiento antes = fuente;
    // The count does not step the copies: 2 makes the same set as 1.
    ASSERT_TRUE(db.form.CrearRepeticionesHasta(db.q, fuente, fuente[19], "ACC", Cada("2", "2026-03-15", "2"),
                                               EncodeDate(2026, 6, 15)));
    // The copies differ from the source in link, photo and repetition, yet the record passed in
    // must come back unchanged.
    EXPECT_EQ(fuente, antes);
    EXPECT_EQ(DiasCopias(db, fuente[19]),
              (std::vector<std::string>{"2026-03-15", "2026-04-15", "2026-05-15", "2026-06-15"}));
    // Each copy gets an id of its own, 36 characters long. Other tests use that length to tell
    // generated ids from the short ones they insert by hand.
    EXPECT_EQ(db.Count("MOVIMENTS", "_id<>" + TextoSQL(fuente[19]) + " AND length(_id)=36"), 4);
    // All conditions sit in one count, so a single wrong column on any copy brings it below 4. The
    // source had a photo and REP-OLD, so the 0 and '-1' here must have been set for the copies,
    // not carried over.
    EXPECT_EQ(db.Count("MOVIMENTS",
                       "mov_enlazado_con=" + TextoSQL(fuente[19]) +
                           " AND mov_id_repeticion='-1' AND mov_tiene_foto_perso=0 AND mov_cantidad=20.5 AND "
                           "mov_nombre='Gym''s fee' AND mov_notas='with Ana' AND mov_categoria='CAT-1' AND "
                           "mov_tipo_mov=0 AND mov_id_forma_pago='FP-1' AND mov_trans_cuenta_ori_dest='ACC-X' AND "
                           "mov_gasofa_mileage=3 AND id_cuenta='ACC' AND mov_repeticion_hecha=0 AND sync_mod=0"),
              4);
    // The source itself is untouched.
    EXPECT_EQ(db.Scalar("SELECT mov_tiene_foto_perso||'|'||mov_id_repeticion||'|'||mov_enlazado_con FROM MOVIMENTS "
                        "WHERE _id=" + TextoSQL(fuente[19])),
              "1|REP-OLD|-1");
}

TEST(RepetitionCopies, SavingAgainReplacesTheCopiesFromTheSourcesDayOn) {
    MovementDb db;
    const RegistroMovimiento fuente = Fuente(db, "2026-03-10");
    const std::string& id = fuente[19];
    db.AddMov("BEFORE", "ACC", "2026-03-01", id);            // dated before the source: stays
    db.AddMov("SAME-DAY", "ACC", "2026-03-10", id);          // from the source's day on: replaced
    db.AddMov("AFTER", "ACC", "2026-04-20", id);
    db.AddMov("MOMENT", "ACC", "2026-03-11 00:00:00", id);   // a moment text counts by its day
    db.AddMov("OTHER-ACC", "ACC2", "2026-04-20", id);        // another account's: stays
    db.AddMov("UNLINKED", "ACC", "2026-04-20", "SOMEONE");   // linked to another: stays
    ASSERT_TRUE(db.form.CrearRepeticionesHasta(db.q, fuente, id, "ACC", Cada("1", "2026-03-17"),
                                               EncodeDate(2026, 3, 31)));
    // The length filter leaves out the new copies and the source, whose ids are generated, so only
    // the surviving hand-made rows are listed.
    EXPECT_EQ(db.Column("SELECT _id FROM MOVIMENTS WHERE length(_id)<36 ORDER BY _id"),
              (std::vector<std::string>{"BEFORE", "OTHER-ACC", "UNLINKED"}));
    // The first day is BEFORE, which is still linked to the source; the other three are the new
    // weekly copies.
    EXPECT_EQ(DiasCopias(db, id), (std::vector<std::string>{"2026-03-01", "2026-03-17", "2026-03-24", "2026-03-31"}));
    // Each replaced copy leaves a deletion in the queue under its own account. The rows that
    // stayed and the new copies add nothing to it.
    EXPECT_EQ(db.Column("SELECT sub_id_subir||'|'||sub_taula||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR "
                        "ORDER BY sub_id_subir"),
              (std::vector<std::string>{"AFTER|MOVIMENTS|ELIMINAR|ACC", "MOMENT|MOVIMENTS|ELIMINAR|ACC",
                                        "SAME-DAY|MOVIMENTS|ELIMINAR|ACC"}));
}

TEST(RepetitionCopies, LinkedDeletionTakesBothIdsFromTheDayInTheAccount) {
    MovementDb db;
    db.AddMov("A1", "ACC", "2026-03-10", "ID-A");
    db.AddMov("B1", "ACC", "2026-05-01", "ID-B");
    db.AddMov("A0", "ACC", "2026-03-09", "ID-A");
    db.AddMov("C1", "ACC", "2026-05-01", "ID-C");
    db.AddMov("B2", "ACC'2", "2026-05-01", "ID-B");
    // The day is inclusive: A1 on 10 March goes, A0 on the 9th stays. C1 has a third link and B2
    // another account, so both stay.
    EXPECT_TRUE(db.form.EliminarMovimientosEnlazados(db.q, "ACC", "2026-03-10", "ID-A", "ID-B"));
    EXPECT_EQ(db.Column("SELECT _id FROM MOVIMENTS ORDER BY _id"), (std::vector<std::string>{"A0", "B2", "C1"}));
    EXPECT_EQ(db.Column("SELECT sub_id_subir FROM A_SUBIR ORDER BY sub_id_subir"),
              (std::vector<std::string>{"A1", "B1"}));
    // The link value of unlinked movements is no id: nothing goes.
    db.AddMov("U1", "ACC", "2026-05-01");
    // Having nothing to delete is a success, not a failure.
    EXPECT_TRUE(db.form.EliminarMovimientosEnlazados(db.q, "ACC", "2026-01-01", "-1", ""));
    EXPECT_EQ(db.Count("MOVIMENTS", "_id='U1'"), 1);
    // Ids and account with apostrophes are values, not SQL.
    EXPECT_TRUE(db.form.EliminarMovimientosEnlazados(db.q, "ACC'2", "2026-01-01", "x' OR '1'='1", "ID-B"));
    // Only B2 has gone, matched by the second id within account ACC'2. Had the first id been read
    // as SQL, its OR could have matched rows of other links.
    EXPECT_EQ(db.Column("SELECT _id FROM MOVIMENTS ORDER BY _id"), (std::vector<std::string>{"A0", "C1", "U1"}));
}

namespace {

// A repetition record that must be refused, with the text shown when a check fails.
struct RefusedCopies {
    RegistroRepeticion repeticion;
    const char* why;
};

class RepetitionCopiesRefused : public ::testing::TestWithParam<RefusedCopies> {};

}  // namespace

TEST_P(RepetitionCopiesRefused, LeaveTheEarlierCopiesAndMakeNone) {
    const RefusedCopies& c = GetParam();
    MovementDb db;
    const RegistroMovimiento fuente = Fuente(db, "2026-03-10");
    db.AddMov("EARLIER", "ACC", "2026-04-10", fuente[19]);
    // The limit lies months after the first day of the records that have a valid one, so a refusal
    // comes from the record and not from an empty range.
    EXPECT_FALSE(db.form.CrearRepeticionesHasta(db.q, fuente, fuente[19], "ACC", c.repeticion,
                                                EncodeDate(2026, 12, 31)))
        << c.why;
    // The two are the source and EARLIER. With the empty queue this shows that the record is
    // checked before any earlier copy is given up.
    EXPECT_EQ(db.Count("MOVIMENTS"), 2) << c.why;
    EXPECT_EQ(db.Count("A_SUBIR"), 0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RepetitionCopiesRefused,
    ::testing::Values(RefusedCopies{Cada("2", "2026-03-15", "0"), "count 0"},
                      RefusedCopies{Cada("2", "2026-03-15", "1.5"), "count 1.5"},
                      RefusedCopies{Cada("4", "2026-03-15"), "interval 4"},
                      RefusedCopies{Cada("", "2026-03-15"), "no interval"},
                      RefusedCopies{Cada("2", "2026-02-30"), "no such day"},
                      RefusedCopies{Cada("2", ""), "no day"}, RefusedCopies{Cada("2", "15/03/x"), "not a day"}));

TEST(RepetitionCopies, NeedAStoredSourceToLinkTo) {
    // The source is stored, but the id handed over is empty, the value for no link, or blanks.
    // Each id gets a new database, so the counts and logged errors start from zero.
    for (const char* id : {"", "-1", "  "}) {
        MovementDb db;
        const RegistroMovimiento fuente = Fuente(db, "2026-03-10");
        // This row has no link. Were "-1" taken as a source id, replacing its copies would delete
        // this unrelated movement.
        db.AddMov("UNLINKED", "ACC", "2026-04-10");
        EXPECT_FALSE(db.form.CrearRepeticionesHasta(db.q, fuente, id, "ACC", Cada("2", "2026-03-15"),
                                                    EncodeDate(2026, 6, 15)));
        EXPECT_EQ(db.Count("MOVIMENTS"), 2) << "'" << id << "'";
        EXPECT_EQ(db.Errors("267"), 1);
    }
}

TEST(RepetitionCopies, ACopyThatFailsUndoesTheWholeReplacement) {
    MovementDb db;
    const RegistroMovimiento fuente = Fuente(db, "2026-03-10");
    db.AddMov("EARLIER", "ACC", "2026-04-10", fuente[19]);
    // Monthly copies from 15 March reach 15 May on the third insert, so the failure comes after
    // two copies have gone in. ABORT undoes only the failing statement; the two copies go and
    // EARLIER returns only if the whole replacement runs in one transaction.
    db.Exec("CREATE TRIGGER no_mayo BEFORE INSERT ON MOVIMENTS WHEN NEW.mov_fecha='2026-05-15' "
            "BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(db.form.CrearRepeticionesHasta(db.q, fuente, fuente[19], "ACC", Cada("2", "2026-03-15"),
                                                EncodeDate(2026, 6, 15)));
    EXPECT_EQ(db.Column("SELECT _id FROM MOVIMENTS WHERE mov_enlazado_con=" + TextoSQL(fuente[19])),
              std::vector<std::string>{"EARLIER"});
    // The queued deletion of EARLIER must be undone too, or the queue would name a movement that
    // still exists.
    EXPECT_EQ(db.Count("A_SUBIR"), 0);
    EXPECT_EQ(db.Errors("UG_01"), 1);  // written once the change is undone
}

TEST(RepetitionCopies, ALinkedDeletionThatCannotBeQueuedDeletesNothing) {
    MovementDb db;
    db.AddMov("A1", "ACC", "2026-03-10", "ID-A");
    db.AddMov("A2", "ACC", "2026-04-10", "ID-A");
    // Only A2 is refused by the queue, so A1 alone could be queued and deleted. Both must stay,
    // since a deletion and its queue entry hold together for the whole set.
    db.Exec("CREATE TRIGGER no_cola BEFORE INSERT ON A_SUBIR WHEN NEW.sub_id_subir='A2' "
            "BEGIN SELECT RAISE(ABORT,'queue full'); END");
    // Passing the same id twice is allowed; it stands for a single link.
    EXPECT_FALSE(db.form.EliminarMovimientosEnlazados(db.q, "ACC", "2026-01-01", "ID-A", "ID-A"));
    EXPECT_EQ(db.Column("SELECT _id FROM MOVIMENTS ORDER BY _id"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(db.Count("A_SUBIR"), 0);
}
