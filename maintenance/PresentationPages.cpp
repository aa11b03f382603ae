// The three presentation pages of the options page: a welcome, the main
// features, and a farewell that leads to the tutorials; shown on a first
// start and from the general options. The user moves only with the buttons.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "maintenance/IconButton.h"
#include "maintenance/MainFormGuides.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// A changed copy of the font passed in. The family and other traits stay as they were, so callers
// hand in the label's own font and set the result back on the same label.
QFont Letra(QFont f, int pixels, bool negrita) {
    f.setPixelSize(pixels);
    f.setBold(negrita);
    return f;
}

// The forward button of each presentation page. It comes back without a handler or a place:
// CrearPaginasPresentacion puts it in the page's bottom row and binds its click at the end.
TButton* BotonSiguiente(QWidget* padre, const std::string& nombre) {
    TButton* b = BotonIcono(padre, nombre, QStyle::SP_ArrowForward);
    b->setLayoutDirection(Qt::RightToLeft);  // the arrow after the text
    b->setMinimumSize(160, 40);
    return b;
}

// A row of icons from the picture list, as one picture.
QPixmap TiraIconos(const TImageList* lista, int primerIndice, std::initializer_list<const char*> iconos) {
    // The gap is a third of an icon, in whole pixels, and the last icon has none after it, so one
    // gap is taken off the width: three icons of 48 give 3 * 64 - 16 = 176 pixels. The list must
    // hold at least one icon, or the width comes out negative.
    const int lado = lista->Width(), hueco = lado / 3;
    QPixmap fila(int(iconos.size()) * (lado + hueco) - hueco, lado);
    // A new pixmap starts with undefined contents, so without this the gaps would show stray
    // pixels instead of the page behind.
    fila.fill(Qt::transparent);
    QPainter p(&fila);
    int x = 0;
    for (const char* icono : iconos) {
        // The catalogue number counts from the first catalogue icon, so it needs the list's
        // starting index added to reach the right picture.
        p.drawPixmap(x, 0, lista->Picture(NumeroCatalogoIcono(icono) + primerIndice));
        x += lado + hueco;
    }
    return fila;
}

// The features of the second page: its label and the icon beside it.
struct Caracteristica {
    // A pointer to member, so the loop that builds the page can store each new label in its own
    // field of the form.
    TLabel* MainFormGuides::*label;
    // Names the label and, through NombreIcono, also the icon beside it.
    const char* nombre;
    // Looked up only in PonerImagenesGuias; building the page does not need the picture lists.
    const char* icono;
};

// The order here is the order on the page, read down the left column and then down the right one:
// with ten entries, Label82 to Label85 stand at the left and Label86 to Label89 at the right.
const Caracteristica kCaracteristicas[] = {
    {&MainFormGuides::Label82, "Label82", "icono_dinero"},
    {&MainFormGuides::Label81, "Label81", "icono_android"},
    {&MainFormGuides::Label83, "Label83", "icono_carpeta"},
    {&MainFormGuides::Label84, "Label84", "icono_apreton_de_manos"},
    {&MainFormGuides::Label85, "Label85", "icono_porc"},
    {&MainFormGuides::Label86, "Label86", "icono_regalo"},
    {&MainFormGuides::Label87, "Label87", "icono_estadisticas"},
    {&MainFormGuides::Label88, "Label88", "icono_nuvols"},
    {&MainFormGuides::Label94, "Label94", "icono_carrito"},
    {&MainFormGuides::Label89, "Label89", "icono_estrella"},
};

// The object name of the icon beside a feature's label.
QString NombreIcono(const char* label) { return QString("Icono") + label; }

}  // namespace

// Builds the controls of the three pages and then binds their buttons. The first page and its
// pager must exist already, as must the general options page; the second and third pages are added
// here. No pictures are set: that is left to PonerImagenesGuias, which needs the fields and object
// names made here.
void MainFormGuides::CrearPaginasPresentacion() {
    ButtonopcionesVerPresentacion =
        BotonIcono(PaginaOpcionesOpGenerales, "ButtonopcionesVerPresentacion", QStyle::SP_FileDialogInfoView);
    TPager* pager = Ventana()->PagerPresentacion;
    TPage* pagina1 = Ventana()->PaginaPresentacion1;

    // Page 1: welcome.
    {
        ImagePresentacion1 = new TImage(pagina1, "ImagePresentacion1");
        // Keeps room for the picture while there is none, as when the icon list is empty.
        ImagePresentacion1->setMinimumHeight(80);
        Label80 = new TLabel(pagina1, "Label80", "Welcome");
        Label80->setFont(Letra(Label80->font(), 34, true));
        Label80->setAlignment(Qt::AlignCenter);
        Label80->setWordWrap(true);
        ButtonPres1Next = BotonSiguiente(pagina1, "ButtonPres1Next");
        auto* abajo = new QHBoxLayout;
        abajo->addStretch(1);
        abajo->addWidget(ButtonPres1Next);
        // Two parts of the spare height go above the picture and title and three below, so they
        // sit a little over the middle while the button row stays at the bottom.
        pagina1->Layout()->addStretch(2);
        pagina1->Layout()->addWidget(ImagePresentacion1);
        pagina1->Layout()->addSpacing(30);
        pagina1->Layout()->addWidget(Label80);
        pagina1->Layout()->addStretch(3);
        pagina1->Layout()->addLayout(abajo);
    }

    // Page 2: the main features, two columns of an icon and a line each.
    PaginaPresentacion2 = pager->AddPage("PaginaPresentacion2", "Features");
    {
        auto* p = PaginaPresentacion2;
        Label90 = new TLabel(p, "Label90", "Main features");
        Label90->setFont(Letra(Label90->font(), 26, true));
        Label90->setAlignment(Qt::AlignCenter);
        auto* rejilla = new QGridLayout;
        rejilla->setHorizontalSpacing(16);
        rejilla->setVerticalSpacing(18);
        // Rounded up, so an odd count puts the extra feature in the left column: 10 entries give
        // 11 / 2 = 5 rows, 11 would give 6.
        const int filas = int(std::size(kCaracteristicas) + 1) / 2;
        int i = 0;
        for (const Caracteristica& c : kCaracteristicas) {
            auto* icono = new QLabel(p);
            // No field keeps this icon. The object name is the only way back to it, and
            // PonerImagenesGuias searches by the same name.
            icono->setObjectName(NombreIcono(c.nombre));
            // The fixed size holds the icon column's width even before a picture is set.
            icono->setFixedSize(32, 32);
            TLabel* label = new TLabel(p, c.nombre);
            label->setFont(Letra(label->font(), 16, false));
            label->setWordWrap(true);
            this->*c.label = label;
            // Fills a column before moving to the next, and each feature takes two grid columns.
            // With 5 rows, entry 7 gets row 7 % 5 = 2 and column (7 / 5) * 2 = 2, so its icon is
            // in column 2 and its label in column 3.
            const int fila = i % filas, columna = (i / filas) * 2;
            rejilla->addWidget(icono, fila, columna);
            rejilla->addWidget(label, fila, columna + 1);
            ++i;
        }
        // Only the two label columns grow, and equally; the icon columns keep their width.
        rejilla->setColumnStretch(1, 1);
        rejilla->setColumnStretch(3, 1);
        ButtonPres2Next = BotonSiguiente(p, "ButtonPres2Next");
        auto* abajo = new QHBoxLayout;
        abajo->addStretch(1);
        abajo->addWidget(ButtonPres2Next);
        auto* centro = new QHBoxLayout;
        centro->addSpacing(60);
        centro->addLayout(rejilla, 1);
        centro->addSpacing(60);
        p->Layout()->addStretch(1);
        p->Layout()->addWidget(Label90);
        p->Layout()->addSpacing(30);
        p->Layout()->addLayout(centro);
        p->Layout()->addStretch(2);
        p->Layout()->addLayout(abajo);
    }

    // Page 3: farewell, the way to the tutorials, and on to the accounts.
    PaginaPresentacion3 = pager->AddPage("PaginaPresentacion3", "Enjoy");
    {
        auto* p = PaginaPresentacion3;
        ImagePresentacion3 = new TImage(p, "ImagePresentacion3");
        ImagePresentacion3->setMinimumHeight(80);
        Label91 = new TLabel(p, "Label91", "Enjoy");
        Label91->setFont(Letra(Label91->font(), 34, true));
        Label91->setAlignment(Qt::AlignCenter);
        Label91->setWordWrap(true);
        ButtonPresentVerTutoriales = BotonIcono(p, "ButtonPresentVerTutoriales", QStyle::SP_MediaPlay);
        ButtonPresentVerTutoriales->setMinimumSize(240, 44);
        ButtonPres3Next = BotonSiguiente(p, "ButtonPres3Next");
        auto* abajo = new QHBoxLayout;
        abajo->addStretch(1);
        abajo->addWidget(ButtonPres3Next);
        p->Layout()->addStretch(2);
        p->Layout()->addWidget(ImagePresentacion3);
        p->Layout()->addSpacing(30);
        p->Layout()->addWidget(Label91);
        p->Layout()->addSpacing(24);
        p->Layout()->addWidget(ButtonPresentVerTutoriales, 0, Qt::AlignHCenter);
        p->Layout()->addStretch(3);
        p->Layout()->addLayout(abajo);
    }

    ButtonopcionesVerPresentacion->OnClick = [this](QObject* s) { ButtonopcionesVerPresentacionClick(s); };
    ButtonPres1Next->OnClick = [this](QObject* s) { ButtonPres1NextClick(s); };
    ButtonPres2Next->OnClick = [this](QObject* s) { ButtonPres2NextClick(s); };
    ButtonPres3Next->OnClick = [this](QObject* s) { ButtonPres3NextClick(s); };
    // Shares the handler of the tutorials button on the general options, so both ways in also
    // preset the video language.
    ButtonPresentVerTutoriales->OnClick = [this](QObject* s) { ButtonOpcionesVerTutorialesClick(s); };
}

// Puts the pictures on what CrearPaginasPresentacion built, so it must run after it. Running it
// again just replaces the pictures.
void MainFormGuides::PonerImagenesGuias() {
    // With no icons loaded, the pages stay without pictures and the two link buttons keep whatever
    // icon they had.
    if (!ImageListIconos || ImageListIconos->Count() == 0) return;
    ImagePresentacion1->SetPicture(TiraIconos(ImageListIconos, PrimerIndiceIcono,
                                              {"icono_amburguesa", "icono_cotxe_2", "icono_casa", "icono_dinero",
                                               "icono_telefono", "icono_carrito", "icono_show"}));
    ImagePresentacion3->SetPicture(
        TiraIconos(ImageListIconos, PrimerIndiceIcono, {"icono_estrella", "icono_corazon", "icono_estrella"}));
    for (const Caracteristica& c : kCaracteristicas)
        if (auto* icono = PaginaPresentacion2->findChild<QLabel*>(NombreIcono(c.nombre)))
            icono->setPixmap(ImageListIconosPetit->Picture(NumeroCatalogoIcono(c.icono) + PrimerIndiceIcono));
    // The link buttons beside the accounts list.
    AdvGlowButton9->setIcon(QIcon(ImageListIconosPetit->Picture(NumeroCatalogoIcono("icono_android") + PrimerIndiceIcono)));
    ButtonOpPaginaWeb->setIcon(QIcon(ImageListIconosPetit->Picture(NumeroCatalogoIcono("icono_corazon") + PrimerIndiceIcono)));
    for (TButton* b : {AdvGlowButton9, ButtonOpPaginaWeb}) b->setIconSize(QSize(32, 32));
}

// Gives the main window this object is part of, to reach members declared there. The result is
// null if the object is not a TMainForm, which includes the time when a base class constructor is
// still running; the callers use it unchecked, so they must run later than that.
TMainForm* MainFormGuides::Ventana() { return dynamic_cast<TMainForm*>(this); }

// Turns the outer pager to the presentation and then the inner one back to its first page, since
// an earlier showing leaves it on the page where the user stopped. A failure is logged and not
// passed on to the caller.
void MainFormMaintenance::MostrarPresentacion() {
    try {
        PagerOpciones->SetActivePage(PaginaPresentacion);
        PagerPresentacion->SetActivePage(PaginaPresentacion1);
    } catch (const std::exception& e) {
        GuardarError("212", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormGuides::ButtonopcionesVerPresentacionClick(QObject*) { Ventana()->MostrarPresentacion(); }

void MainFormGuides::ButtonPres1NextClick(QObject*) {
    Ventana()->PagerPresentacion->SetActivePage(PaginaPresentacion2);
}

void MainFormGuides::ButtonPres2NextClick(QObject*) {
    Ventana()->PagerPresentacion->SetActivePage(PaginaPresentacion3);
}

void MainFormGuides::ButtonPres3NextClick(QObject*) {
    // The accounts page refreshes its list on the change, so a first start
    // ends on the demonstration account; the options start afresh next time.
    PagerPrincipal->SetActivePage(PaginaCuentas);
    PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales);
}
