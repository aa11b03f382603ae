// The video tutorials page of the options: a language for the videos and
// one button per topic, for the phone edition and for this one, each opening
// its video; and the back button the options sub-pages share.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ErrorLog.h"
#include "core/Installation.h"
#include "maintenance/IconButton.h"
#include "maintenance/MainFormGuides.h"
#include "maintenance/TutorialLinks.h"
#include "platform/ui/ComboWidth.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// One topic button: where it is kept, its name and its handler.
struct Tema {
    // The form's field that receives the button, as a pointer to member, so one routine can create
    // and store them all.
    TButton* MainFormGuides::*boton;
    const char* nombre;
    // The handler, also a pointer to member; it is called on the form when the button is pressed.
    void (MainFormGuides::*clic)(QObject*);
};

using G = MainFormGuides;

// The table's order is the order of the buttons in the box, from top to bottom. A new topic needs
// a row here, a field, a handler and a setting for its address.
const Tema kTemasAndroid[] = {
    {&G::ButtonTutAndrAgregarGasto, "ButtonTutAndrAgregarGasto", &G::ButtonTutAndrAgregarGastoClick},
    {&G::ButtonTutAndrAgregarCategoria, "ButtonTutAndrAgregarCategoria", &G::ButtonTutAndrAgregarCategoriaClick},
    {&G::ButtonTutAndrAgregarDeuda, "ButtonTutAndrAgregarDeuda", &G::ButtonTutAndrAgregarDeudaClick},
    {&G::ButtonTutAndrAgregarPlantilla, "ButtonTutAndrAgregarPlantilla", &G::ButtonTutAndrAgregarPlantillaClick},
    {&G::ButtonTutAndrAgregarTransferencia, "ButtonTutAndrAgregarTransferencia", &G::ButtonTutAndrAgregarTransferenciaClick},
    {&G::ButtonTutAndrAgregarPresupuesto, "ButtonTutAndrAgregarPresupuesto", &G::ButtonTutAndrAgregarPresupuestoClick},
    {&G::ButtonTutAndrSyncDispositivos, "ButtonTutAndrSyncDispositivos", &G::ButtonTutAndrSyncDispositivosClick},
};
// It sits on the page itself, under both boxes.
const Tema kTemaSyncEscritorio = {&G::ButtonTutAndrSyncWindows, "ButtonTutAndrSyncWindows", &G::ButtonTutAndrSyncWindowsClick};
const Tema kTemasEscritorio[] = {
    {&G::ButtonTutWinAgregarGasto, "ButtonTutWinAgregarGasto", &G::ButtonTutWinAgregarGastoClick},
    {&G::ButtonTutWinAgregarCategoria, "ButtonTutWinAgregarCategoria", &G::ButtonTutWinAgregarCategoriaClick},
    {&G::ButtonTutWinAgregarDeuda, "ButtonTutWinAgregarDeuda", &G::ButtonTutWinAgregarDeudaClick},
    {&G::ButtonTutWinAgregarPlantilla, "ButtonTutWinAgregarPlantilla", &G::ButtonTutWinAgregarPlantillaClick},
    {&G::ButtonTutWinAgregarTransferencia, "ButtonTutWinAgregarTransferencia", &G::ButtonTutWinAgregarTransferenciaClick},
    {&G::ButtonTutWinAgregarPresupuesto, "ButtonTutWinAgregarPresupuesto", &G::ButtonTutWinAgregarPresupuestoClick},
};

}  // namespace

// Builds the tutorials page and the button on the general options that opens it. The options pager
// and the general page must exist before. No video language is chosen here:
// ButtonOpcionesVerTutorialesClick does that at each opening.
void MainFormGuides::CrearPaginaTutoriales() {
    ButtonOpcionesVerTutoriales = BotonIcono(PaginaOpcionesOpGenerales, "ButtonOpcionesVerTutoriales", QStyle::SP_MediaPlay);
    ButtonOpcionesVerTutoriales->OnClick = [this](QObject* s) { ButtonOpcionesVerTutorialesClick(s); };

    PaginaOpVerTutoriales = PagerOpciones->AddPage("PaginaOpVerTutoriales", "TUTORIALES");
    auto* p = PaginaOpVerTutoriales;
    LabelTutosLenguajes = new TLabel(p, "LabelTutosLenguajes", "Video language");
    CBTutosLenguajes = new TComboBox(p, "CBTutosLenguajes");
    platform::SizeComboByCharacters(CBTutosLenguajes, 12);
    // Added in the order of IdiomasVideo, because AbrirTutorial uses the combo's index as the
    // position of the language code. Sorting the combo would open videos in the wrong language.
    for (const char* idioma : IdiomasVideo) CBTutosLenguajes->AddItem(idioma);
    CBTutosLenguajes->setMinimumWidth(200);
    auto* idioma = new QHBoxLayout;
    idioma->addWidget(LabelTutosLenguajes);
    idioma->addWidget(CBTutosLenguajes);
    idioma->addStretch(1);

    // Creates one topic button, stores it in its field and returns it, so the caller decides which
    // layout it goes into.
    auto crearTema = [this](QWidget* padre, const Tema& t) {
        TButton* b = new TButton(padre, t.nombre);
        b->setMinimumHeight(40);
        // The handler's pointer is copied into the lambda, which outlives this call; keeping the
        // reference to t instead would tie the button to the table row.
        b->OnClick = [this, clic = t.clic](QObject* s) { (this->*clic)(s); };
        this->*t.boton = b;
        return b;
    };
    // The tables have different lengths, and taking them by reference to auto keeps each array's
    // size for the loop. The captures by reference are sound because the lambda is used only
    // within this method.
    auto crearCaja = [&](const char* nombre, const char* titulo, const auto& temas) {
        auto* caja = new TGroupBox(p, nombre, titulo);
        auto* columna = new QVBoxLayout(caja);
        for (const Tema& t : temas) columna->addWidget(crearTema(caja, t));
        // Pushes the buttons to the top, so the six desktop topics line up with the first six of
        // the seven Android ones.
        columna->addStretch(1);
        return caja;
    };
    GroupBoxTutAndroid = crearCaja("GroupBoxTutAndroid", "    ANDROID    ", kTemasAndroid);
    GroupBoxTutWindows = crearCaja("GroupBoxTutWindows", "   WINDOWS    ", kTemasEscritorio);
    auto* cajas = new QHBoxLayout;
    // Both boxes have the same weight and so share the width equally.
    cajas->addWidget(GroupBoxTutAndroid, 1);
    cajas->addSpacing(20);
    cajas->addWidget(GroupBoxTutWindows, 1);
    auto* sync = new QHBoxLayout;
    // Made by the same routine as the others but with the page as parent, since it belongs to
    // neither box.
    sync->addWidget(crearTema(p, kTemaSyncEscritorio));
    sync->addStretch(1);

    AdvGlowButton5 = BotonIcono(p, "AdvGlowButton5", QStyle::SP_ArrowBack);
    AdvGlowButton5->OnClick = [this](QObject* s) { ButtonOpBackupsAtrasClick(s); };
    auto* atras = new QHBoxLayout;
    atras->addWidget(AdvGlowButton5);
    atras->addStretch(1);

    p->Layout()->addLayout(idioma);
    p->Layout()->addSpacing(12);
    p->Layout()->addLayout(cajas);
    p->Layout()->addLayout(sync);
    p->Layout()->addStretch(1);
    p->Layout()->addLayout(atras);
}

// Opens the page and sets the video language from the interface language. This happens at each
// opening, so a language picked by hand on an earlier visit is not kept.
void MainFormGuides::ButtonOpcionesVerTutorialesClick(QObject*) {
    try {
        PagerOpciones->SetActivePage(PaginaOpVerTutoriales);
        // Without the interface combo, -1 is passed and gives 0. The result stays between 0 and
        // 11, so it is a valid index for IdiomasVideo below.
        const int posicion = PosicionVideoDeIdioma(CBOpcionsLlenguatge ? CBOpcionsLlenguatge->ItemIndex() : -1);
        CBTutosLenguajes->SetItemIndex(posicion);
        CBTutosLenguajes->SetText(IdiomasVideo[size_t(posicion)]);
    } catch (const std::exception& e) {
        // The page is changed first, so a failure while choosing the language is logged with the
        // tutorials already open.
        GuardarError("221", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Reads the video language at the moment of the press and passes on the name of a setting, not an
// address. With "Deutsch" chosen, at index 2, "desktop_add_debt" becomes
// "tutorials.desktop_add_debt_de". An index of -1 gives the English video.
void MainFormGuides::AbrirTutorial(const char* tema) {
    AbrirAjusteEnlace(AjusteEnlaceTutorial(tema, CBTutosLenguajes->ItemIndex()), "222");
}

// These handlers differ only in the topic. The topic is part of the setting's name, so changing
// one here also means renaming its setting for every video language.
void MainFormGuides::ButtonTutAndrAgregarGastoClick(QObject*) { AbrirTutorial("android_add_expense"); }
void MainFormGuides::ButtonTutAndrAgregarCategoriaClick(QObject*) { AbrirTutorial("android_add_category"); }
void MainFormGuides::ButtonTutAndrAgregarDeudaClick(QObject*) { AbrirTutorial("android_add_debt"); }
void MainFormGuides::ButtonTutAndrAgregarPlantillaClick(QObject*) { AbrirTutorial("android_apply_template"); }
void MainFormGuides::ButtonTutAndrAgregarTransferenciaClick(QObject*) { AbrirTutorial("android_make_transfer"); }
void MainFormGuides::ButtonTutAndrAgregarPresupuestoClick(QObject*) { AbrirTutorial("android_add_budget"); }
void MainFormGuides::ButtonTutAndrSyncDispositivosClick(QObject*) { AbrirTutorial("android_sync_devices"); }
// The topic begins with "android" although the button stands below both boxes; the setting's name
// follows the topic, not the button's place.
void MainFormGuides::ButtonTutAndrSyncWindowsClick(QObject*) { AbrirTutorial("android_sync_desktop"); }
void MainFormGuides::ButtonTutWinAgregarGastoClick(QObject*) { AbrirTutorial("desktop_add_expense"); }
void MainFormGuides::ButtonTutWinAgregarCategoriaClick(QObject*) { AbrirTutorial("desktop_add_category"); }
void MainFormGuides::ButtonTutWinAgregarDeudaClick(QObject*) { AbrirTutorial("desktop_add_debt"); }
void MainFormGuides::ButtonTutWinAgregarPlantillaClick(QObject*) { AbrirTutorial("desktop_apply_template"); }
void MainFormGuides::ButtonTutWinAgregarTransferenciaClick(QObject*) { AbrirTutorial("desktop_make_transfer"); }
void MainFormGuides::ButtonTutWinAgregarPresupuestoClick(QObject*) { AbrirTutorial("desktop_add_budget"); }

// Bound to the back button of this page as well, so a change here alters where the tutorials
// return to.
void MainFormGuides::ButtonOpBackupsAtrasClick(QObject*) { PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales); }
