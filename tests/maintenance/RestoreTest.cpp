// The backups and restore pages: the folder shown and changed, the manual
// backup, the list of backups, and the restore of a good file, of files that
// must be refused, and of a database another writer holds.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileListBox.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace fs = std::filesystem;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;

namespace {

// Drives the window's backup and restore pages by clicking their buttons, then compares the
// database, the folders on disk and the message boxes with what was there before. The fixture
// stores 30 movements before the window starts; a test then copies the database, changes the data
// and restores through shared helpers. Answers to message boxes are queued before the click that
// needs them, and the boxes shown are read back afterwards. The expected file names are fixed
// texts, so they hold as long as the clock stays pinned to the same minute.
const std::string kNombre = "Tallyro_Backup_y2026-m3-d7-h9-m5.bck";
// The current data kept by a restore at the pinned clock's minute.
const std::string kVuelta = "Tallyro_Backup_y2026-m3-d7-h9-m5-replaced.bck";
// The date here is the file's modification time, which the test sets with Written, and not the
// March day in the file's name. The 30 is the number of movements SetUp stored.
const std::string kPregunta =
    "Replace all current data with this backup?\n\nDate: 2/14/2026 6:30:00 PM\nMovements: 30\n\n"
    "The current data will first be kept as a backup in the backups folder, so this restore can be undone "
    "from this page.";

class BackupPages : public ::testing::Test {
protected:
    // The schema, the account and the movements go in before Start, so the window opens on a
    // database that already has data.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa')");
        Movements("OLD", 30);
        shell.Start();
    }
    // Adds n rows with ids prefijo1 to prefijoN and amounts 1 to n, so Movements("NEW", 5) adds
    // NEW1 to NEW5 with a sum of 15. The counter yields its first row before it tests n, so n has
    // to be at least 1. Using a prefix twice in one test repeats the ids.
    void Movements(const std::string& prefijo, int n) {
        shell.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(n) +
                   ") INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_categoria,mov_fecha) "
                   "SELECT '" + prefijo + "'||i,'A1','Pan',i,'C1','2026-03-01' FROM n");
    }
    // What the database holds, as the window's own connection reads it.
    std::string Content() const {
        // The digest is count, smallest id, largest id and sum, joined by colons. Rows added,
        // removed or changed in amount show up in it without comparing the table row by row.
        TLiteQuery* q = MainForm->LiteQuery1;
        LimpiarSQL(q);
        q->SQL.Add("SELECT COUNT(*)||':'||IFNULL(MIN(_id),'')||':'||IFNULL(MAX(_id),'')||':'||SUM(mov_cantidad) "
                   "FROM MOVIMENTS");
        // A read error becomes a text that no real digest can equal, so a comparison with an
        // earlier good digest fails.
        if (AbrirConsulta(q) != "") return "<unreadable>";
        const std::string r = q->Fields(0).AsString();
        CerrarConsulta(q);
        return r;
    }
    // Keeps the order in which the boxes appeared and covers those since dialogs.shown was last
    // cleared, so tests that act twice clear it in between.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    std::string Backups() const { return shell.app.Path("Backups"); }
    // A good backup of the database as it is now.
    std::string Backup() {
        fs::create_directories(Backups());
        const std::string ruta = Backups() + "/" + kNombre;
        // EXPECT is used because the fatal ASSERT macros need a function that returns void, and
        // this one returns the path.
        EXPECT_EQ(platform::CopyDatabase(*MainForm->LiteConnection1, ruta), "");
        return ruta;
    }
    // Opens the restore page, selects the file and clicks restore.
    void Restore(const std::string& nombre) {
        // Opening the page brings the list up to date, so the file has to be on disk before this
        // click.
        MainForm->ButtonOpRestaurarBackup->Click();
        auto* lista = MainForm->FileListBoxRestaurar;
        for (int i = 0; i < lista->Count(); ++i)
            if (lista->Item(i) == nombre) lista->SetItemIndex(i);
        // Stops before the restore button is clicked if the wrong file, or none, is selected. The
        // failure leaves this helper but not the calling test, which goes on to its own checks.
        ASSERT_EQ(lista->FileName(), nombre);
        MainForm->ButtonOpRestaurarSel->Click();
        Shell::Pump(0);
    }
    // The file's time of writing, as a local time.
    static void Written(const std::string& ruta, int y, int mo, int d, int h, int mi) {
        // std::tm counts years from 1900 and months from 0, so 2026 and 2 are stored as 126 and 1.
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        // A negative value lets mktime work out whether daylight saving applies on that day, so
        // the hour stays the one asked for.
        t.tm_isdst = -1;
        // The first value is the access time and the second the modification time; both get the
        // same moment.
        const utimbuf tiempos{std::mktime(&t), std::mktime(&t)};
        ASSERT_EQ(::utime(ruta.c_str(), &tiempos), 0);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> n;
        for (int i = 0; i < MainForm->FileListBoxRestaurar->Count(); ++i)
            n.push_back(MainForm->FileListBoxRestaurar->Item(i));
        // Sorting makes the comparison independent of the list box's own order. A hyphen sorts
        // before a dot, so "m5-replaced-2.bck" comes before "m5-replaced.bck", and that before
        // "m5.bck"; the expected lists are written in this order.
        std::sort(n.begin(), n.end());
        return n;
    }
    // A Temp folder that does not exist counts as empty, so the tests need not care whether a
    // restore created it.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> n;
        if (fs::exists(shell.app.Path("Temp")))
            for (const auto& e : fs::directory_iterator(shell.app.Path("Temp"))) n.push_back(e.path().filename());
        return n;
    }

    // GoogleTest builds a new fixture object for each test, so windows, folders and queued answers
    // do not carry over from one to the next.
    Shell shell;
};

TEST_F(BackupPages, ShowTheDefaultFolderAndKeepAChosenOne) {
    MainForm->ButtonOpBackups->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesBackups");
    EXPECT_EQ(MainForm->EditOpBackupsUbicacion->Text(), Backups());
    MainForm->ButtonOpRestaurarBackup->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesRestaurar");
    EXPECT_EQ(MainForm->EditOpRestaurarUbicacion->Text(), Backups());
    EXPECT_EQ(MainForm->FileListBoxRestaurar->Count(), 0);

    // Cancelling changes nothing; a chosen folder is stored and shown.
    MainForm->ButtonOpBackups->Click();
    MainForm->ButtonBackupsBotonCambiar->Click();
    // No folder has been queued in chosenFolders yet, so the dialog ends as cancelled. The default
    // folder is shown without a row of its own in OPCIONS.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='WIN-UBIC-COPY'"), "0");
    const std::string otra = shell.app.Path("Other");
    fs::create_directories(otra);
    shell.app.dialogs.chosenFolders = {otra};
    MainForm->ButtonBackupsBotonCambiar->Click();
    EXPECT_EQ(MainForm->EditOpBackupsUbicacion->Text(), otra);
    // The whole column is compared, so a second row for the same option would fail as well as a
    // wrong folder.
    EXPECT_EQ(shell.Column("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN-UBIC-COPY'"),
              std::vector<std::string>{otra});

    // Another folder on the restore page lists its backups only, and the
    // automatic backups keep their folder.
    std::ofstream(otra + "/one.bck") << "x";
    std::ofstream(otra + "/two.bck") << "x";
    // This one has to stay out of the list: three files are in the folder and the count below is
    // 2.
    std::ofstream(otra + "/notes.txt") << "x";
    const std::string tercera = shell.app.Path("Third");
    fs::create_directories(tercera);
    std::ofstream(tercera + "/three.bck") << "x";
    MainForm->ButtonOpRestaurarBackup->Click();
    // The list goes by the .bck ending; a file that holds a single x is no database and is listed
    // all the same.
    EXPECT_EQ(MainForm->FileListBoxRestaurar->Count(), 2);
    EXPECT_EQ(MainForm->FileListBoxRestaurar->Item(0), "one.bck");
    shell.app.dialogs.chosenFolders = {tercera};
    MainForm->ButtonRestaurarCambiarDir->Click();
    EXPECT_EQ(MainForm->EditOpRestaurarUbicacion->Text(), tercera);
    ASSERT_EQ(MainForm->FileListBoxRestaurar->Count(), 1);
    EXPECT_EQ(MainForm->FileListBoxRestaurar->Item(0), "three.bck");
    // The folder picked on the restore page is for looking around. Storing it would send the
    // automatic backups to another place.
    EXPECT_EQ(shell.Column("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN-UBIC-COPY'"),
              std::vector<std::string>{otra});

    // Back to the general options.
    MainForm->AdvGlowButton4->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");
}

TEST_F(BackupPages, AManualBackupGoesIntoTheChosenFolderOrSaysItFailed) {
    const std::string carpeta = shell.app.Path("Manual");
    // The test does not create this folder itself, yet the copy has to be in it after the click.
    shell.app.dialogs.chosenFolders = {carpeta};
    MainForm->ButtonOpBackups->Click();
    MainForm->ButtonBackupsManual->Click();
    const std::string copia = carpeta + "/" + kNombre;
    ASSERT_TRUE(fs::exists(copia));
    // Reads the copy as a database of its own, which shows that it is complete and not just a file
    // with the right name.
    EXPECT_EQ(QueryColumn(copia, "SELECT COUNT(*) FROM MOVIMENTS"), std::vector<std::string>{"30"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The backup has been created.\n\n" + copia});
    // No row and no mark: it is not one of the automatic six.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");

    // Forgets the success box, so the count below covers the second click alone.
    shell.app.dialogs.shown.clear();
    // None of the three levels exists. The last check of this test looks at the topmost one, so a
    // failed backup must not leave half of the path behind.
    const std::string imposible = shell.app.Path("no/such/folder");
    shell.app.dialogs.chosenFolders = {imposible};
    MainForm->ButtonBackupsManual->Click();
    ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(shell.app.dialogs.shown[0].icon, BoxIcon::Error);
    EXPECT_EQ(Boxes()[0], "The backup could not be written to this folder.\n\n" + imposible + "/" + kNombre);
    EXPECT_FALSE(fs::exists(shell.app.Path("no")));
}

// Goes through three states: the backup with 30 movements, the changed data, and the backup again
// after the restore. It then restores the kept copy to return to the changed data, which proves
// that the first restore can be undone.
TEST_F(BackupPages, ARestoreAsksFirstKeepsTheReplacedDataAndCanBeUndone) {
    const std::string copia = Backup();
    // A day other than the one in the file's name, so the question passes only if it takes its
    // date from the file.
    Written(copia, 2026, 2, 14, 18, 30);
    const std::string antes = Content();
    // The amounts 1 to 30 add up to 30 * 31 / 2 = 465. The ids compare as text, which makes OLD9
    // the largest and not OLD30.
    ASSERT_EQ(antes, "30:OLD1:OLD9:465.0");
    // Changes after the backup, still in the log of the window's connection.
    TLiteQuery* q = MainForm->LiteQuery1;
    LimpiarSQL(q);
    // The comparison is by text, so OLD1 and OLD10 to OLD19 go, 11 rows in all. That leaves 19,
    // and the 5 new ones make 24.
    q->SQL.Add("DELETE FROM MOVIMENTS WHERE _id<'OLD2'");
    ASSERT_EQ(EjecutarSQL(q), "");
    Movements("NEW", 5);
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('M1','ULT_INSERCION','POR_HACER')");
    const std::string despues = Content();
    ASSERT_NE(despues, antes);
    const std::string cuantos = shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS");
    // Leaves the accounts page, so that finding it active after the restore proves the window went
    // back there.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);

    // One answer is queued for the question; the second box reports the result.
    shell.app.dialogs.answers = {BoxAnswer::Yes};
    Restore(kNombre);

    const std::string vuelta = Backups() + "/" + kVuelta;
    ASSERT_EQ(shell.app.dialogs.shown.size(), 2u);
    EXPECT_EQ(shell.app.dialogs.shown[0].text, kPregunta);
    EXPECT_EQ(shell.app.dialogs.shown[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(shell.app.dialogs.shown[1].text,
              "The backup has been restored.\n\nThe data it replaced has been kept as this backup:\n" + vuelta);
    // Both the deleted and the added movements have to be undone: the digest is again the one from
    // before the changes.
    EXPECT_EQ(Content(), antes);
    EXPECT_EQ(shell.Scalar("PRAGMA integrity_check"), "ok");
    // The row with POR_HACER was added after the backup, so the restored file does not bring it.
    // The restore writes a mark of this type into the restored data, and after the start-up it
    // reads HECHO.
    EXPECT_EQ(shell.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "HECHO");
    EXPECT_TRUE(TempFiles().empty());
    // The start-up ran again: the accounts list shows.
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_TRUE(fs::exists(copia));

    // The replaced data is listed beside the other backups; restoring it
    // undoes the restore, and keeps what that replaces in turn.
    MainForm->ButtonOpRestaurarBackup->Click();
    EXPECT_EQ(Listed(), (std::vector<std::string>{kVuelta, kNombre}));
    shell.app.dialogs.shown.clear();
    shell.app.dialogs.answers = {BoxAnswer::Yes};
    Restore(kVuelta);
    ASSERT_EQ(Boxes().size(), 2u);
    // Looks for the movements line alone, "Movements: 24", because the kept copy was written
    // during the test and its file date is not known beforehand.
    EXPECT_NE(Boxes()[0].find("\nMovements: " + cuantos + "\n"), std::string::npos) << Boxes()[0];
    EXPECT_EQ(Content(), despues);
    MainForm->ButtonOpRestaurarBackup->Click();
    // The clock has not moved, so the name of the first kept copy is taken. The second gets a
    // number, and the copy just restored from is not overwritten.
    const std::string segunda = "Tallyro_Backup_y2026-m3-d7-h9-m5-replaced-2.bck";
    EXPECT_EQ(Listed(), (std::vector<std::string>{segunda, kVuelta, kNombre}));
    // This restore replaced the data of the first backup, so the second kept copy holds its 30
    // movements.
    EXPECT_EQ(QueryColumn(Backups() + "/" + segunda, "SELECT COUNT(*) FROM MOVIMENTS"),
              std::vector<std::string>{"30"});
}

TEST_F(BackupPages, ANoOrMarksThatCannotBeWrittenChangeNothing) {
    shell.Exec("UPDATE COMPTES SET compt_tipo_compte=1 WHERE _id='A1'");
    const std::string copia = Backup();
    // Makes the current data differ from the backup, 35 movements against 30, so a restore that
    // went through by mistake would show in Content.
    Movements("NEW", 5);
    const std::string antes = Content();
    struct Caso {
        std::string nombre;
        // Holds the WHEN clause alone; the loop wraps it in a trigger on OPCIONS. An empty text
        // means that no trigger is made.
        std::string trigger;  // put into the backup file
        BoxAnswer respuesta;
        std::vector<std::string> despues;  // boxes after the question
    };
    const std::string fallo = "The backup could not be restored.";
    const std::vector<Caso> casos = {
        {"no", "", BoxAnswer::No, {}},
        {"due mark", "WHEN NEW.op_tipus='ULT_INSERCION'", BoxAnswer::Yes, {fallo}},
        {"full exchange", "WHEN NEW.op_tipus='SYNC_INTERCAMBIO_COMPLETO'", BoxAnswer::Yes, {fallo}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The cases share one backup file, so the trigger of the case before is taken out first.
        // IF EXISTS covers the rounds in which there is none.
        ExecOnFile(copia, "DROP TRIGGER IF EXISTS refuse");
        // The file stays a readable backup and passes the first check, so the question is still
        // asked. RAISE(ABORT) then fails the insert of the one mark that the WHEN clause names.
        if (!caso.trigger.empty())
            ExecOnFile(copia, "CREATE TRIGGER refuse BEFORE INSERT ON OPCIONS " + caso.trigger +
                                  " BEGIN SELECT RAISE(ABORT,'refused'); END");
        shell.app.dialogs.shown.clear();
        shell.app.dialogs.answers = {caso.respuesta};
        Restore(kNombre);
        const std::vector<std::string> cajas = Boxes();
        // The question is one box and the failure, if there is one, the next: 1 for the No, 2 for
        // the others. The size is checked first because begin() + 1 below needs at least one
        // element.
        ASSERT_EQ(cajas.size(), 1 + caso.despues.size());
        EXPECT_EQ(shell.app.dialogs.shown[0].buttons, BoxButtons::YesNo);
        EXPECT_EQ(std::vector<std::string>(cajas.begin() + 1, cajas.end()), caso.despues);
        EXPECT_EQ(Content(), antes);
        // The mark belongs to restored data; the current database must not get it from an attempt
        // that failed.
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='SYNC_INTERCAMBIO_COMPLETO'"), "0");
        EXPECT_EQ(shell.Scalar("PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(TempFiles().empty());
        // Nothing was replaced, so nothing was kept.
        MainForm->ButtonOpRestaurarBackup->Click();
        // The full list is compared, so a kept copy ending in "-replaced.bck" would fail here. A
        // restore that fails later, when it writes to the database, does leave one.
        EXPECT_EQ(Listed(), std::vector<std::string>{kNombre});
    }
}

TEST_F(BackupPages, TheStartRemovesWhatAKilledRestoreLeft) {
    // A private copy in Temp and a way back cut short; a whole way back and
    // anything else in the folder stay.
    fs::create_directories(shell.app.Path("Temp"));
    // No backup has been made in this test, so the folder may not be there yet.
    fs::create_directories(Backups());
    const std::vector<std::string> sobras = {shell.app.Path("Temp/Tallyro-restaurar.db"),
                                             shell.app.Path("Temp/Tallyro-restaurar.db-journal"),
                                             Backups() + "/Tallyro_Backup_y2026-m3-d7-h9-m4-replaced.bck.part"};
    // Near misses of the name that is removed: one has "-replaced" without ".part", one has
    // ".part" without "-replaced", and one is an unrelated file. Matching by one half of the name
    // alone would delete one of them.
    const std::vector<std::string> quedan = {Backups() + "/Tallyro_Backup_y2026-m3-d7-h9-m3-replaced.bck",
                                             Backups() + "/Tallyro_Backup_y2026-m3-d7-h9-m2.bck.part",
                                             Backups() + "/notes.part"};
    for (const auto& f : sobras) std::ofstream(f) << "x";
    for (const auto& f : quedan) std::ofstream(f) << "x";
    // SetUp already started the window before these files existed, so the start-up is run a second
    // time to find them.
    MainForm->FormShow(MainForm);
    for (const auto& f : sobras) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : quedan) EXPECT_TRUE(fs::exists(f)) << f;
}

TEST_F(BackupPages, RefusedFilesLeaveTheDatabaseAsItWas) {
    const std::string buena = Backup();
    // Reads the whole good backup as bytes; the damaged files below are cut from it. Binary mode
    // keeps the bytes unchanged.
    const std::string bytes = [&] {
        std::ifstream f(buena, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }();
    // With more than 8192 bytes, half of the file is at least 4096, so the copy cut to whole
    // blocks of 4096 below is not empty.
    ASSERT_GT(bytes.size(), 8192u);
    // The current data must differ from the good backup, or a partly applied restore could go
    // unnoticed.
    Movements("NEW", 5);
    const std::string antes = Content();
    const std::string noValido = "The chosen file is not a readable Tallyro backup. Nothing has been changed.";
    const std::string otroPrograma = shell.app.Path("other.db");
    {
        sqlite3* db = nullptr;
        sqlite3_open(otroPrograma.c_str(), &db);
        // A sound SQLite file with a table of its own. It opens without an error, so it has to be
        // refused for what it holds.
        sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('hello');", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    struct Caso {
        std::string nombre;
        // Writes the case's file to the path it is given. It is called inside the loop, so no more
        // than one of these files is in the folder at a time.
        std::function<void(const std::string&)> escribir;
        std::string mensaje;
    };
    // Returns a writer that holds its own copy of the bytes, because the writers are called long
    // after this function has returned.
    const auto contenido = [](std::string b) {
        return [b](const std::string& ruta) { std::ofstream(ruta, std::ios::binary) << b; };
    };
    std::string ruido(16384, '\0');
    // Noise that is the same on each run: the first bytes are 13, 151 and 38. A failure can
    // therefore be repeated, which random bytes would not allow.
    for (size_t i = 0; i < ruido.size(); ++i) ruido[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The two cut files differ in where they end. With 20480 bytes, half.bck gets 10340 and stops
    // inside a block, while pages.bck gets 8192 and ends on a block boundary, so its length alone
    // does not give it away.
    const std::vector<Caso> casos = {
        {"noise.bck", contenido(ruido), noValido},
        {"text.bck", contenido("date,amount\n2026-03-01,12.50\n"), noValido},
        {"half.bck", contenido(bytes.substr(0, bytes.size() / 2 + 100)), noValido},
        {"pages.bck", contenido(bytes.substr(0, (bytes.size() / 2) & ~size_t(4095))), noValido},
        {"other.bck", [&](const std::string& ruta) { fs::copy_file(otroPrograma, ruta); }, noValido},
        {"gone.bck", contenido("x"), "The chosen backup file is no longer there. Nothing has been changed.\n\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string ruta = Backups() + "/" + caso.nombre;
        caso.escribir(ruta);
        shell.app.dialogs.shown.clear();
        MainForm->ButtonOpRestaurarBackup->Click();
        auto* lista = MainForm->FileListBoxRestaurar;
        for (int i = 0; i < lista->Count(); ++i)
            if (lista->Item(i) == caso.nombre) lista->SetItemIndex(i);
        ASSERT_EQ(lista->FileName(), caso.nombre);
        // The file goes after it was selected, so the list still names it and the click has to
        // find out for itself that it is gone.
        if (caso.nombre == "gone.bck") fs::remove(ruta);
        MainForm->ButtonOpRestaurarSel->Click();

        // The error is the single box: a file that cannot be used is refused before the user is
        // asked to replace the data.
        ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(shell.app.dialogs.shown[0].icon, BoxIcon::Error);
        // The text for the vanished file already ends with the blank line, so the path is put
        // straight after it; the other text needs the blank line added.
        EXPECT_EQ(Boxes()[0], caso.nombre == "gone.bck" ? caso.mensaje + ruta : caso.mensaje + "\n\n" + ruta);
        EXPECT_EQ(Content(), antes);
        EXPECT_EQ(shell.Scalar("PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(TempFiles().empty());
        // Clears the folder for the next case. For the vanished file there is nothing left to
        // remove, and remove does not treat that as an error.
        fs::remove(ruta);
    }
    // A vanished file is no longer listed.
    for (int i = 0; i < MainForm->FileListBoxRestaurar->Count(); ++i)
        EXPECT_NE(MainForm->FileListBoxRestaurar->Item(i), "gone.bck");
    // Without a selection nothing happens.
    shell.app.dialogs.shown.clear();
    MainForm->FileListBoxRestaurar->SetItemIndex(-1);
    MainForm->ButtonOpRestaurarSel->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Content(), antes);
}

TEST_F(BackupPages, ARestoreThatCannotWriteSaysSoAndKeepsTheCurrentDataAsABackup) {
    Backup();
    Movements("NEW", 5);
    const std::string antes = Content();
    // Another program holds the write lock for the whole restore.
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(shell.app.DatabasePath().c_str(), &otro), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without a change to write. Other connections can
    // still read, so the current data can be copied to a backup before the restore fails at
    // writing.
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Restore(kNombre);
    // Lets go of the lock before the checks. A failed ASSERT inside Restore returns to this point
    // too, so the lock does not outlast the restore.
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);

    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1], "The backup could not be restored.");
    EXPECT_EQ(Content(), antes);
    EXPECT_EQ(shell.Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(TempFiles().empty());
    // 30 old and 5 new movements: the kept copy holds the data as it was when the restore was
    // tried, not the backup's 30.
    EXPECT_EQ(QueryColumn(Backups() + "/" + kVuelta, "SELECT COUNT(*) FROM MOVIMENTS"),
              std::vector<std::string>{"35"});
}

}  // namespace
