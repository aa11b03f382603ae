// The maintenance subsystem's pages of the main window: the presentation
// and import pagers and the update display inside the options page, and the
// security page that a master password leaves alone.
#include <QFormLayout>
#include <QVBoxLayout>

#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormMaintenance::CrearPaginasMantenimiento() {
    auto* general = PaginaOpcionesOpGenerales;
    CBOpcionesTema = new TComboBox(general, "CBOpcionesTema");
    LabelOpcionesActInfo = new TLabel(general, "LabelOpcionesActInfo", "Not checked");
    ButtonActComprobar = new TButton(general, "ButtonActComprobar", "Check");
    if (auto* form = qobject_cast<QFormLayout*>(general->Layout()->itemAt(0) ? general->Layout()->itemAt(0)->layout()
                                                                               : nullptr)) {
        form->addRow("Theme", CBOpcionesTema);
        form->addRow(LabelOpcionesActInfo, ButtonActComprobar);
    } else {
        general->Layout()->addWidget(CBOpcionesTema);
        general->Layout()->addWidget(LabelOpcionesActInfo);
        general->Layout()->addWidget(ButtonActComprobar);
    }

    PaginaPresentacion = PagerOpciones->AddPage("PaginaPresentacion", "Presentation");
    PagerPresentacion = new TPager(PaginaPresentacion, "PagerPresentacion");
    PaginaPresentacion->Layout()->addWidget(PagerPresentacion, 1);
    PaginaPresentacion1 = PagerPresentacion->AddPage("PaginaPresentacion1", "Welcome");
    auto* importar = PagerOpciones->AddPage("PaginaOpcionesImportar", "Import");
    PagerImportar = new TPager(importar, "PagerImportar");
    importar->Layout()->addWidget(PagerImportar, 1);
    PagerImportar->AddPage("PaginaImportarFichero", "File");

    auto* seguridad = new QWidget(PaginaSeguridad);
    auto* form = new QFormLayout(seguridad);
    EditSeguridadMasterPassword = new TEdit(seguridad, "EditSeguridadMasterPassword");
    EditSeguridadMasterPassword->setEchoMode(QLineEdit::Password);
    ButtonSeguridadAceptarPass = new TButton(seguridad, "ButtonSeguridadAceptarPass", "Accept");
    form->addRow("Master password", EditSeguridadMasterPassword);
    form->addRow("", ButtonSeguridadAceptarPass);
    PaginaSeguridad->Layout()->addWidget(seguridad);
    PaginaSeguridad->Layout()->addStretch(1);
    ButtonSeguridadAceptarPass->OnClick = [this](QObject* s) { ButtonSeguridadAceptarPassClick(s); };
}
