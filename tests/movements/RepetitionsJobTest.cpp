// The worker's repetitions job against days worked out by hand: month ends,
// leap days, year ends, counts of periods (a stored count that is not whole
// steps one), the run's limit, transfers and debts, copies already made and a
// period code the job does not know.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "online/Thread_general.h"
#include "tests/support/ShellFixture.h"

namespace {

// Each test stores repetitions and their template rows, lets the worker run, and reads back the
// days, the next date and the errors. Accounts A and B and the category CAT, named Rent, are there
// from the start.
class RepetitionsJob : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        shell.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A','Cash'),('B','Bank')");
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta) VALUES('CAT','Rent','A')");
    }
    // The checks read the database straight after Run, so the worker has to be waited for here;
    // otherwise they would race with its writes.
    void Run() {
        Thread_general job("REPETICIONES", true);
        job.Start();
        EsperarTrabajador(job);
    }
    // Period codes are 0 days, 1 weeks, 2 months and 3 years, and count is the number of periods
    // per step. Kind 0 repeats movements, kind 1 debts. The row belongs to account A whatever
    // account its templates have.
    void Repetition(const std::string& id, const std::string& next, int period, int count = 1, int kind = 0) {
        shell.Exec("INSERT INTO REPETICIONES(_id,rep_tipo,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) VALUES(" +
                   TextoSQL(id) + "," + std::to_string(kind) + "," + std::to_string(count) + "," +
                   std::to_string(period) + "," + TextoSQL(next) + ",'A')");
    }
    // Stores a movement the job can copy. Mileage 99 and sync_mod 1 are chosen because a copy must
    // have 0 in both, so a value carried over by mistake shows. The done mark is left to the
    // column's default, which the tests rely on being 0, that is, live.
    void Template(const std::string& id, const std::string& rep, const std::string& date,
                  const std::string& account = "A", int type = 0, const std::string& link = "-1",
                  const std::string& name = "Rent") {
        shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_fecha,"
                   "mov_nombre,mov_notas,id_cuenta,mov_id_repeticion,mov_enlazado_con,mov_gasofa_mileage,sync_mod) "
                   "VALUES(" + TextoSQL(id) + ",12.5,'CAT'," + std::to_string(type) + ",'FP'," + TextoSQL(date) + "," +
                   TextoSQL(name) + ",'n'," + TextoSQL(account) + "," + TextoSQL(rep) + "," + TextoSQL(link) +
                   ",99,1)");
    }
    // The days of a repetition's movements, oldest first.
    std::vector<std::string> Days(const std::string& rep) const {
        // The dates are compared as text, so a plain "2026-03-01" comes before "2026-03-01
        // 00:00:00". A template and its copy of the same day therefore have a fixed order.
        return shell.Column("SELECT mov_fecha FROM MOVIMENTS WHERE mov_id_repeticion=" + TextoSQL(rep) +
                            " ORDER BY mov_fecha");
    }
    // The raw text is returned on purpose: a date without a time is one the job has not rewritten,
    // since it stores its own dates with " 00:00:00".
    std::string Next(const std::string& rep) const {
        return shell.Scalar("SELECT rep_proxima_rep FROM REPETICIONES WHERE _id=" + TextoSQL(rep));
    }
    int Errors(const std::string& tag) const {
        // err_tipo ends with a colon and the tag; what stands before the colon is ignored.
        return std::stoi(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE " + TextoSQL("%:" + tag)));
    }

    Shell shell;
};

struct Case {
    const char* what;
    const char* next;
    int period;
    int count;
    std::vector<std::string> copies;  // the due days copied, in order
    // Keeps the short form without a time when nothing was due, because the job then leaves the
    // stored text alone.
    const char* after;                // the next date afterwards
};

}  // namespace

// Today is 7 March 2026 (the pinned clock).
TEST_F(RepetitionsJob, CopiesEveryDueDayAndMovesTheNextDateOn) {
    // Each step starts from the date before it, not from the first day, so a day lost to a short
    // month stays lost. From 31 January the monthly case reaches 28 February and then 28 March;
    // from 31 August, three months at a time, it goes through 30 November and 28 February to 28
    // May. A date equal to today is due, tomorrow's is not.
    const Case cases[] = {
        {"31 January monthly", "2026-01-31", 2, 1, {"2026-01-31", "2026-02-28"}, "2026-03-28 00:00:00"},
        {"29 February yearly", "2024-02-29", 3, 1, {"2024-02-29", "2025-02-28", "2026-02-28"}, "2027-02-28 00:00:00"},
        {"December to January", "2025-12-10", 2, 1, {"2025-12-10", "2026-01-10", "2026-02-10"}, "2026-03-10 00:00:00"},
        {"weekly", "2026-02-20", 1, 1, {"2026-02-20", "2026-02-27", "2026-03-06"},
         "2026-03-13 00:00:00"},
        {"every two weeks", "2026-02-01", 1, 2, {"2026-02-01", "2026-02-15", "2026-03-01"}, "2026-03-15 00:00:00"},
        {"every three months", "2025-08-31", 2, 3, {"2025-08-31", "2025-11-30", "2026-02-28"}, "2026-05-28 00:00:00"},
        {"daily, due today", "2026-03-07", 0, 1, {"2026-03-07"}, "2026-03-08 00:00:00"},
        {"a moment stored by an earlier run is due on its own day", "2026-03-07 00:00:00", 2, 1, {"2026-03-07"},
         "2026-04-07 00:00:00"},
        {"not due yet", "2026-03-08", 0, 1, {}, "2026-03-08"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Repetitions are numbered by their place in the table, and the id checks further down
        // name R1 and R2. A case put in front of the first two would shift those ids.
        const std::string rep = "R" + std::to_string(++n);
        Repetition(rep, c.next, c.period, c.count);
        // The template takes the day part of the next date, so its own day is also the first day
        // to be copied. The result then holds that day twice, once without a time and once with
        // it.
        Template("T" + std::to_string(n), rep, std::string(c.next).substr(0, 10));
    }
    // All cases share this run, which also shows that one repetition's steps do not disturb
    // another's.
    Run();
    n = 0;
    for (const Case& c : cases) {
        const std::string rep = "R" + std::to_string(++n);
        std::vector<std::string> days = {std::string(c.next).substr(0, 10)};  // the first template
        for (const std::string& d : c.copies) days.push_back(d + " 00:00:00");
        // Sorted as text like the query's answer, so that the last element is the newest row, the
        // one expected to be the live template.
        std::sort(days.begin(), days.end());
        EXPECT_EQ(Days(rep), days) << c.what;
        EXPECT_EQ(Next(rep), c.after) << c.what;
        // One live template: the newest row.
        EXPECT_EQ(shell.Scalar("SELECT GROUP_CONCAT(mov_fecha) FROM MOVIMENTS WHERE mov_repeticion_hecha=0 AND "
                               "mov_id_repeticion=" + TextoSQL(rep)),
                  days.back())
            << c.what;
    }
    // Each copy takes the due day's digits and the repetition's id, and the
    // template's data but its fuel figures.
    EXPECT_EQ(shell.Scalar("SELECT mov_nombre||'|'||mov_cantidad||'|'||mov_categoria||'|'||mov_id_forma_pago||'|'||"
                           "(mov_gasofa_mileage=0)||'|'||sync_mod||'|'||mov_repeticion_hecha FROM MOVIMENTS WHERE _id='2026131-R1'"),
              "Rent|12.5|CAT|FP|1|0|1");
    // An id is year, month and day without leading zeros, a dash and the repetition's id: 29
    // February 2024 of R2 gives 2024229-R2.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE _id IN ('2024229-R2','2025228-R2','2026228-R2')"), "3");
    EXPECT_EQ(Errors("SERV_03") + Errors("SERV_02"), 0);
    // Nothing is due any more: a second run makes nothing.
    const std::string total = shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS");
    // The next dates have moved past today and the old templates are marked done, so the row count
    // must stand still.
    Run();
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS"), total);
}

TEST_F(RepetitionsJob, WeeklyAcrossTheYearEnd) {
    // The clock is moved to 10 January 2026: 29 December and 5 January are due by then, and 12
    // January is not.
    shell.app.clock.Set(platform::EncodeDateTime(2026, 1, 10, 8, 0, 0));
    Repetition("R", "2025-12-29", 1);
    Template("T", "R", "2025-12-29");
    Run();
    EXPECT_EQ(Days("R"), (std::vector<std::string>{"2025-12-29", "2025-12-29 00:00:00", "2026-01-05 00:00:00"}));
    EXPECT_EQ(Next("R"), "2026-01-12 00:00:00");
}

TEST_F(RepetitionsJob, AStoredCountThatIsNotWholeStepsOnePeriod) {
    // Written by hand because the helper takes whole counts only. With 2.5 read as one month, the
    // dates go 10 January, 10 February and 10 March, the last one still ahead of today.
    shell.Exec("INSERT INTO REPETICIONES(_id,rep_tipo,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) "
               "VALUES('R',0,2.5,2,'2026-01-10','A')");
    Template("T", "R", "2026-01-10");
    Run();
    EXPECT_EQ(Days("R"), (std::vector<std::string>{"2026-01-10", "2026-01-10 00:00:00", "2026-02-10 00:00:00"}));
    EXPECT_EQ(Next("R"), "2026-03-10 00:00:00");
}

TEST_F(RepetitionsJob, ARunStopsAtTwoHundredCopiesAndTheNextRunsGoOn) {
    // 1 January 2025 to 7 March 2026 is 431 due days.
    Repetition("R", "2025-01-01", 0);
    Template("T", "R", "2025-01-01");
    Run();
    // The template plus 200 copies. They cover 1 January to 19 July 2025, so the next date stands
    // at 20 July and the following run starts there.
    EXPECT_EQ(Days("R").size(), 201u);
    EXPECT_EQ(Next("R"), "2025-07-20 00:00:00");
    Run();
    EXPECT_EQ(Days("R").size(), 401u);
    Run();
    // Of the 431 due days 400 are done, so the third run makes the last 31: 401 rows and 31 make
    // 432.
    EXPECT_EQ(Days("R").size(), 432u);
    EXPECT_EQ(Next("R"), "2026-03-08 00:00:00");
    // Even across interrupted runs the live mark is handed from row to row, leaving a single
    // template for the next one.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE mov_repeticion_hecha=0"), "1");
}

TEST_F(RepetitionsJob, BothHalvesOfATransferAreCopiedTogetherAndStayLinked) {
    Repetition("R", "2026-02-15", 2);
    // The halves name each other through their link: IN is the income in account B, OUT the
    // expense in account A. Both carry the same repetition and day.
    Template("IN", "R", "2026-02-15", "B", 1, "OUT", "From Cash");
    Template("OUT", "R", "2026-02-15", "A", 0, "IN", "To Bank");
    Run();
    // Each copy links to the other half's copy.
    const auto rows = shell.Column(
        "SELECT id_cuenta||'|'||mov_tipo_mov||'|'||(mov_enlazado_con=(SELECT x._id FROM MOVIMENTS x WHERE "
        "x.mov_fecha=m.mov_fecha AND x._id<>m._id))||'|'||mov_repeticion_hecha FROM MOVIMENTS m "
        "WHERE mov_fecha>'2026-02-15 ' ORDER BY id_cuenta");
    EXPECT_EQ(rows, (std::vector<std::string>{"A|0|1|0", "B|1|1|0"}));
    // Both copies would get the id 2026215-R, so one of them takes "-1" before the repetition's
    // id. The trailing space in the filter keeps the templates out: their plain "2026-02-15" sorts
    // below it, the copies' text with a time above it.
    EXPECT_EQ(shell.Column("SELECT _id FROM MOVIMENTS WHERE mov_fecha>'2026-02-15 ' ORDER BY _id"),
              (std::vector<std::string>{"2026215-1-R", "2026215-R"}));
    // Both halves must be marked done. One left live would be copied again by itself at the next
    // date.
    EXPECT_EQ(shell.Scalar("SELECT SUM(mov_repeticion_hecha) FROM MOVIMENTS WHERE _id IN ('IN','OUT')"), "2");
    EXPECT_EQ(Next("R"), "2026-03-15 00:00:00");
}

TEST_F(RepetitionsJob, ADebtCopyTakesItsDueDayAndItsNotices) {
    // The final 1 is the kind, which sends the job to DEUDAS instead of MOVIMENTS.
    Repetition("R", "2026-02-20", 2, 1, 1);
    shell.Exec("INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,de_cantidad,de_prioridad,"
               "de_notas,de_notificar,de_fecha_expiracion,de_id_repeticion) VALUES('D','A','CAT',1,"
               "'2026-01-20 10:00:00','Ana',40,10,'loan',1,'2026-01-30','R')");
    Run();
    EXPECT_EQ(shell.Scalar("SELECT de_fecha||'|'||de_deutor||'|'||(de_cantidad=40)||'|'||(de_prioridad=10)||'|'||de_notas||'|'||"
                           "de_notificados||'|'||IFNULL(de_fecha_expiracion,'none')||'|'||de_repeticion_hecha "
                           "FROM DEUDAS WHERE _id='2026220-R'"),
              "2026-02-20 00:00:00|Ana|1|1|loan|1,1,1,1|none|0");
    // The old debt gives up the live mark to its copy, as with movements. Its own day, 20 January,
    // plays no part; the copy's day comes from the next date.
    EXPECT_EQ(shell.Scalar("SELECT de_repeticion_hecha FROM DEUDAS WHERE _id='D'"), "1");
    EXPECT_EQ(Next("R"), "2026-03-20 00:00:00");
}

TEST_F(RepetitionsJob, ACopyAlreadyMadeIsNotMadeTwiceAndATakenIdMovesAside) {
    // R1's copy of 1 March came from another device before the done mark of
    // its template did; R2's id for 1 March is held by a row of another day.
    Repetition("R1", "2026-03-01", 2);
    Template("T1", "R1", "2026-02-01");
    // This is the id the job would give its own copy of 1 March. As the row has that very day, the
    // occurrence counts as made: T1 is marked done, no third row appears and the next date still
    // moves on.
    Template("202631-R1", "R1", "2026-03-01 00:00:00");
    Repetition("R2", "2026-03-01", 2);
    Template("T2", "R2", "2026-02-01");
    Template("202631-R2", "R2", "2025-11-30", "A", 0, "-1", "older");
    // The older row is marked done so that T2 is the one live template of R2 and the run copies
    // from it.
    shell.Exec("UPDATE MOVIMENTS SET mov_repeticion_hecha=1 WHERE _id='202631-R2'");
    Run();
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS WHERE mov_id_repeticion='R1'"), "2");
    EXPECT_EQ(shell.Scalar("SELECT mov_repeticion_hecha FROM MOVIMENTS WHERE _id='T1'"), "1");
    EXPECT_EQ(shell.Scalar("SELECT mov_repeticion_hecha FROM MOVIMENTS WHERE _id='202631-R1'"), "0");
    EXPECT_EQ(Next("R1"), "2026-04-01 00:00:00");
    // The id is taken but its row has another day, so the occurrence is still missing. It is
    // stored under the id with "-1" put in, and the older row keeps its own.
    EXPECT_EQ(shell.Scalar("SELECT mov_fecha FROM MOVIMENTS WHERE _id='202631-1-R2'"), "2026-03-01 00:00:00");
    EXPECT_EQ(Next("R2"), "2026-04-01 00:00:00");
}

TEST_F(RepetitionsJob, ANamelessTemplateGivesItsCopyTheCategorysName) {
    Repetition("R", "2026-03-01", 2);
    // The empty name is passed explicitly, because the helper's default is "Rent" too and would
    // make the check pass without the category.
    Template("T", "R", "2026-03-01", "A", 0, "-1", "");
    Run();
    EXPECT_EQ(shell.Scalar("SELECT mov_nombre FROM MOVIMENTS WHERE _id='202631-R'"), "Rent");
}

TEST_F(RepetitionsJob, AnUnknownPeriodIsSkippedAndLoggedAndTheOthersGoOn) {
    // The job does not know code 7. The repetition is left as it is, with template and next date
    // unchanged, rather than stepped by a guessed period.
    Repetition("BAD", "2026-03-01", 7);
    Template("T1", "BAD", "2026-03-01");
    Repetition("OK", "2026-03-01", 0);
    Template("T2", "OK", "2026-03-01");
    Run();
    EXPECT_EQ(Days("BAD"), std::vector<std::string>{"2026-03-01"});
    EXPECT_EQ(Next("BAD"), "2026-03-01");
    EXPECT_EQ(shell.Scalar("SELECT mov_repeticion_hecha FROM MOVIMENTS WHERE _id='T1'"), "0");
    EXPECT_EQ(Errors("SERV_03"), 1);
    // Daily from 1 to 7 March makes seven copies, plus the template. The repetition after the bad
    // one is thus handled in full.
    EXPECT_EQ(Days("OK").size(), 8u);
}

TEST_F(RepetitionsJob, AnOccurrenceThatCannotBeStoredLeavesNothingBehind) {
    Repetition("R", "2026-03-01", 2);
    Template("T", "R", "2026-03-01");
    // The copy's insert is refused by the engine: the template stays live
    // and the next date where it was.
    shell.Exec("CREATE TRIGGER no_copies BEFORE INSERT ON MOVIMENTS BEGIN SELECT RAISE(ABORT,'refused'); END");
    // The trigger is in place only now, after the template was stored, since it refuses any insert
    // into MOVIMENTS.
    Run();
    EXPECT_EQ(Days("R"), std::vector<std::string>{"2026-03-01"});
    EXPECT_EQ(shell.Scalar("SELECT mov_repeticion_hecha FROM MOVIMENTS WHERE _id='T'"), "0");
    // Had the date moved on without the copy, this occurrence would be lost. Left where it was, it
    // is due again at the next run.
    EXPECT_EQ(Next("R"), "2026-03-01");
    EXPECT_EQ(Errors("SERV_03"), 1);
}
