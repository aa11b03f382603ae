// The movement editor's attachments: listing them, adding a file, and
// opening, renaming and deleting the one selected.
#include <stdexcept>

#include "core/StorageFull.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/EditorFilePictures.h"
#include "movements/MainFormMovements.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"

using platform::TAdvStringGrid;

namespace {

// Hidden cells of an attachment row.
constexpr int kColExtension = 24;
constexpr int kColId = 25;
constexpr int kAltoFila = 34;
constexpr int kAnchoNombre = 280;
const char* const kListaTipos = "ImageListTiposFichero";

// The grid's file-type pictures, made with the grid when it has none yet.
platform::TImageList* ImagenesTipos(TAdvStringGrid* grid) {
    if (auto* lista = grid->findChild<platform::TImageList*>(kListaTipos, Qt::FindDirectChildrenOnly)) return lista;
    return CrearImagenesTiposFichero(grid, kListaTipos);
}

struct AdjuntoSeleccionado {
    std::string nombre;
    std::string id;
    std::string extension;
};

// The selected attachment row; false on the title, the empty message or a
// row without a name or an id.
bool Seleccionado(const TAdvStringGrid* grid, AdjuntoSeleccionado& a) {
    if (!grid) return false;
    const int fila = grid->Row();
    if (fila < grid->FixedRows() || fila >= grid->RowCount()) return false;
    a = {grid->Cell(0, fila), grid->Cell(kColId, fila), grid->Cell(kColExtension, fila)};
    return !a.nombre.empty() && !a.id.empty();
}

}  // namespace

void MainFormMovements::CargarAdjuntos(platform::TLiteQuery* query, TAdvStringGrid* grid,
                                       const std::string& idMovimiento) {
    try {
        // No row, merge or picture of the last filling stays.
        grid->SplitAllCells();
        grid->SetRowCount(0);
        grid->SetColCount(1);
        grid->SetRowCount(2);
        grid->SetCell(0, 0, Traducir("GENERAL_Ficheros_adjuntos"));

        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,file_nombre,file_extension ");
        query->SQL.Add(" FROM FICHEROS WHERE file_tipo=1");
        query->SQL.Add(" AND file_id_item=:item");
        // Newest first; within one second, the one added last.
        query->SQL.Add("ORDER BY file_fecha_creacion DESC,rowid DESC");
        query->ParamByName("item").SetString(idMovimiento.empty() ? "-1" : idMovimiento);
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The attachments could not be read");

        if (query->Eof()) {
            grid->SetCell(0, 0, Traducir("ERROR_Sin_fichero_adjunto"));
            grid->MergeCells(0, 0, grid->ColCount(), 2);
        } else {
            platform::TImageList* tipos = ImagenesTipos(grid);
            grid->SetRowCount(query->RecordCount() + 1);
            for (int fila = 1; !query->Eof(); ++fila, query->Next()) {
                const std::string extension = query->FieldByName("file_extension").AsString();
                grid->SetCell(0, fila, query->FieldByName("file_nombre").AsString());
                grid->SetCell(kColExtension, fila, extension);
                grid->SetCell(kColId, fila, query->FieldByName("_id").AsString());
                grid->SetCellPicture(0, fila, tipos->Picture(ImagenTipoFichero(extension)));
                grid->SetRowHeight(fila, kAltoFila);
            }
        }
        CerrarConsulta(query);
        grid->SetColWidth(0, kAnchoNombre);
    } catch (const std::exception& e) {
        GuardarError("64", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::ButtonOpGastIngrAttachAnadirClick(QObject*) {
    try {
        std::string elegido;
        if (!platform::Dialogs().OpenFile(Traducir("GENERAL_Insertar_adjunto"), "", elegido)) return;
        // Gone since it was chosen: no row for a file that is not there.
        if (!platform::FileExists(elegido)) return;
        const std::string idMovimiento = LabelMenuGastIngrIdSel ? LabelMenuGastIngrIdSel->Caption() : "";
        const std::string carpeta = idMovimiento.empty() ? DirAdjuntosTemp : DirAdjuntos;
        if (!platform::ForceDirectories(carpeta)) throw std::runtime_error("Cannot make the folder " + carpeta);

        RegistroFichero datos{};
        datos[0] = "1";
        datos[1] = NombreFichero(elegido);
        datos[2] = InfoFichero(elegido, "TAMANO");
        datos[3] = "0";
        datos[4] = idMovimiento.empty() ? "-1" : idMovimiento;
        datos[6] = ExtensionFichero(elegido);
        // The row's id is known before it is stored, so a name the attachment
        // folder cannot take is refused before any row is written.
        datos[19] = NuevoId();
        const std::string destino = RutaFicheroFila(carpeta, datos[19], ComaAPunto(datos[6]));
        if (destino.empty()) throw std::runtime_error("No stored name can be made for the file " + elegido);

        // The file first, whole, then its row: a copy that fails or comes out
        // short leaves neither, and the user hears why.
        if (!CopiarOMoverFichero("COPIAR", elegido, destino)) {
            platform::Dialogs().ShowMessage(TextoFallo(), "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
            return;
        }
        const std::string id = GuardarFichero(LiteQuery1, "", IdCuentaActual, datos);
        if (id.empty()) {
            platform::DeleteFile(destino);
            platform::Dialogs().ShowMessage(TextoFallo(), "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
        }
        CargarAdjuntos(LiteQuery1, GridOpGastIngrAdjuntos, idMovimiento);
    } catch (const std::exception& e) {
        GuardarError("63", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormMovements::ButtonOpGastIngrAttachViewClick(QObject*) {
    AdjuntoSeleccionado a;
    if (!Seleccionado(GridOpGastIngrAdjuntos, a)) return;
    const bool nuevo = !LabelMenuGastIngrIdSel || LabelMenuGastIngrIdSel->Caption().empty();
    const std::string ruta = RutaFicheroFila(nuevo ? DirAdjuntosTemp : DirAdjuntos, a.id, a.extension);
    if (ruta.empty()) {
        GuardarError("64", "File name of row " + a.id + " not safe; not opened", LiteQueryErrores, VersionTexto());
        return;
    }
    if (platform::FileExists(ruta)) {
        AbrirFicheroExterno(ruta);
    } else {
        platform::Dialogs().ShowMessage(Traducir("ERROR_fichero_no_existe"), "", platform::BoxIcon::Error,
                                        platform::BoxButtons::Ok);
    }
}

void MainFormMovements::GridOpGastIngrAdjuntosDblClick(QObject*) {
    if (ButtonOpGastIngrAttachView) ButtonOpGastIngrAttachView->Click();
}

void MainFormMovements::ButtonOpGastIngrAttachRenombrarClick(QObject*) {
    AdjuntoSeleccionado a;
    if (!Seleccionado(GridOpGastIngrAdjuntos, a)) return;
    const std::string pregunta = Traducir("GENERAL_Introduce_el_nuevo_nombre");
    std::string nombre = a.nombre;
    if (!platform::Dialogs().InputQuery(pregunta, pregunta, nombre)) return;
    // Only the shown name changes: the file keeps its stored name, and the
    // row is not marked for synchronisation.
    LimpiarSQL(LiteQuery1);
    LiteQuery1->SQL.Add("UPDATE FICHEROS SET file_nombre=:nombre WHERE _id=:id");
    LiteQuery1->ParamByName("nombre").SetString(nombre);
    LiteQuery1->ParamByName("id").SetString(a.id);
    EjecutarSQL(LiteQuery1, "", true);
    CargarAdjuntos(LiteQuery1, GridOpGastIngrAdjuntos, LabelMenuGastIngrIdSel ? LabelMenuGastIngrIdSel->Caption() : "");
}

void MainFormMovements::ButtonOpGastIngrAttachEliminarClick(QObject*) {
    AdjuntoSeleccionado a;
    if (!Seleccionado(GridOpGastIngrAdjuntos, a)) return;
    const std::string pregunta = Traducir("MOVIMENTS_Seguro_eliminar_adjunto") + " \"" + a.nombre + "\"?";
    if (platform::Dialogs().ShowMessage(pregunta, "", platform::BoxIcon::Warning, platform::BoxButtons::YesNo) !=
        platform::BoxAnswer::Yes)
        return;
    const std::string idMovimiento = LabelMenuGastIngrIdSel ? LabelMenuGastIngrIdSel->Caption() : "";
    // The attachment's deletion is not sent to the service: no upload-queue entry.
    LimpiarSQL(LiteQuery1);
    LiteQuery1->SQL.Add("DELETE FROM FICHEROS WHERE _id=:id");
    LiteQuery1->ParamByName("id").SetString(a.id);
    if (EjecutarSQL(LiteQuery1, "", true) != FalloSQL) {
        // A row whose name would lead elsewhere goes, but no file is touched for it.
        const std::string carpeta = idMovimiento.empty() ? DirAdjuntosTemp : DirAdjuntos;
        const std::string ruta = RutaFicheroFila(carpeta, a.id, a.extension);
        if (ruta.empty())
            GuardarError("64", "File name of row " + a.id + " not safe; its file left alone", LiteQueryErrores,
                         VersionTexto());
        else if (platform::FileExists(ruta))
            platform::DeleteFile(ruta);
    }
    CargarAdjuntos(LiteQuery1, GridOpGastIngrAdjuntos, idMovimiento);
}

void MainFormMovements::GridOpGastIngrAdjuntosGetAlignment(QObject*, int ARow, int, Qt::Alignment& HAlign,
                                                           Qt::Alignment& VAlign) {
    if (ARow == 0) HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}
