// The movements subsystem's pages of the main window: the expense and income
// page and the transfer page inside the operations pager, and the ribbon button.
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "movements/MainFormMovements.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// A key released on the control runs the handler (the control's OnKeyUp).
class AlSoltarTecla : public QObject {
public:
    AlSoltarTecla(QWidget* control, std::function<void(QObject*)> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && handler_) handler_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> handler_;
};

}  // namespace

void MainFormMovements::CrearPaginasMovimientos() {
    PaginaAnadirGastoIngreso = PagerMenu->AddPage("PaginaAnadirGastoIngreso", "Expenses and income");
    PagerMenuGastosIngresos = new TPager(PaginaAnadirGastoIngreso, "PagerMenuGastosIngresos");
    PaginaAnadirGastoIngreso->Layout()->addWidget(PagerMenuGastosIngresos, 1);
    PaginaMenuGastIngrResumen = PagerMenuGastosIngresos->AddPage("PaginaMenuGastIngrResumen", "Summary");
    auto* editar = PagerMenuGastosIngresos->AddPage("PaginaMenuGastIngrEditar", "Movement");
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
    ButtonOpGastIngrTransferencia = new TButton(PaginaMenuGastIngrResumen, "ButtonOpGastIngrTransferencia", "Transfer");
    PaginaMenuGastIngrResumen->Layout()->addWidget(ButtonOpGastIngrTransferencia);
    DTOpGastIngrResumenFechaIni = new TDateTimePicker(PaginaMenuGastIngrResumen, "DTOpGastIngrResumenFechaIni");
    DTOpGastIngrResumenFechaFin = new TDateTimePicker(PaginaMenuGastIngrResumen, "DTOpGastIngrResumenFechaFin");
    PaginaMenuGastIngrResumen->Layout()->addWidget(DTOpGastIngrResumenFechaIni);
    PaginaMenuGastIngrResumen->Layout()->addWidget(DTOpGastIngrResumenFechaFin);
    PaginaMenuGastIngrResumen->Layout()->addStretch(1);

    PaginaTransferencia = PagerMenu->AddPage("PaginaTransferencia", "Transfer");
    DTOpMovTransf = new TDateTimePicker(PaginaTransferencia, "DTOpMovTransf");
    DTMenuTransfRepSeRepiteProximaRep = new TDateTimePicker(PaginaTransferencia, "DTMenuTransfRepSeRepiteProximaRep");
    PaginaTransferencia->Layout()->addWidget(DTOpMovTransf);
    PaginaTransferencia->Layout()->addWidget(DTMenuTransfRepSeRepiteProximaRep);
    PaginaTransferencia->Layout()->addStretch(1);

    ChartResumenRapido = new TChart(PaginaInformacion, "ChartResumenRapido");
    ChartResumenRapido->setMinimumHeight(220);
    PaginaInformacion->Layout()->addWidget(ChartResumenRapido, 2);

    ButtonAnadirGastosIngresos = new TButton(PaginaOperaciones, "ButtonAnadirGastosIngresos", "Expenses and income");
    PaginaOperaciones->AddToToolbar(ButtonAnadirGastosIngresos);
    ButtonAnadirGastosIngresos->OnClick = [this](QObject* s) { ButtonAnadirGastosIngresosClick(s); };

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
            new AlSoltarTecla(e, [this](QObject* s) { EditIngrGastCantidadKeyUp(s); });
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
}
