// The movement editor's attachments and photo through the real window:
// adding files to a new or a stored movement, the list, opening, renaming,
// deleting, choosing and removing the photo, and rows whose stored names
// would lead out of the attachment folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <filesystem>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/StorageFull.h"
#include "movements/EditorFilePictures.h"
#include "movements/MainFormMovements.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

// The main window on the movement editor of account C1. A movement id in the
// editor's id label makes it a stored movement; empty, a new one.
class Attachments : public ::testing::Test {
protected:
    // Each test starts on a running main window with C1 as the current account, the same account
    // Row gives by default and the one that rows added through the editor are expected to carry.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        MainForm->IdCuentaActual = "C1";
        // The editor's id label belongs to the editor page; made here when
        // that page does not make it.
        if (!MainForm->LabelMenuGastIngrIdSel)
            MainForm->LabelMenuGastIngrIdSel =
                new platform::TLabel(MainForm->PaginaMenuGastIngrAnadir, "LabelMenuGastIngrIdSel");
        // The grid is fetched after Start. A failed ASSERT in SetUp makes gtest skip the test
        // body, so the tests can use the pointer without checking it again.
        grid = MainForm->GridOpGastIngrAdjuntos;
        ASSERT_NE(grid, nullptr);
    }
    // Puts the editor on a movement in two steps that belong together. The list loader gets the id
    // as an argument, but the button clicks that follow get none, so the label has to name the
    // same movement.
    void Movement(const std::string& id) {
        MainForm->LabelMenuGastIngrIdSel->SetCaption(id);
        MainForm->CargarAdjuntos(MainForm->LiteQuery1, grid, id);
    }
    ScriptedDialogs& dialogs() { return shell.app.dialogs; }
    // Files of stored movements lie directly in the attachment folder, named by row id and
    // extension, so row A1 with extension pdf is A1.pdf.
    std::string Attach(const std::string& name) const { return shell.app.Path("data/Attach/" + name); }
    // Files waiting for a movement that is not saved yet use the same id-and-extension names, one
    // folder further down.
    std::string Temp(const std::string& name) const { return shell.app.Path("data/Attach/temp/" + name); }
    // A file of the user's, outside the application's folders.
    std::string UserFile(const std::string& name, const std::string& bytes = "file bytes") const {
        // The parent folder is made first because the file is written straight into it. The full
        // path is returned so that it can be queued as the file chooser's answer.
        const std::string path = shell.app.Path("home/" + name);
        fs::create_directories(fs::path(path).parent_path());
        platform::WriteFileBytes(path, bytes);
        return path;
    }
    // UserFile with no bytes makes the folder and an empty file, which the PNG then overwrites.
    // The 60 by 30 size is what the photo test expects to find on show.
    std::string Picture(const std::string& name) const {
        const std::string path = UserFile(name, "");
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // The chooser's answer has to be queued before the click that asks for it. The id is generated
    // by the program, so it is read back as the row inserted last. When nothing was stored, the
    // value returned does not belong to this file, and the tests that expect a refusal ignore it.
    std::string AddChosen(const std::string& path) {
        dialogs().chosenFiles.push_back(path);
        MainForm->ButtonOpGastIngrAttachAnadir->Click();
        return shell.Scalar("SELECT _id FROM FICHEROS ORDER BY rowid DESC LIMIT 1");
    }
    // Inserts a row directly, bypassing the editor and creating no file, so a test that opens or
    // deletes must write the file itself. The kind goes into the SQL unquoted and must be a
    // number; rows of kind 1 are the ones the list shows. The fixed moment gives rows the same
    // time unless a test passes another.
    void Row(const std::string& id, const std::string& owner, const std::string& name, const std::string& ext,
             const std::string& moment = "2026-03-01 10:00:00", const std::string& kind = "1",
             const std::string& account = "C1") {
        shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_tamano,"
                   "file_fecha_creacion,file_subido,sync_mod) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(account) + "," + TextoSQL(owner) + "," + kind + "," + TextoSQL(name) +
                   "," + TextoSQL(ext) + ",4," + TextoSQL(moment) + ",0,1)");
    }
    // Name, extension and id of each row under the title.
    V Rows() const {
        // Row 0 is the title, so reading starts at 1. The extension and the id are read from cells
        // 24 and 25 although the list has a single column. A list without attachments still has
        // one blank row, which comes out as "||".
        V rows;
        for (int r = 1; r < grid->RowCount(); ++r)
            rows.push_back(grid->Cell(0, r) + "|" + grid->Cell(24, r) + "|" + grid->Cell(25, r));
        return rows;
    }
    // Selects by the id in cell 25, so tests do not depend on the order of the rows. FAIL leaves
    // only this helper: the calling test goes on, already marked as failed.
    void Select(const std::string& id) {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(25, r) == id) return grid->SelectRow(r);
        FAIL() << "no row " << id;
    }
    // Sorted, so a comparison does not depend on the order in which the errors were written.
    V ErrorTags() const { return shell.Column("SELECT err_tipo FROM ERRORES ORDER BY 1"); }
    // Converted to QImage because two of those compare by their contents, which lets a test tell
    // the placeholder from a real photo.
    QImage ShownPhoto() const { return MainForm->ImageMenuGastIngrAnadirFoto->Picture().toImage(); }
    // isHidden reports the state of the button itself, while isVisible would also be false
    // whenever a parent page is not on show. The two buttons must agree, so the state of one
    // stands for both.
    bool PhotoButtonsShown() const {
        const bool ver = !MainForm->ButtonOpGastIngrVerFoto->isHidden();
        EXPECT_EQ(ver, !MainForm->ButtonOpGastIngrLimpiar->isHidden());
        return ver;
    }

    Shell shell;
    // Belongs to the main window; it is only borrowed here and not deleted.
    platform::TAdvStringGrid* grid = nullptr;
};

}  // namespace

// Runs the same addition twice. For a new movement the row gets owner -1 and the copy goes to
// temp; for MOV-1 the row gets that id and the copy goes straight to the attachment folder.
TEST_F(Attachments, AnAddedFileWaitsForANewMovementAndGoesStraightInForAStoredOne) {
    struct Case {
        std::string movement, owner, folder, other;
    };
    const Case cases[] = {{"", "-1", "data/Attach/temp/", "data/Attach/"},
                          {"MOV-1", "MOV-1", "data/Attach/", "data/Attach/temp/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("movement '" + c.movement + "'");
        // The queries below have no WHERE and the list is expected to hold one entry, so the
        // previous round's row must be gone.
        shell.Exec("DELETE FROM FICHEROS");
        Movement(c.movement);
        const std::string chosen = UserFile("Receipt March.pdf", "twelve bytes");
        const std::string id = AddChosen(chosen);
        EXPECT_EQ(id.size(), 36u);
        // Any file may be chosen.
        EXPECT_EQ(dialogs().fileFilters.back(), "");
        // All columns are joined into one string and checked at once. "twelve bytes" is 12
        // characters long, and the size comes back as 12.0 because the column yields a real
        // number.
        EXPECT_EQ(shell.Scalar("SELECT id_cuenta||'|'||file_id_item||'|'||file_tipo||'|'||file_nombre||'|'||"
                               "file_extension||'|'||file_tamano||'|'||file_subido||'|'||sync_mod FROM FICHEROS"),
                  "C1|" + c.owner + "|1|Receipt March.pdf|pdf|12.0|0|0");
        // The copy is named by the generated id, not by the chosen name, so two files called alike
        // do not collide.
        EXPECT_EQ(platform::ReadFileBytes(shell.app.Path(c.folder + id + ".pdf")), "twelve bytes");
        EXPECT_FALSE(platform::FileExists(shell.app.Path(c.other + id + ".pdf")));
        // The user's own file must still be there: adding copies it and does not move it.
        EXPECT_TRUE(platform::FileExists(chosen));
        EXPECT_EQ(Rows(), V{"Receipt March.pdf|pdf|" + id});
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
    }
    EXPECT_EQ(ErrorTags(), V{});
}

// Two ways of ending up with no file: the chooser returns nothing, or it returns a path at which
// no file exists. Both clicks reach the chooser, which is why two filters are recorded although no
// row is written.
TEST_F(Attachments, NothingIsStoredWhenTheChooserIsCancelledOrTheFileIsGone) {
    Movement("MOV-1");
    dialogs().chosenFiles.push_back(std::nullopt);
    MainForm->ButtonOpGastIngrAttachAnadir->Click();
    AddChosen(shell.app.Path("home/deleted meanwhile.txt"));
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    EXPECT_EQ(dialogs().fileFilters.size(), 2u);
    // This form of is_empty throws when the folder does not exist, so the line also requires temp
    // to be there.
    EXPECT_TRUE(fs::is_empty(shell.app.Path("data/Attach/temp")));
}

TEST_F(Attachments, AFailedCopyWritesNoRowAndSaysWhyAFullDiskIsNamed) {
    Movement("MOV-1");
    const struct {
        bool diskFull;
        std::string message;
    } cases[] = {{false, Traducir("ERROR_GENERAL")}, {true, Traducir("ERROR_Disco_lleno")}};
    // The plain failure runs first, so it cannot be affected by the full-disk note that the second
    // round makes.
    for (const auto& c : cases) {
        dialogs().shown.clear();
        int attempts = 0;
        // Stands in for the real copy and reports failure. One chosen file must lead to two calls,
        // a first attempt and one retry, before the user is told.
        MainForm->IntentoCopiaFichero = [&](const std::string&, const std::string& destino, bool) {
            ++attempts;
            // What a copy cut by a full disk leaves behind.
            platform::WriteFileBytes(destino + ".part", "cut");
            std::filesystem::remove(destino + ".part");
            if (c.diskFull) AnotarDiscoLleno();
            return false;
        };
        AddChosen(UserFile("notes.txt"));
        // The hook holds references to attempts and to the current case, so it must be removed
        // before they go out of scope.
        MainForm->IntentoCopiaFichero = nullptr;
        EXPECT_EQ(attempts, 2);
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
        // The blank row of an empty list is allowed here; a row with a name, extension or id would
        // mean that the failed file was listed.
        for (const std::string& r : Rows()) EXPECT_EQ(r, "||");
        // No file under any name in the attachment folder.
        std::error_code ec;
        // Only regular files count, so the temp subfolder passes. With the error_code form a
        // folder that cannot be opened gives an empty loop instead of an exception.
        for (const auto& e : fs::directory_iterator(shell.app.Path("data/Attach"), ec))
            EXPECT_FALSE(e.is_regular_file()) << e.path();
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].text, c.message);
        EXPECT_EQ(dialogs().shown[0].icon, platform::BoxIcon::Error);
    }
}

// The rows are inserted out of date order, so the expected order can only come from sorting.
// A-PHOTO is newer than the three listed rows and would come first if kind 20 were not left out.
TEST_F(Attachments, TheListHoldsTheMovementsAttachmentsNewestFirst) {
    Row("A-OLD", "MOV-1", "old.pdf", "pdf", "2026-01-05 08:00:00");
    Row("A-NEW", "MOV-1", "new.xlsx", "xlsx", "2026-03-02 08:00:00");
    Row("A-MID", "MOV-1", "mid", "mid", "2026-02-10 08:00:00");
    Row("A-PHOTO", "MOV-1", "photo.jpg", "jpg", "2026-03-03 08:00:00", "20");
    Row("A-OTHER", "MOV-2", "other.pdf", "pdf");
    // Waiting rows of any account belong to the new movement.
    Row("W-C1", "-1", "waiting C1.zip", "zip", "2026-03-01 10:00:00");
    // Belongs to account C2 while C1 is current, and is still expected in the new movement's list,
    // ahead of W-C1 because it is three days newer.
    Row("W-C2", "-1", "waiting C2.mp3", "mp3", "2026-03-04 10:00:00", "1", "C2");
    // Has owner -1 like the waiting attachments but kind 5, so the owner alone must not be enough
    // to be listed.
    Row("W-COUPON", "-1", "coupon.png", "png", "2026-03-04 10:00:00", "5");

    Movement("MOV-1");
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->columnWidth(0), 280);
    EXPECT_EQ(grid->Cell(0, 0), Traducir("GENERAL_Ficheros_adjuntos"));
    EXPECT_EQ(Rows(), (V{"new.xlsx|xlsx|A-NEW", "mid|mid|A-MID", "old.pdf|pdf|A-OLD"}));
    for (int r = 1; r < grid->RowCount(); ++r) EXPECT_EQ(grid->RowHeight(r), 34) << r;
    EXPECT_EQ(grid->rowSpan(0, 0), 1);

    Movement("");
    EXPECT_EQ(Rows(), (V{"waiting C2.mp3|mp3|W-C2", "waiting C1.zip|zip|W-C1"}));

    // Two added within the same second: the later one first.
    Movement("MOV-3");
    const std::string first = AddChosen(UserFile("first.txt"));
    const std::string second = AddChosen(UserFile("second.txt"));
    EXPECT_EQ(Rows(), (V{"second.txt|txt|" + second, "first.txt|txt|" + first}));
}

TEST_F(Attachments, EachRowShowsThePictureOfItsFileType) {
    // The mixed spellings show that case does not matter. Extensions without an entry of their
    // own, and the empty one, fall back to picture 3; note that "tiff" gives 11 but "tif" gives 3.
    const std::pair<const char*, int> table[] = {
        {"xls", 4}, {"XLSX", 4}, {"ods", 4},  {"mp3", 5},  {"Pdf", 6},  {"rar", 7},  {"doc", 8},  {"docx", 8},
        {"ODT", 8}, {"xml", 9},  {"zip", 10}, {"jpg", 11}, {"JPEG", 11}, {"bmp", 11}, {"gif", 11}, {"tiff", 11},
        {"png", 11}, {"txt", 3}, {"tif", 3},  {"7z", 3},   {"README", 3}, {"", 3},
    };
    for (const auto& [ext, image] : table) EXPECT_EQ(ImagenTipoFichero(ext), image) << ext;

    // Each type has a picture of its own.
    auto* list = grid->findChild<platform::TImageList*>("ImageListTiposFichero");
    ASSERT_NE(list, nullptr);
    // Twelve pictures means indexes 0 to 11, of which the file types use 3 to 11.
    ASSERT_EQ(list->Count(), 12);
    for (int a = 3; a <= 11; ++a) {
        EXPECT_EQ(list->Picture(a).size(), QSize(kLadoImagenTipoFichero, kLadoImagenTipoFichero));
        // Starting at a + 1 compares each pair once and never a picture with itself.
        for (int b = a + 1; b <= 11; ++b) EXPECT_NE(list->Picture(a).toImage(), list->Picture(b).toImage()) << a << b;
    }

    int n = 0;
    for (const auto& [ext, image] : table) Row("F" + std::to_string(n++), "MOV-1", std::string("file.") + ext, ext);
    Movement("MOV-1");
    ASSERT_EQ(grid->RowCount(), n + 1);
    // All these rows share one moment, so their order is not relied on: the extension is read back
    // from each row and the expected picture is worked out from it.
    for (int r = 1; r < grid->RowCount(); ++r) {
        const std::string ext = grid->Cell(24, r);
        SCOPED_TRACE(ext);
        ASSERT_TRUE(grid->HasCellPicture(0, r));
        const QImage shown = grid->item(r, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage();
        EXPECT_EQ(shown, list->Picture(ImagenTipoFichero(ext)).toImage());
    }
}

// The list is first filled with a row that has a picture and then loaded again without rows, so
// the checks also show that the earlier picture and id are cleared.
TEST_F(Attachments, WithoutAttachmentsTheGridShowsOneMergedMessageAndTheButtonsDoNothing) {
    Row("A1", "MOV-1", "a.pdf", "pdf");
    Movement("MOV-1");
    ASSERT_TRUE(grid->HasCellPicture(0, 1));
    shell.Exec("DELETE FROM FICHEROS");
    Movement("MOV-1");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), Traducir("ERROR_Sin_fichero_adjunto"));
    // The title row and the one blank row are merged into a single cell that holds the message.
    EXPECT_EQ(grid->rowSpan(0, 0), 2);
    EXPECT_FALSE(grid->HasCellPicture(0, 1));
    EXPECT_EQ(grid->Cell(25, 1), "");

    // The blank row can be selected but has no id, so the buttons and the double click must stop
    // before any box, prompt or opening.
    grid->SelectRow(1);
    MainForm->ButtonOpGastIngrAttachView->Click();
    MainForm->ButtonOpGastIngrAttachRenombrar->Click();
    MainForm->ButtonOpGastIngrAttachEliminar->Click();
    MainForm->GridOpGastIngrAdjuntosDblClick(grid);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_TRUE(dialogs().prompts.empty());
    EXPECT_TRUE(dialogs().opened.empty());

    // A later filling with rows takes the merge away.
    Row("A2", "MOV-1", "b.pdf", "pdf");
    Movement("MOV-1");
    EXPECT_EQ(grid->rowSpan(0, 0), 1);
    EXPECT_EQ(grid->Cell(0, 0), Traducir("GENERAL_Ficheros_adjuntos"));
}

// Covers both folders: A1 of a stored movement opens from the attachment folder, W1 of the new
// movement from temp.
TEST_F(Attachments, OpeningHandsTheStoredFileToTheShell) {
    Row("A1", "MOV-1", "Invoice.pdf", "pdf");
    Row("W1", "-1", "Waiting.odt", "odt");
    platform::WriteFileBytes(Attach("A1.pdf"), "pdf");
    platform::WriteFileBytes(Temp("W1.odt"), "odt");

    Movement("MOV-1");
    Select("A1");
    MainForm->ButtonOpGastIngrAttachView->Click();
    Movement("");
    Select("W1");
    // A double click on the list opens as the view button does.
    MainForm->GridOpGastIngrAdjuntosDblClick(grid);
    EXPECT_EQ(dialogs().opened, (V{Attach("A1.pdf"), Temp("W1.odt")}));
    EXPECT_TRUE(dialogs().shown.empty());

    // The stored movement's file is looked for in the attachment folder only.
    platform::DeleteFile(Attach("A1.pdf"));
    // A file with exactly the right name now lies in the wrong folder. The opened count staying at
    // 2 shows that there is no fallback to temp.
    platform::WriteFileBytes(Temp("A1.pdf"), "pdf");
    Movement("MOV-1");
    Select("A1");
    MainForm->ButtonOpGastIngrAttachView->Click();
    EXPECT_EQ(dialogs().opened.size(), 2u);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("ERROR_fichero_no_existe"));
}

TEST_F(Attachments, AShellThatFailsIsAskedOnceMoreWithTheOtherNormalFormThenTheUserIsToldWhereTheFileIs) {
    const std::string composed = "/tmp/caf\xC3\xA9.pdf";    // é as one code point
    const std::string decomposed = "/tmp/cafe\xCC\x81.pdf";  // e and the combining accent
    // With the shell refusing, each call makes two attempts: the path as given, then its other
    // form. The composed path gives composed, decomposed; the decomposed path gives the reverse,
    // four entries in all.
    dialogs().shellOpens = false;
    MainForm->AbrirFicheroExterno(composed);
    MainForm->AbrirFicheroExterno(decomposed);
    EXPECT_EQ(dialogs().opened, (V{composed, decomposed, decomposed, composed}));
    // No program for either form: the box names the file as it is stored.
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("ERROR_Sin_programa_para_abrir") + ":\n" + composed);
    EXPECT_EQ(dialogs().shown[1].text, Traducir("ERROR_Sin_programa_para_abrir") + ":\n" + decomposed);
    EXPECT_EQ(dialogs().shown[0].icon, platform::BoxIcon::Information);
    dialogs().shellOpens = true;
    MainForm->AbrirFicheroExterno(composed);
    // A first attempt that succeeds is not repeated, so the four earlier entries grow by one only.
    EXPECT_EQ(dialogs().opened.size(), 5u);
    EXPECT_EQ(dialogs().shown.size(), 2u);
}

TEST_F(Attachments, RenamingChangesOnlyTheShownName) {
    Row("A1", "MOV-1", "scan001.jpg", "jpg");
    platform::WriteFileBytes(Attach("A1.jpg"), "jpg");
    // Joins every column except the id and the name, so one comparison before and after proves
    // that renaming left the rest alone, sync_mod included.
    const std::string others = "SELECT id_cuenta||file_id_item||file_tipo||file_extension||file_tamano||"
                               "file_fecha_creacion||file_subido||sync_mod FROM FICHEROS";
    const std::string before = shell.Scalar(others);
    Movement("MOV-1");
    Select("A1");
    // The first prompt is cancelled and must change nothing; the second answer has single quotes,
    // which must reach the stored name intact instead of ending the SQL text.
    dialogs().typed = {std::nullopt, std::string("Taxi 'airport'.jpg")};
    MainForm->ButtonOpGastIngrAttachRenombrar->Click();
    EXPECT_EQ(shell.Scalar("SELECT file_nombre FROM FICHEROS"), "scan001.jpg");
    Select("A1");
    MainForm->ButtonOpGastIngrAttachRenombrar->Click();
    const std::string pregunta = Traducir("GENERAL_Introduce_el_nuevo_nombre");
    EXPECT_EQ(dialogs().prompts, (V{pregunta, pregunta}));
    EXPECT_EQ(shell.Scalar("SELECT file_nombre FROM FICHEROS"), "Taxi 'airport'.jpg");
    EXPECT_EQ(shell.Scalar(others), before);
    EXPECT_TRUE(platform::FileExists(Attach("A1.jpg")));
    EXPECT_EQ(Rows(), V{"Taxi 'airport'.jpg|jpg|A1"});
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");

    // An empty name is stored; the row then has no name and is left alone.
    Select("A1");
    // After this third prompt the name is empty. The clicks that follow must ask nothing, which is
    // why the prompt count stays at 3 and the row survives the delete button.
    dialogs().typed = {std::string("")};
    MainForm->ButtonOpGastIngrAttachRenombrar->Click();
    EXPECT_EQ(shell.Scalar("SELECT file_nombre FROM FICHEROS"), "");
    Select("A1");
    MainForm->ButtonOpGastIngrAttachRenombrar->Click();
    MainForm->ButtonOpGastIngrAttachEliminar->Click();
    MainForm->ButtonOpGastIngrAttachView->Click();
    EXPECT_EQ(dialogs().prompts.size(), 3u);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_TRUE(dialogs().opened.empty());
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "1");
}

// Runs for a new and for a stored movement, because the file to remove lies in a different folder
// in each case.
TEST_F(Attachments, DeletingAsksThenRemovesTheRowAndItsFileWithoutQueueingIt) {
    struct Case {
        std::string movement, owner, folder;
    };
    const Case cases[] = {{"", "-1", "data/Attach/temp/"}, {"MOV-1", "MOV-1", "data/Attach/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("movement '" + c.movement + "'");
        shell.Exec("DELETE FROM FICHEROS");
        dialogs().shown.clear();
        // A neighbour with the same owner and in the same folder, to show that only the selected
        // row and file go.
        Row("KEEP", c.owner, "keep.pdf", "pdf");
        Row("GONE", c.owner, "Quote \"2026\".pdf", "pdf");
        const std::string keep = shell.app.Path(c.folder + "KEEP.pdf");
        const std::string gone = shell.app.Path(c.folder + "GONE.pdf");
        platform::WriteFileBytes(keep, "k");
        platform::WriteFileBytes(gone, "g");
        Movement(c.movement);

        Select("GONE");
        // The answers are used in order: the first click gets No and must leave both rows and the
        // file, the second gets Yes.
        dialogs().answers = {platform::BoxAnswer::No, platform::BoxAnswer::Yes};
        MainForm->ButtonOpGastIngrAttachEliminar->Click();
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "2");
        EXPECT_TRUE(platform::FileExists(gone));
        Select("GONE");
        MainForm->ButtonOpGastIngrAttachEliminar->Click();

        ASSERT_EQ(dialogs().shown.size(), 2u);
        EXPECT_EQ(dialogs().shown[1].text,
                  "Are you sure you want to delete the file \"Quote \"2026\".pdf\"?");
        EXPECT_EQ(dialogs().shown[1].icon, platform::BoxIcon::Warning);
        EXPECT_EQ(dialogs().shown[1].buttons, platform::BoxButtons::YesNo);
        EXPECT_EQ(shell.Column("SELECT _id FROM FICHEROS"), V{"KEEP"});
        EXPECT_FALSE(platform::FileExists(gone));
        EXPECT_TRUE(platform::FileExists(keep));
        EXPECT_EQ(Rows(), V{"keep.pdf|pdf|KEEP"});
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
    }
}

TEST_F(Attachments, RowsWhoseNamesLeadOutOfTheFolderAreNeitherOpenedNorTheirFilesDeleted) {
    // What such rows would name, one folder up and beyond.
    const std::string decoy = shell.app.Path("data/evil.pdf");
    platform::WriteFileBytes(decoy, "not an attachment");
    platform::WriteFileBytes(shell.app.Path("data/Attach/x.pdf"), "nor this");
    // From the attachment folder, "../evil" with pdf leads to data/evil.pdf. So does x with its
    // long extension: the two steps up cancel x.pdf and the attachment folder. The last row points
    // into a subfolder.
    const std::pair<const char*, const char*> rows[] = {
        {"../evil", "pdf"}, {"..", "pdf"}, {"x", "pdf/../../evil.pdf"}, {"sub/x", "pdf"}};
    int n = 0;
    for (const auto& [id, ext] : rows) Row(id, "MOV-1", "bad" + std::to_string(n++), ext);
    Movement("MOV-1");
    // The title and all four rows: such rows are still listed, and their names are refused only
    // when a file path is needed.
    ASSERT_EQ(grid->RowCount(), 5);

    for (const auto& [id, ext] : rows) {
        SCOPED_TRACE(id);
        Select(id);
        MainForm->ButtonOpGastIngrAttachView->Click();
        Select(id);
        MainForm->ButtonOpGastIngrAttachEliminar->Click();
    }
    EXPECT_TRUE(dialogs().opened.empty());
    // Only the four questions: no missing-file box for a path never made.
    EXPECT_EQ(dialogs().shown.size(), 4u);
    EXPECT_EQ(platform::ReadFileBytes(decoy), "not an attachment");
    EXPECT_TRUE(platform::FileExists(shell.app.Path("data/Attach/x.pdf")));
    // The rows themselves go; each skipped file is logged.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    // Four rows, each refused once when viewed and once when deleted, make eight entries.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%64'"), "8");
}

TEST_F(Attachments, ChoosingAPhotoShowsItAndMarksItForTheSave) {
    // The expected empty picture is drawn afresh by the same function, so the test compares
    // pictures and needs no image file.
    const QImage placeholder = DibujarFotoVacia(141).toImage();
    MainForm->MostrarFotoVaciaMovimiento();
    EXPECT_EQ(ShownPhoto(), placeholder);
    EXPECT_FALSE(PhotoButtonsShown());

    // Cancelled, and a file gone since it was chosen: nothing changes.
    dialogs().chosenFiles = {std::nullopt, shell.app.Path("home/gone.png")};
    // One click for each queued answer, the cancelled chooser first and the missing file second.
    MainForm->ImageMenuGastIngrAnadirFotoClick(MainForm->ImageMenuGastIngrAnadirFoto);
    MainForm->ImageMenuGastIngrAnadirFotoClick(MainForm->ImageMenuGastIngrAnadirFoto);
    EXPECT_FALSE(MainForm->MovTieneFoto);
    EXPECT_FALSE(MainForm->FotoCambiada);
    EXPECT_EQ(MainForm->RutaFotoMov, "");
    EXPECT_EQ(ShownPhoto(), placeholder);

    const std::string photo = Picture("ticket.png");
    dialogs().chosenFiles = {photo};
    MainForm->ButtonOpInsModCambiarFoto->Click();
    // Two clicks on the picture and one on the button: both ways in go through the chooser. Unlike
    // the one for attachments, its filter is limited to picture types.
    ASSERT_EQ(dialogs().fileFilters.size(), 3u);
    EXPECT_NE(dialogs().fileFilters.back().find("*.jpg"), std::string::npos);
    EXPECT_NE(dialogs().fileFilters.back().find("*.png"), std::string::npos);
    EXPECT_TRUE(MainForm->MovTieneFoto);
    EXPECT_TRUE(MainForm->FotoCambiada);
    // The path kept is that of the user's own file, which is also the one the view button opens
    // below, as no copy exists yet.
    EXPECT_EQ(MainForm->RutaFotoMov, photo);
    EXPECT_TRUE(PhotoButtonsShown());
    EXPECT_EQ(MainForm->ImageMenuGastIngrAnadirFoto->Picture().size(), QSize(60, 30));

    MainForm->ButtonOpGastIngrVerFoto->Click();
    EXPECT_EQ(dialogs().opened, V{photo});
    // Nothing is copied or stored before the movement is saved.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM FICHEROS"), "0");
    EXPECT_TRUE(fs::is_empty(shell.app.Path("data/Attach/temp")));
    EXPECT_EQ(ErrorTags(), V{});
}

TEST_F(Attachments, RemovingThePhotoKeepsTheChangedMark) {
    // Both starting values are tried, so the test shows that removing the photo neither sets nor
    // clears the mark; only MovTieneFoto changes.
    for (bool cambiada : {true, false}) {
        SCOPED_TRACE(cambiada);
        ASSERT_TRUE(MainForm->MostrarFotoMovimiento(Picture("stored.png")));
        MainForm->MostrarBotonesFoto("MOVIMENTS", true);
        MainForm->MovTieneFoto = true;
        MainForm->FotoCambiada = cambiada;
        MainForm->ButtonOpGastIngrLimpiar->Click();
        EXPECT_FALSE(MainForm->MovTieneFoto);
        EXPECT_EQ(MainForm->FotoCambiada, cambiada);
        EXPECT_EQ(ShownPhoto(), DibujarFotoVacia(141).toImage());
        EXPECT_FALSE(PhotoButtonsShown());
    }
}

TEST_F(Attachments, AFileThatIsNoPictureIsNotTakenAsThePhoto) {
    const std::string shown = Picture("shown.png");
    ASSERT_TRUE(MainForm->MostrarFotoMovimiento(shown));
    const QImage before = ShownPhoto();
    // The name says JPEG but the bytes do not, so the file has to be judged by its contents.
    const std::string notPicture = UserFile("fake.jpg", "these bytes are no JPEG");
    EXPECT_FALSE(MainForm->MostrarFotoMovimiento(notPicture));
    EXPECT_FALSE(MainForm->MostrarFotoMovimiento(shell.app.Path("home/missing.png")));
    EXPECT_FALSE(MainForm->MostrarFotoMovimiento(""));
    EXPECT_EQ(ShownPhoto(), before);

    // Set by hand so that a refused choice which still overwrote the path would be noticed.
    MainForm->RutaFotoMov = shown;
    dialogs().chosenFiles = {notPicture};
    // Called without a sender, so the handler must not depend on it.
    MainForm->ImageMenuGastIngrAnadirFotoClick(nullptr);
    EXPECT_EQ(MainForm->RutaFotoMov, shown);
    EXPECT_FALSE(MainForm->FotoCambiada);
    EXPECT_FALSE(MainForm->MovTieneFoto);
    EXPECT_EQ(ShownPhoto(), before);
    // The three direct calls and the refused choice together leave a single log entry, and no box
    // is shown to the user.
    ASSERT_EQ(ErrorTags().size(), 1u);
    EXPECT_TRUE(ErrorTags()[0].ends_with("54")) << ErrorTags()[0];
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(Attachments, ThePhotoButtonsOfEachPage) {
    // The coupon editor's buttons, made here when its page does not make them.
    auto boton = [](const char* name) {
        // The casts give both returns the same type, which a lambda without a declared return type
        // requires. An existing button is preferred, so no second one with the same name is made.
        if (auto* b = MainForm->findChild<QPushButton*>(name)) return static_cast<QWidget*>(b);
        return static_cast<QWidget*>(new platform::TButton(MainForm->PaginaMenuGastIngrAnadir, name));
    };
    QWidget* ver = boton("ButtonOpCuponesVerFoto");
    QWidget* limpiar = boton("ButtonOpCuponesLimpiar");
    for (bool visible : {true, false}) {
        // Only the coupon pair may follow this call; the movement pair stays hidden in both
        // rounds.
        MainForm->MostrarBotonesFoto("CUPONES", visible);
        EXPECT_EQ(ver->isHidden(), !visible);
        EXPECT_EQ(limpiar->isHidden(), !visible);
        EXPECT_FALSE(PhotoButtonsShown());
    }
    MainForm->MostrarBotonesFoto("MOVIMENTS", true);
    EXPECT_TRUE(PhotoButtonsShown());
    EXPECT_TRUE(ver->isHidden());
    // Asks for hiding under a page name that has no photo buttons here. The movement pair stays
    // shown, and no error is logged.
    MainForm->MostrarBotonesFoto("DEUDAS", false);
    EXPECT_TRUE(PhotoButtonsShown());
    EXPECT_EQ(ErrorTags(), V{});
}

TEST(AttachmentsBoxes, CaptionsFollowTheLanguage) {
    for (const char* idioma : {"ingles", "espanol"}) {
        SCOPED_TRACE(idioma);
        // A shell is built for each language and destroyed at the end of the round, so the second
        // window starts with its own stored language. This is why the test does without the
        // fixture.
        Shell shell;
        shell.CreateSchema();
        shell.StoreLanguage(idioma);
        shell.Start();
        auto caption = [](const char* name) {
            auto* w = MainForm->findChild<QWidget*>(name);
            if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
            return std::string("<none>");
        };
        const std::pair<const char*, const char*> captions[] = {
            {"AdvGroupBox5", "GENERAL_Foto"},
            {"AdvGroupBox8", "GENERAL_Ficheros_adjuntos"},
            {"ButtonOpInsModCambiarFoto", "GENERAL_Cambiar_foto"},
            {"ButtonOpGastIngrVerFoto", "GENERAL_Ver_foto"},
            {"ButtonOpGastIngrLimpiar", "GENERAL_Eliminar_foto"},
        };
        for (const auto& [name, key] : captions) {
            EXPECT_NE(Traducir(key), "???");
            EXPECT_EQ(caption(name), Traducir(key)) << name;
        }
        const std::pair<platform::TButton*, const char*> hints[] = {
            {MainForm->ButtonOpGastIngrAttachAnadir, "GENERAL_Insertar_adjunto"},
            {MainForm->ButtonOpGastIngrAttachView, "GENERAL_Abrir_fichero"},
            {MainForm->ButtonOpGastIngrAttachRenombrar, "GENERAL_Renombrar_fichero"},
            {MainForm->ButtonOpGastIngrAttachEliminar, "GENERAL_Eliminar"},
        };
        for (const auto& [button, key] : hints) {
            EXPECT_EQ(button->toolTip().toStdString(), Traducir(key));
            EXPECT_FALSE(button->icon().isNull());
        }
    }
}

TEST_F(Attachments, Screenshots) {
    QWidget* boxes = MainForm->findChild<QWidget*>("CajasFicherosEditor");
    ASSERT_NE(boxes, nullptr);
    QDir().mkpath(SCREENSHOT_DIR);
    // The size is adjusted and pending events are run before the grab, so that the picture shows
    // the finished layout. A failed ASSERT leaves only the lambda, and the test goes on to the
    // next picture.
    auto shoot = [&](const char* name) {
        boxes->adjustSize();
        Shell::Pump(50);
        const QPixmap shot = boxes->grab();
        const QString path = QString(SCREENSHOT_DIR) + "/" + name;
        ASSERT_TRUE(shot.save(path, "PNG")) << path.toStdString();
    };
    MainForm->MostrarFotoVaciaMovimiento();
    Movement("MOV-1");
    shoot("movement-files-empty.png");

    // The file-type pictures 3 to 11, four times their size.
    auto* list = grid->findChild<platform::TImageList*>("ImageListTiposFichero");
    ASSERT_NE(list, nullptr);
    const int side = 4 * kLadoImagenTipoFichero;
    QPixmap strip(9 * side, side);
    strip.fill(Qt::white);
    {
        // The inner block ends the painter before the strip is saved. Picture 3 is drawn at 0 and
        // picture 11 at eight times the side, which fills the nine places.
        QPainter p(&strip);
        for (int i = 3; i <= 11; ++i) p.drawPixmap((i - 3) * side, 0, list->Picture(i).scaled(side, side));
    }
    ASSERT_TRUE(strip.save(QString(SCREENSHOT_DIR) + "/movement-file-types.png", "PNG"));

    const char* names[] = {"Fuel receipt.pdf", "Budget 2026.xlsx", "Contract.docx", "Photos.zip",
                           "Voice note.mp3",  "Scan.jpg",         "Export.xml",    "Backup.rar", "notes.txt"};
    int n = 0;
    for (const char* name : names) {
        const std::string s = name;
        // The extension is what follows the last dot, so "Fuel receipt.pdf" gives pdf. The day is
        // n + 1 after a fixed zero, which works for these nine names; a tenth would give "010".
        // The last name is the newest and comes first in the list.
        Row("F" + std::to_string(n), "MOV-1", s, s.substr(s.rfind('.') + 1),
            "2026-03-0" + std::to_string(n + 1) + " 10:00:00");
        ++n;
    }
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(QColor(0x5B, 0x8D, 0xC9));
    const std::string path = shell.app.Path("home/photo.png");
    // Saving an image does not create missing folders, so this one is made first.
    fs::create_directories(shell.app.Path("home"));
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "PNG"));
    dialogs().chosenFiles = {path};
    MainForm->ButtonOpInsModCambiarFoto->Click();
    Movement("MOV-1");
    shoot("movement-files.png");
}
