// The icon grids, group combos and icon click of the main window, and the
// icon picture lists, after the start-up sequence has filled them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include "accounts/IconCatalogue.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

using platform::TAdvStringGrid;

namespace {

// Comparing two `QImage` objects also compares their pixel format, so both sides are brought to
// the same one first.
QImage Imagen(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

// Header rows of the whole grid, in group order. Each is the previous one plus that group's icons
// plus one, as in 87 + 13 + 1 = 101.
const int kFilasEncabezado[] = {0, 87, 101, 119, 150, 170, 189, 214, 240, 271, 302};

// Starts the application anew for each test, so a choice of icon or group made in one test does
// not reach the next. `grid` is only a shortcut to the main window's icon grid.
class IconPicker : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        grid = MainForm->GridIconos;
    }
    // Looks the name up in hidden column 25 of the rows shown now. The answer is -1 when the
    // current group does not contain the icon.
    int FilaDe(const std::string& nombre) const {
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->Cell(25, r) == nombre) return r;
        return -1;
    }
    // Calls the handler by hand after setting the position, so the tests do not depend on
    // `SetItemIndex` raising the event. Position 0 is the whole catalogue, and position n is group
    // n - 1.
    void ElegirGrupo(int posicion) {
        MainForm->CBCatFiltros->SetItemIndex(posicion);
        MainForm->CBCatFiltros->OnChange(MainForm->CBCatFiltros);
    }
    // Makes `fila` the current row and clicks it as the user does.
    void Clic(int fila) {
        grid->SelectRow(fila);
        // The click handler takes row before column, the reverse of `Cell`.
        grid->OnClickCell(grid, fila, 0);
    }

    Shell shell;
    TAdvStringGrid* grid = nullptr;
};

TEST_F(IconPicker, AllGroupsAtStartWithHeaderRowsPicturesAndRowZeroSelected) {
    ASSERT_EQ(grid->RowCount(), 331);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->columnWidth(0), 150);
    int g = 0;
    for (int r = 0; r < grid->RowCount(); ++r) {
        // The test on `g` comes first because after the last header, at row 302, `g` is 11 and
        // would point past the end of the array.
        const bool esEncabezado = g < NumGruposIconos && r == kFilasEncabezado[g];
        SCOPED_TRACE("row " + std::to_string(r));
        if (esEncabezado) {
            EXPECT_EQ(grid->Cell(25, r), "ENCABEZADO");
            EXPECT_EQ(grid->Cell(24, r), "");
            EXPECT_EQ(grid->Cell(0, r), Traducir(GruposIconos[g].claveTitulo));
            EXPECT_EQ(grid->RowHeight(r), 22);
            EXPECT_FALSE(grid->HasCellPicture(0, r));
            ++g;
        } else {
            EXPECT_NE(grid->Cell(25, r), "ENCABEZADO");
            // Column 24 of a header is empty and `std::stoi` would throw on it, so the conversion
            // belongs to icon rows alone.
            EXPECT_EQ(std::stoi(grid->Cell(24, r)), NumeroCatalogoIcono(grid->Cell(25, r)) + 13);
            EXPECT_EQ(grid->RowHeight(r), 50);
            EXPECT_TRUE(grid->HasCellPicture(0, r));
        }
    }
    // `g` moves on only when a header stands at its expected row, so reaching 11 means that the
    // loop met all the headers.
    EXPECT_EQ(g, NumGruposIconos);
    EXPECT_EQ(grid->Cell(0, 0), "General");  // from the English language file
    struct Caso { int fila; const char* nombre; const char* imagen; };
    for (const Caso& c : {Caso{1, "icono_carrito", "13"}, Caso{34, "icono_sofa", "331"},
                          Caso{330, "icono_black_karate", "320"}}) {
        EXPECT_EQ(grid->Cell(25, c.fila), c.nombre);
        EXPECT_EQ(grid->Cell(24, c.fila), c.imagen);
    }
    // Nothing has been chosen yet: the name is "-1", which matches no icon, and so the first
    // header is the selected row.
    EXPECT_EQ(grid->SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(MainForm->IconoCategoriaSel, "-1");
    // The header titles stand in the middle of the column.
    EXPECT_TRUE(grid->item(87, 0)->textAlignment() & Qt::AlignHCenter);
}

TEST_F(IconPicker, GlobalGridHoldsThePictureNumbersWithoutPictures) {
    TAdvStringGrid* global = MainForm->GridIconosGlobal;
    ASSERT_EQ(global->RowCount(), 331);
    // Same rows and picture numbers as the visible grid, but each row keeps the height of 22 and
    // has no picture.
    for (int r = 0; r < global->RowCount(); ++r) {
        EXPECT_EQ(global->RowHeight(r), 22) << r;
        EXPECT_FALSE(global->HasCellPicture(0, r)) << r;
        EXPECT_EQ(global->Cell(24, r), grid->Cell(24, r)) << r;
        EXPECT_EQ(global->Cell(25, r), grid->Cell(25, r)) << r;
    }
    // 319 + 13 = 332 for a known name. The lookup minds capitals, so the second name is unknown
    // and gives 13 - 1 = 12.
    EXPECT_EQ(MainForm->IndiceIcono("icono_hoja"), 332);
    EXPECT_EQ(MainForm->IndiceIcono("ICONO_CARRITO"), 12);
}

TEST_F(IconPicker, GroupComboHoldsTheTwelveTitlesInCapitals) {
    for (platform::TComboBox* combo : {MainForm->CBCatFiltros, MainForm->CBCatFiltroListaCompras}) {
        // One entry for the whole catalogue comes before the eleven groups, so the group at index
        // 2 stands at position 3, which is BUILDINGS.
        std::vector<std::string> esperado{"ALL"};
        for (const GrupoIconos& g : GruposIconos)
            esperado.push_back(QString::fromStdString(Traducir(g.claveTitulo)).toUpper().toStdString());
        EXPECT_EQ(combo->Items(), esperado) << combo->objectName().toStdString();
        EXPECT_EQ(combo->ItemIndex(), 0);
    }
    EXPECT_EQ(MainForm->CBCatFiltros->Items()[3], "BUILDINGS");
}

TEST_F(IconPicker, EachGroupPositionShowsExactlyThatGroupsIcons) {
    for (int posicion = 1; posicion <= NumGruposIconos; ++posicion) {
        SCOPED_TRACE(GruposIconos[posicion - 1].clave);
        ElegirGrupo(posicion);
        int iconos = 0;
        // The comparison adds 1 for each icon of this group and 0 otherwise.
        for (const IconoCatalogo& i : IconosCatalogo) iconos += i.grupo == posicion - 1;
        ASSERT_EQ(grid->RowCount(), iconos + 1);
        EXPECT_EQ(grid->Cell(25, 0), "ENCABEZADO");
        EXPECT_EQ(grid->Cell(0, 0), Traducir(GruposIconos[posicion - 1].claveTitulo));
        for (int r = 1; r < grid->RowCount(); ++r) {
            const int numero = NumeroCatalogoIcono(grid->Cell(25, r));
            ASSERT_GE(numero, 0) << grid->Cell(25, r);
            // Goes back from the picture number to the group through the catalogue, so the check
            // does not rely on the grid's own order. It stays -1 if no icon has the number.
            int grupo = -1;
            for (const IconoCatalogo& i : IconosCatalogo)
                if (i.numero == numero) grupo = i.grupo;
            EXPECT_EQ(grupo, posicion - 1) << grid->Cell(25, r);
            EXPECT_TRUE(grid->HasCellPicture(0, r));
        }
    }
    ElegirGrupo(3);
    // 17 icons and a header. The next group has 13 icons, hence 14 rows.
    EXPECT_EQ(grid->RowCount(), 18);
    ElegirGrupo(2);
    ASSERT_EQ(grid->RowCount(), 14);
    EXPECT_EQ(grid->Cell(25, 1), "icono_dinero");
    EXPECT_EQ(grid->Cell(24, 1), "93");
    EXPECT_EQ(grid->Cell(25, 13), "icono_transferencia");
    EXPECT_EQ(grid->Cell(24, 13), "105");
    // No entry chosen: the grid stays as it is.
    MainForm->CBCatFiltros->SetItemIndex(-1);
    // With no entry chosen the handler must not turn -1 into a group number, so the 14 rows of the
    // last choice remain.
    MainForm->CBCatFiltrosChange(MainForm->CBCatFiltros);
    EXPECT_EQ(grid->RowCount(), 14);
    ElegirGrupo(0);
    EXPECT_EQ(grid->RowCount(), 331);
}

TEST_F(IconPicker, ClickingAnIconChoosesItAndAGroupWithoutItLeavesRowZeroSelected) {
    ElegirGrupo(2);
    Clic(13);
    EXPECT_EQ(MainForm->IconoCategoriaSel, "icono_transferencia");
    // Picture 105 is the icon's catalogue number 92 plus 13, the first icon's place in the list.
    const QImage esperada = Imagen(MainForm->ImageListIconos->Picture(105));
    EXPECT_EQ(Imagen(MainForm->ImageCatIconoActual->pixmap()), esperada);

    ElegirGrupo(1);  // GENERAL does not hold it
    // Only the selection falls back to the header. The chosen icon and its picture stay, so
    // browsing groups does not lose the choice.
    EXPECT_EQ(grid->SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(MainForm->IconoCategoriaSel, "icono_transferencia");
    EXPECT_EQ(Imagen(MainForm->ImageCatIconoActual->pixmap()), esperada);

    ElegirGrupo(0);
    // Back in the whole grid, the kept choice is found again at row 87 + 13 = 100.
    EXPECT_EQ(grid->SelectedRows(), std::vector<int>{FilaDe("icono_transferencia")});
    EXPECT_EQ(FilaDe("icono_transferencia"), 100);
}

TEST_F(IconPicker, ClickingAHeaderRowChangesNothing) {
    // An icon is chosen first, so that a header click has something it could wrongly replace.
    Clic(FilaDe("icono_sofa"));
    ASSERT_EQ(MainForm->IconoCategoriaSel, "icono_sofa");
    const QImage antes = Imagen(MainForm->ImageCatIconoActual->pixmap());
    // Two null images compare equal, so without this check the comparisons below could pass with
    // no picture at all.
    ASSERT_FALSE(antes.isNull());
    for (int fila : {0, 87, 302}) {
        Clic(fila);
        EXPECT_EQ(MainForm->IconoCategoriaSel, "icono_sofa") << fila;
        EXPECT_EQ(Imagen(MainForm->ImageCatIconoActual->pixmap()), antes) << fila;
    }
}

TEST_F(IconPicker, TypingIntoTheGroupCombosChangesNeitherTextNorGrid) {
    ElegirGrupo(2);
    for (platform::TComboBox* combo : {MainForm->CBCatFiltros, MainForm->CBCatFiltroListaCompras}) {
        const std::string antes = combo->Text();
        // B and A begin BUILDINGS and ALL, entries that a combo box's usual keyboard search could
        // jump to. The letter key codes equal the capital letters, so the code itself supplies the
        // text.
        for (int tecla : {Qt::Key_B, Qt::Key_A}) {
            QKeyEvent pulsar(QEvent::KeyPress, tecla, Qt::NoModifier, QString(QChar(tecla)).toLower());
            QApplication::sendEvent(combo, &pulsar);
        }
        EXPECT_EQ(combo->Text(), antes) << combo->objectName().toStdString();
    }
    EXPECT_EQ(grid->RowCount(), 14);
}

TEST(IconPictures, BothListsHoldEveryPictureAtTheirSize) {
    Shell shell;
    // Starts without a prepared schema or stored language, so the picture lists must fill without
    // either.
    shell.Start();
    struct Lista { platform::TImageList* lista; int lado; };
    for (const Lista& l : {Lista{MainForm->ImageListIconos, 48}, Lista{MainForm->ImageListIconosPetit, 32}}) {
        ASSERT_NE(l.lista, nullptr);
        // 320 icons take places 13 to 332, and places 0 to 12 come before them, which makes 333.
        ASSERT_EQ(l.lista->Count(), 333);
        EXPECT_EQ(l.lista->Width(), l.lado);
        for (int i = 0; i < l.lista->Count(); ++i) {
            const QImage img = Imagen(l.lista->Picture(i));
            ASSERT_EQ(img.size(), QSize(l.lado, l.lado)) << i;
            // Counts pixels that are not fully transparent. More than one side's length is
            // required, so a 48 px picture needs at least 49 of its 2304 pixels.
            int opacos = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) opacos += qAlpha(img.pixel(x, y)) > 0;
            EXPECT_GT(opacos, l.lado) << "picture " << i << " of " << l.lado << " px is empty";
        }
    }
}

}  // namespace
