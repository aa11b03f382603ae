// The coupon form on the real page: a new coupon prepared and saved in money
// or in percent with its notice stages, the checks before anything is
// written, a stored one loaded and saved again (an open expiry kept open),
// its photo stored, replaced and removed with its file, the used mark that
// writes only the state, the deletion, templates, the calculator, the key
// filters; and the picture of the form with a photo.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <filesystem>

#include "movements/Formcalculadora.h"
#include "movements/Formplantillas.h"
#include "platform/os/DateTime.h"
#include "platform/os/Files.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "tests/debts/CouponsShell.h"

namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;
using platform::EncodeDate;
using V = std::vector<std::string>;

// Each value is joined with '|', so one string shows the whole row in a fixed order. In SQLite a
// NULL joined with || makes the whole result NULL, which is why the expiry and the notice stages
// go through quote(): an open expiry reads as NULL and empty stages read as ''. A column that may
// hold NULL needs the same care if it is added here.
const char* const kColumnas =
    "cup_fabricante||'|'||cup_tipo_valor||'|'||cup_valor||'|'||cup_categoria||'|'||cup_cantidad||'|'||"
    "quote(cup_fecha_expiracion)||'|'||cup_avisar||'|'||quote(cup_notificados)||'|'||cup_info_adicional||'|'||"
    "cup_tiene_foto||'|'||cup_estado||'|'||id_cuenta||'|'||sync_mod";

// Opens the coupon pages on construction, then drives the real form. The static helpers touch only
// the global MainForm, while the others need this object's shell for its database, folders and
// scripted dialogs. An Editor must therefore be built before any helper is used.
struct Editor : CouponsShell {
    Editor() { OpenCoupons(); }
    // A new coupon's form, filled as the user would; tipo 0 money, 1 percent.
    static void New(const std::string& fabricante, const std::string& cantidad, const std::string& valor, int tipo = 0,
                    const std::string& categoria = "CAT-2", const std::string& info = "") {
        // The click comes first because opening a new coupon empties the fields, so text set
        // before it would be lost.
        MainForm->ButtonCuponesAnadir->Click();
        MainForm->EditOpCuponesFabricante->SetText(fabricante);
        MainForm->EditCuponesCantidad->SetText(cantidad);
        MainForm->EditCuponesValor->SetText(valor);
        MainForm->CBCuponesTipoValor->SetItemIndex(tipo);
        Category(categoria);
        MainForm->EditCuponesAnadirInfoAdicional->SetText(info);
    }
    static void Category(const std::string& id) {
        // The id list runs parallel to the entries of the combo box, so a position in one is a
        // position in the other. An empty id gives -1, which leaves no category chosen on purpose;
        // any other id that is not found fails the test here.
        const int i = MainForm->IdsCategoriasCupones->IndexOf(id);
        EXPECT_TRUE(id.empty() || i >= 0) << id << " is not offered";
        MainForm->CBMenuCuponesCategoria->SetItemIndex(i);
    }
    static void Expires(int ano, int mes, int dia, bool avisar) {
        // The radio is clicked first because the day and the notice box are hidden while no expiry
        // is selected, and the click runs the form's own handler.
        MainForm->RadioCuponesConFechaExp->click();
        MainForm->DTPickerCuponesFechaExp->SetDate(EncodeDate(ano, mes, dia));
        MainForm->CheckBoxCuponesAnadirNotificar->SetChecked(avisar);
    }
    static void Save() { MainForm->ButtonOpCuponesValidar->Click(); }
    // Opens the stored coupon of that id from the summary, used ones included.
    static void Edit(const std::string& id) {
        // Going back to the summary first lets this be called while an editor is still open, which
        // drops whatever was typed there.
        MainForm->ButtonOpCuponesVolver->Click();
        if (!MainForm->CheckBoxCuponesMostrarUtilizados->Checked()) MainForm->CheckBoxCuponesMostrarUtilizados->click();
        // A row is matched by the id column, with the column given before the row. If no row
        // matches, the selection stays as it was and the caption check at the end fails.
        auto* g = CouponGrid();
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cell(kColCuponId, r) == id) g->SelectRow(r);
        MainForm->ButtonCuponesEditar->Click();
        // The label carries the id of the coupon loaded, so opening a wrong row, or none, is
        // caught here and not in a later assertion.
        EXPECT_EQ(MainForm->LabelMenuCuponesAnadirIdSel->Caption(), id);
    }
    // Has no filter and no order, so it identifies a coupon only while the table holds exactly
    // one.
    std::string OnlyCoupon() const { return shell.Scalar("SELECT _id FROM CUPONES"); }
    // A picture file of that colour under the test folder.
    std::string Picture(const std::string& name, QColor color, int w = 120, int h = 80) const {
        // At the default 120 by 80 the pixel (60, 40) is the centre, which the photo test samples.
        // Qt picks the file format from the extension of the name.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(color);
        const std::string path = shell.app.Path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    void ChoosePhoto(const std::string& path) {
        // The answer is queued before the click because the chooser is asked during it. With
        // nothing queued, the click counts as a cancelled chooser.
        shell.app.dialogs.chosenFiles.push_back(path);
        MainForm->ButtonOpCuponesInsCambiarFoto->Click();
    }
    // An empty name gives the attachment folder itself.
    std::string Attach(const std::string& name) const { return shell.app.Path("data/Attach/" + name); }
    // id|extension|owner|name|size|uploaded of every photo row.
    V PhotoRows() const {
        // The row's id comes first and is 36 characters long, so callers cut it off with substr(0,
        // 36) and build the stored file's name from it. The account closes the line.
        return shell.Column("SELECT _id||'|'||file_extension||'|'||file_id_item||'|'||file_nombre||'|'||file_tamano||'|'||"
                            "file_subido||'|'||id_cuenta FROM FICHEROS WHERE file_tipo=30 ORDER BY file_fecha_creacion");
    }
    V Queue() const {
        // Sorted by table and id, so a comparison does not depend on the order in which the
        // entries were queued.
        return shell.Column("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion FROM A_SUBIR ORDER BY sub_taula,sub_id_subir");
    }
    // The plain files of the attachment folder, the waiting folder left out.
    int AttachedFiles() const {
        int n = 0;
        // The bool adds 1 for a plain file and 0 for a folder, and the iterator does not descend,
        // so files inside the waiting folder are not counted either.
        for (const auto& f : fs::directory_iterator(Attach(""))) n += f.is_regular_file();
        return n;
    }
    // Counts the mark left by a coupon save or deletion. Tests that look for a change delete the
    // row first, so that a 1 can only come from the step under test.
    int BackupMarks() const { return Count("OPCIONS WHERE op_tipus='ULT_INSERCION'"); }
};

// Gives the picture now in the form. It is not e.Shown(), which lists the message boxes shown so
// far.
QImage Shown() { return MainForm->ImageMenuCuponesAnadirFoto->Picture().toImage(); }

}  // namespace

TEST(CouponEditor, AddPreparesAnEmptyForm) {
    Editor e;
    MainForm->ButtonCuponesAnadir->Click();
    auto* m = MainForm;
    EXPECT_EQ(m->PagerOpCupones->ActivePage(), m->PaginaCuponesAnadir);
    EXPECT_EQ(m->LabelMenuCuponesAnadirIdSel->Caption(), "");
    EXPECT_TRUE(m->ButtonOpCuponesEliminar->isHidden());
    EXPECT_TRUE(m->ButtonOpCuponesMarcarUsado->isHidden());
    EXPECT_EQ(m->CBCuponesTipoValor->Items(), (V{"€", "%"}));
    EXPECT_EQ(m->CBCuponesTipoValor->ItemIndex(), 0);
    // The list of ids and the visible entries must have the same length, or a chosen position
    // would name the wrong category.
    EXPECT_EQ(m->IdsCategoriasCupones->Count(), 2);
    EXPECT_EQ(m->CBMenuCuponesCategoria->Count(), 2);
    EXPECT_TRUE(m->RadioCuponesConFechaExp->Checked());
    EXPECT_FALSE(m->DTPickerCuponesFechaExp->isHidden());
    // The default expiry is 7 March 2026, which the notice checks in this file also treat as the
    // current day.
    EXPECT_EQ(m->DTPickerCuponesFechaExp->Date(), EncodeDate(2026, 3, 7));
    EXPECT_TRUE(m->CheckBoxCuponesAnadirNotificar->Checked());
    // Two separate flags: one says that the form has a photo, the other that it was changed since
    // loading. A coupon loaded with its photo has the first set and the second clear.
    EXPECT_FALSE(m->CuponTieneFoto);
    EXPECT_FALSE(m->FotoCuponCambiada);
    EXPECT_EQ(m->RutaFotoCupon, "");
    EXPECT_TRUE(m->ImageMenuCuponesAnadirFoto->HasPicture());  // the placeholder
    EXPECT_TRUE(m->ButtonOpCuponesVerFoto->isHidden());
    EXPECT_TRUE(m->ButtonOpCuponesLimpiar->isHidden());
    for (auto* t : {m->EditOpCuponesFabricante, m->EditCuponesCantidad, m->EditCuponesValor,
                    m->EditCuponesAnadirInfoAdicional})
        EXPECT_EQ(t->Text(), "");
    // The form's own captions in the language.
    EXPECT_EQ(m->ButtonOpCuponesValidar->Caption(), "Save the coupon");
    EXPECT_EQ(m->RadioCuponesSinFechaExp->text().toStdString(), "No expiry date");
}

TEST(CouponEditor, SavesACouponInMoneyAndOneInPercentAndMarksABackup) {
    Editor e;
    e.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    // Three days and some hours ahead: the first two notice stages reached.
    Editor::New("L'Horta", " 3 ", "2,5", 0, "CAT-2", "over 50");
    Editor::Expires(2026, 3, 10, true);
    Editor::Save();
    EXPECT_EQ(e.Shown(), V{});
    const std::string id = e.OnlyCoupon();
    // 36 characters is the length of a UUID in text form, the id given to a new coupon.
    ASSERT_EQ(id.size(), 36u);
    // The typed values are normalised on the way: " 3 " becomes 3, "2,5" becomes 2.5 and type 0
    // becomes MONEDA. The stages 1,1,0,0 mark the first two notices as already reached three days
    // ahead. The apostrophe in the maker also shows that the text is escaped for SQL.
    EXPECT_EQ(e.CouponRow(id, kColumnas), "L'Horta|MONEDA|2.5|CAT-2|3|'2026-03-10'|1|'1,1,0,0'|over 50|0|0|ACC|0");
    EXPECT_EQ(e.BackupMarks(), 1);
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaOpCuponesResumen);
    // The summary shows the value with two decimals and the expiry as month and day.
    EXPECT_EQ(Editor::CouponRows(), V{"L'Horta | 3 | 2.50 € | 03/10 | over 50"});
    EXPECT_TRUE(MainForm->isEnabled());

    // Loaded and saved again untouched, every column comes back as it was.
    e.shell.Exec("UPDATE CUPONES SET sync_mod=1");
    Editor::Edit(id);
    Editor::Save();
    // sync_mod was set to 1 just before, so the final 0 shows that saving an existing coupon
    // resets it.
    EXPECT_EQ(e.CouponRow(id, kColumnas), "L'Horta|MONEDA|2.5|CAT-2|3|'2026-03-10'|1|'1,1,0,0'|over 50|0|0|ACC|0");

    // In percent, without notice: no stages.
    Editor::New("Shoes", "1", "15", 1, "CAT-1");
    Editor::Expires(2026, 12, 31, false);
    Editor::Save();
    // Looked up by maker because the table now holds two coupons.
    const std::string shoes = e.shell.Scalar("SELECT _id FROM CUPONES WHERE cup_fabricante='Shoes'");
    // With the notice off the stages are empty text and not NULL. The gap after them is the empty
    // additional info.
    EXPECT_EQ(e.CouponRow(shoes, kColumnas), "Shoes|%|15.0|CAT-1|1|'2026-12-31'|0|''||0|0|ACC|0");
    EXPECT_EQ(Editor::CouponRows().back(), "Shoes | 1 | 15.00 % | 12/31 | ");

    // No value type chosen stores percent; an expiry already begun, every stage.
    Editor::New("Cafe", "2", "1", 0, "CAT-1");
    MainForm->CBCuponesTipoValor->SetItemIndex(-1);
    Editor::Expires(2026, 3, 7, true);
    Editor::Save();
    EXPECT_EQ(e.shell.Scalar("SELECT cup_tipo_valor||'|'||cup_notificados FROM CUPONES WHERE cup_fabricante='Cafe'"),
              "%|1,1,1,1");
    // None of the saves above may have logged an error, even one that showed no message.
    EXPECT_EQ(e.Count("ERRORES"), 0);
}

TEST(CouponEditor, MissingOrMalformedDataIsRefusedBeforeAnythingIsWritten) {
    struct Caso {
        const char* que;
        std::string fabricante, cantidad, valor, categoria;
    };
    // Each case spoils one field and leaves the others valid. "2,5" is listed for the quantity
    // only: as a value it is a proper decimal, but a quantity must be whole and above zero.
    const Caso casos[] = {
        {"no maker", "", "1", "10", "CAT-1"},           {"blank value", "Shop", "1", "  ", "CAT-1"},
        {"value 1,2,3", "Shop", "1", "1,2,3", "CAT-1"}, {"value abc", "Shop", "1", "abc", "CAT-1"},
        {"blank quantity", "Shop", " ", "10", "CAT-1"}, {"quantity 0", "Shop", "0", "10", "CAT-1"},
        {"quantity 2,5", "Shop", "2,5", "10", "CAT-1"}, {"quantity x", "Shop", "x", "10", "CAT-1"},
        {"no category", "Shop", "1", "10", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A new Editor per case keeps the coupons, messages and backup marks of one case out of
        // the next.
        Editor e;
        Editor::New(c.fabricante, c.cantidad, c.valor, 0, c.categoria);
        Editor::Save();
        EXPECT_EQ(e.Shown(), V{"Some required data is missing."});
        EXPECT_EQ(e.Count("CUPONES"), 0);
        EXPECT_EQ(e.BackupMarks(), 0);
        EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaCuponesAnadir);
        // A refused save leaves the form open with the text as typed, so the user can correct it.
        EXPECT_EQ(MainForm->EditOpCuponesFabricante->Text(), c.fabricante);
        EXPECT_TRUE(MainForm->isEnabled());
    }
    // A maker of blanks is a maker.
    Editor e;
    // Two blanks pass as a maker, while a value or quantity made of blanks is refused in the cases
    // above.
    Editor::New("  ", "1", "10", 0, "CAT-1");
    Editor::Save();
    EXPECT_EQ(e.Count("CUPONES"), 1);
}

TEST(CouponEditor, EditingLoadsTheCouponAndAnOpenExpiryStaysOpen) {
    Editor e;
    // The expiry is given as SQL text, so NULL stands bare here while a date carries its own
    // single quotes.
    e.Coupon("CUPON-1", "Bakery", 2, "7.5", "%", "NULL", 0, "CAT-2", "ACC", 1, "weekdays");
    Editor::Edit("CUPON-1");
    auto* m = MainForm;
    EXPECT_EQ(m->PagerOpCupones->ActivePage(), m->PaginaCuponesAnadir);
    EXPECT_EQ(m->EditOpCuponesFabricante->Text(), "Bakery");
    EXPECT_EQ(m->CBMenuCuponesCategoria->ItemIndex(), m->IdsCategoriasCupones->IndexOf("CAT-2"));
    EXPECT_EQ(m->EditCuponesCantidad->Text(), "2");
    EXPECT_EQ(m->EditCuponesValor->Text(), "7.5");
    EXPECT_EQ(m->CBCuponesTipoValor->ItemIndex(), 1);
    EXPECT_EQ(m->CBCuponesTipoValor->Text(), "%");
    EXPECT_EQ(m->EditCuponesAnadirInfoAdicional->Text(), "weekdays");
    EXPECT_FALSE(m->ButtonOpCuponesEliminar->isHidden());
    EXPECT_FALSE(m->ButtonOpCuponesMarcarUsado->isHidden());
    EXPECT_EQ(m->ButtonOpCuponesMarcarUsado->Caption(), "Mark as used");
    EXPECT_EQ(m->ButtonOpCuponesMarcarUsado->Tag, 0);
    // The photo folder is set to the attachment folder even for a coupon that has no photo.
    EXPECT_EQ(m->CarpetaFotoActual, m->DirAdjuntos);
    // No expiry: shown as none, no day and no notice offered.
    EXPECT_TRUE(m->RadioCuponesSinFechaExp->Checked());
    EXPECT_TRUE(m->DTPickerCuponesFechaExp->isHidden());
    EXPECT_TRUE(m->CheckBoxCuponesAnadirNotificar->isHidden());

    // Saved again it keeps none, and has nothing to warn of.
    m->EditCuponesValor->SetText("8");
    Editor::Save();
    // The new value is stored as 8.0 and the expiry stays NULL: the hidden day picker's date must
    // not slip into the row.
    EXPECT_EQ(e.CouponRow("CUPON-1", kColumnas), "Bakery|%|8.0|CAT-2|2|NULL|0|''|weekdays|0|0|ACC|0");

    // Given an expiry it keeps it; taken away again it is cleared.
    Editor::Edit("CUPON-1");
    Editor::Expires(2026, 5, 1, true);
    Editor::Save();
    // 1 May is far enough ahead that none of the four notice stages has been reached yet.
    EXPECT_EQ(e.CouponRow("CUPON-1", "quote(cup_fecha_expiracion)||'|'||cup_avisar||'|'||cup_notificados"),
              "'2026-05-01'|1|0,0,0,0");
    Editor::Edit("CUPON-1");
    EXPECT_TRUE(m->RadioCuponesConFechaExp->Checked());
    EXPECT_EQ(m->DTPickerCuponesFechaExp->Date(), EncodeDate(2026, 5, 1));
    EXPECT_TRUE(m->CheckBoxCuponesAnadirNotificar->Checked());
    m->RadioCuponesSinFechaExp->click();
    Editor::Save();
    // Choosing no expiry has to write NULL over the stored date; leaving the column out of the
    // update would keep 1 May.
    EXPECT_EQ(e.CouponRow("CUPON-1", "quote(cup_fecha_expiracion)"), "NULL");

    // A money coupon whose category is gone loads without a category.
    e.Coupon("CUPON-2", "Kiosk", 1, "1", "MONEDA", "'2026-04-01 00:00:00'", 0, "CAT-GONE");
    // The category row exists but has baja set to 1, so the form does not offer it and its id is
    // not found in the list.
    e.shell.Exec("INSERT INTO CATEGORIES(_id,id_cuenta,nombre_cat,icono_cat,cat_tipo,baja,tipo_categoria) VALUES"
                 "('CAT-GONE','ACC','Gone','icono_casa',0,1,0)");
    Editor::Edit("CUPON-2");
    EXPECT_EQ(m->CBMenuCuponesCategoria->ItemIndex(), -1);
    EXPECT_EQ(m->CBCuponesTipoValor->ItemIndex(), 0);
    // The stored text has a time part, "2026-04-01 00:00:00", and the picker still gets the plain
    // day.
    EXPECT_EQ(m->DTPickerCuponesFechaExp->Date(), EncodeDate(2026, 4, 1));
    EXPECT_EQ(e.Count("ERRORES"), 0);
}

TEST(CouponEditor, ThePhotoIsStoredReplacedAndRemovedWithItsFile) {
    Editor e;
    // The two pictures differ in colour and in extension, so both the pixel shown and the stored
    // row tell which one is in use.
    const std::string rojo = e.Picture("red.png", Qt::red);
    const std::string azul = e.Picture("blue.jpg", Qt::blue);

    // A new coupon with a photo: one row of kind 30 owned by it, its file by the row's id.
    Editor::New("Bakery", "1", "5");
    // Choosing a photo changes only the form; the file is copied and its row written when the
    // coupon is saved.
    e.ChoosePhoto(rojo);
    EXPECT_TRUE(MainForm->CuponTieneFoto);
    EXPECT_TRUE(MainForm->FotoCuponCambiada);
    EXPECT_FALSE(MainForm->ButtonOpCuponesVerFoto->isHidden());
    EXPECT_EQ(Shown().pixelColor(60, 40), QColor(Qt::red));
    Editor::Save();
    const std::string id = e.OnlyCoupon();
    EXPECT_EQ(e.CouponRow(id, "cup_tiene_foto"), "1");
    V filas = e.PhotoRows();
    ASSERT_EQ(filas.size(), 1u);
    const std::string primera = filas[0].substr(0, 36);
    // The coupon's id appears twice, as the owner and as the name of the photo. The size reads
    // back as a real number, hence the added ".0", and the 0 after it says not uploaded.
    EXPECT_EQ(filas[0], primera + "|png|" + id + "|" + id + "|" + std::to_string(fs::file_size(rojo)) + ".0|0|ACC");
    EXPECT_TRUE(platform::FileExists(e.Attach(primera + ".png")));
    // The stored copy must not be executable by its owner.
    EXPECT_EQ(fs::status(e.Attach(primera + ".png")).permissions() & fs::perms::owner_exec, fs::perms::none);
    // Adding a photo queues nothing; the later steps show that removing one does.
    EXPECT_EQ(e.Queue(), V{});

    // Loaded again it shows; "View photo" opens its file.
    Editor::Edit(id);
    EXPECT_TRUE(MainForm->CuponTieneFoto);
    EXPECT_FALSE(MainForm->FotoCuponCambiada);
    EXPECT_EQ(MainForm->RutaFotoCupon, e.Attach(primera + ".png"));
    EXPECT_EQ(Shown().pixelColor(60, 40), QColor(Qt::red));
    EXPECT_FALSE(MainForm->ButtonOpCuponesLimpiar->isHidden());
    MainForm->ButtonOpCuponesVerFoto->Click();
    // The file opened is the copy in the attachment folder, not the picture the user picked.
    EXPECT_EQ(e.shell.app.dialogs.opened, V{e.Attach(primera + ".png")});

    // Saved again untouched: the same row and file.
    Editor::Save();
    // An unchanged photo must not be copied again: a new row would carry a new id and give this
    // comparison away.
    EXPECT_EQ(e.PhotoRows(), filas);

    // Replaced: the earlier row and file go, their deletion queued.
    Editor::Edit(id);
    e.ChoosePhoto(azul);
    Editor::Save();
    filas = e.PhotoRows();
    ASSERT_EQ(filas.size(), 1u);
    const std::string segunda = filas[0].substr(0, 36);
    // A replacement gets a row and id of its own; the earlier row is not reused.
    EXPECT_NE(segunda, primera);
    // After the 36 characters of the id come the five of "|jpg|".
    EXPECT_EQ(filas[0].substr(36, 5), "|jpg|");
    EXPECT_FALSE(platform::FileExists(e.Attach(primera + ".png")));
    EXPECT_TRUE(platform::FileExists(e.Attach(segunda + ".jpg")));
    EXPECT_EQ(e.Queue(), V{"FICHEROS|" + primera + "|ELIMINAR"});
    EXPECT_EQ(e.CouponRow(id, "cup_tiene_foto"), "1");

    // Removed: no photo row, no file, the flag 0.
    Editor::Edit(id);
    // Clearing affects only the form; the row and the file go with the save that follows.
    MainForm->ButtonOpCuponesLimpiar->Click();
    EXPECT_FALSE(MainForm->CuponTieneFoto);
    EXPECT_TRUE(MainForm->ButtonOpCuponesVerFoto->isHidden());
    Editor::Save();
    EXPECT_EQ(e.PhotoRows(), V{});
    EXPECT_FALSE(platform::FileExists(e.Attach(segunda + ".jpg")));
    EXPECT_EQ(e.CouponRow(id, "cup_tiene_foto"), "0");
    V cola = {"FICHEROS|" + primera + "|ELIMINAR", "FICHEROS|" + segunda + "|ELIMINAR"};
    // The ids are generated, so their order is not known beforehand. Table and action are equal in
    // both entries, so sorting the whole strings gives the same order as the query's sort by id.
    std::sort(cola.begin(), cola.end());
    EXPECT_EQ(e.Queue(), cola);
    // The pictures chosen stay where they were.
    EXPECT_TRUE(platform::FileExists(rojo));
    EXPECT_EQ(e.Count("ERRORES"), 0);
}

TEST(CouponEditor, AMissingPhotoFileIsReportedAndDroppedOnTheNextSave) {
    Editor e;
    Editor::New("Bakery", "1", "5");
    e.ChoosePhoto(e.Picture("red.png", Qt::red));
    Editor::Save();
    const std::string id = e.OnlyCoupon();
    const std::string fila = e.PhotoRows().at(0).substr(0, 36);
    // Only the file is removed; the photo row and the coupon's flag still claim that it exists.
    platform::DeleteFile(e.Attach(fila + ".png"));

    Editor::Edit(id);
    EXPECT_EQ(e.Shown(), V{"The picture was not found."});
    EXPECT_FALSE(MainForm->CuponTieneFoto);
    EXPECT_TRUE(MainForm->ButtonOpCuponesVerFoto->isHidden());
    // The form now has no photo, so this save removes the orphaned row and sets the flag to 0.
    Editor::Save();
    EXPECT_EQ(e.PhotoRows(), V{});
    EXPECT_EQ(e.CouponRow(id, "cup_tiene_foto"), "0");

    // A photo row whose name would leave the attachment folder is never opened.
    e.shell.Exec("UPDATE CUPONES SET cup_tiene_foto=1");
    // A stored file is named after its row's id, so an id of ".." reaches the code that builds the
    // path.
    e.shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,"
                 "file_fecha_creacion) VALUES('..','ACC'," + TextoSQL(id) + ",30,'x','png','2026-03-07')");
    // Messages pile up over the whole test, so they are cleared to let the next check compare the
    // complete list.
    e.shell.app.dialogs.shown.clear();
    Editor::Edit(id);
    EXPECT_EQ(e.Shown(), V{"The picture was not found."});
    EXPECT_FALSE(MainForm->CuponTieneFoto);
    // Besides the message, the rejected name is logged. The pattern looks only at the end of the
    // error type, whatever comes before it.
    EXPECT_EQ(e.Count("ERRORES WHERE err_tipo LIKE '%:52'"), 1);

    // A chosen file that is no picture leaves the form as it was.
    const std::string texto = e.shell.app.Path("note.png");
    // The name ends in .png but the content is text, so it is the failed decoding that rejects it,
    // not the extension.
    platform::WriteFileBytes(texto, "not a picture");
    Editor::Edit(id);
    e.ChoosePhoto(texto);
    EXPECT_FALSE(MainForm->CuponTieneFoto);
    EXPECT_FALSE(MainForm->FotoCuponCambiada);
    EXPECT_EQ(e.Count("ERRORES WHERE err_tipo LIKE '%:123'"), 1);
    // A cancelled chooser changes nothing either.
    MainForm->ButtonOpCuponesInsCambiarFoto->Click();
    EXPECT_FALSE(MainForm->CuponTieneFoto);
}

TEST(CouponEditor, ASaveThatFailsStoresNeitherTheCouponNorItsPhoto) {
    Editor e;
    const std::string rojo = e.Picture("red.png", Qt::red);
    // The copy fails: nothing is stored, the form stays.
    MainForm->IntentoCopiaFichero = [](const std::string&, const std::string&, bool) { return false; };
    Editor::New("Bakery", "1", "5");
    e.ChoosePhoto(rojo);
    Editor::Save();
    MainForm->IntentoCopiaFichero = nullptr;
    EXPECT_EQ(e.Shown(), V{"Something went wrong. Please try again."});
    EXPECT_EQ(e.Count("CUPONES"), 0);
    EXPECT_EQ(e.PhotoRows(), V{});
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaCuponesAnadir);
    EXPECT_TRUE(MainForm->isEnabled());

    // The coupon refused: the copied file is taken away again.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON CUPONES BEGIN SELECT RAISE(ABORT,'refused'); END");
    // The form is still open with its fields and photo, so the same coupon is saved again without
    // filling it in. This time the copy works and the insert is what fails.
    Editor::Save();
    EXPECT_EQ(e.Count("CUPONES"), 0);
    EXPECT_EQ(e.PhotoRows(), V{});
    // The file was copied before the insert was refused, so the failed save has to delete it or it
    // would stay without a row.
    EXPECT_EQ(e.AttachedFiles(), 0);
    EXPECT_EQ(e.Shown().back(), "Something went wrong. Please try again.");

    // A stored coupon whose new photo row is refused keeps its fields and its earlier photo.
    e.shell.Exec("DROP TRIGGER refuse");
    // A third try from the same form succeeds, which shows that the two failures lost neither the
    // fields nor the chosen photo.
    Editor::Save();
    const std::string id = e.OnlyCoupon();
    const V antes = e.PhotoRows();
    ASSERT_EQ(antes.size(), 1u);
    Editor::Edit(id);
    MainForm->EditOpCuponesFabricante->SetText("Changed");
    e.ChoosePhoto(e.Picture("blue.png", Qt::blue));
    // The trigger lets the coupon's own update through and stops only the row of the new photo.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON FICHEROS BEGIN SELECT RAISE(ABORT,'refused'); END");
    Editor::Save();
    // The coupon's changes must be undone together with the refused photo row, so the maker is
    // still the old one.
    EXPECT_EQ(e.CouponRow(id, "cup_fabricante"), "Bakery");
    EXPECT_EQ(e.PhotoRows(), antes);
    EXPECT_TRUE(platform::FileExists(e.Attach(antes[0].substr(0, 36) + ".png")));
    // Just the earlier photo's file is left; the copy of the blue picture was taken away.
    EXPECT_EQ(e.AttachedFiles(), 1);
}

TEST(CouponEditor, MarkingUsedWritesOnlyTheStateAndMarksNoBackup) {
    Editor e;
    e.Coupon("CUPON-1", "Bakery", 2, "7.5", "MONEDA", "'2026-04-01'");
    e.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    const std::string antes = e.CouponRow("CUPON-1", kColumnas);
    // sync_mod starts at 1 here, while a full save would set it to 0. That makes it visible in the
    // next comparison if the used mark writes more than the state.
    ASSERT_EQ(antes, "Bakery|MONEDA|7.5|CAT-1|2|'2026-04-01'|0|NULL||0|0|ACC|1");
    Editor::Edit("CUPON-1");
    // Edits in the form are not stored by the mark.
    MainForm->EditOpCuponesFabricante->SetText("Changed");
    MainForm->ButtonOpCuponesMarcarUsado->Click();
    // The only difference from the row before is cup_estado, now 1; the maker typed in the form is
    // not stored.
    EXPECT_EQ(e.CouponRow("CUPON-1", kColumnas), "Bakery|MONEDA|7.5|CAT-1|2|'2026-04-01'|0|NULL||0|1|ACC|1");
    EXPECT_EQ(e.BackupMarks(), 0);
    EXPECT_EQ(e.Queue(), V{});
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaOpCuponesResumen);

    // Out of the default list; loaded again it offers to undo.
    if (MainForm->CheckBoxCuponesMostrarUtilizados->Checked()) MainForm->CheckBoxCuponesMostrarUtilizados->click();
    // Opening the coupon had switched on the list of used ones, so it is switched off again first.
    // With no row to show, the grid carries this message in its first cell.
    EXPECT_EQ(Editor::CouponGrid()->Cell(0, 0), "No coupons left to use: used and expired ones are hidden.");
    Editor::Edit("CUPON-1");
    EXPECT_EQ(MainForm->ButtonOpCuponesMarcarUsado->Caption(), "Mark as not used");
    // The button's Tag is 1 for a used coupon and 0 for one still to use, in step with its
    // caption.
    EXPECT_EQ(MainForm->ButtonOpCuponesMarcarUsado->Tag, 1);
    MainForm->ButtonOpCuponesMarcarUsado->Click();
    EXPECT_EQ(e.CouponRow("CUPON-1", kColumnas), antes);
    EXPECT_EQ(e.BackupMarks(), 0);

    // Saving a used coupon keeps it used.
    e.shell.Exec("UPDATE CUPONES SET cup_estado=1");
    Editor::Edit("CUPON-1");
    Editor::Save();
    // A full save resets sync_mod, unlike the used mark, but keeps the state it finds.
    EXPECT_EQ(e.CouponRow("CUPON-1", "cup_estado||'|'||sync_mod"), "1|0");
}

TEST(CouponEditor, DeletingQueuesTheDeletionAndLeavesThePhoto) {
    Editor e;
    Editor::New("Bakery", "1", "5");
    e.ChoosePhoto(e.Picture("red.png", Qt::red));
    Editor::Save();
    const std::string id = e.OnlyCoupon();
    const V foto = e.PhotoRows();
    e.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    e.shell.app.dialogs.shown.clear();

    // A new coupon's form has nothing to delete.
    MainForm->ButtonCuponesAnadir->Click();
    // Clicked although the button is hidden: without a loaded id it must not even ask.
    MainForm->ButtonOpCuponesEliminar->Click();
    EXPECT_EQ(e.Shown(), V{});

    Editor::Edit(id);
    // The answer is set before the click because the question is asked during it.
    e.shell.app.dialogs.answers = {BoxAnswer::No};
    MainForm->ButtonOpCuponesEliminar->Click();
    EXPECT_EQ(e.Shown(), V{"Do you want to delete this coupon?"});
    EXPECT_EQ(e.Count("CUPONES"), 1);

    // A refused deletion queues nothing.
    e.shell.Exec("CREATE TRIGGER refuse BEFORE DELETE ON CUPONES BEGIN SELECT RAISE(ABORT,'refused'); END");
    e.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpCuponesEliminar->Click();
    EXPECT_EQ(e.Count("CUPONES"), 1);
    // The queued entry and the deletion go together: an entry left after a refused deletion would
    // announce the removal of a coupon that still exists.
    EXPECT_EQ(e.Queue(), V{});
    EXPECT_EQ(e.Shown().back(), "Something went wrong. Please try again.");

    e.shell.Exec("DROP TRIGGER refuse");
    e.shell.app.dialogs.answers = {BoxAnswer::Yes};
    MainForm->ButtonOpCuponesEliminar->Click();
    EXPECT_EQ(e.Count("CUPONES"), 0);
    // Only the coupon is queued. Its photo row stays, as the comparison below confirms, so no
    // deletion of the photo is queued either.
    EXPECT_EQ(e.Queue(), V{"CUPONES|" + id + "|ELIMINAR"});
    EXPECT_EQ(e.BackupMarks(), 1);
    EXPECT_EQ(e.PhotoRows(), foto);
    EXPECT_EQ(MainForm->PagerOpCupones->ActivePage(), MainForm->PaginaOpCuponesResumen);
}

TEST(CouponEditor, SavingDiscardsTheWaitingAttachmentsOfAMovementNeverStored) {
    Editor e;
    // The owner "-1" stands for a movement that has not been stored, so W1 is waiting and has to
    // go. K1 belongs to movement M-1 and must survive.
    e.shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,"
                 "file_fecha_creacion) VALUES('W1','ACC','-1',1,'bill','txt','2026-03-07'),"
                 "('K1','ACC','M-1',1,'kept','txt','2026-03-07')");
    platform::WriteFileBytes(e.Attach("temp/W1.txt"), "waiting");
    Editor::New("Bakery", "1", "5");
    Editor::Save();
    EXPECT_EQ(e.shell.Column("SELECT _id FROM FICHEROS"), V{"K1"});
    EXPECT_TRUE(fs::is_empty(e.Attach("temp")));
    // The waiting row is dropped without queueing a deletion, unlike the removal of a stored
    // photo.
    EXPECT_EQ(e.Queue(), V{});
}

TEST(CouponEditor, TemplatesKeepAndFillTheMainFields) {
    Editor e;
    Editor::New("Bakery", "3", "2,5", 1, "CAT-2", "weekdays");
    Editor::Expires(2026, 5, 1, false);
    auto& d = e.shell.app.dialogs;
    // The dialog is not really run: its result text is set here and the modal answer is queued,
    // and the click then acts on both.
    FormPlantillas->Resultado = "CREACION_OK";
    d.modalResults = {platform::mrOk};
    MainForm->ButtonOpCuponesPlantillas->Click();
    EXPECT_EQ(d.modalForms, V{"FormPlantillas"});
    EXPECT_EQ(FormPlantillas->Tipo, "CUPONES");
    EXPECT_EQ(FormPlantillas->IdCuenta, "ACC");
    // Each part is followed by ";.;", in the order maker, category id, quantity, value, type
    // position and info. The value is kept as typed, "2,5", not as it would be stored.
    EXPECT_EQ(FormPlantillas->Datos, "Bakery;.;CAT-2;.;3;.;2,5;.;1;.;weekdays;.;");
    EXPECT_EQ(e.Shown(), V{"The template has been created."});

    // Nothing chosen: the first category stands in, and "-1" for the type.
    MainForm->CBMenuCuponesCategoria->SetItemIndex(-1);
    MainForm->CBCuponesTipoValor->SetItemIndex(-1);
    FormPlantillas->Resultado = "";
    d.modalResults = {platform::mrCancel};
    MainForm->ButtonOpCuponesPlantillas->Click();
    EXPECT_EQ(FormPlantillas->Datos,
              "Bakery;.;" + (*MainForm->IdsCategoriasCupones)[0] + ";.;3;.;2,5;.;-1;.;weekdays;.;");

    // T1 is complete. T2 has only three parts, and T3 has all six but belongs to another kind of
    // template, so neither may fill the form. T4 has five parts and no closing separator.
    e.shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_datos) VALUES"
                 "('T1','ACC','CUPONES','Cafe','Cafe;.;CAT-1;.;2;.;10;.;0;.;mornings;.;'),"
                 "('T2','ACC','CUPONES','Short','Zoe;.;CAT-1;.;1;.;'),"
                 "('T3','ACC','DEUDAS','Other','Zoe;.;CAT-1;.;1;.;1;.;0;.;x;.;'),"
                 "('T4','ACC','CUPONES','Gone','Old;.;CAT-GONE;.;4;.;5;.;1')");
    for (const char* id : {"T2", "T3"}) {
        FormPlantillas->Resultado = id;
        d.modalResults = {platform::mrOk};
        MainForm->ButtonOpCuponesPlantillas->Click();
        // A template that does not fit is ignored, so the form keeps the maker it had.
        EXPECT_EQ(MainForm->EditOpCuponesFabricante->Text(), "Bakery") << id;
    }
    FormPlantillas->Resultado = "T1";
    d.modalResults = {platform::mrOk};
    MainForm->ButtonOpCuponesPlantillas->Click();
    EXPECT_EQ(MainForm->EditOpCuponesFabricante->Text(), "Cafe");
    EXPECT_EQ(MainForm->CBMenuCuponesCategoria->ItemIndex(), MainForm->IdsCategoriasCupones->IndexOf("CAT-1"));
    EXPECT_EQ(MainForm->EditCuponesCantidad->Text(), "2");
    EXPECT_EQ(MainForm->EditCuponesValor->Text(), "10");
    EXPECT_EQ(MainForm->CBCuponesTipoValor->ItemIndex(), 0);
    EXPECT_EQ(MainForm->EditCuponesAnadirInfoAdicional->Text(), "mornings");
    // Expiry and notice are never part of a template.
    EXPECT_EQ(MainForm->DTPickerCuponesFechaExp->Date(), EncodeDate(2026, 5, 1));
    EXPECT_FALSE(MainForm->CheckBoxCuponesAnadirNotificar->Checked());

    // Five parts are enough; a category that is gone leaves none chosen.
    FormPlantillas->Resultado = "T4";
    d.modalResults = {platform::mrOk};
    MainForm->ButtonOpCuponesPlantillas->Click();
    EXPECT_EQ(MainForm->EditOpCuponesFabricante->Text(), "Old");
    EXPECT_EQ(MainForm->CBMenuCuponesCategoria->ItemIndex(), -1);
    EXPECT_EQ(MainForm->CBCuponesTipoValor->ItemIndex(), 1);
    // T4 has no sixth part, so the info is emptied; the "mornings" left by T1 must not remain.
    EXPECT_EQ(MainForm->EditCuponesAnadirInfoAdicional->Text(), "");
    EXPECT_EQ(e.Count("ERRORES"), 0);

    // An account without categories has no template to offer.
    e.shell.Exec("DELETE FROM CATEGORIES");
    // Opening a new form reads the categories again, and the list is now empty.
    MainForm->ButtonCuponesAnadir->Click();
    d.modalForms.clear();
    MainForm->ButtonOpCuponesPlantillas->Click();
    // The template dialog is not opened at all; the attempt is only logged.
    EXPECT_EQ(d.modalForms, V{});
    EXPECT_EQ(e.Count("ERRORES WHERE err_tipo LIKE '%:129'"), 1);
}

TEST(CouponEditor, TheCalculatorFillsTheValueAndKeysAreFiltered) {
    Editor e;
    MainForm->ButtonCuponesAnadir->Click();
    auto* m = MainForm;
    m->EditCuponesValor->SetText("typed");
    m->EditCuponesCantidad->SetText("2");
    auto& d = e.shell.app.dialogs;
    FormCalculadora->Entrada = "left over";
    FormCalculadora->Resultado = "";
    d.modalResults = {platform::mrCancel};
    m->ButtonCuponesCalculadora->Click();
    // The input left from an earlier use is cleared when the calculator opens, even if it is then
    // cancelled.
    EXPECT_EQ(FormCalculadora->Entrada, "");
    EXPECT_EQ(m->EditCuponesValor->Text(), "typed");
    FormCalculadora->Resultado = "12,5";
    d.modalResults = {platform::mrOk};
    m->ButtonCuponesCalculadora->Click();
    EXPECT_EQ(m->EditCuponesValor->Text(), "12,5");
    EXPECT_EQ(m->EditCuponesCantidad->Text(), "2");
    EXPECT_EQ(d.modalForms, (V{"FormCalculadora", "FormCalculadora"}));

    auto teclear = [](QWidget* w, Qt::Key tecla, const QString& texto) {
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        // sendEvent delivers the key at once, so the result can be checked right after it. The
        // text given with the key is what an edit box would insert.
        QCoreApplication::sendEvent(w, &pulsada);
    };
    for (platform::TEdit* numero : {m->EditCuponesValor, m->EditCuponesCantidad}) {
        numero->SetText("");
        teclear(numero, Qt::Key_1, "1");
        teclear(numero, Qt::Key_A, "a");
        teclear(numero, Qt::Key_Comma, ",");
        teclear(numero, Qt::Key_Minus, "-");
        teclear(numero, Qt::Key_5, "5");
        // Of the five keys, "a" and "-" are dropped, leaving "1,5". The quantity takes the comma
        // too; that it must be whole is checked only on saving.
        EXPECT_EQ(numero->Text(), "1,5") << numero->objectName().toStdString();
    }
    // Keys never change the category.
    m->CBMenuCuponesCategoria->setCurrentIndex(0);
    teclear(m->CBMenuCuponesCategoria, Qt::Key_H, "H");
    teclear(m->CBMenuCuponesCategoria, Qt::Key_Down, "");
    teclear(m->CBMenuCuponesCategoria, Qt::Key_End, "");
    EXPECT_EQ(m->CBMenuCuponesCategoria->currentIndex(), 0);

    // The expiry radios show the day and the notice box.
    m->RadioCuponesSinFechaExp->click();
    EXPECT_TRUE(m->DTPickerCuponesFechaExp->isHidden());
    EXPECT_TRUE(m->CheckBoxCuponesAnadirNotificar->isHidden());
    m->RadioCuponesConFechaExp->click();
    EXPECT_FALSE(m->DTPickerCuponesFechaExp->isHidden());
    EXPECT_FALSE(m->CheckBoxCuponesAnadirNotificar->isHidden());
}

TEST(CouponEditor, Screenshot) {
    Editor e;
    // A coupon-like picture: a coloured card with its discount.
    QImage tarjeta(360, 240, QImage::Format_RGB32);
    tarjeta.fill(QColor(255, 236, 179));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter pintor(&tarjeta);
        pintor.setPen(QPen(QColor(191, 54, 12), 6, Qt::DashLine));
        pintor.drawRect(10, 10, 340, 220);
        QFont letra = pintor.font();
        letra.setPixelSize(64);
        letra.setBold(true);
        pintor.setFont(letra);
        pintor.drawText(tarjeta.rect(), Qt::AlignCenter, "-10 €");
    }
    const std::string foto = e.shell.app.Path("coupon.png");
    ASSERT_TRUE(tarjeta.save(QString::fromStdString(foto)));
    Editor::New("Corner Bakery", "2", "10", 0, "CAT-1", "10 off a purchase over 50");
    Editor::Expires(2026, 3, 20, true);
    e.ChoosePhoto(foto);
    Editor::Save();
    // Opened again after the save, so the picture shows the stored photo and the buttons offered
    // for an existing coupon.
    Editor::Edit(e.OnlyCoupon());
    MainForm->resize(1100, 700);
    // Runs the event loop for a moment so that the new size and layout are in place before the
    // page is grabbed.
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/coupon-editor.png";
    // Only the coupon page is grabbed, not the whole window. The picture is written for viewing
    // and is not compared with a reference.
    ASSERT_TRUE(MainForm->PaginaOpCupones->grab().save(path, "PNG")) << path.toStdString();
}
