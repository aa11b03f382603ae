// The built-in icon catalogue: 320 icon names in 11 groups, each with its
// fixed catalogue number, and the rows an icon grid shows for a group.
// Icon names are shared with the phone edition: compared exactly, case counts.
#pragma once
#include <string>
#include <vector>

constexpr int NumGruposIconos = 11;
constexpr int NumIconosCatalogo = 320;
// Pictures before the catalogue: balls, document kinds, camera, "?" bubble.
constexpr int NumImagenesFijas = 13;
constexpr int NumImagenesIconos = NumImagenesFijas + NumIconosCatalogo;
// The picture atlases resources/icons/iconos-48.png and iconos-32.png hold the
// 333 pictures in picture-number order, left to right and top to bottom, in
// rows of this many cells (9 rows; the atlas is columns x rows cells).
constexpr int ColumnasAtlasIconos = 37;
constexpr int FilasAtlasIconos = (NumImagenesIconos + ColumnasAtlasIconos - 1) / ColumnasAtlasIconos;

struct GrupoIconos {
    const char* clave;        // group key given to the icon grid
    const char* claveTitulo;  // translation key of the header row
};

struct IconoCatalogo {
    const char* nombre;
    int numero;  // catalogue number, 0 to 319
    int grupo;   // index into GruposIconos
};

// Generated (accounts/IconCatalogueData.cpp): groups in catalogue order and
// icons in display order.
extern const GrupoIconos GruposIconos[NumGruposIconos];
extern const IconoCatalogo IconosCatalogo[NumIconosCatalogo];

// Key that shows every group, and column 25 of a header row.
inline constexpr const char* ClaveTodosGrupos = "TODOS";
inline constexpr const char* MarcaEncabezado = "ENCABEZADO";

// Catalogue number of a name, or -1 for a name outside the catalogue.
int NumeroCatalogoIcono(const std::string& nombre);

// One row of an icon grid: a group header or an icon.
struct FilaIconos {
    bool encabezado = false;
    std::string claveTitulo;  // header: the title key, translated by the grid
    std::string columna24;    // icon: picture number as decimal text; header: ""
    std::string columna25;    // icon: the name; header: "ENCABEZADO"
};

// Rows of an icon grid for a group key ("TODOS" or one of the 11 keys,
// compared exactly): per shown group its header, then its icons in display
// order; picture number = catalogue number + primerIndice. An unknown key
// gives no rows.
std::vector<FilaIconos> FilasGridIconos(const std::string& claveGrupo, int primerIndice);

// The row an icon grid leaves selected: the last row whose column 25 equals
// the icon to select exactly, otherwise row 0 (also for "-1" and for an icon
// of a group not shown).
int FilaIconoSeleccionado(const std::vector<FilaIconos>& filas, const std::string& iconoSeleccionar);
