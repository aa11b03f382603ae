// The debts and coupons subsystem's part of the main window: the debt store
// and its notice stages, the debts page (summary, debt form, payments), the
// coupons page (store, summary, coupon form) and the account warnings.
#pragma once
#include <QtCore/qnamespace.h>
#include <string>

#include "core/MainFormCore.h"
#include "platform/os/DateTime.h"

class QBrush;
class QColor;
class QFont;
class QPen;

class MainFormDebts : public virtual MainFormCore {
public:
    MainFormDebts();
    platform::TPage* PaginaOpDeudas = nullptr;
    platform::TPager* PagerOpDeudas = nullptr;
    platform::TButton* ButtonAnadirDeudas = nullptr;
    platform::TButton* ButtonCupones = nullptr;

    // Account warnings: expired and expiring debts and coupons that ask for
    // notices, and the counts of pending debts and usable coupons, in the
    // grid of the information page.
    platform::TAdvStringGrid* GridOpCuentasAvisos = nullptr;
    // modo up to 10 builds the expiry warnings, below 5 also the counts;
    // without a grid only the number is computed. Answers the number of
    // warnings, 0 after a failure (logged "197").
    int CargarAvisos(platform::TLiteQuery* query, const std::string& idCuenta, int modo,
                     platform::TAdvStringGrid* grid);
    void GridOpCuentasAvisosGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                         QColor& AFontColor);
    void GridOpCuentasAvisosGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                         Qt::Alignment& VAlign);

    void ActionMenuOpDeudasExecute(QObject* Sender);
    void ActionMenuOpCuponesExecute(QObject* Sender);

    // Debt store.
    // Inserts a DEUDAS row of idCuenta (id empty or blank; slot 19 may preset
    // its id) or updates the row of that id. An update writes the expiry of
    // slot 4, NULL when it is empty, and keeps the notice flag, stage text
    // and repetition of empty slots 7 to 9. Answers the row id, or "" when
    // nothing was written: a number that is not a plain decimal, a refused
    // statement or an error (logged "72" through the query).
    std::string GuardarDeuda(const std::string& id, platform::TLiteQuery* query, const RegistroDeuda& datos,
                             const std::string& idCuenta);
    // The notice-stage text of an expiry day ("YYYY-MM-DD", a time after it
    // ignored) as of now: "1,1,1,1" once the day has begun and for a text
    // that names no day (logged "70").
    std::string EtapasAviso(const std::string& fecha);

    // Debt summary: one row per debt, grouped by person, a subtotal after a
    // person with more than one debt and four total rows.
    platform::TPage* PaginaOpDeudasResumen = nullptr;
    platform::TAdvStringGrid* GridOpMenuDeudasResumen = nullptr;
    platform::TCheckBox* CheckBoxOpDeudasMostrarFin = nullptr;
    platform::TButton* ButtonOpDeudasAnadir = nullptr;
    platform::TButton* ButtonOpDeudasEditar = nullptr;
    void ButtonAnadirDeudasClick(QObject* Sender);
    void CargarResumenDeudas(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& idCuenta,
                             bool mostrarTerminadas);
    void GridOpMenuDeudasResumenClick(QObject* Sender);
    void GridOpMenuDeudasResumenDblClick(QObject* Sender);
    void GridOpMenuDeudasResumenGetCellColor(QObject* Sender, int ARow, int ACol, QBrush& ABrush, QFont& AFont,
                                             QColor& AFontColor);
    void GridOpMenuDeudasResumenGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                             Qt::Alignment& VAlign);
    void GridOpMenuDeudasResumenGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap);
    // The lines drawn round a cell: top and bottom, black, 2 pixels, on subtotal rows.
    void GridOpMenuDeudasResumenGetCellBorder(QObject* Sender, int ARow, int ACol, QPen& APen, Qt::Edges& Borders);
    void CheckBoxOpDeudasMostrarFinClick(QObject* Sender);

    // Debt form.
    platform::TPage* PaginaOpDeudasAnadirDeuda = nullptr;
    platform::TLabel* LabelMenuDeudasAnadirIdSel = nullptr;  // id of the debt in the form; "" for a new one
    platform::TComboBox* CBOpDeudasAnadirTipoDeuda = nullptr;
    platform::TEdit* EditOpDeudasPersonaEntidad = nullptr;
    platform::TEdit* EditDeudasAnadirCantidad = nullptr;
    platform::TButton* BotonDeudasAnadirCalculadora = nullptr;
    platform::TImagePicker* CBMenuDeudasAnadirCategoria = nullptr;  // ids in IdsCategoriasDeudas
    platform::TComboBox* CBOpDeudasAnadirPrioridad = nullptr;       // high, medium, low
    platform::TRadioButton* RadioOpDeudasAnadirSinFechaExp = nullptr;
    platform::TRadioButton* RadioOpDeudasAnadirConFechaExp = nullptr;
    platform::TDateTimePicker* DTPickerDeudasAnadirFechaExpiracion = nullptr;
    platform::TCheckBox* CheckBoxOpDeudasAnadirEnviarNotificacion = nullptr;
    platform::TEdit* EditMenuDeudasAnadirNotas = nullptr;
    // Day of the debt (stored on insert) and base of its next repetition.
    platform::TDateTimePicker* DTPickerDeudaFecha = nullptr;
    platform::TRadioButton* ButtonMenuDeudasAnadirRepSi = nullptr;
    platform::TRadioButton* ButtonMenuDeudasAnadirRepNo = nullptr;
    platform::TGroupBox* GroupBoxOpDeudasAnadirRepeticion = nullptr;
    platform::TEdit* EditMenuDeudasRepSeRepite = nullptr;
    platform::TComboBox* CBMenuDeudasSeRepiteIntervalo = nullptr;  // index = rep_periodo
    platform::TDateTimePicker* DTMenuDeudasSeRepiteProximaRep = nullptr;
    platform::TGroupBox* GroupBoxDeudasPagos = nullptr;  // shown for a stored debt only
    platform::TLabel* LabelDeudasEditarNPagos = nullptr;
    platform::TLabel* LabelDeudasEditarPorPagar = nullptr;
    platform::TButton* ButtonDeudasAnadirVerPagos = nullptr;
    platform::TButton* ButtonOpDeudasAnadirValidar = nullptr;
    platform::TButton* ButtonOpDeudasAnadirEliminar = nullptr;
    platform::TButton* ButtonOpDeudasAnadirAtras = nullptr;
    platform::TButton* ButtonOpDeudasAnadirPlantillas = nullptr;
    void ButtonOpDeudasAnadirClick(QObject* Sender);
    void PrepararFormDeuda();
    bool CargarDeuda(platform::TLiteQuery* query, const std::string& id);
    bool ValidarDatosDeuda(const RegistroDeuda& datos);
    void ButtonOpDeudasAnadirValidarClick(QObject* Sender);
    void ButtonOpDeudasAnadirEliminarClick(QObject* Sender);
    void ButtonOpDeudasEditarClick(QObject* Sender);
    void ButtonOpDeudasAnadirPlantillasClick(QObject* Sender);
    void BotonDeudasAnadirCalculadoraClick(QObject* Sender);
    void ButtonOpDeudasAnadirAtrasClick(QObject* Sender);
    void RadioOpDeudasAnadirSinFechaExpClick(QObject* Sender);
    void ButtonMenuDeudasAnadirRepSiClick(QObject* Sender);
    void CBMenuDeudasSeRepiteIntervaloKeyPress(QObject* Sender, char32_t& Key);
    void CBOpDeudasAnadirPrioridadKeyPress(QObject* Sender, char32_t& Key);
    void CBMenuDeudasSeRepiteIntervaloChange(QObject* Sender);
    void EditMenuDeudasRepSeRepiteKeyUp(QObject* Sender);
    // Deletes a debt with its payments, its repetition and their queue
    // entries, all or none; false when nothing was deleted.
    bool EliminarDeuda(platform::TLiteQuery* query, const std::string& id, const std::string& idCuenta);

    // Payments of a debt and its paid state.
    platform::TPage* PaginaOpDeudasAnadirPago = nullptr;
    platform::TLabel* LabelDeudasAnadirPagoDeudaId = nullptr;  // the debt whose payments the page shows
    platform::TAdvStringGrid* GridOpDeudasPagosGrid = nullptr;
    platform::TButton* ButtonOpDeudaPagosEliminarSel = nullptr;
    platform::TGroupBox* GroupBoxDeudasAnadirPagoAnadir = nullptr;
    platform::TEdit* EditDeudasAnadirPagoCantidad = nullptr;
    platform::TButton* ButtonDeudasAnadirPagoCalc = nullptr;
    platform::TDateTimePicker* DTPicketDeudaAnadirPagoFecha = nullptr;
    platform::TEdit* EditDeudasAnadirPagoNombre = nullptr;
    platform::TButton* ButtonDeudasInsPagoAnadir = nullptr;
    platform::TButton* ButtonOpDeudaPagosPagarTodo = nullptr;
    platform::TButton* ButtonOpDeudasAnadirPagoAtras = nullptr;
    // Inserts (id empty) or updates a DEUDA_PAGOS row. Answers the id, or ""
    // when nothing was written: an amount that is not a plain decimal, a
    // refused statement or an error (logged "109").
    std::string GuardarPagoDeuda(const std::string& id, platform::TLiteQuery* query, const RegistroPagoDeuda& datos,
                                 const std::string& idCuenta);
    void MostrarPagosDeuda(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& idDeuda,
                           const std::string& idCuenta);
    void MostrarResumenPagosDeuda(platform::TLiteQuery* query, const std::string& idDeuda, platform::TLabel* numero,
                                  platform::TLabel* importes);
    // Stores the sum of the payments and the finished state (1 once the sum
    // reaches the amount); false when they could not be stored.
    bool ActualizarEstadoDeuda(platform::TLiteQuery* query, const std::string& idDeuda);
    void ButtonDeudasAnadirVerPagosClick(QObject* Sender);
    void ButtonOpDeudasAnadirPagoAtrasClick(QObject* Sender);
    void ButtonDeudasAnadirPagoCalcClick(QObject* Sender);
    void ButtonDeudasInsPagoAnadirClick(QObject* Sender);
    void ButtonOpDeudaPagosPagarTodoClick(QObject* Sender);
    void ButtonOpDeudaPagosEliminarSelClick(QObject* Sender);
    void GridOpDeudasPagosGridGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                           Qt::Alignment& VAlign);

    // Coupon store.
    // Inserts a CUPONES row of idCuenta (id empty or blank; always a new id)
    // or rewrites every column of the row of that id but its used state.
    // An empty expiry is stored NULL. Answers the row id, or "" when nothing
    // was written: a number that is not a plain decimal (logged "UG_01"), a
    // refused statement or an error (logged "126").
    std::string GuardarCupon(platform::TLiteQuery* query, const std::string& id, const RegistroCupon& datos,
                             const std::string& idCuenta);

    // Coupon summary.
    platform::TPage* PaginaOpCupones = nullptr;
    platform::TPager* PagerOpCupones = nullptr;
    platform::TPage* PaginaOpCuponesResumen = nullptr;
    platform::TAdvStringGrid* GridOpMenuCuponesResumen = nullptr;
    platform::TButton* ButtonCuponesAnadir = nullptr;
    platform::TButton* ButtonCuponesEditar = nullptr;
    platform::TCheckBox* CheckBoxCuponesMostrarUtilizados = nullptr;
    void ButtonCuponesClick(QObject* Sender);
    // The coupons of idCuenta ("" every account): the usable ones only
    // unless mostrarUtilizados. Failures are logged "85".
    void CargarResumenCupones(platform::TLiteQuery* query, platform::TAdvStringGrid* grid, const std::string& idCuenta,
                              bool mostrarUtilizados);
    void CheckBoxCuponesMostrarUtilizadosClick(QObject* Sender);
    void GridOpMenuCuponesResumenClick(QObject* Sender);
    void GridOpMenuCuponesResumenDblClick(QObject* Sender);
    void GridOpMenuCuponesResumenGetAlignment(QObject* Sender, int ARow, int ACol, Qt::Alignment& HAlign,
                                              Qt::Alignment& VAlign);
    void GridOpMenuCuponesResumenGetWordWrap(QObject* Sender, int ACol, int ARow, bool& WordWrap);

    // Coupon form.
    platform::TPage* PaginaCuponesAnadir = nullptr;
    platform::TLabel* LabelMenuCuponesAnadirIdSel = nullptr;  // id of the coupon in the form; "" for a new one
    platform::TEdit* EditOpCuponesFabricante = nullptr;
    platform::TImagePicker* CBMenuCuponesCategoria = nullptr;  // ids in IdsCategoriasCupones
    platform::TEdit* EditCuponesCantidad = nullptr;
    platform::TEdit* EditCuponesValor = nullptr;
    platform::TButton* ButtonCuponesCalculadora = nullptr;
    platform::TComboBox* CBCuponesTipoValor = nullptr;  // the currency symbol, "%"
    // Whether the coupon expires: a stored coupon may come without expiry.
    platform::TRadioButton* RadioCuponesSinFechaExp = nullptr;
    platform::TRadioButton* RadioCuponesConFechaExp = nullptr;
    platform::TDateTimePicker* DTPickerCuponesFechaExp = nullptr;
    platform::TCheckBox* CheckBoxCuponesAnadirNotificar = nullptr;
    platform::TEdit* EditCuponesAnadirInfoAdicional = nullptr;
    platform::TImage* ImageMenuCuponesAnadirFoto = nullptr;
    platform::TButton* ButtonOpCuponesInsCambiarFoto = nullptr;
    platform::TButton* ButtonOpCuponesVerFoto = nullptr;
    platform::TButton* ButtonOpCuponesLimpiar = nullptr;
    platform::TButton* ButtonOpCuponesValidar = nullptr;
    platform::TButton* ButtonOpCuponesEliminar = nullptr;
    platform::TButton* ButtonOpCuponesMarcarUsado = nullptr;  // Tag: the coupon's state, 0 usable, 1 used
    platform::TButton* ButtonOpCuponesPlantillas = nullptr;
    platform::TButton* ButtonOpCuponesVolver = nullptr;
    // The coupon in the form has a photo; one was chosen in this editing and
    // is copied on Validate; the path of the chosen or loaded photo.
    bool CuponTieneFoto = false;
    bool FotoCuponCambiada = false;
    std::string RutaFotoCupon;
    void ButtonCuponesAnadirClick(QObject* Sender);
    void ButtonCuponesEditarClick(QObject* Sender);
    void PrepararFormCupon();
    bool CargarCupon(platform::TLiteQuery* query, const std::string& id);
    bool ValidarDatosCupon(const RegistroCupon& datos);
    void RadioCuponesSinFechaExpClick(QObject* Sender);
    void ButtonCuponesCalculadoraClick(QObject* Sender);
    void ImageMenuCuponesAnadirFotoClick(QObject* Sender);
    void ButtonOpCuponesInsCambiarFotoClick(QObject* Sender);
    void ButtonOpCuponesVerFotoClick(QObject* Sender);
    void ButtonOpCuponesLimpiarClick(QObject* Sender);
    void ButtonOpCuponesValidarClick(QObject* Sender);
    void ButtonOpCuponesEliminarClick(QObject* Sender);
    void ButtonOpCuponesMarcarUsadoClick(QObject* Sender);
    void ButtonOpCuponesPlantillasClick(QObject* Sender);
    void ButtonOpCuponesVolverClick(QObject* Sender);

protected:
    void CrearPaginasDeudas();
    // The form design of each debts page.
    void CrearPaginaResumenDeudas(platform::TPage* pagina);
    void CrearPaginaDeuda(platform::TPage* pagina);
    void CrearPaginaPagosDeuda(platform::TPage* pagina);
    void CrearPaginaResumenCupones(platform::TPage* pagina);
    void CrearPaginaCupon(platform::TPage* pagina);

private:
    // The repetition record of the form: count, interval, next day, kind 1.
    RegistroRepeticion RepeticionDelFormulario() const;
    // The next repetition from the form's count, day and interval.
    void RecalcularProximaRepeticionDeuda();
    // The coupon form's photo box: the picture of that file (false when it
    // cannot be read), or the empty placeholder.
    bool MostrarFotoCupon(const std::string& ruta);
    void MostrarFotoVaciaCupon();
    // The record of the coupon form as it stands.
    RegistroCupon CuponDelFormulario();
    // Stores the record and the form's photo rows as one change: the row of
    // a newly chosen photo, already copied as idFoto.extension (idFoto ""
    // when none was chosen), replaces the earlier ones; a removed photo
    // takes its rows and files. Answers the coupon id, "" when nothing was
    // written.
    std::string GuardarCuponConFoto(const std::string& id, const RegistroCupon& datos, const std::string& idFoto,
                                    const std::string& extension);
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosDeudas();
