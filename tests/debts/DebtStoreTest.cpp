// The debt store: what an insert and an update write, the numbers it
// refuses, a refused statement; and the notice stages of an expiry day
// against a pinned clock.
#include <gtest/gtest.h>

#include "platform/os/DateTime.h"
#include "tests/debts/DebtDb.h"

using platform::EncodeDateTime;

TEST(DebtStore, InsertWritesEverySlotAndTheDefaults) {
    DebtDb db;
    // Both the sign and the comma are dealt with on storing: "-12,50" becomes 12.5, as debts keep
    // the amount without its sign. Payments, in contrast, keep a minus.
    RegistroDeuda r = Deuda("-12,50", "O'Brien");
    // Three empty slots with three different results: the priority becomes 5, the expiry NULL, and
    // the debt's day the current moment with its time.
    r[kDeudaPrioridad] = "";
    r[kDeudaExpiracion] = "";
    r[kDeudaFecha] = "";
    const std::string id = db.form.GuardarDeuda("", db.q, r, "ACC");
    ASSERT_EQ(id.size(), 36u);
    // quote() tells NULL from empty text and numbers from texts. The last four columns are the
    // start values of a new debt: open, nothing paid, no repetition made, sync_mod 0.
    EXPECT_EQ(db.Scalar("SELECT quote(de_tipo)||'|'||quote(id_cuenta)||'|'||quote(de_fecha)||'|'||quote(de_deutor)||'|'||"
                        "quote(de_cantidad)||'|'||quote(de_prioridad)||'|'||quote(de_fecha_expiracion)||'|'||"
                        "quote(de_notas)||'|'||quote(de_categoria)||'|'||quote(de_notificar)||'|'||"
                        "quote(de_notificados)||'|'||quote(de_id_repeticion)||'|'||de_estado||'|'||"
                        "de_cantidad_pagada||'|'||de_repeticion_hecha||'|'||sync_mod FROM DEUDAS WHERE _id=" +
                        TextoSQL(id)),
              "1|'ACC'|'2026-03-07 09:05:03'|'O''Brien'|12.5|5|NULL|'lunch'|'CAT-1'|1|'0,0,0,0'|'-1'|0|0.0|0|0");

    // A preset id, a plus sign and a day of the debt.
    r = Deuda("+3");
    // A filled slot here replaces the generated id and comes back as the answer.
    r[kDeudaIdFijado] = "D-PRESET";
    EXPECT_EQ(db.form.GuardarDeuda("", db.q, r, "ACC"), "D-PRESET");
    EXPECT_EQ(db.Debt("D-PRESET", "de_cantidad"), "3.0");
    // A given day is stored as it is, without a time added.
    EXPECT_EQ(db.Debt("D-PRESET", "de_fecha"), "'2026-03-01'");
    EXPECT_EQ(db.Debt("D-PRESET", "de_fecha_expiracion"), "'2026-04-01'");
    EXPECT_EQ(db.Debt("D-PRESET", "de_prioridad"), "10");
    EXPECT_EQ(db.Count("ERRORES"), 0);
}

TEST(DebtStore, UpdateKeepsWhatItNeverWritesAndClearsATakenAwayExpiry) {
    DebtDb db;
    const std::string id = db.form.GuardarDeuda("", db.q, Deuda(), "ACC");
    ASSERT_FALSE(id.empty());
    // Gives the columns values that differ from those of a new debt, so that an update writing
    // them back to their defaults would show.
    db.Exec("UPDATE DEUDAS SET de_estado=1,de_cantidad_pagada=4,de_repeticion_hecha=1,sync_mod=1,"
            "de_id_repeticion='REP-1'");

    RegistroDeuda r = Deuda("20", "Bea");
    r[kDeudaTipo] = "0";
    r[kDeudaPrioridad] = "1";
    r[kDeudaExpiracion] = "";
    // Empty means "keep" for these three slots, but "clear" for the expiry above.
    r[kDeudaNotificar] = "";
    r[kDeudaNotificados] = "";
    r[kDeudaRepeticion] = "";
    // The day of the debt is set at insert only; this value must not turn up below.
    r[kDeudaFecha] = "2020-01-01";
    EXPECT_EQ(db.form.GuardarDeuda(id, db.q, r, "ACC2"), id);
    // The account does move to ACC2, which an update of a payment does not allow. Type, name,
    // amount and priority are new and the expiry is NULL; state, paid sum and repetition stay as
    // set by hand, and sync_mod goes from 1 to 0.
    EXPECT_EQ(db.Scalar("SELECT de_tipo||'|'||id_cuenta||'|'||de_deutor||'|'||de_cantidad||'|'||de_prioridad||'|'||"
                        "quote(de_fecha_expiracion)||'|'||de_fecha||'|'||de_notificar||'|'||de_notificados||'|'||"
                        "de_id_repeticion||'|'||de_estado||'|'||de_cantidad_pagada||'|'||de_repeticion_hecha||'|'||"
                        "sync_mod FROM DEUDAS WHERE _id=" + TextoSQL(id)),
              "0|ACC2|Bea|20.0|1|NULL|2026-03-01|1|0,0,0,0|REP-1|1|4.0|1|0");

    // Filled slots 7 to 9 are written; an expiry given again is stored.
    r[kDeudaExpiracion] = "2026-05-05";
    // "0" counts as a filled slot, so it replaces the stored 1.
    r[kDeudaNotificar] = "0";
    r[kDeudaNotificados] = "1,0,0,0";
    r[kDeudaRepeticion] = "-1";
    EXPECT_EQ(db.form.GuardarDeuda(id, db.q, r, "ACC2"), id);
    EXPECT_EQ(db.Scalar("SELECT de_fecha_expiracion||'|'||de_notificar||'|'||de_notificados||'|'||de_id_repeticion "
                        "FROM DEUDAS WHERE _id=" + TextoSQL(id)),
              "2026-05-05|0|1,0,0,0|-1");
}

TEST(DebtStore, RefusesNumbersThatAreNotPlainDecimalsWritingNothing) {
    struct Caso {
        int slot;
        const char* valor;
    };
    // The amount and the type must be filled. An empty priority or notice flag is allowed
    // elsewhere, so those two are tried with words. "1e5" is a number to many parsers, yet refused
    // because only plain decimals pass.
    const Caso casos[] = {{kDeudaCantidad, "1,2,3"}, {kDeudaCantidad, "abc"},   {kDeudaCantidad, ""},
                          {kDeudaCantidad, "1e5"},   {kDeudaCantidad, "5);--"}, {kDeudaTipo, "1 OR 1=1"},
                          {kDeudaTipo, ""},          {kDeudaPrioridad, "alta"}, {kDeudaNotificar, "yes"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.slot) + " '" + c.valor + "'");
        // A new database per case, so that the two log entries counted at the end belong to this
        // case.
        DebtDb db;
        const std::string id = db.form.GuardarDeuda("", db.q, Deuda("7"), "ACC");
        ASSERT_FALSE(id.empty());
        // The name differs as well, so even a partly written update would show in de_deutor.
        RegistroDeuda r = Deuda("9", "Changed");
        r[size_t(c.slot)] = c.valor;
        EXPECT_EQ(db.form.GuardarDeuda("", db.q, r, "ACC"), "");
        EXPECT_EQ(db.form.GuardarDeuda(id, db.q, r, "ACC"), "");
        EXPECT_EQ(db.Count("DEUDAS"), 1);
        EXPECT_EQ(db.Debt(id, "de_deutor"), "'Ana'");
        EXPECT_EQ(db.Debt(id, "de_cantidad"), "7.0");
        // One entry for the refused insert and one for the refused update.
        EXPECT_EQ(db.Errors("72"), 2);
    }
}

TEST(DebtStore, AStatementTheEngineRefusesAnswersEmpty) {
    DebtDb db;
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON DEUDAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(db.form.GuardarDeuda("", db.q, Deuda(), "ACC"), "");
    // The insert trigger has to go before a debt can be stored for the update half, which also
    // reuses its name.
    db.Exec("DROP TRIGGER refuse");
    const std::string id = db.form.GuardarDeuda("", db.q, Deuda(), "ACC");
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON DEUDAS BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(db.form.GuardarDeuda(id, db.q, Deuda("99"), "ACC"), "");
    EXPECT_EQ(db.Debt(id, "de_cantidad"), "12.5");
    // Refusals by the engine are logged under another code than bad numbers, which go under 72.
    EXPECT_EQ(db.Errors("UG_01"), 2);
}

TEST(NoticeStages, ExpiryDaysAgainstAPinnedClock) {
    // The four flags fill from the left as the day comes nearer. Counting whole days from the
    // clock to the start of the expiry day, the first is set at 5 or fewer, the second at 2, the
    // third at 1, and the last once that day has begun.
    struct Caso {
        const char* fecha;
        int hora;  // of 7 March 2026, the clock's day
        const char* etapas;
    };
    const Caso casos[] = {
        {"2026-03-01", 9, "1,1,1,1"},           // expired
        {"2026-03-07", 9, "1,1,1,1"},           // today: the day has begun
        {"2026-03-07", 0, "1,1,1,0"},           // today, at the very start of the day
        {"2026-03-08", 9, "1,1,1,0"},           // tomorrow
        {"2026-03-09", 9, "1,1,1,0"},           // in 2 days: 1 whole day ahead
        {"2026-03-10", 9, "1,1,0,0"},           // in 3 days
        {"2026-03-10 00:00:00", 9, "1,1,0,0"},  // a moment text: the time is ignored
        {"2026-03-11", 9, "1,0,0,0"},           // in 4 days
        {"2026-03-13", 9, "1,0,0,0"},           // in 6 days
        {"2026-03-14", 9, "0,0,0,0"},           // in 7 days
        {"2026-03-13", 0, "0,0,0,0"},           // 6 whole days from midnight
        {"2030-12-31", 9, "0,0,0,0"},           // far
    };
    DebtDb db;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fecha) + " at " + std::to_string(c.hora));
        // Hour 0 means exactly midnight, other hours get 5 minutes and 3 seconds. That decides the
        // edges: from 09:05:03 the 13th is 5 whole days ahead and sets the first flag, from
        // midnight it is 6 and sets none.
        db.app.clock.Set(EncodeDateTime(2026, 3, 7, c.hora, c.hora ? 5 : 0, c.hora ? 3 : 0));
        EXPECT_EQ(db.form.EtapasAviso(c.fecha), c.etapas);
    }
    EXPECT_EQ(db.Count("ERRORES"), 0);
}

TEST(NoticeStages, NoDayOrAMalformedOneGivesEveryStageAndOneLogEntry) {
    // Covers no text, no date at all, a day and a month that do not exist, a wrong separator and a
    // year of five digits.
    const char* const fechas[] = {"", "abc", "2026-02-30", "2026-13-01", "2026/03", "12345-01-01"};
    for (const char* fecha : fechas) {
        SCOPED_TRACE(fecha);
        DebtDb db;
        // The answer is the same as for an expired day; only the log entry tells the two apart.
        EXPECT_EQ(db.form.EtapasAviso(fecha), "1,1,1,1");
        EXPECT_EQ(db.Errors("70"), 1);
    }
}
