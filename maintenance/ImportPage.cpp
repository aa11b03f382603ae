// The import page of the options, its button on the general options, and
// how the import joins the main window; the small handlers of the page.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/WindowFacet.h"
#include "maintenance/MainFormImport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pager.h"

using namespace platform;

namespace {

// The narrow box shared by the first-line number and the seven column numbers, which hold only a
// few digits.
TEdit* Columna(QWidget* padre, const std::string& nombre) {
    auto* e = new TEdit(padre, nombre);
    e->setMaximumWidth(70);
    return e;
}

}  // namespace

// Nothing is built here: the constructor only hands over callbacks, which run later. They capture
// this, so the object must outlive the facet's use of them.
MainFormImport::MainFormImport() {
    FacetaVentana f;
    f.nombre = "import";
    f.crearPaginas = [this] { CrearPaginasImportar(); };
    // Needs the pager that CrearPaginasImportar makes, so it must run after crearPaginas. With no
    // tab height, the pages are changed from the handlers and not by clicking tabs.
    f.prepararInicio = [this] { PagerImportar->SetTabHeight(0); };
    f.textos = TextosImportar;
    UnirFaceta(std::move(f));
}

// Builds the whole import interface once: the button on the general options, the page with its
// type combo, and an inner pager with the settings and the results. The general options page and
// PagerOpciones must exist already. The other handlers use the member pointers set here without
// checking them, so none may run before this ends.
void MainFormImport::CrearPaginasImportar() {
    auto* general = PaginaOpcionesOpGenerales;
    ButtonOpRestaurarImportar = new TButton(general, "ButtonOpRestaurarImportar", "Import");
    ButtonOpRestaurarImportar->setIcon(platform::StandardIcon(QStyle::SP_DialogOpenButton));
    ButtonOpRestaurarImportar->setMinimumHeight(36);
    // The button joins the form when the page's first layout item is one, and otherwise goes at
    // the end. itemAt(0) gives null on an empty layout, and qobject_cast passes a null through, so
    // both cases reach the else branch.
    if (auto* form = qobject_cast<QFormLayout*>(general->Layout()->itemAt(0) ? general->Layout()->itemAt(0)->layout()
                                                                               : nullptr))
        form->addRow("", ButtonOpRestaurarImportar);
    else
        general->Layout()->addWidget(ButtonOpRestaurarImportar);
    ButtonOpRestaurarImportar->OnClick = [this](QObject* s) { ButtonOpRestaurarImportarClick(s); };

    PaginaOpcionesImportar = PagerOpciones->AddPage("PaginaOpcionesImportar", "IMPORTAR");
    auto* pagina = PaginaOpcionesImportar;
    auto* tipo = new QHBoxLayout;
    auto* labelTipo = new TLabel(pagina, "LabelImportarTipo", "Type");
    CBOpcionesImportar = new TComboBox(pagina, "CBOpcionesImportar");
    CBOpcionesImportar->setMinimumWidth(220);
    tipo->addWidget(labelTipo);
    tipo->addWidget(CBOpcionesImportar);
    tipo->addStretch(1);
    pagina->Layout()->addLayout(tipo);
    PagerImportar = new TPager(pagina, "PagerImportar");
    pagina->Layout()->addWidget(PagerImportar, 1);
    CBOpcionesImportar->OnChange = [this](QObject* s) { CBOpcionesImportarChange(s); };
    // The handler clears each typed character, so the type can only be picked from the list.
    CBOpcionesImportar->OnKeyPress = [this](QObject* s, char32_t& k) { CBOpcionesImportarKeyPress(s, k); };

    // The settings of a CSV file.
    PaginaImportarCSV = PagerImportar->AddPage("PaginaImportarCSV", "CSV");
    {
        auto* p = PaginaImportarCSV;
        auto* detalles = new TGroupBox(p, "GroupBoxImportarDetalles", "File details");
        auto* d = new QGridLayout(detalles);
        EditImportarSelFicheroUbicacion = new TEdit(detalles, "EditImportarSelFicheroUbicacion");
        EditImportarSelFicheroUbicacion->setMinimumWidth(380);
        ButtonImportarSelFichero = new TButton(detalles, "ButtonImportarSelFichero", "...");
        ButtonImportarSelFichero->setIcon(platform::StandardIcon(QStyle::SP_DirOpenIcon));
        CBImportarFormatoFecha = new TComboBox(detalles, "CBImportarFormatoFecha");
        EditImportarCSVFilaEmpieza = Columna(detalles, "EditImportarCSVFilaEmpieza");
        CBImportarNoRepetir = new TCheckBox(detalles, "CBImportarNoRepetir", "Skip repeated");
        d->addWidget(new TLabel(detalles, "LabelImportarFichero", "CSV file"), 0, 0);
        d->addWidget(EditImportarSelFicheroUbicacion, 0, 1, 1, 2);
        d->addWidget(ButtonImportarSelFichero, 0, 3);
        d->addWidget(new TLabel(detalles, "LabelImportarFormatoFecha", "Date format"), 1, 0);
        d->addWidget(CBImportarFormatoFecha, 1, 1);
        d->addWidget(new TLabel(detalles, "LabelImportarFilaEmpieza", "First line"), 2, 0);
        d->addWidget(EditImportarCSVFilaEmpieza, 2, 1);
        d->addWidget(CBImportarNoRepetir, 3, 0, 1, 3);
        d->setColumnStretch(2, 1);

        auto* columnas = new TGroupBox(p, "GroupBoxImportarColumnas", "Columns");
        auto* c = new QGridLayout(columnas);
        struct Fila {
            const char* etiqueta;
            const char* texto;
            TEdit** edit;
            const char* nombre;
        };
        // Each row holds the address of a member pointer, so the loop below can create the box and
        // store it in the right member. The first three rows are the required fields and the last
        // four the optional ones; the loop relies on that order.
        const Fila filas[] = {
            {"LabelImportarCuenta", "Account", &EditImportarCSVColumnaCuenta, "EditImportarCSVColumnaCuenta"},
            {"LabelImportarFecha", "Date", &EditImportarCSVColumnaFecha, "EditImportarCSVColumnaFecha"},
            {"LabelImportarCantidad", "Amount", &EditImportarCSVColumnaCantidad, "EditImportarCSVColumnaCantidad"},
            {"LabelImportarNombre", "Name", &EditImportarCSVColumnaNombre, "EditImportarCSVColumnaNombre"},
            {"LabelImportarCategoria", "Category", &EditImportarCSVColumnaCategoria, "EditImportarCSVColumnaCategoria"},
            {"LabelImportarFormaPago", "Payment method", &EditImportarCSVColumnaFormaDePago,
             "EditImportarCSVColumnaFormaDePago"},
            {"LabelImportarNotas", "Notes", &EditImportarCSVColumnaNotas, "EditImportarCSVColumnaNotas"},
        };
        c->addWidget(new TLabel(columnas, "LabelImportarColumnas", "Column of each field"), 0, 0, 1, 4);
        c->addWidget(new TLabel(columnas, "LabelImportarOpcional", "Optional"), 4, 0, 1, 4);
        // Row 0 is the heading. Fields 0 to 2 take rows 1 to 3, row 4 is the optional heading, and
        // the jump at field 3 puts fields 3 to 6 on rows 5 to 8.
        int fila = 1;
        // The 7 is the length of filas and has to change with it.
        for (int i = 0; i < 7; ++i) {
            if (i == 3) fila = 5;  // the optional ones under their heading
            c->addWidget(new TLabel(columnas, filas[i].etiqueta, filas[i].texto), fila, 0);
            *filas[i].edit = Columna(columnas, filas[i].nombre);
            c->addWidget(*filas[i].edit, fila, 1);
            ++fila;
        }
        c->setColumnStretch(3, 1);

        ButtonImportarEmpieza = new TButton(p, "ButtonImportarEmpieza", "Import");
        ButtonImportarEmpieza->setIcon(platform::StandardIcon(QStyle::SP_DialogApplyButton));
        ButtonImportarEmpieza->setMinimumHeight(36);
        auto* fila2 = new QHBoxLayout;
        fila2->addWidget(detalles, 1);
        fila2->addWidget(columnas, 1);
        p->Layout()->addLayout(fila2);
        auto* botones = new QHBoxLayout;
        botones->addStretch(1);
        botones->addWidget(ButtonImportarEmpieza);
        p->Layout()->addLayout(botones);
        // Takes up the spare height, so the boxes and the button stay at the top of the page.
        p->Layout()->addStretch(1);
        ButtonImportarSelFichero->OnClick = [this](QObject* s) { ButtonImportarSelFicheroClick(s); };
        ButtonImportarEmpieza->OnClick = [this](QObject* s) { ButtonImportarEmpiezaClick(s); };
        // Only picked from the list, as the account editor's date format.
        CBImportarFormatoFecha->OnKeyPress = [](QObject*, char32_t& k) { k = 0; };
    }

    // The results: one line per line that was not stored, then the count.
    PaginaImportacionResultados = PagerImportar->AddPage("PaginaImportacionResultados", "RESULTADOS");
    {
        auto* p = PaginaImportacionResultados;
        MemoImportacionResultado = new TMemo(p, "MemoImportacionResultado");
        // The user can read and copy the results but not edit them.
        MemoImportacionResultado->setReadOnly(true);
        AdvGlowButton8 = new TButton(p, "AdvGlowButton8", "Back");
        AdvGlowButton8->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
        AdvGlowButton8->setMinimumHeight(36);
        auto* botones = new QHBoxLayout;
        botones->addWidget(AdvGlowButton8);
        botones->addStretch(1);
        p->Layout()->addWidget(MemoImportacionResultado, 1);
        p->Layout()->addLayout(botones);
        AdvGlowButton8->OnClick = [this](QObject* s) { AdvGlowButton8Click(s); };
    }
}

// Opens the page in a fresh state each time: the lists are refilled and every setting goes back to
// its start value, so nothing from an earlier import carries over.
void MainFormImport::ButtonOpRestaurarImportarClick(QObject*) {
    PagerOpciones->SetActivePage(PaginaOpcionesImportar);
    // Without the clear, each visit would add the same item again. Refilling also picks up the
    // current language.
    CBOpcionesImportar->Clear();
    CBOpcionesImportar->AddItem(Traducir("GENERAL_CSV_File"));
    CBOpcionesImportar->SetItemIndex(-1);
    // Hidden until a type is chosen; CBOpcionesImportarChange shows it again. This follows the
    // refill, so the pager ends hidden even if the change handler ran during it.
    PagerImportar->setVisible(false);
    // The account editor's three date orders, with this language's letters.
    const std::string ano = Traducir("FECHA_Ano"), mes = Traducir("FECHA_Mes"), dia = Traducir("FECHA_Dia");
    CBImportarFormatoFecha->Clear();
    // The three items stand in the order of the rows of kOrden in DiaImportado: year first, month
    // first, day first. Moving one here without the other would swap days and months.
    CBImportarFormatoFecha->AddItem(ano + "/" + mes + "/" + dia);
    CBImportarFormatoFecha->AddItem(mes + "/" + dia + "/" + ano);
    CBImportarFormatoFecha->AddItem(dia + "/" + mes + "/" + ano);
    // No order is preselected, because a wrong one can go unnoticed: 03/04/2024 is 4 March with
    // the month first and 3 April with the day first.
    CBImportarFormatoFecha->SetItemIndex(-1);
    // Lines and columns count from 1, as ColumnaImportar gives 0 for text that is no number.
    EditImportarCSVFilaEmpieza->SetText("1");
    EditImportarCSVColumnaCuenta->SetText("1");
    for (TEdit* e : {EditImportarCSVColumnaFecha, EditImportarCSVColumnaCantidad, EditImportarCSVColumnaNombre,
                     EditImportarCSVColumnaCategoria, EditImportarCSVColumnaFormaDePago, EditImportarCSVColumnaNotas,
                     EditImportarSelFicheroUbicacion})
        e->SetText("");
    CBImportarNoRepetir->setChecked(false);
}

void MainFormImport::CBOpcionesImportarKeyPress(QObject*, char32_t& Key) { Key = 0; }

void MainFormImport::CBOpcionesImportarChange(QObject*) {
    // An empty text means nothing is chosen, as after the reset, and the pager must stay hidden.
    if (CBOpcionesImportar->Text().empty()) return;
    PagerImportar->setVisible(true);
    // Item 0 is the CSV file, the only type the list holds. Setting the page also leaves the
    // results of an earlier import, should the pager still be on them.
    if (CBOpcionesImportar->ItemIndex() == 0) PagerImportar->SetActivePage(PaginaImportarCSV);
}

void MainFormImport::ButtonImportarSelFicheroClick(QObject*) {
    try {
        // The path is copied to the box only when the dialog returns true; otherwise the box keeps
        // what it had.
        std::string ruta;
        if (platform::Dialogs().OpenFile(Traducir("GENERAL_CSV_File"), "CSV (*.csv)", ruta))
            EditImportarSelFicheroUbicacion->SetText(ruta);
    } catch (const std::exception& e) {
        // A failure of the dialog is logged and goes no further, so the page stays usable with its
        // settings as they were.
        GuardarError("257", e.what(), LiteQueryErrores, VersionTexto());
    }
}

// Only the page changes: the file, the columns and the other settings remain, so the user can
// correct one and import again.
void MainFormImport::AdvGlowButton8Click(QObject*) { PagerImportar->SetActivePage(PaginaImportarCSV); }
