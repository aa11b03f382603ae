// The backups and restore pages of the options and the two buttons of the
// general options that open them; how this part joins the main window.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>

#include "maintenance/BackupFiles.h"
#include "maintenance/IconButton.h"
#include "maintenance/MainFormBackups.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileListBox.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// Bold and 1.4 times the size of the label's own font, so a 10 point font gives a 14 point title
// that follows the application font. The changes are made on a copy of the font, so nothing shows
// until setFont hands it back.
TLabel* Titulo(QWidget* padre, const std::string& nombre) {
    auto* l = new TLabel(padre, nombre);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}

// Word wrap lets a long translated text break into several lines instead of widening the page.
TLabel* Explicacion(QWidget* padre, const std::string& nombre) {
    auto* l = new TLabel(padre, nombre);
    l->setWordWrap(true);
    return l;
}

// A folder field, read-only (only the change button changes it), and its button.
QHBoxLayout* FilaCarpeta(TEdit* campo, TButton* cambiar) {
    campo->setReadOnly(true);
    campo->setMinimumWidth(480);
    auto* fila = new QHBoxLayout;
    // The stretch of 1 gives spare width to the field, so the button keeps its own size.
    fila->addWidget(campo, 1);
    fila->addWidget(cambiar);
    return fila;
}

}  // namespace

// No widget is made here. The constructor only hands the window a record of callbacks: one builds
// the pages, one runs at the start that has data, one gives the texts. The lambdas hold this
// object's address, so it must outlive them.
MainFormBackups::MainFormBackups() {
    FacetaVentana f;
    f.nombre = "backups";
    f.crearPaginas = [this] { CrearPaginasBackups(); };
    f.inicioConDatos = [this] { TerminarRestauracionInterrumpida(); };
    f.textos = TextosBackups;
    UnirFaceta(std::move(f));
}

// Needs PaginaOpcionesOpGenerales and PagerOpciones to exist already, since the buttons go into
// the first and the pages into the second. Captions are not set here: TextosBackups finds the
// widgets by the names given to them, so a renamed widget must be renamed there too.
void MainFormBackups::CrearPaginasBackups() {
    auto* general = PaginaOpcionesOpGenerales;
    ButtonOpBackups = BotonIcono(general, "ButtonOpBackups", QStyle::SP_DriveHDIcon);
    ButtonOpRestaurarBackup = BotonIcono(general, "ButtonOpRestaurarBackup", QStyle::SP_BrowserReload);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ButtonOpBackups);
    botones->addWidget(ButtonOpRestaurarBackup);
    botones->addStretch(1);
    // When the first item of the general page is a form layout, the buttons become a new row of it
    // with an empty label. An empty page gives a null item, and the cast then gives null as well.
    auto* item = general->Layout()->itemAt(0);
    if (auto* form = qobject_cast<QFormLayout*>(item ? item->layout() : nullptr))
        form->addRow("", botones);
    else
        general->Layout()->insertLayout(general->Layout()->count() - 1, botones);
    // The two click methods do the opening; this method only wires them. The lambdas use the
    // members, so the buttons must already be assigned.
    ButtonOpBackups->OnClick = [this](QObject* s) { ButtonOpBackupsClick(s); };
    ButtonOpRestaurarBackup->OnClick = [this](QObject* s) { ButtonOpRestaurarBackupClick(s); };

    // The backups page.
    PaginaOpcionesBackups = PagerOpciones->AddPage("PaginaOpcionesBackups", "BACKUPS");
    {
        auto* p = PaginaOpcionesBackups;
        LabelOpBackupsTitulo = Titulo(p, "LabelOpBackupsTitulo");
        LabelOpBackupsUbicacion = new TLabel(p, "LabelOpBackupsUbicacion");
        EditOpBackupsUbicacion = new TEdit(p, "EditOpBackupsUbicacion");
        ButtonBackupsBotonCambiar = new TButton(p, "ButtonBackupsBotonCambiar");
        LabelOpBackupsExplicacion1 = Explicacion(p, "LabelOpBackupsExplicacion1");
        LabelOpBackupsExplicacion2 = Explicacion(p, "LabelOpBackupsExplicacion2");
        ButtonBackupsManual = BotonIcono(p, "ButtonBackupsManual", QStyle::SP_DialogSaveButton);
        // Its click is set at the end of the method, together with that of the restore page's back
        // button.
        ButtonOpBackupsAtras = BotonIcono(p, "ButtonOpBackupsAtras", QStyle::SP_ArrowBack);
        auto* manual = new QHBoxLayout;
        manual->addWidget(ButtonBackupsManual);
        manual->addStretch(1);
        auto* atras = new QHBoxLayout;
        atras->addWidget(ButtonOpBackupsAtras);
        atras->addStretch(1);
        p->Layout()->addWidget(LabelOpBackupsTitulo);
        p->Layout()->addSpacing(8);
        p->Layout()->addWidget(LabelOpBackupsUbicacion);
        p->Layout()->addLayout(FilaCarpeta(EditOpBackupsUbicacion, ButtonBackupsBotonCambiar));
        p->Layout()->addWidget(LabelOpBackupsExplicacion1);
        p->Layout()->addSpacing(16);
        p->Layout()->addWidget(LabelOpBackupsExplicacion2);
        p->Layout()->addLayout(manual);
        // Takes the spare height, which keeps the back button at the bottom of the page.
        p->Layout()->addStretch(1);
        p->Layout()->addLayout(atras);
        ButtonBackupsBotonCambiar->OnClick = [this](QObject* s) { ButtonBackupsBotonCambiarClick(s); };
        ButtonBackupsManual->OnClick = [this](QObject* s) { ButtonBackupsManualClick(s); };
    }

    // The restore page.
    PaginaOpcionesRestaurar = PagerOpciones->AddPage("PaginaOpcionesRestaurar", "RESTAURAR");
    {
        auto* p = PaginaOpcionesRestaurar;
        LabelOpRestaurarTitulo = Titulo(p, "LabelOpRestaurarTitulo");
        LabelOpRestaurarUbicacion = new TLabel(p, "LabelOpRestaurarUbicacion");
        EditOpRestaurarUbicacion = new TEdit(p, "EditOpRestaurarUbicacion");
        ButtonRestaurarCambiarDir = new TButton(p, "ButtonRestaurarCambiarDir");
        FileListBoxRestaurar = new TFileListBox(p, "FileListBoxRestaurar");
        // Built from the same ExtensionBackup that names the files kept by a restore, so those are
        // listed here as well.
        FileListBoxRestaurar->Mask = "*." + ExtensionBackup;
        FileListBoxRestaurar->setMinimumHeight(220);
        LabelOpRestaurarCuidado = Explicacion(p, "LabelOpRestaurarCuidado");
        ButtonOpRestaurarSel = BotonIcono(p, "ButtonOpRestaurarSel", QStyle::SP_DialogApplyButton);
        // The back button of this page, despite its name; it gets the same click as
        // ButtonOpBackupsAtras in the loop at the end.
        AdvGlowButton4 = BotonIcono(p, "AdvGlowButton4", QStyle::SP_ArrowBack);
        auto* restaurar = new QHBoxLayout;
        restaurar->addWidget(ButtonOpRestaurarSel);
        restaurar->addStretch(1);
        auto* atras = new QHBoxLayout;
        atras->addWidget(AdvGlowButton4);
        atras->addStretch(1);
        p->Layout()->addWidget(LabelOpRestaurarTitulo);
        p->Layout()->addSpacing(8);
        p->Layout()->addWidget(LabelOpRestaurarUbicacion);
        p->Layout()->addLayout(FilaCarpeta(EditOpRestaurarUbicacion, ButtonRestaurarCambiarDir));
        // The list has the stretch on this page, so it grows with the window and no empty stretch
        // is needed above the last buttons.
        p->Layout()->addWidget(FileListBoxRestaurar, 1);
        p->Layout()->addWidget(LabelOpRestaurarCuidado);
        p->Layout()->addLayout(restaurar);
        p->Layout()->addLayout(atras);
        ButtonRestaurarCambiarDir->OnClick = [this](QObject* s) { ButtonRestaurarCambiarDirClick(s); };
        ButtonOpRestaurarSel->OnClick = [this](QObject* s) { ButtonOpRestaurarSelClick(s); };
    }

    // The options sub-pages share one way back to the general options.
    for (TButton* atras : {ButtonOpBackupsAtras, AdvGlowButton4})
        atras->OnClick = [this](QObject*) { PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales); };
}
