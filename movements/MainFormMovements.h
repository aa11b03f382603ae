// The movements subsystem's part of the main window: the expense and income
// page and the routines other pages call. Bodies not yet written stay empty.
#pragma once
#include <QtCore/qnamespace.h>
#include <array>
#include <string>
#include <vector>

#include "core/MainFormCore.h"
#include "platform/os/DateTime.h"

class QBrush;
class QColor;
class QFont;
class QPixmap;

class MainFormMovements : public virtual MainFormCore {
public:
    MainFormMovements();

    platform::TPage* PaginaAnadirGastoIngreso = nullptr;
    platform::TPager* PagerMenuGastosIngresos = nullptr;
    platform::TPage* PaginaMenuGastIngrResumen = nullptr;
    platform::TButton* ButtonAnadirGastosIngresos = nullptr;
    platform::TButton* ButtonOpGastIngrTransferencia = nullptr;
    platform::TDateTimePicker* DTMenuIngrGastFecha = nullptr;
    // Range of the movement list.
    platform::TDateTimePicker* DTOpGastIngrResumenFechaIni = nullptr;
    platform::TDateTimePicker* DTOpGastIngrResumenFechaFin = nullptr;
    // Repetition of a movement: its next date and the day up to which copies are made.
    platform::TPager* PagerGastIngrOtrosExtras = nullptr;
    platform::TPage* PaginaGastIngrAnadirRepeticion = nullptr;
    platform::TDateTimePicker* DTMenuGastIngrRepSeRepiteProximaRep = nullptr;
    platform::TDateTimePicker* DTPicketGastIngrFechaLimite = nullptr;
    // The transfer page: its date and the next date of a repeated transfer.
    platform::TPage* PaginaTransferencia = nullptr;
    platform::TDateTimePicker* DTOpMovTransf = nullptr;
    platform::TDateTimePicker* DTMenuTransfRepSeRepiteProximaRep = nullptr;
    platform::TLabel* LabelOpMovCuentaOrigen = nullptr;
    // Destination accounts; IdsCuentasDestino holds their ids in order.
    platform::TComboBox* CBOpMovTransfCuentaDestino = nullptr;
    platform::TLabel* LabelTransfMonedaOrigen = nullptr;
    platform::TLabel* LabelTransfMonedaDestino = nullptr;
    platform::TEdit* EditMovTransfCantidad = nullptr;
    platform::TEdit* EditMovTransfCantidadDestino = nullptr;
    // The calculator for the origin and for the destination amount.
    platform::TButton* AdvGlowButton2 = nullptr;
    platform::TButton* AdvGlowButton3 = nullptr;
    platform::TEdit* EditOpTransfNotas = nullptr;
    platform::TRadioButton* RBTransfRepSi = nullptr;
    platform::TRadioButton* RBTransfRepNo = nullptr;
    platform::TGroupBox* GroupBoxTransfRepite = nullptr;
    platform::TEdit* EditTransfProximaRepCalcular = nullptr;
    platform::TComboBox* CBMenuTransfRepSeRepiteIntervalo = nullptr;
    platform::TButton* ButtonOpTransferenciaValidar = nullptr;
    platform::TButton* ButtonOpTransferenciaAtras = nullptr;
    void ButtonOpGastIngrTransferenciaClick(QObject* Sender);
    void PrepararTransferencia(platform::TLiteQuery* query, const std::string& idCuenta);
    void CBOpMovTransfCuentaDestinoChange(QObject* Sender);
    void EditMovTransfCantidadKeyUp(QObject* Sender);
    void EditTransfProximaRepCalcularKeyUp(QObject* Sender);
    void CBMenuTransfRepSeRepiteIntervaloChange(QObject* Sender);
    void RBTransfRepSiClick(QObject* Sender);
    void AdvGlowButton2Click(QObject* Sender);
    void AdvGlowButton3Click(QObject* Sender);
    bool ValidarDatosTransferencia();
    void ButtonOpTransferenciaValidarClick(QObject* Sender);
    void ButtonOpTransferenciaAtrasClick(QObject* Sender);
    platform::TChart* ChartResumenRapido = nullptr;

    void ButtonAnadirGastosIngresosClick(QObject* Sender);
    void LlenarTiposMovimiento(platform::TImagePicker* picker);
    void EditIngrGastCantidadKeyPress(QObject* Sender, char32_t& Key);
    // The quick chart of the information page: incomes, expenses and their
    // difference for the previous and the current month of the account.
    void CargarGraficoResumenRapido(platform::TLiteQuery* query, platform::TChart* chart,
                                    const std::string& idCuenta);

    void ActionMenuOpGastIngrExecute(QObject* Sender);

    // Movement store.
    // Inserts a MOVIMENTS row (id empty or blank; slot 19 may preset its id)
    // or updates the row of that id, leaving the columns of empty slots as
    // they are. Answers the row id, or "" when the row was not written: a
    // number that is not a plain decimal, a refused statement or an error
    // (logged "44"). The caller's record is never changed.
    std::string GuardarMovimiento(const std::string& id, platform::TLiteQuery* query, const RegistroMovimiento& datos,
                                  const std::string& idCuenta);

    // Repetitions.
    // The create-now box of the repetition page and the limit of its copies.
    platform::TCheckBox* CheckBoxGastIngrCrearRepeticiones = nullptr;
    platform::TLabel* Label119 = nullptr;
    // Inserts (id empty or blank) or updates a REPETICIONES row: slot 0 the
    // count, 1 the interval, 2 the next day, 3 the kind (0 movement, 1 debt).
    // A count that is not a whole number of at least 1 is refused. Answers
    // the row id, or "" when nothing was written.
    std::string GuardarRepeticion(const std::string& id, platform::TLiteQuery* query,
                                  const RegistroRepeticion& datos, const std::string& idCuenta);
    // Deletes the row and queues its deletion; false when it was not deleted.
    bool EliminarRepeticion(platform::TLiteQuery* query, const std::string& idRepeticion,
                            const std::string& idCuenta);
    // The done mark of a template: a debt for tipo "1" or "DEUDAS", else a movement.
    bool MarcarRepeticionHecha(platform::TLiteQuery* query, const std::string& tipo, const std::string& id,
                               const std::string& valor);
    // Sets the picker to fecha moved on by the count (1 when empty) of
    // intervals: 0 days, 1 weeks, 2 months, any other years. A count that is
    // not a whole number of at least 1 leaves it on fecha.
    void CalcularProximaRepeticion(platform::TDateTimePicker* picker, const std::string& cantidad,
                                   platform::TDateTime fecha, int intervalo);
    // Later than today at 00:00:00.
    bool FechaPosteriorAHoy(platform::TDateTime fecha);
    // Leave the query open on the row of that id, or at its end when there is
    // none; false (logged) when the query could not run.
    bool AbrirMovimientoPorId(platform::TLiteQuery* query, const std::string& id);
    bool AbrirDeuda(platform::TLiteQuery* query, const std::string& id);
    // Deletes the account's movements linked to idA or idB dated desde or
    // later, queueing each deletion; all or none. "-1" or "" links nothing.
    // False when it failed, and then nothing was deleted.
    bool EliminarMovimientosEnlazados(platform::TLiteQuery* query, const std::string& idCuenta,
                                      const std::string& desde, const std::string& idA, const std::string& idB);
    // Replaces the create-now copies of a stored movement: its earlier copies
    // from its own day on are deleted, then one copy is stored per interval
    // from the repetition's next day (slot 2) up to the limit picker's day.
    // All or none; false when nothing changed.
    bool CrearRepeticionesAhora(platform::TLiteQuery* query, const RegistroMovimiento& datos,
                                const std::string& idMovimiento, const std::string& idCuenta,
                                const RegistroRepeticion& repeticion);
    // The same with the limit day given.
    bool CrearRepeticionesHasta(platform::TLiteQuery* query, const RegistroMovimiento& datos,
                                const std::string& idMovimiento, const std::string& idCuenta,
                                const RegistroRepeticion& repeticion, platform::TDateTime limite);
    void CheckBoxGastIngrCrearRepeticionesClick(QObject* Sender);

    // File store: FICHEROS rows and their files under data/Attach/.
    // A row's file is DirAdjuntos/id.ext, or DirAdjuntosTemp/id.ext while its
    // owner (file_id_item) is "-1", a movement not stored yet. Kinds: 1
    // (or "MOVIMENTS") movement attachment, 5 (or "CUPONES") coupon
    // attachment, 20 movement photo, 30 coupon photo, 42 database backup.
    // Inserts (id empty or "-1"; slot 19 may preset the new id) or updates
    // the row id. Answers the id, or "" when nothing was written (a number
    // that is not plain, a refused statement, an error logged "56").
    std::string GuardarFichero(platform::TLiteQuery* query, const std::string& id, const std::string& idCuenta,
                               const RegistroFichero& datos);
    // idFichero empty: every row matching the given ones of idCuenta, tipo
    // and idItem (at least one must be given); else the one row. Rows and
    // their queued deletions (none when idItem is "-1") are written together,
    // then the files go. False when the rows were not deleted.
    bool EliminarFicheros(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& tipo,
                          const std::string& idItem, const std::string& idFichero);
    // Leaves the query open on the account's rows matching the given others;
    // the caller reads and closes it.
    void ConsultarFicheros(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& tipo,
                           const std::string& idItem, const std::string& tipoExcluido, const std::string& idFichero);
    // "MOVER" moves (never over an existing file), any other mode copies
    // over it; a failed first attempt is tried once more with the names in
    // the other Unicode normal form. The file written is never executable.
    bool CopiarOMoverFichero(const std::string& modo, const std::string& origen, const std::string& destino);
    // Copies the waiting files of the account in use and kind into
    // DirAdjuntos (their paths added to escritos, for the caller to remove
    // should its change roll back) and gives their rows the movement; a row
    // whose name could not be a file's is dropped and told in avisos. The
    // caller empties the waiting folder after its commit.
    bool AsignarAdjuntosTemporales(platform::TLiteQuery* query, const std::string& idMovimiento,
                                   const std::string& tipo, std::vector<std::string>& escritos,
                                   std::vector<std::string>& avisos);
    void ReasignarAdjuntosTemporales(platform::TLiteQuery* query, const std::string& idCuenta,
                                     const std::string& tipo, const std::string& idNuevo);
    // Removes the files of DirAdjuntos and DirAdjuntosTemp older than this run
    // that no file row names (each logged); how many went.
    int BarrerAdjuntosHuerfanos(platform::TLiteQuery* query);
    // Deletes every plain file of DirAdjuntosTemp, whatever the kind.
    void VaciarCarpetaTemporal(const std::string& tipo);
    // Every file row the movement owns, queued for deletion; the files go
    // after the outermost commit. False when nothing could be deleted.
    bool EliminarAdjuntosMovimiento(platform::TLiteQuery* query, const std::string& idMovimiento);
    // One attempt of CopiarOMoverFichero (origen, destino, mover); tests
    // replace it to see the attempts. Empty: the file system's own.
    std::function<bool(const std::string&, const std::string&, bool)> IntentoCopiaFichero;

    // Fuel figures.
    // The amount of the movement editor, and its fuel tab for vehicle
    // categories: odometer reading, volume and price per volume unit.
    platform::TEdit* EditIngrGastCantidad = nullptr;
    platform::TPage* PaginaGastIngrAnadirDatosGasofa = nullptr;
    platform::TEdit* EditIngrGastKilometres = nullptr;
    platform::TEdit* EditIngrGastVolumen = nullptr;
    platform::TEdit* EditIngrGastCoste = nullptr;
    // While the fuel tab is shown: amount / volume into the price, 2 decimals;
    // a volume of 0 or a text that is no number empties it and shows "-".
    void CalcularPrecioGasofa();
    void EditIngrGastCantidadKeyUp(QObject* Sender);
    // Of the category's purchases up to fecha's day, oldest first, the first
    // 20 intervals between two readings: volume per 100 distance units, cost
    // per 100, reliability in percent. "-" for all three when no distance
    // was driven (fewer than two readings in a row).
    std::array<std::string, 3> CalcularConsumoGasofa(platform::TLiteQuery* query, const std::string& idCategoria,
                                                     platform::TDateTime fecha);
    // The same figures at each of `fechas` (in any order, answered in that
    // order) from one walk of the vehicle's purchases.
    std::vector<std::array<std::string, 3>> ConsumosGasofa(platform::TLiteQuery* query, const std::string& idCategoria,
                                                           const std::vector<platform::TDateTime>& fechas);
    // A fuel row of a list: its grid row, its purchase's day and vehicle.
    struct FilaConsumo {
        int fila;
        platform::TDateTime fecha;
        std::string categoria;
    };
    // Writes each fuel row's figures into `columna`, one walk per vehicle.
    void EscribirConsumosVehiculos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, int columna,
                                   const std::vector<FilaConsumo>& filas);

    // Typed-value history.
    // The editor's name field, its category picker and its history button.
    platform::TEdit* EditMenuGastIngrAnadirNombre = nullptr;
    platform::TImagePicker* CBMenuGastIngrAnadirCategoria = nullptr;
    platform::TButton* ButtonGastIngrHistory = nullptr;
    // Stores one CAMPOS_AUXILIARES entry (slots 0 kind, 1 value, 2 category,
    // 3 further data) at fecha and purges every entry before the day two
    // months ago, of every account.
    void GuardarCampoAuxiliar(platform::TLiteQuery* query, const std::string& idCuenta,
                              const RegistroCampoAuxiliar& datos, platform::TDateTime fecha);
    void ButtonGastIngrHistoryClick(QObject* Sender);

    // Movement list: the balances of the period, the column titles and one
    // row per movement (a fuel row under each vehicle movement). Hidden
    // cells of each row: 22 type, 23 payment icon, 24 category icon, 25 id,
    // 26 kind ("DATO" or "DATOS_VEHICULO"); fuel rows also 30-32 the fuel
    // texts, 33 the day and 34 the category.
    platform::TAdvStringGrid* GridMenuGastIngrResumen = nullptr;
    platform::TButton* ButtonGastIngrOpCambiarOrden = nullptr;
    platform::TButton* ButtonMenuGastIngrAnadir = nullptr;
    platform::TButton* ButtonMenuGastIngrEditar = nullptr;
    void CargarResumenMovimientos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid,
                                  platform::TDateTime desde, platform::TDateTime hasta, const std::string& idCuenta);
    void DTOpGastIngrResumenFechaIniCloseUp(QObject* Sender);
    void DTOpGastIngrResumenFechaIniKeyUp(QObject* Sender);
    void ButtonGastIngrOpCambiarOrdenClick(QObject* Sender);
    void GridMenuGastIngrResumenClick(QObject* Sender);
    void GridMenuGastIngrResumenDblClick(QObject* Sender);
    void GridMenuGastIngrResumenGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                             Qt::Alignment& VAlign);
    void GridMenuGastIngrResumenGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                             QColor& AFontColor);
    void GridMenuGastIngrResumenGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap);

    // Movement editor.
    platform::TPage* PaginaMenuGastIngrAnadir = nullptr;
    platform::TButton* ButtonMenuGastIngrCalculadora = nullptr;
    platform::TImagePicker* CBMenuGastIngrAnadirTipo = nullptr;
    platform::TImagePicker* CBMenuGastIngrAnadirFormaPago = nullptr;
    platform::TLabel* Label8 = nullptr;
    platform::TEdit* EditMenuGastIngrAnadirNotas = nullptr;
    // Id of the movement in the editor; empty for a new one.
    platform::TLabel* LabelMenuGastIngrIdSel = nullptr;
    platform::TLabel* LabelOpMovGastIngrTransferencia = nullptr;
    platform::TButton* ButtonOpGastrIngrAnadirEliminar = nullptr;
    platform::TRadioButton* ButtonMenuGastIngrAnadirRepSi = nullptr;
    platform::TRadioButton* ButtonMenuGastIngrAnadirRepNo = nullptr;
    platform::TGroupBox* GroupBoxMenuGastIngrAnadirRepeticion = nullptr;
    platform::TEdit* EditMenuGastIngrRepSeRepite = nullptr;
    platform::TComboBox* CBMenuGastIngrRepSeRepiteIntervalo = nullptr;
    // The page the editor returns to: "GASTOS" (the list) or "BUSQUEDA".
    std::string OrigenMovimiento;
    bool MovTieneFoto = false;
    bool FotoCambiada = false;
    std::string RutaFotoMov;
    // DirAdjuntosTemp for a new movement, DirAdjuntos for a stored one.
    std::string CarpetaFotoActual;
    std::string EnlaceMovCargado;
    double CantidadMovCargado = 0;
    void ButtonMenuGastIngrAnadirClick(QObject* Sender);
    void ButtonMenuGastIngrEditarClick(QObject* Sender);
    void PrepararFormMovimiento();
    bool CargarMovimiento(platform::TLiteQuery* query, const std::string& idMovimiento);
    // Fills a picture picker and its parallel id list with the account's
    // live categories (tipo "CATEGORIES") or payment methods ("FORMA_DE_PAGO").
    void CargarSelectorCategorias(const std::string& tipo, platform::TImagePicker* picker, platform::TStringList* ids,
                                  const std::string& idCuenta, platform::TLiteQuery* query, bool limpiar);
    void CBMenuGastIngrAnadirCategoriaChange(QObject* Sender);
    void ButtonMenuGastIngrAnadirRepNoClick(QObject* Sender);
    void EditMenuGastIngrRepSeRepiteKeyUp(QObject* Sender);
    void CBMenuGastIngrRepSeRepiteIntervaloChange(QObject* Sender);
    void ButtonMenuGastIngrCalculadoraClick(QObject* Sender);
    void CBMenuGastIngrAnadirCategoriaKeyPress(QObject* Sender, char32_t& Key);

    // Saving from the editor and Back to the page that opened it.
    platform::TButton* ButtonMenuOpIngrGastValidar = nullptr;
    platform::TButton* ButtonMenuOpIngrGastAtras = nullptr;
    void ButtonMenuOpIngrGastValidarClick(QObject* Sender);
    bool ValidarDatosMovimiento();
    void ButtonMenuOpIngrGastAtrasClick(QObject* Sender);

    // Deleting the movement in the editor.
    void ButtonOpGastrIngrAnadirEliminarClick(QObject* Sender);
    bool EliminarMovimiento(platform::TLiteQuery* query, const std::string& idMovimiento,
                            const std::string& idCuenta);

    // Movement templates: the editor's main fields stored or applied.
    platform::TButton* ButtonOpGastIngrPlantillas = nullptr;
    void ButtonOpGastIngrPlantillasClick(QObject* Sender);

    // Attachments and photo of the editor.
    platform::TImage* ImageMenuGastIngrAnadirFoto = nullptr;
    platform::TButton* ButtonOpInsModCambiarFoto = nullptr;
    platform::TButton* ButtonOpGastIngrVerFoto = nullptr;
    platform::TButton* ButtonOpGastIngrLimpiar = nullptr;
    platform::TAdvStringGrid* GridOpGastIngrAdjuntos = nullptr;
    platform::TButton* ButtonOpGastIngrAttachAnadir = nullptr;
    platform::TButton* ButtonOpGastIngrAttachView = nullptr;
    platform::TButton* ButtonOpGastIngrAttachRenombrar = nullptr;
    platform::TButton* ButtonOpGastIngrAttachEliminar = nullptr;
    void CargarAdjuntos(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& idMovimiento);
    // "MOVIMENTS" or "CUPONES": the view and remove buttons of that photo.
    void MostrarBotonesFoto(const std::string& pagina, bool visible);
    void AbrirFicheroExterno(const std::string& ruta);
    // The editor's photo box: the picture of that file (false when it cannot
    // be read), or the empty placeholder.
    bool MostrarFotoMovimiento(const std::string& ruta);
    void MostrarFotoVaciaMovimiento();
    void ImageMenuGastIngrAnadirFotoClick(QObject* Sender);
    void ButtonOpInsModCambiarFotoClick(QObject* Sender);
    void ButtonOpGastIngrVerFotoClick(QObject* Sender);
    void ButtonOpGastIngrLimpiarClick(QObject* Sender);
    void ButtonOpGastIngrAttachAnadirClick(QObject* Sender);
    void ButtonOpGastIngrAttachViewClick(QObject* Sender);
    void GridOpGastIngrAdjuntosDblClick(QObject* Sender);
    void ButtonOpGastIngrAttachRenombrarClick(QObject* Sender);
    void ButtonOpGastIngrAttachEliminarClick(QObject* Sender);
    void GridOpGastIngrAdjuntosGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                            Qt::Alignment& VAlign);

    // Operations pager: coming back to the information page refreshes it.
    void PagerMenuChange(QObject* Sender);

protected:
    void CrearPaginasMovimientos();
    // The form design of each page, one builder per page or box.
    void CrearPaginaListaMovimientos(platform::TPage* pagina);
    void CrearPaginaEditorMovimiento(platform::TPage* pagina);
    void CrearPaginaTransferencia(platform::TPage* pagina);
    // The photo and attachments boxes; answers the widget that holds both.
    QWidget* CrearCajasFicherosEditor(QWidget* padre);
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosMovimientos();
