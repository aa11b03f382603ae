// The suggestions page of the options, its button on the general options,
// its fixed texts, and how it joins the main window.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>

#include "core/TextTable.h"
#include "maintenance/IconButton.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Ties each control to its language key. The second column must match the object names given in
// crearPaginas, where these controls are created without a text of their own.
constexpr EntradaTexto kTextos[] = {
    {"MainForm", "ButtonOpcionesEnviarSugerencias", P::Caption, "OPCIONES_Enviar_sugerencia", F::Normal},
    {"MainForm", "LabelOpcionesSugerencia", P::Caption, "OPCIONES_Envianos_una_sugerencia", F::Mayusculas},
    {"MainForm", "LabelSugerenciaMailResponder", P::Caption, "SUGERENCIA_Mail_responder", F::Normal},
    {"MainForm", "ButtonOpSugerenciaEnviar", P::Caption, "OPCIONES_Enviar_sugerencia", F::Normal},
};

// The span only points at the table, which is static, so it stays valid after the return.
std::span<const EntradaTexto> TextosSugerencias() { return kTextos; }

}  // namespace

// Builds nothing by itself: it hands UnirFaceta a page builder and a table of texts. The controls
// of this page are null or unset until the builder has run, so handlers that use them depend on
// it.
bool MainFormMaintenance::UnirFacetaSugerencias() {
    FacetaVentana f;
    f.nombre = "suggestions";
    // Keeps a pointer to the window, so it must not run once the window is gone. It also needs
    // PagerOpciones and the general options page to be there already.
    f.crearPaginas = [this] {
        auto* general = PaginaOpcionesOpGenerales;
        ButtonOpcionesEnviarSugerencias = BotonIcono(general, "ButtonOpcionesEnviarSugerencias", QStyle::SP_FileDialogContentsView);
        // The general page is expected to start with a form layout, and the button then becomes
        // its last row. An empty layout gives a null item, which the check below turns into the
        // other branch.
        auto* item = general->Layout()->itemAt(0);
        if (auto* form = qobject_cast<QFormLayout*>(item ? item->layout() : nullptr)) {
            auto* fila = new QHBoxLayout;
            fila->addWidget(ButtonOpcionesEnviarSugerencias);
            // Takes the spare width, so the button keeps its own size at the left.
            fila->addStretch(1);
            form->addRow("", fila);
        } else {
            // Places the button just before the last item: with four items it goes in at index 3.
            // For an empty layout the index is -1, which Qt takes as the end.
            general->Layout()->insertWidget(general->Layout()->count() - 1, ButtonOpcionesEnviarSugerencias);
        }
        ButtonOpcionesEnviarSugerencias->OnClick = [this](QObject* s) { ButtonOpcionesEnviarSugerenciasClick(s); };

        PaginaOpcionesEnviarSugerencia = PagerOpciones->AddPage("PaginaOpcionesEnviarSugerencia", "SUGERENCIAS");
        auto* p = PaginaOpcionesEnviarSugerencia;
        LabelOpcionesSugerencia = new TLabel(p, "LabelOpcionesSugerencia");
        QFont titulo = LabelOpcionesSugerencia->font();
        titulo.setBold(true);
        // Scaled from the label's own font instead of a fixed size, so a 10 point font gives a 14
        // point title.
        titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
        LabelOpcionesSugerencia->setFont(titulo);
        MemoOpcionesSugerencia = new TMemo(p, "MemoOpcionesSugerencia");
        MemoOpcionesSugerencia->setMinimumHeight(200);
        LabelSugerenciaMailResponder = new TLabel(p, "LabelSugerenciaMailResponder");
        LabelSugerenciaMailResponder->setWordWrap(true);
        EditMailToRespond = new TEdit(p, "EditMailToRespond");
        EditMailToRespond->setMaximumWidth(420);
        ButtonOpSugerenciaEnviar = BotonIcono(p, "ButtonOpSugerenciaEnviar", QStyle::SP_DialogApplyButton);
        ButtonOpcionesSugerenciasAtras = BotonIcono(p, "ButtonOpcionesSugerenciasAtras", QStyle::SP_ArrowBack);
        auto* enviar = new QHBoxLayout;
        enviar->addWidget(ButtonOpSugerenciaEnviar);
        enviar->addStretch(1);
        auto* atras = new QHBoxLayout;
        atras->addWidget(ButtonOpcionesSugerenciasAtras);
        atras->addStretch(1);
        p->Layout()->addWidget(LabelOpcionesSugerencia);
        p->Layout()->addSpacing(8);
        // The memo and the stretch further down have the same weight and share the spare height,
        // which leaves the back button at the bottom.
        p->Layout()->addWidget(MemoOpcionesSugerencia, 1);
        p->Layout()->addSpacing(8);
        p->Layout()->addWidget(LabelSugerenciaMailResponder);
        p->Layout()->addWidget(EditMailToRespond);
        p->Layout()->addLayout(enviar);
        p->Layout()->addStretch(1);
        p->Layout()->addLayout(atras);
        ButtonOpSugerenciaEnviar->OnClick = [this](QObject* s) { ButtonOpSugerenciaEnviarClick(s); };
        ButtonOpcionesSugerenciasAtras->OnClick = [this](QObject* s) { ButtonOpcionesSugerenciasAtrasClick(s); };
    };
    f.textos = TextosSugerencias;
    UnirFaceta(std::move(f));
    return true;
}
