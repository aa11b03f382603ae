/*
 * Checks what one logged error leaves behind: a row in ERRORES when a query is given, a line in
 * the log file, and a message box on one configured machine. The tests call GuardarError and then
 * read the table through CoreDb, the file through FileLines and the boxes from the test app's
 * dialogs. Row and line are separate outcomes, so some cases break one and look at the other. The
 * full-disk notice outlives a single call: logging sets it, and TomarDiscoLleno reads and clears
 * it.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/StorageFull.h"
#include "core/Unitgeneral.h"
#include "platform/os/ComputerName.h"
#include "platform/os/Files.h"
#include "tests/support/TestDb.h"

TEST(ErrorLog, RowAndLineOfOneEntry) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    GuardarError("7", "can't read 'x'", db.form.LiteQueryErrores, "1.15");
    // The row drops the quotes that the file line keeps and joins version and key as 1.15:7. In
    // SQL a NULL inside a || chain makes the whole text NULL, so the gap between the last two bars
    // shows that id_cuenta is an empty string.
    EXPECT_EQ(db.Scalar("SELECT err_tipo || '|' || err_descripcion || '|' || err_fecha || '|' || err_visto || '|' || "
                        "id_cuenta || '|' || sync_mod FROM ERRORES"),
              "1.15:7|cant read x|2026-03-07 09:05:03|0||0");
    EXPECT_EQ(FileLines(RutaLogErrores()), std::vector<std::string>{"3/7/2026 9:05:03 AM:1.15 7 can't read 'x'"});
    EXPECT_FALSE(db.form.LiteQueryErrores->Active());
    EXPECT_TRUE(db.app.dialogs.shown.empty());
}

TEST(ErrorLog, WithoutQueryOnlyTheLineUnderTheLocaleFormat) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    db.app.UseLocale(platform::LocaleEsES());
    // One entry can fill several file lines: the line break inside the message is written as it
    // is.
    GuardarError("UG_11", "uno\ndos", nullptr, "??");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
    EXPECT_EQ(FileLines(RutaLogErrores()), (std::vector<std::string>{"07/03/2026 9:05:03:?? UG_11 uno", "dos"}));
}

TEST(ErrorLog, DigestsNeverReachTheLogOrTheRow) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    // Thirty-two hex digits in a row are what gets masked. The id in the same message also has 32,
    // but hyphens split them, so it must stay readable.
    const std::string digest = "900150983cd24fb0d6963f7d28e17f72";
    GuardarError("91", "UPDATE COMPTES SET contrasena='" + digest + "' failed; id 3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                 db.form.LiteQueryErrores, "1.15");
    const std::string row = db.Scalar("SELECT err_descripcion FROM ERRORES");
    const auto lines = FileLines(RutaLogErrores());
    ASSERT_EQ(lines.size(), 1u);
    for (const std::string& text : {row, lines[0]}) {
        EXPECT_EQ(text.find(digest), std::string::npos) << text;
        EXPECT_NE(text.find("<md5>"), std::string::npos) << text;
        EXPECT_NE(text.find("3F2504E0-4F89-11D3-9A0C-0305E82C3301"), std::string::npos) << text;
    }
    EXPECT_EQ(OcultarDigestos("a" + digest), "a" + digest);  // part of a longer word: not a digest
    EXPECT_EQ(OcultarDigestos(digest + "0"), digest + "0");
}

TEST(ErrorLog, RotationAfter300Lines) {
    TestApp app;
    for (int i = 0; i < 300; ++i) GuardarError("UG_01", "entry " + std::to_string(i), nullptr, "??");
    EXPECT_EQ(FileLines(RutaLogErrores()).size(), 300u);
    // The length is tested before writing, and only more than 300 lines rotate: this call finds
    // 300 and makes 301; the next finds 301, moves them all to the dated file and starts a new log
    // with its own line.
    GuardarError("UG_01", "entry 300", nullptr, "??");
    EXPECT_EQ(FileLines(RutaLogErrores()).size(), 301u);
    EXPECT_FALSE(platform::FileExists(app.Path("Logs/Errors-2026-3-7.log")));

    GuardarError("UG_01", "after rotation", nullptr, "??");
    const auto saved = FileLines(app.Path("Logs/Errors-2026-3-7.log"));
    ASSERT_EQ(saved.size(), 301u);
    EXPECT_NE(saved.back().find("entry 300"), std::string::npos);
    const auto current = FileLines(RutaLogErrores());
    ASSERT_EQ(current.size(), 1u);
    EXPECT_NE(current[0].find("after rotation"), std::string::npos);

    // A second rotation the same day overwrites the saved log.
    for (int i = 0; i < 300; ++i) GuardarError("UG_01", "second " + std::to_string(i), nullptr, "??");
    // The log holds the one line left by the first rotation plus 300 more, so this call rotates
    // again, and the saved file now starts with that line.
    GuardarError("UG_01", "second rotation", nullptr, "??");
    const auto savedAgain = FileLines(app.Path("Logs/Errors-2026-3-7.log"));
    ASSERT_EQ(savedAgain.size(), 301u);
    EXPECT_NE(savedAgain.front().find("after rotation"), std::string::npos);
}

TEST(ErrorLog, UnwritableLogFolderShowsNoSecondBoxAndNeverRaises) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    // A file where the folder should be: nothing can be written under it.
    platform::DeleteFile(db.app.Path("Logs"));
    std::filesystem::remove_all(db.app.Path("Logs"));
    platform::WriteFileBytes(db.app.Path("Logs"), "not a folder");
    EXPECT_NO_THROW(GuardarError("5", "boom", db.form.LiteQueryErrores, "1.15"));
    // The action that failed tells the user; the log's own trouble does not.
    EXPECT_TRUE(db.app.dialogs.shown.empty());
    // The row was written before the file failed.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "1");
}

TEST(ErrorLog, AFullDiskIsNoticedFromTheLoggedFailureOnce) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    // Clears a notice that an earlier test in the same process may have left, so the next check
    // sees only what this test logs.
    TomarDiscoLleno();
    GuardarError("UG_01", "constraint failed", nullptr, "??");
    EXPECT_FALSE(TomarDiscoLleno());
    // Recognition goes by the message text: the database's own wording and the system's texts for
    // a full device, an oversized file and an exceeded quota.
    for (const char* causa : {"database or disk is full INSERT INTO MOVIMENTS", "write: No space left on device",
                              "Cannot write file \"x\": File too large", "Disk quota exceeded"}) {
        GuardarError("UG_01", causa, nullptr, "??");
        EXPECT_TRUE(TomarDiscoLleno()) << causa;
        EXPECT_FALSE(TomarDiscoLleno()) << causa;
    }
    // Only the general error gives way to it; another key leaves the notice.
    AnotarDiscoLleno();
    TextoFallo("ERROR_Faltan_datos");
    EXPECT_TRUE(TomarDiscoLleno());
}

TEST(ErrorLog, FailedRowIsIgnoredAndTheLineIsWritten) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    db.Exec("DROP TABLE ERRORES");
    GuardarError("8", "lost row", db.form.LiteQueryErrores, "1.15");
    EXPECT_EQ(FileLines(RutaLogErrores()).size(), 1u);
    EXPECT_TRUE(db.app.dialogs.shown.empty());
}

TEST(ErrorLog, BoxOnlyOnTheDeveloperWorkstation) {
    TestApp app;
    app.WriteInstallation("[developer]\nworkstation = DEVBOX\n");
    GuardarError("12", "not here", nullptr, "??");
    EXPECT_TRUE(app.dialogs.shown.empty());
    platform::SetComputerName("devbox");  // case counts
    GuardarError("12", "not here either", nullptr, "??");
    EXPECT_TRUE(app.dialogs.shown.empty());
    platform::SetComputerName("DEVBOX");
    GuardarError("12", "shown", nullptr, "??");
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text, "12 shown");
    EXPECT_EQ(app.dialogs.shown[0].icon, platform::BoxIcon::Error);
}
