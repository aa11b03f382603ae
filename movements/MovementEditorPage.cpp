// The form design of the movement editor page: amount, day, name with its
// history button, category, the repetition and fuel tabs, and the photo and
// attachments boxes (built by their own file).
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormMovements::CrearPaginaEditorMovimiento(TPage* pagina) {
    TPage* editar = pagina;
    DTMenuIngrGastFecha = new TDateTimePicker(editar, "DTMenuIngrGastFecha");
    editar->Layout()->addWidget(DTMenuIngrGastFecha);
    PagerGastIngrOtrosExtras = new TPager(editar, "PagerGastIngrOtrosExtras");
    editar->Layout()->addWidget(PagerGastIngrOtrosExtras);
    PaginaGastIngrAnadirRepeticion = PagerGastIngrOtrosExtras->AddPage("PaginaGastIngrAnadirRepeticion", "Repetition");
    DTMenuGastIngrRepSeRepiteProximaRep =
        new TDateTimePicker(PaginaGastIngrAnadirRepeticion, "DTMenuGastIngrRepSeRepiteProximaRep");
    // The create-now box shows the limit of the copies while it is checked.
    CheckBoxGastIngrCrearRepeticiones =
        new TCheckBox(PaginaGastIngrAnadirRepeticion, "CheckBoxGastIngrCrearRepeticiones");
    Label119 = new TLabel(PaginaGastIngrAnadirRepeticion, "Label119");
    DTPicketGastIngrFechaLimite = new TDateTimePicker(PaginaGastIngrAnadirRepeticion, "DTPicketGastIngrFechaLimite");
    Label119->setVisible(false);
    DTPicketGastIngrFechaLimite->setVisible(false);
    CheckBoxGastIngrCrearRepeticiones->OnClick = [this](QObject* s) { CheckBoxGastIngrCrearRepeticionesClick(s); };
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(DTMenuGastIngrRepSeRepiteProximaRep);
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(CheckBoxGastIngrCrearRepeticiones);
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(Label119);
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(DTPicketGastIngrFechaLimite);
    PaginaGastIngrAnadirRepeticion->Layout()->addStretch(1);
    editar->Layout()->addStretch(1);
    // The editor's amount and the fuel tab it shows for vehicle categories
    // only; releasing a key in the amount or the volume updates the price.
    {
        EditIngrGastCantidad = new TEdit(editar, "EditIngrGastCantidad");
        editar->Layout()->insertWidget(0, EditIngrGastCantidad);
        PaginaGastIngrAnadirDatosGasofa = PagerGastIngrOtrosExtras->AddPage("PaginaGastIngrAnadirDatosGasofa", "Fuel");
        PaginaGastIngrAnadirDatosGasofa->SetTabVisible(false);
        EditIngrGastKilometres = new TEdit(PaginaGastIngrAnadirDatosGasofa, "EditIngrGastKilometres");
        EditIngrGastVolumen = new TEdit(PaginaGastIngrAnadirDatosGasofa, "EditIngrGastVolumen");
        EditIngrGastCoste = new TEdit(PaginaGastIngrAnadirDatosGasofa, "EditIngrGastCoste");
        auto* gasofa = new QFormLayout;
        gasofa->addRow(new TLabel(PaginaGastIngrAnadirDatosGasofa, "LabelIngrGastKilometres", "Mileage"),
                       EditIngrGastKilometres);
        gasofa->addRow(new TLabel(PaginaGastIngrAnadirDatosGasofa, "LabelIngrGastVolumen", "Volume"),
                       EditIngrGastVolumen);
        gasofa->addRow(new TLabel(PaginaGastIngrAnadirDatosGasofa, "LabelIngrGastCoste", "Price per litre"),
                       EditIngrGastCoste);
        PaginaGastIngrAnadirDatosGasofa->Layout()->addLayout(gasofa);
        PaginaGastIngrAnadirDatosGasofa->Layout()->addStretch(1);
        for (TEdit* e : {EditIngrGastCantidad, EditIngrGastKilometres, EditIngrGastVolumen, EditIngrGastCoste})
            e->OnKeyPress = [this](QObject* s, char32_t& k) { EditIngrGastCantidadKeyPress(s, k); };
        for (TEdit* e : {EditIngrGastCantidad, EditIngrGastVolumen})
            BindKeyUp(e, [this](QObject* s) { EditIngrGastCantidadKeyUp(s); });
    }

    // The editor's name with its history button, and its category.
    {
        EditMenuGastIngrAnadirNombre = new TEdit(editar, "EditMenuGastIngrAnadirNombre");
        ButtonGastIngrHistory = new TButton(editar, "ButtonGastIngrHistory");
        ButtonGastIngrHistory->setIcon(editar->style()->standardIcon(QStyle::SP_FileDialogContentsView));
        CBMenuGastIngrAnadirCategoria = new TImagePicker(editar, "CBMenuGastIngrAnadirCategoria");
        CBMenuGastIngrAnadirCategoria->Images = ImageListIconos;
        auto* nombre = new QHBoxLayout;
        nombre->addWidget(EditMenuGastIngrAnadirNombre, 1);
        nombre->addWidget(ButtonGastIngrHistory);
        editar->Layout()->insertLayout(1, nombre);
        editar->Layout()->insertWidget(2, CBMenuGastIngrAnadirCategoria);
        ButtonGastIngrHistory->OnClick = [this](QObject* s) { ButtonGastIngrHistoryClick(s); };
    }
    pagina->Layout()->addWidget(CrearCajasFicherosEditor(pagina));
}
