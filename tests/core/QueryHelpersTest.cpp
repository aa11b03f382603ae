/*
 * Checks the helpers that build SQL text (quotes, decimals, ids, dates) and those that open or run
 * a query and log its failure. The first group are plain functions tried on tables of input and
 * expected output. The second group needs an open CoreDb and shares its LiteQuery1: a test clears
 * the query, adds the SQL line by line, runs it and then reads ERRORES and the log file. Logging a
 * failed statement goes through that same query, so its SQL text does not survive an error.
 */
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

// Only single quotes are doubled, and each comma becomes a point with no notion of thousands:
// "1.234,50" gives "1.234.50", which EsDecimalSQL then refuses for its two points.
TEST(QueryHelpers, EscaparComillasAndComaAPunto) {
    const struct { const char* in; const char* quoted; const char* pointed; } cases[] = {
        {"O'Brien", "O''Brien", "O'Brien"},
        {"sin comillas \"dobles\"", "sin comillas \"dobles\"", "sin comillas \"dobles\""},
        {"", "", ""},
        {"''", "''''", "''"},
        {"12,5", "12,5", "12.5"},
        {"1.234,50", "1.234,50", "1.234.50"},
        {"café's", "café''s", "café's"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscaparComillas(c.in), c.quoted) << c.in;
        EXPECT_EQ(ComaAPunto(c.in), c.pointed) << c.in;
    }
}

// A sign, digits and at most one point, with at least one digit: "3." passes and "." does not.
// Blanks, exponents and hexadecimal are refused, so an accepted text can stand unquoted in a
// statement.
TEST(QueryHelpers, EsDecimalSQLAcceptsOnlyPlainDecimals) {
    for (const char* ok : {"0", "12", "-12.5", "100.25", "3."}) EXPECT_TRUE(EsDecimalSQL(ok)) << ok;
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", "12 ", "0x10", "1);DROP TABLE COMPTES;--", "1''"})
        EXPECT_FALSE(EsDecimalSQL(bad)) << bad;
}

TEST(QueryHelpers, NuevoIdIsAnUpperCaseGuidWithoutBraces) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = NuevoId();
        // 32 hexadecimal digits and 4 dashes. The assertion also stops the test before the loop
        // reads positions of an id with the wrong length.
        ASSERT_EQ(id.size(), 36u) << id;
        for (size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) EXPECT_EQ(id[k], '-') << id;
            else EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[k])) || (id[k] >= 'A' && id[k] <= 'F')) << id;
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(QueryHelpers, FechaSQLModes) {
    // The 999 milliseconds show that the fraction is dropped: rounding would give second 04.
    const auto t = platform::EncodeDateTime(2026, 3, 7, 9, 5, 3, 999);
    for (const char* mode : {"SIN_HORA", "SIN_HORAS", "INICIAL", "FINAL"}) EXPECT_EQ(FechaSQL(mode, t), "2026-03-07");
    // Modes are matched by exact case, and one that is not recognised gives the full date and
    // time.
    for (const char* mode : {"IGUAL", "sin_hora", ""}) EXPECT_EQ(FechaSQL(mode, t), "2026-03-07 09:05:03") << mode;
    // The year is padded to four digits, so dates stored as text keep sorting in order of time.
    EXPECT_EQ(FechaSQL("IGUAL", platform::EncodeDate(987, 12, 31)), "0987-12-31 00:00:00");
}

TEST(QueryHelpers, AbrirConsultaOfAMissingTableAnswers666AndLogsNothing) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    auto* q = db.form.LiteQuery1;
    LimpiarSQL(q);
    q->SQL.Add("SELECT * FROM NO_EXISTE");
    // The failure shows only in the answer. Eof is true afterwards, so a loop over the rows would
    // simply not run.
    EXPECT_EQ(AbrirConsulta(q, 666, true), FalloSQL);
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
    EXPECT_TRUE(FileLines(RutaLogErrores()).empty());
}

TEST(QueryHelpers, EjecutarSQLOfAFailingInsertLogsOneRowThroughTheSameQuery) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    auto* q = db.form.LiteQuery1;
    LimpiarSQL(q);
    q->SQL.Add("INSERT INTO COMPTES(_id,nombre) VALUES('x','it''s')");
    // This second line is the syntax error. It spoils the whole statement, so the valid looking
    // first line inserts nothing either.
    q->SQL.Add("ON PURPOSE BROKEN");
    EXPECT_EQ(EjecutarSQL(q, "ERROR al insertar", true), FalloSQL);
    ASSERT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "1");
    EXPECT_EQ(db.Scalar("SELECT err_tipo FROM ERRORES"), "??:UG_01");
    const std::string description = db.Scalar("SELECT err_descripcion FROM ERRORES");
    EXPECT_NE(description.find("syntax error"), std::string::npos) << description;
    // The log drops every single quote, so VALUES('x','it''s') is stored as VALUES(x,its).
    EXPECT_NE(description.find("VALUES(x,its)"), std::string::npos) << description;
    EXPECT_EQ(description.find('\''), std::string::npos);
    // The query now holds the log's own statement and is closed.
    EXPECT_NE(q->SQL.Text().find("INSERT INTO ERRORES"), std::string::npos);
    // A caller that wants to retry has to fill in the SQL again.
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM COMPTES"), "0");
}

TEST(QueryHelpers, EjecutarSQLAnswersEmptyOnSuccess) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    auto* q = db.form.LiteQuery1;
    LimpiarSQL(q);
    q->SQL.Add("INSERT INTO COMPTES(_id,nombre) VALUES('" + EscaparComillas("a'b") + "','" +
               EscaparComillas("L'Hospitalet") + "')");
    EXPECT_EQ(EjecutarSQL(q), "");
    EXPECT_EQ(db.Scalar("SELECT nombre FROM COMPTES WHERE _id='a''b'"), "L'Hospitalet");
}

TEST(QueryHelpers, AFailedStatementIsLoggedCutAndTheLogIsPrivate) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    auto* q = db.form.LiteQuery1;
    // 319 characters with the marker at the very end, so finding END-OF-NOTE in the log would mean
    // the statement was stored whole.
    const std::string secret = "diary: " + std::string(300, 'x') + " END-OF-NOTE";
    LimpiarSQL(q);
    q->SQL.Add("INSERT INTO NO_SUCH_TABLE(note) VALUES(" + TextoSQL(secret) + ")");
    EXPECT_EQ(EjecutarSQL(q), FalloSQL);
    const std::string description = db.Scalar("SELECT err_descripcion FROM ERRORES");
    EXPECT_NE(description.find("INSERT INTO NO_SUCH_TABLE"), std::string::npos) << description;
    EXPECT_EQ(description.find("END-OF-NOTE"), std::string::npos) << description;
    const auto lines = FileLines(RutaLogErrores());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("END-OF-NOTE"), std::string::npos);
    // The limit covers the whole line, with whatever the log adds around the cut statement.
    EXPECT_LE(lines[0].size(), 400u);

    namespace fs = std::filesystem;
    // The mask holds all the bits of group and others. Both the log file and its folder must have
    // none of them set.
    const auto otros = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(RutaLogErrores()).permissions() & otros, fs::perms::none);
    EXPECT_EQ(fs::status(fs::path(RutaLogErrores()).parent_path()).permissions() & otros, fs::perms::none);

    // A cut never splits a character.
    const std::string wide = SentenciaParaRegistro(std::string(199, 'a') + "\xc3\xa9" + "tail");
    // The two bytes of the accented letter are the 200th and 201st. The cut falls before them and
    // keeps 199 bytes, since half a character would be invalid UTF-8.
    EXPECT_EQ(wide, std::string(199, 'a') + "...");
}
