// The form design of the debt form: the debt on the left; its expiry, its
// repetition and its payments on the right; the actions along the bottom.
// The design captions are English; the language's texts replace them.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "debts/EditorLayout.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"

using namespace platform;

// Creates the controls of the form, keeps in members those that other methods read, and sets a
// starting state of no expiry, no repetition and no payments shown. The order matters: a box is
// made before the controls it parents, and the handlers are attached last, because attaching one
// goes through the member pointer. ButtonOpDeudasAnadirValidarClick later reads these same members
// to build the record, so a control dropped here must also go from there.
void MainFormDebts::CrearPaginaDeuda(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    // The caption of this label carries the id of the debt on screen. Empty means a new debt:
    // saving then inserts a row instead of updating one, and the payments button does nothing.
    LabelMenuDeudasAnadirIdSel = CabeceraFormulario(pagina, "LabelMenuDeudasAnadirIdSel", "LabelDeudasTitulo", "Debt");

    // The debt.
    auto* datos = new TGroupBox(pagina, "GroupBoxOpDeudasAnadirDatos");
    QGridLayout* g = RejillaDatos(datos);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasTipo", "Type"), 0, 0);
    // Saving stores the index of the chosen item as text, so the order of the items is part of the
    // stored data. With nothing chosen the index is -1, which saving clears and then refuses as
    // missing data.
    CBOpDeudasAnadirTipoDeuda = new TComboBox(datos, "CBOpDeudasAnadirTipoDeuda");
    // Spans columns 1 and 2. Column 2 exists for the calculator button beside the amount, and the
    // wide fields run over it so that their right edges line up.
    g->addWidget(CBOpDeudasAnadirTipoDeuda, 0, 1, 1, 2);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasPersona", "Person or company"), 1, 0);
    EditOpDeudasPersonaEntidad = new TEdit(datos, "EditOpDeudasPersonaEntidad");
    EditOpDeudasPersonaEntidad->setMaxLength(100);
    g->addWidget(EditOpDeudasPersonaEntidad, 1, 1, 1, 2);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasCantidad", "Amount"), 2, 0);
    EditDeudasAnadirCantidad = CampoNumero(datos, "EditDeudasAnadirCantidad", 20);
    g->addWidget(EditDeudasAnadirCantidad, 2, 1);
    BotonDeudasAnadirCalculadora = BotonCalculadora(datos, "BotonDeudasAnadirCalculadora", ImageListIconosPetit);
    g->addWidget(BotonDeudasAnadirCalculadora, 2, 2);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasCategoria", "Category"), 3, 0);
    // Saving uses the index of the chosen item to look up the id in IdsCategoriasDeudas, so the
    // items and that list must keep the same order.
    CBMenuDeudasAnadirCategoria = SelectorCategoria(datos, "CBMenuDeudasAnadirCategoria", ImageListIconosPetit);
    g->addWidget(CBMenuDeudasAnadirCategoria, 3, 1, 1, 2);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasPrioridad", "Priority"), 4, 0);
    CBOpDeudasAnadirPrioridad = new TComboBox(datos, "CBOpDeudasAnadirPrioridad");
    g->addWidget(CBOpDeudasAnadirPrioridad, 4, 1, 1, 2);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasFecha", "Date"), 5, 0);
    DTPickerDeudaFecha = new TDateTimePicker(datos, "DTPickerDeudaFecha");
    DTPickerDeudaFecha->setMinimumWidth(140);
    // With an alignment given, Qt keeps the picker at its own size instead of stretching it over
    // the cell; the minimum width above is its floor.
    g->addWidget(DTPickerDeudaFecha, 5, 1, Qt::AlignLeft);
    g->addWidget(EtiquetaFormulario(datos, "LabelDeudasNotas", "Notes"), 6, 0);
    EditMenuDeudasAnadirNotas = new TEdit(datos, "EditMenuDeudasAnadirNotas");
    EditMenuDeudasAnadirNotas->setMaxLength(200);
    g->addWidget(EditMenuDeudasAnadirNotas, 6, 1, 1, 2);

    // Made without a parent; ColumnasFormulario receives it once the expiry, repetition and
    // payments boxes are in it.
    auto* derecha = new QVBoxLayout;
    // Whether it expires; the day and the warning box only when it does.
    const CajaExpiracion expira = CrearCajaExpiracion(
        pagina, "GroupBoxOpDeudasAnadirExpiracion", "RadioOpDeudasAnadirSinFechaExp", "RadioOpDeudasAnadirConFechaExp",
        "DTPickerDeudasAnadirFechaExpiracion", "CheckBoxOpDeudasAnadirEnviarNotificacion");
    // The returned struct is local to this method, so its pointers are copied into the members
    // that saving reads.
    RadioOpDeudasAnadirSinFechaExp = expira.sinFecha;
    RadioOpDeudasAnadirConFechaExp = expira.conFecha;
    DTPickerDeudasAnadirFechaExpiracion = expira.dia;
    CheckBoxOpDeudasAnadirEnviarNotificacion = expira.avisar;
    // The day and the warning box are hidden by hand to match this choice, since the click handler
    // of the two buttons is attached further down.
    RadioOpDeudasAnadirSinFechaExp->SetChecked(true);
    DTPickerDeudasAnadirFechaExpiracion->setVisible(false);
    CheckBoxOpDeudasAnadirEnviarNotificacion->setVisible(false);
    derecha->addWidget(expira.caja);

    // Repeat or not; the group with the interval shows only for "yes".
    auto* repeticion = new TGroupBox(pagina, "GroupBoxOpDeudasAnadirRep", "Repetition");
    auto* r = new QVBoxLayout(repeticion);
    auto* siNo = new QHBoxLayout;
    // Yes and No belong to the outer box, so they stay on screen when the inner group is hidden.
    ButtonMenuDeudasAnadirRepSi = new TRadioButton(repeticion, "ButtonMenuDeudasAnadirRepSi", "Yes");
    ButtonMenuDeudasAnadirRepNo = new TRadioButton(repeticion, "ButtonMenuDeudasAnadirRepNo", "No");
    ButtonMenuDeudasAnadirRepNo->SetChecked(true);
    siNo->addWidget(ButtonMenuDeudasAnadirRepSi);
    siNo->addWidget(ButtonMenuDeudasAnadirRepNo);
    siNo->addStretch(1);
    r->addLayout(siNo);
    // The interval, its unit and the next date have this group as parent, so showing or hiding the
    // group takes them along in one call.
    GroupBoxOpDeudasAnadirRepeticion = new TGroupBox(repeticion, "GroupBoxOpDeudasAnadirRepeticion");
    auto* rg = new QGridLayout(GroupBoxOpDeudasAnadirRepeticion);
    rg->setVerticalSpacing(10);
    rg->addWidget(new TLabel(GroupBoxOpDeudasAnadirRepeticion, "LabelDeudasSeRepiteCada", "Repeats every"), 0, 0);
    EditMenuDeudasRepSeRepite = new TEdit(GroupBoxOpDeudasAnadirRepeticion, "EditMenuDeudasRepSeRepite");
    // Limits the typed count to 9999. A text such as "0" or "abc" still fits and is refused on
    // saving by EsCuentaRepeticion.
    EditMenuDeudasRepSeRepite->setMaxLength(4);
    EditMenuDeudasRepSeRepite->setAlignment(Qt::AlignRight);
    EditMenuDeudasRepSeRepite->setMaximumWidth(60);
    CBMenuDeudasSeRepiteIntervalo = new TComboBox(GroupBoxOpDeudasAnadirRepeticion, "CBMenuDeudasSeRepiteIntervalo");
    CBMenuDeudasSeRepiteIntervalo->setMinimumWidth(110);
    auto* cada = new QHBoxLayout;
    cada->addWidget(EditMenuDeudasRepSeRepite);
    // The stretch of 1 gives the spare width to the unit, while the count stays within its 60
    // pixels.
    cada->addWidget(CBMenuDeudasSeRepiteIntervalo, 1);
    rg->addLayout(cada, 0, 1);
    rg->addWidget(new TLabel(GroupBoxOpDeudasAnadirRepeticion, "LabelDeudasProximaRep", "Next repetition"), 1, 0);
    DTMenuDeudasSeRepiteProximaRep = new TDateTimePicker(GroupBoxOpDeudasAnadirRepeticion, "DTMenuDeudasSeRepiteProximaRep");
    DTMenuDeudasSeRepiteProximaRep->setMinimumWidth(140);
    rg->addWidget(DTMenuDeudasSeRepiteProximaRep, 1, 1, Qt::AlignLeft);
    GroupBoxOpDeudasAnadirRepeticion->setVisible(false);
    r->addWidget(GroupBoxOpDeudasAnadirRepeticion);
    derecha->addWidget(repeticion);

    // The payments of a stored debt.
    GroupBoxDeudasPagos = new TGroupBox(pagina, "GroupBoxDeudasPagos", "Payments");
    auto* p = new QGridLayout(GroupBoxDeudasPagos);
    p->setVerticalSpacing(8);
    p->addWidget(new TLabel(GroupBoxDeudasPagos, "LabelDeudasNPagos", "Number of payments"), 0, 0);
    // Has no text yet; MostrarResumenPagosDeuda writes the number of payments here, and "paid /
    // total" in the label of the next row.
    LabelDeudasEditarNPagos = new TLabel(GroupBoxDeudasPagos, "LabelDeudasEditarNPagos");
    LabelDeudasEditarNPagos->setFont(Negrita(LabelDeudasEditarNPagos->font(), 14));
    p->addWidget(LabelDeudasEditarNPagos, 0, 1);
    p->addWidget(new TLabel(GroupBoxDeudasPagos, "LabelDeudasPagado", "Paid"), 1, 0);
    LabelDeudasEditarPorPagar = new TLabel(GroupBoxDeudasPagos, "LabelDeudasEditarPorPagar");
    LabelDeudasEditarPorPagar->setFont(Negrita(LabelDeudasEditarPorPagar->font(), 14));
    p->addWidget(LabelDeudasEditarPorPagar, 1, 1);
    ButtonDeudasAnadirVerPagos = new TButton(GroupBoxDeudasPagos, "ButtonDeudasAnadirVerPagos", "Add payment");
    ButtonDeudasAnadirVerPagos->setMinimumHeight(32);
    p->addWidget(ButtonDeudasAnadirVerPagos, 2, 0, 1, 2);
    p->setColumnStretch(1, 1);
    // Hidden at first, as a new debt has no id that a payment could refer to.
    GroupBoxDeudasPagos->setVisible(false);
    derecha->addWidget(GroupBoxDeudasPagos);
    ColumnasFormulario(raiz, datos, derecha);

    auto* acciones = new QHBoxLayout;
    ButtonOpDeudasAnadirPlantillas =
        BotonAccion(pagina, "ButtonOpDeudasAnadirPlantillas", "Templates", QStyle::SP_FileDialogListView, 120);
    ButtonOpDeudasAnadirValidar =
        BotonAccion(pagina, "ButtonOpDeudasAnadirValidar", "Save", QStyle::SP_DialogSaveButton, 140);
    ButtonOpDeudasAnadirEliminar =
        BotonAccion(pagina, "ButtonOpDeudasAnadirEliminar", "Delete", QStyle::SP_TrashIcon, 110);
    ButtonOpDeudasAnadirAtras = BotonAccion(pagina, "ButtonOpDeudasAnadirAtras", "Back", QStyle::SP_ArrowBack, 100);
    acciones->addWidget(ButtonOpDeudasAnadirPlantillas);
    // The stretch keeps Templates at the left edge and pushes the other three buttons to the
    // right, in the order of the loop below.
    acciones->addStretch(1);
    for (TButton* b : {ButtonOpDeudasAnadirValidar, ButtonOpDeudasAnadirEliminar, ButtonOpDeudasAnadirAtras})
        acciones->addWidget(b);
    raiz->addLayout(acciones);

    // The type, priority and interval change by mouse only.
    for (TComboBox* c : {CBOpDeudasAnadirTipoDeuda, CBOpDeudasAnadirPrioridad})
        platform::BindKeyPress(c, [this](QObject* s, char32_t& k) { CBOpDeudasAnadirPrioridadKeyPress(s, k); });
    // The key is passed by reference, so a handler can change it as well as read it. The interval
    // has its own handler, while type and priority share one.
    platform::BindKeyPress(CBMenuDeudasSeRepiteIntervalo,
                     [this](QObject* s, char32_t& k) { CBMenuDeudasSeRepiteIntervaloKeyPress(s, k); });
    CBMenuDeudasSeRepiteIntervalo->OnChange = [this](QObject* s) { CBMenuDeudasSeRepiteIntervaloChange(s); };
    BindKeyUp(EditMenuDeudasRepSeRepite, [this](QObject* s) { EditMenuDeudasRepSeRepiteKeyUp(s); });
    // Both buttons of a pair call the same handler, which must therefore tell the choice from the
    // sender or from the checked state. The same holds for Yes and No below.
    for (TRadioButton* b : {RadioOpDeudasAnadirSinFechaExp, RadioOpDeudasAnadirConFechaExp})
        b->OnClick = [this](QObject* s) { RadioOpDeudasAnadirSinFechaExpClick(s); };
    for (TRadioButton* b : {ButtonMenuDeudasAnadirRepSi, ButtonMenuDeudasAnadirRepNo})
        b->OnClick = [this](QObject* s) { ButtonMenuDeudasAnadirRepSiClick(s); };
    BotonDeudasAnadirCalculadora->OnClick = [this](QObject* s) { BotonDeudasAnadirCalculadoraClick(s); };
    ButtonDeudasAnadirVerPagos->OnClick = [this](QObject* s) { ButtonDeudasAnadirVerPagosClick(s); };
    ButtonOpDeudasAnadirValidar->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirValidarClick(s); };
    ButtonOpDeudasAnadirEliminar->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirEliminarClick(s); };
    // Saving also ends through this handler by clicking Back from code, so what it does applies
    // after a save as well as after the user's own click.
    ButtonOpDeudasAnadirAtras->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirAtrasClick(s); };
    ButtonOpDeudasAnadirPlantillas->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirPlantillasClick(s); };
}
