// The icon catalogue: names and groups, picture numbers and icon-grid rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "accounts/IconCatalogue.h"
#include "accounts/MainFormIcons.h"

namespace {

// Expected shape of one icon group. `iconos` counts icons only, without the header row the grid
// adds, and `primero` and `ultimo` pin the two ends of the group's display order.
struct GrupoEsperado {
    const char* clave;
    const char* claveTitulo;
    int iconos;
    const char* primero;
    const char* ultimo;
};

// The position here is the group number that `IconoCatalogo::grupo` holds, so the order of the
// lines matters. The icon counts add up to 320, and the 11 headers bring the whole grid to 331
// rows. The title keys mix the prefixes CATEGORIAS_, CATEGORIES_ and ICONOS_, and the tests
// compare them letter by letter.
const GrupoEsperado kGrupos[NumGruposIconos] = {
    {"GENERAL", "CATEGORIAS_General", 86, "icono_carrito", "icono_android"},
    {"ECONOMIA", "CATEGORIAS_Economia", 13, "icono_dinero", "icono_transferencia"},
    {"EDIFICIOS", "CATEGORIES_Edificios", 17, "icono_casa", "icono_general_pared"},
    {"VIAJAR", "CATEGORIAS_Viajar", 30, "icono_cotxe_1", "icono_marcador"},
    {"ALIMENTOS", "CATEGORIAS_Alimentos", 19, "icono_comer", "icono_helado"},
    {"MULTIMEDIA", "CATEGORIAS_Multimedia", 18, "icono_telefono", "icono_antena_2"},
    {"ANIMALES", "CATEGORIAS_Animales", 24, "icono_gos", "icono_animales_angry_3"},
    {"DEPORTES", "CATEGORIAS_Deportes", 25, "icono_sport_1", "icono_running2"},
    {"PERSONAJES", "ICONOS_Personajes", 30, "icono_personaje_1", "icono_monstre"},
    {"SIMBOLOS", "CATEGORIES_Simbolos", 30, "icono_warning", "icono_marcador_violeta"},
    {"ICONOS NEGROS", "CATEGORIAS_Iconos_negros", 28, "icono_black_cotxe", "icono_black_karate"},
};

// Collects pointers into the catalogue in table order, so `front()` and `back()` of the result are
// the group's first and last icon. An unknown group number gives an empty vector.
std::vector<const IconoCatalogo*> IconosDelGrupo(int grupo) {
    std::vector<const IconoCatalogo*> out;
    // The loop variable has to stay a reference: with a copy, the stored addresses would dangle
    // after each turn.
    for (const auto& icono : IconosCatalogo)
        if (icono.grupo == grupo) out.push_back(&icono);
    return out;
}

}  // namespace

TEST(IconCatalogue, ElevenGroupsWithTheirIconsInDisplayOrder) {
    for (int g = 0; g < NumGruposIconos; ++g) {
        SCOPED_TRACE(kGrupos[g].clave);
        EXPECT_STREQ(GruposIconos[g].clave, kGrupos[g].clave);
        EXPECT_STREQ(GruposIconos[g].claveTitulo, kGrupos[g].claveTitulo);
        const auto iconos = IconosDelGrupo(g);
        // A wrong count ends the test here, because `front()` and `back()` below are undefined on
        // an empty vector.
        ASSERT_EQ(static_cast<int>(iconos.size()), kGrupos[g].iconos);
        EXPECT_STREQ(iconos.front()->nombre, kGrupos[g].primero);
        EXPECT_STREQ(iconos.back()->nombre, kGrupos[g].ultimo);
    }
    // The groups follow each other in the table: no group is split.
    for (int i = 1; i < NumIconosCatalogo; ++i) EXPECT_GE(IconosCatalogo[i].grupo, IconosCatalogo[i - 1].grupo);
}

TEST(IconCatalogue, NamesAreUniqueAndNumbersCoverZeroTo319) {
    std::set<std::string> nombres;
    std::set<int> numeros;
    for (const auto& icono : IconosCatalogo) {
        // `insert` reports false in `second` when the name was already there, which is how a
        // duplicate shows up.
        EXPECT_TRUE(nombres.insert(icono.nombre).second) << icono.nombre;
        numeros.insert(icono.numero);
    }
    // 320 different whole numbers whose smallest is 0 and largest is 319 leave no room for a gap,
    // so these three checks together prove the full range.
    ASSERT_EQ(numeros.size(), 320u);
    EXPECT_EQ(*numeros.begin(), 0);
    EXPECT_EQ(*numeros.rbegin(), 319);
}

TEST(IconCatalogue, NumbersOutOfRunAndNamesKeptAsWritten) {
    // Numbers do not simply follow the display order: icono_sofa has 318, while
    // icono_apreton_de_manos on the next grid row has 33. Spellings such as icono_diunero_2 and
    // icono_amburguesa are the lookup keys, so changing one here or in the table alone breaks the
    // match.
    const struct { const char* nombre; int numero; } casos[] = {
        {"icono_carrito", 0},         {"icono_conferencia", 32},  {"icono_sofa", 318},
        {"icono_apreton_de_manos", 33}, {"icono_hoja", 319},      {"icono_illa", 39},
        {"icono_basura_2", 310},      {"icono_cigarro", 314},     {"icono_android", 79},
        {"icono_diunero_2", 81},      {"icono_transferencia", 92}, {"icono_amburguesa", 141},
        {"icono_adress_book", 74},    {"icono_gat_chino", 315},   {"icono_burro", 317},
        {"icono_animal_raton", 179},  {"icono_volei", 313},       {"icono_sport_6", 203},
        {"icono_running", 308},       {"icono_running2", 309},    {"icono_black_karate", 307},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroCatalogoIcono(c.nombre), c.numero) << c.nombre;
}

TEST(IconCatalogue, IndiceIconoGivesCatalogueNumberPlus13Or12) {
    MainFormIcons form;
    form.PrimerIndiceIcono = 13;  // as the start-up sequence sets it
    // A known name gives its catalogue number plus the first index, for example icono_hoja 319 +
    // 13 = 332. Anything else gives one less than the first index, 12. Matching is exact, so other
    // capitals or a trailing space already count as unknown, and so do a group key and the header
    // marker.
    const struct { const char* nombre; int imagen; } casos[] = {
        {"icono_carrito", 13},      {"icono_hoja", 332},    {"icono_sofa", 331},
        {"icono_black_karate", 320}, {"icono_dinero", 93},  {"icono_transferencia", 105},
        {"icono_default", 12},      {"-1", 12},             {"", 12},
        {"ICONO_CARRITO", 12},      {"Icono_carrito", 12},  {"icono_carrito ", 12},
        {"ICONOS NEGROS", 12},      {"ENCABEZADO", 12},
    };
    for (const auto& c : casos) EXPECT_EQ(form.IndiceIcono(c.nombre), c.imagen) << '"' << c.nombre << '"';

    // 320 different results between 13 and 332 mean that no two icons share a picture and that no
    // real icon gets 12, the answer for unknown names.
    std::set<int> imagenes;
    for (const auto& icono : IconosCatalogo) imagenes.insert(form.IndiceIcono(icono.nombre));
    EXPECT_EQ(imagenes.size(), 320u);
    EXPECT_EQ(*imagenes.begin(), 13);
    EXPECT_EQ(*imagenes.rbegin(), 332);
}

TEST(IconCatalogue, AllGroupsGive331RowsWithHeadersAtTheirPlaces) {
    const auto filas = FilasGridIconos("TODOS", 13);
    ASSERT_EQ(filas.size(), 331u);
    // Each header row is the previous one plus that group's icons plus one: 0 + 86 + 1 = 87, then
    // 87 + 13 + 1 = 101.
    const std::vector<size_t> cabeceras = {0, 87, 101, 119, 150, 170, 189, 214, 240, 271, 302};
    std::vector<size_t> vistas;
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        if (f.encabezado) {
            vistas.push_back(i);
            EXPECT_EQ(f.columna25, "ENCABEZADO");
            EXPECT_EQ(f.columna24, "");
            // The row was pushed just above, so size minus one is the number of the group this
            // header opens.
            EXPECT_EQ(f.claveTitulo, kGrupos[vistas.size() - 1].claveTitulo);
        } else {
            EXPECT_NE(f.columna25, "ENCABEZADO");
            EXPECT_EQ(f.claveTitulo, "");
            // Column 24 carries the picture number as text, already shifted by the first index:
            // icono_sofa has 318, so its row holds "331".
            EXPECT_EQ(f.columna24, std::to_string(NumeroCatalogoIcono(f.columna25) + 13)) << f.columna25;
        }
    }
    EXPECT_EQ(vistas, cabeceras);

    // Rows 86 and 88 lie on either side of the header at 87: the last GENERAL icon (79 + 13 = 92)
    // and the first ECONOMIA icon (80 + 13 = 93).
    const struct { size_t fila; const char* nombre; const char* imagen; } casos[] = {
        {1, "icono_carrito", "13"}, {34, "icono_sofa", "331"}, {35, "icono_apreton_de_manos", "46"},
        {86, "icono_android", "92"}, {88, "icono_dinero", "93"}, {330, "icono_black_karate", "320"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(filas[c.fila].columna25, c.nombre) << c.fila;
        EXPECT_EQ(filas[c.fila].columna24, c.imagen) << c.fila;
    }
}

TEST(IconCatalogue, GroupFilterGivesItsHeaderAndExactlyItsIcons) {
    const auto todas = FilasGridIconos("TODOS", 13);
    // Row of the whole grid where the current group's header stands. It grows by the size of each
    // filtered grid: 0, 87, 101 and so on.
    size_t inicio = 0;
    for (int g = 0; g < NumGruposIconos; ++g) {
        SCOPED_TRACE(kGrupos[g].clave);
        const auto filas = FilasGridIconos(kGrupos[g].clave, 13);
        // One row more than the icons, for the header. The loop below indexes by this size, so a
        // mismatch has to stop the test.
        ASSERT_EQ(filas.size(), static_cast<size_t>(kGrupos[g].iconos + 1));
        EXPECT_TRUE(filas[0].encabezado);
        EXPECT_EQ(filas[0].claveTitulo, kGrupos[g].claveTitulo);
        for (size_t i = 1; i < filas.size(); ++i) {
            EXPECT_FALSE(filas[i].encabezado);
            EXPECT_EQ(filas[i].columna25, IconosDelGrupo(g)[i - 1]->nombre);
            // The same rows as the group's slice of the whole grid.
            EXPECT_EQ(filas[i].columna25, todas[inicio + i].columna25);
            EXPECT_EQ(filas[i].columna24, todas[inicio + i].columna24);
        }
        inicio += filas.size();
    }
    // The eleven filtered grids laid end to end give the whole grid, with no row left over.
    EXPECT_EQ(inicio, todas.size());

    const auto economia = FilasGridIconos("ECONOMIA", 13);
    ASSERT_EQ(economia.size(), 14u);
    EXPECT_EQ(economia[1].columna25, "icono_dinero");
    EXPECT_EQ(economia[1].columna24, "93");
    EXPECT_EQ(economia[13].columna25, "icono_transferencia");
    EXPECT_EQ(economia[13].columna24, "105");
}

TEST(IconCatalogue, GroupKeysAreComparedExactly) {
    // An unknown key gives no rows at all, neither a lone header nor the whole grid. The key of
    // the black icons has a space, so the form with an underscore is unknown too.
    for (const char* clave : {"todos", "Todos", "ICONOS_NEGROS", "iconos negros", "economia", "", "-1"})
        EXPECT_TRUE(FilasGridIconos(clave, 13).empty()) << '"' << clave << '"';
    EXPECT_EQ(FilasGridIconos("ICONOS NEGROS", 13).size(), 29u);
}

TEST(IconCatalogue, PictureNumbersFollowTheFirstIndexGiven) {
    // With first index 0 the picture number equals the catalogue number, hence 318 for icono_sofa
    // on row 34.
    const auto filas = FilasGridIconos("GENERAL", 0);
    EXPECT_EQ(filas[1].columna24, "0");
    EXPECT_EQ(filas[34].columna24, "318");

    MainFormIcons form;
    // The answer for an unknown name moves along with the first index: 20 - 1 = 19.
    form.PrimerIndiceIcono = 20;
    EXPECT_EQ(form.IndiceIcono("icono_carrito"), 20);
    EXPECT_EQ(form.IndiceIcono("icono_default"), 19);
}

TEST(IconCatalogue, SelectedRowIsTheIconsRowOrTheFirstHeader) {
    const auto todas = FilasGridIconos("TODOS", 13);
    const auto economia = FilasGridIconos("ECONOMIA", 13);
    // The same icon has a different row in each grid: icono_transferencia is at 87 + 13 = 100 in
    // the whole grid and at 13 in its own group. Row 0 is the answer when the icon is not among
    // the rows given, so it is a header and not a match.
    const struct { const std::vector<FilaIconos>* filas; const char* icono; int fila; } casos[] = {
        {&todas, "icono_sofa", 34},          {&todas, "icono_black_karate", 330},
        {&todas, "icono_transferencia", 100}, {&economia, "icono_transferencia", 13},
        {&economia, "icono_carrito", 0},     {&todas, "-1", 0},
        {&todas, "", 0},                     {&todas, "ICONO_SOFA", 0},
        {&todas, "icono_default", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(FilaIconoSeleccionado(*c.filas, c.icono), c.fila) << c.icono;
}
