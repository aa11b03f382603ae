// The category and account filter dialog: its window, the list of the
// account's groups and categories (groups nested) or of the selectable
// accounts with a check box each, the spread of a group's check, the answer.
#include "movements/TemplateChoice.h"
#include "planning/Formfiltro_cat_y_cuentas.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/GridHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "movements/Formplantillas.h"
#include "movements/TemplateText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Lets the user pick the categories or accounts of a filter and leaves the pick in Resultado. The
// caller sets IdCuenta, Modo and FiltroActual before the showing; FormActivate then clears the
// answer, reads a list of ids into Seleccion and has RadioMostTodosClick fill the grid from the
// database. After that the choice lives in the grid's check boxes, which a group's check changes
// through MarcarHijos. Accepting reads them back with IdsMarcados.
TFormFiltroCatCuentas* FormFiltroCatCuentas = nullptr;

namespace {

constexpr int kColCheck = 0;
// These columns lie past the 4 or 3 that the modes lay out and hold the facts of each row. Check
// spreading, colouring and the answer read them, so they must be filled before the user can click.
constexpr int kColId = 25;
constexpr int kColIcono = 26;
constexpr int kColTipoCat = 27;
constexpr int kColEsGrupo = 28;
constexpr int kColPadre = 29;
constexpr int kMaxIdsFiltro = 500;

// The type column's backgrounds: the colour values 0x0003ABFE, 0x0026C619
// and 0x002E39EE, whose bytes read blue, green, red from the high end.
const QColor kColorGrupo(0xFE, 0xAB, 0x03);
const QColor kColorIngreso(0x19, 0xC6, 0x26);
const QColor kColorGasto(0xEE, 0x39, 0x2E);

// The handlers below call these two while logging, when a missing main window must not cause a
// second failure.
std::string VersionVentana() { return MainForm ? MainForm->VersionTexto() : "??"; }
TLiteQuery* QueryErrores() { return MainForm ? MainForm->LiteQueryErrores : nullptr; }

}  // namespace

// Builds the widgets once; the one dialog then serves every mode, and FormActivate shows or hides
// parts of it for each showing.
TFormFiltroCatCuentas::TFormFiltroCatCuentas() : TForm("FormFiltroCatCuentas") {
    setWindowFlags(Qt::Tool);
    resize(465, 625);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PagerPrincipal = new TPager(this, "PagerPrincipal");
    raiz->addWidget(PagerPrincipal);
    PaginaCategories = PagerPrincipal->AddPage("PaginaCategories", "Filter");
    QWidget* p = PaginaCategories;

    AdvGroupBox2 = Named(new QGroupBox(p), "AdvGroupBox2");
    auto* opciones = new QVBoxLayout(AdvGroupBox2);
    RadioMostTodos = new TRadioButton(AdvGroupBox2, "RadioMostTodos", "Show all");
    RadioFiltrSeleccionados = new TRadioButton(AdvGroupBox2, "RadioFiltrSeleccionados", "Filter the checked ones");
    opciones->addWidget(RadioMostTodos);
    opciones->addWidget(RadioFiltrSeleccionados);
    PaginaCategories->Layout()->addWidget(AdvGroupBox2);

    GroupBoxFiltroCategories = Named(new QGroupBox(p), "GroupBoxFiltroCategories");
    auto* lista = new QVBoxLayout(GroupBoxFiltroCategories);
    GridDatos = new TAdvStringGrid(GroupBoxFiltroCategories, "GridDatos", 4, 1);
    GridDatos->SetFixedRows(0);
    GridDatos->setIconSize(QSize(32, 32));
    lista->addWidget(GridDatos, 1);
    auto* marcar = new QHBoxLayout;
    ButtonSelTodos = new TButton(GroupBoxFiltroCategories, "ButtonSelTodos", "Check all");
    ButtonUnSelTodos = new TButton(GroupBoxFiltroCategories, "ButtonUnSelTodos", "Uncheck all");
    marcar->addWidget(ButtonSelTodos);
    marcar->addWidget(ButtonUnSelTodos);
    lista->addLayout(marcar);
    PaginaCategories->Layout()->addWidget(GroupBoxFiltroCategories, 1);

    auto* botones = new QHBoxLayout;
    ButtonPlantillas = new TButton(p, "ButtonPlantillas");
    ButtonPlantillas->setIcon(platform::StandardIcon(QStyle::SP_FileDialogContentsView));
    ButtonVolver = new TButton(p, "ButtonVolver");
    ButtonVolver->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
    ButtonAceptar = new TButton(p, "ButtonAceptar");
    ButtonAceptar->setIcon(platform::StandardIcon(QStyle::SP_DialogOkButton));
    for (TButton* b : {ButtonPlantillas, ButtonVolver, ButtonAceptar}) {
        b->setIconSize(QSize(28, 28));
        b->setMinimumSize(48, 40);
    }
    botones->addWidget(ButtonPlantillas);
    botones->addStretch(1);
    botones->addWidget(ButtonVolver);
    botones->addWidget(ButtonAceptar);
    PaginaCategories->Layout()->addLayout(botones);

    // Both radio buttons share one handler, which looks at their state and not at the sender. That
    // is why it can also be called directly with a null sender.
    RadioMostTodos->OnClick = [this](QObject* s) { RadioMostTodosClick(s); };
    RadioFiltrSeleccionados->OnClick = [this](QObject* s) { RadioMostTodosClick(s); };
    GridDatos->OnCheckBoxClick = [this](QObject* s, int c, int r, bool e) { GridDatosCheckBoxClick(s, c, r, e); };
    GridDatos->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridDatosGetCellColor(s, r, c, b, f, fc);
    };
    GridDatos->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridDatosGetAlignment(s, r, c, h, v);
    };
    ButtonSelTodos->OnClick = [this](QObject* s) { ButtonSelTodosClick(s); };
    ButtonUnSelTodos->OnClick = [this](QObject* s) { ButtonUnSelTodosClick(s); };
    ButtonAceptar->OnClick = [this](QObject* s) { ButtonAceptarClick(s); };
    ButtonVolver->OnClick = [this](QObject* s) { ButtonVolverClick(s); };
    ButtonPlantillas->OnClick = [this](QObject* s) { ButtonPlantillasClick(s); };
    // Prepared at every showing, not at each activation: a message box
    // closing over the dialog must not refill the list the user is checking.
    OnShow = [this](TForm* s) { FormActivate(s); };
    OnCreate = [this](TForm* s) { FormCreate(s); };
    OnDestroy = [this](TForm* s) { FormDestroy(s); };
    // Comes after the handlers are hooked: an OnCreate set later would miss it, and Seleccion
    // would stay null.
    DoCreate();
}

// Called here and not left to the base class, whose destructor runs when Seleccion and the other
// members of this class are already gone.
TFormFiltroCatCuentas::~TFormFiltroCatCuentas() { DoDestroy(); }

void TFormFiltroCatCuentas::FormCreate(TForm*) { Seleccion = std::make_unique<TStringList>(); }

void TFormFiltroCatCuentas::FormDestroy(TForm*) { Seleccion.reset(); }

// Replaces the ids to be checked at the next filling. Ids are kept whole, one per entry, so 12,15
// gives two entries and a row with the id 1 matches neither.
void TFormFiltroCatCuentas::LeerSeleccion(const std::string& filtro) {
    Seleccion->Clear();
    // The empty filter names no id, not the empty one.
    if (filtro.empty()) return;
    std::vector<std::string> partes(kMaxIdsFiltro);
    const int n = std::min(Dividir(filtro, ",", partes.data(), kMaxIdsFiltro), kMaxIdsFiltro);
    for (int i = 0; i < n; ++i) Seleccion->Add(partes[size_t(i)]);
}

// Prepares one showing: answer cleared, window placed, radio buttons set from the filter, then the
// mode's own restrictions, and the list last, because its filling depends on all of these.
void TFormFiltroCatCuentas::FormActivate(TForm*) {
    try {
        // A showing answers only what the user does in it; closing by the
        // window's own close box then leaves no answer of a previous showing.
        Resultado = "";
        resize(465, 625);
        PagerPrincipal->resize(465, 625);
        // Puts the centre of the dialog on that of the main window. For a main window of 1000 by
        // 800 at (100, 50) the centres are (599, 449) and (232, 312), so the dialog goes to (367,
        // 137).
        if (MainForm) move(MainForm->geometry().center() - rect().center());
        if (FiltroActual.empty() || FiltroActual == "TODOS_QZV") {
            RadioMostTodos->SetChecked(true);
        } else {
            RadioFiltrSeleccionados->SetChecked(true);
            LeerSeleccion(FiltroActual);
        }
        // Undoes what an earlier showing in another mode may have hidden.
        AdvGroupBox2->show();
        ButtonPlantillas->show();
        RadioMostTodos->show();
        // These two modes offer no "all", so the choice by check boxes is forced whatever the
        // filter was, overriding the radio button set above.
        if (Modo == "CUENTAS") {
            RadioMostTodos->hide();
            RadioFiltrSeleccionados->SetChecked(true);
        } else if (Modo == "CATEGORIES_COPIAR") {
            RadioMostTodos->hide();
            AdvGroupBox2->hide();
            ButtonPlantillas->hide();
            RadioFiltrSeleccionados->SetChecked(true);
        }
        // Called outright, so the list gets filled without relying on SetChecked to raise a click.
        RadioMostTodosClick(nullptr);
    } catch (const std::exception& e) {
        GuardarError("FCC_1", e.what(), QueryErrores(), VersionVentana());
    }
}

// Shows or hides the list and, when shown, rebuilds it from the database. The checks are taken
// from Seleccion and not from the boxes shown before, so whoever calls this to show another filter
// must update Seleccion first.
void TFormFiltroCatCuentas::RadioMostTodosClick(QObject*) {
    try {
        if (!RadioFiltrSeleccionados->Checked()) {
            GroupBoxFiltroCategories->hide();
            return;
        }
        GroupBoxFiltroCategories->show();
        TLiteQuery* query = MainForm->LiteQuery1;
        // An earlier filling may have ended in the merged message of an empty list; its cells must
        // be separate again before rows are written.
        GridDatos->SplitAllCells();
        GridDatos->SetRowCount(0);
        GridDatos->ClearCells();
        int r = 0;
        // Makes sure that the row exists before it is written. `r` is the count of rows filled so
        // far and thus the next free one, in both modes.
        auto asegurarFila = [&](int fila) {
            if (GridDatos->RowCount() <= fila) GridDatos->SetRowCount(fila + 1);
        };
        const std::string cuenta = TextoSQL(IdCuenta);
        if (modoCategorias()) {
            GridDatos->SetColCount(4);
            const int anchos[] = {30, 50, 20, 250};
            for (int c = 0; c < 4; ++c) GridDatos->SetColWidth(c, anchos[c]);
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id,icono_cat,tipo_categoria,nombre_cat,cat_tipo,cat_grupo_pertenece,cat_nivell_grup ");
            query->SQL.Add("FROM CATEGORIES WHERE cat_tipo=1 AND id_cuenta=" + cuenta + " AND baja=0 ");
            // Sorting by level brings a parent group before its children, which FilaBajoPadre
            // needs to find the parent among the rows already placed.
            query->SQL.Add("ORDER BY cat_nivell_grup,nombre_cat");
            AbrirConsulta(query, 666, true);
            while (!query->Eof()) {
                asegurarFila(r);
                const std::string padre = query->FieldByName("cat_grupo_pertenece").AsString();
                // The row to write may lie above `r`. With A and B placed, a group A1 belonging to
                // A goes below A, which gives A, A1, B.
                const int destino = FilaBajoPadre(GridDatos, 0, r, kColId, padre);
                // The indent goes into the shown name alone; parents and children are matched by
                // id, never by name or depth.
                const std::string sangria = Sangria(query->FieldByName("cat_nivell_grup").AsString(), "  ");
                GridDatos->SetCell(3, destino, sangria + query->FieldByName("nombre_cat").AsString());
                GridDatos->SetCell(kColId, destino, query->FieldByName("_id").AsString());
                GridDatos->SetCell(kColIcono, destino, query->FieldByName("icono_cat").AsString());
                // Groups get -1 in place of their stored type, so they match neither kind of
                // category; kColEsGrupo is what tells them apart.
                GridDatos->SetCell(kColTipoCat, destino, "-1");
                GridDatos->SetCell(kColEsGrupo, destino, "1");
                GridDatos->SetCell(kColPadre, destino, padre);
                ++r;
                query->Next();
            }
            // Plain categories follow after all the groups, with `r` counting on. Their tie to a
            // group is the id in kColPadre, not their place in the list.
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id,icono_cat,tipo_categoria,nombre_cat,cat_tipo,cat_grupo_pertenece FROM CATEGORIES ");
            query->SQL.Add("WHERE id_cuenta=" + cuenta + " AND baja=0 AND cat_tipo=0");
            query->SQL.Add("ORDER BY cat_tipo DESC,cat_grupo_nombre,nombre_cat");
            AbrirConsulta(query, 666, true);
            while (!query->Eof()) {
                asegurarFila(r);
                GridDatos->SetCell(3, r, query->FieldByName("nombre_cat").AsString());
                GridDatos->SetCell(kColId, r, query->FieldByName("_id").AsString());
                GridDatos->SetCell(kColIcono, r, query->FieldByName("icono_cat").AsString());
                GridDatos->SetCell(kColTipoCat, r, query->FieldByName("tipo_categoria").AsString());
                GridDatos->SetCell(kColEsGrupo, r, query->FieldByName("cat_tipo").AsString());
                GridDatos->SetCell(kColPadre, r, query->FieldByName("cat_grupo_pertenece").AsString());
                ++r;
                query->Next();
            }
            CerrarConsulta(query);
            // Nothing found in either query. The message fills one merged cell, and the return
            // comes before any check box is added, so accepting finds nothing checked.
            if (r == 0) {
                GridDatos->SetRowCount(2);
                GridDatos->SetCell(0, 0, "No hay categorías creadas");
                GridDatos->MergeCells(0, 0, GridDatos->ColCount(), 2);
                return;
            }
            // The pictures and boxes wait for this second pass because a group placed under its
            // parent can still change the order of the rows during the first.
            GridDatos->SetRowCount(r);
            for (int f = 0; f < r; ++f) {
                GridDatos->SetRowHeight(f, 40);
                // Removed first because a category without a usable icon sets none below and would
                // otherwise keep the picture of an earlier filling.
                GridDatos->RemoveCellPicture(1, f);
                const int imagen = MainForm->IndiceIcono(GridDatos->Cell(kColIcono, f));
                if (imagen >= 0 && MainForm->ImageListIconosPetit)
                    GridDatos->SetCellPicture(1, f, MainForm->ImageListIconosPetit->Picture(imagen));
                // A row starts checked when its own id is in the filter. With 12,15 the rows 12
                // and 15 are checked; a checked group does not spread to its members here, only on
                // a click.
                GridDatos->AddCheckBox(kColCheck, f, Seleccion->IndexOf(GridDatos->Cell(kColId, f)) >= 0);
            }
        } else {
            GridDatos->SetColCount(3);
            const int anchos[] = {30, 270, 50};
            for (int c = 0; c < 3; ++c) GridDatos->SetColWidth(c, anchos[c]);
            LimpiarSQL(query);
            // The account in use is listed even when it is not marked as selectable. The OR is
            // tested once per account, so one that meets both conditions still gives a single row.
            query->SQL.Add("SELECT _id,nombre,moneda FROM COMPTES WHERE compt_sec_select=1 OR _id=" + cuenta);
            AbrirConsulta(query, 666, true);
            while (!query->Eof()) {
                asegurarFila(r);
                GridDatos->SetCell(kColId, r, query->FieldByName("_id").AsString());
                GridDatos->SetCell(1, r, query->FieldByName("nombre").AsString());
                GridDatos->SetCell(2, r, query->FieldByName("moneda").AsString());
                ++r;
                query->Next();
            }
            CerrarConsulta(query);
            if (r == 0) {
                GridDatos->SetRowCount(2);
                GridDatos->SetCell(0, 0, "No hay cuentas seleccionables");
                GridDatos->MergeCells(0, 0, GridDatos->ColCount(), 2);
                return;
            }
            GridDatos->SetRowCount(r);
            for (int f = 0; f < r; ++f) {
                GridDatos->SetRowHeight(f, 30);
                GridDatos->AddCheckBox(kColCheck, f, Seleccion->IndexOf(GridDatos->Cell(kColId, f)) >= 0);
            }
        }
    } catch (const std::exception& e) {
        GuardarError("FCC_2", e.what(), QueryErrores(), VersionVentana());
    }
}

// Keeps groups and members in step after a click. A group passes its new state down to its
// members; a category being unchecked unchecks its own group, which no longer covers all of them.
// Checking the last member does not check the group. Account rows have no group cells, so a click
// there changes no other row.
void TFormFiltroCatCuentas::GridDatosCheckBoxClick(QObject*, int, int ARow, bool State) {
    if (State) GridDatos->SelectRow(ARow);
    if (GridDatos->Cell(kColEsGrupo, ARow) == "1") {
        MarcarHijos(State, ARow);
        return;
    }
    if (State) return;
    const std::string grupo = GridDatos->Cell(kColPadre, ARow);
    // A category outside any group has an empty parent id, which must not be compared with the id
    // cells.
    for (int r = 0; r < GridDatos->RowCount(); ++r)
        if (!grupo.empty() && GridDatos->Cell(kColId, r) == grupo) GridDatos->SetCheckBoxState(kColCheck, r, false);
}

// Gives `estado` to all that hangs below the group in `fila`, using a list of groups still to
// visit instead of recursion. If group 10 holds category 21 and group 11, and 11 holds 22,
// checking 10 sets 21 and 11, puts 11 on the list, and then sets 22.
void TFormFiltroCatCuentas::MarcarHijos(bool estado, int fila) {
    try {
        // Each group is spread once, so a cycle in the stored tree ends.
        std::set<int> vistos;
        std::vector<int> pendientes{fila};
        while (!pendientes.empty()) {
            const int grupo = pendientes.back();
            pendientes.pop_back();
            // `insert` answers false in `second` for a row already visited. A row that is no group
            // is passed over too, as nothing can hang below it.
            if (GridDatos->Cell(kColEsGrupo, grupo) != "1" || !vistos.insert(grupo).second) continue;
            const std::string id = GridDatos->Cell(kColId, grupo);
            for (int r = GridDatos->RowCount() - 1; r >= 0; --r) {
                // The first test keeps a group stored as its own parent from being handled as its
                // own child. The whole grid is searched, since members need not stand next to
                // their group.
                if (r == grupo || GridDatos->Cell(kColPadre, r) != id) continue;
                GridDatos->SetCheckBoxState(kColCheck, r, estado);
                if (GridDatos->Cell(kColEsGrupo, r) == "1") pendientes.push_back(r);
            }
        }
    } catch (const std::exception& e) {
        GuardarError("FCC_6", e.what(), QueryErrores(), VersionVentana());
    }
}

// Sets the rows directly, groups included, so no spreading through MarcarHijos is needed.
void TFormFiltroCatCuentas::MarcarTodos(bool estado) {
    try {
        for (int r = 0; r < GridDatos->RowCount(); ++r) GridDatos->SetCheckBoxState(kColCheck, r, estado);
    } catch (const std::exception& e) {
        GuardarError("FCC_4", e.what(), QueryErrores(), VersionVentana());
    }
}

void TFormFiltroCatCuentas::ButtonSelTodosClick(QObject*) { MarcarTodos(true); }
void TFormFiltroCatCuentas::ButtonUnSelTodosClick(QObject*) { MarcarTodos(false); }

// Closes the dialog only with an answer in Resultado: the all key, or the list of checked ids.
// With nothing checked it gives a notice and stays open.
void TFormFiltroCatCuentas::ButtonAceptarClick(QObject*) {
    try {
        if (RadioMostTodos->Checked()) {
            // "All" needs a text of its own here, because callers read an empty Resultado as the
            // user going back.
            Resultado = "TODOS_QZV";
        } else {
            Resultado = IdsMarcados();
            if (Resultado.empty()) {
                Dialogs().ShowMessage(Traducir("ERROR_Almenos_sel_una_cat"), "", BoxIcon::Information, BoxButtons::Ok);
                // Resultado is empty at this point, so closing the window afterwards still counts
                // as no answer.
                return;
            }
        }
        ModalResult = mrOk;
        Close();
    } catch (const std::exception& e) {
        GuardarError("FCC_3", e.what(), QueryErrores(), VersionVentana());
    }
}

// Joins the ids of the checked rows in grid order, groups as well as categories. With 10 and 21
// checked and 22 not, the result is 10,21; with nothing checked it is "".
std::string TFormFiltroCatCuentas::IdsMarcados() const {
    std::string ids;
    for (int r = 0; r < GridDatos->RowCount(); ++r) {
        // The row with the message of an empty list has no check box and would otherwise be asked
        // for a state it lacks.
        if (!GridDatos->HasCheckBox(kColCheck, r) || !GridDatos->GetCheckBoxState(kColCheck, r)) continue;
        if (!ids.empty()) ids += ",";
        ids += GridDatos->Cell(kColId, r);
    }
    return ids;
}

// Offers the present choice to the template window and takes over the filter of the template
// chosen there. When none is chosen, the dialog stays as it was.
void TFormFiltroCatCuentas::ButtonPlantillasClick(QObject*) {
    try {
        // A filter template holds the comma list itself, "" for all.
        const std::string tipo = Modo == "CATEGORIES" ? "FILTRO_CATS" : "FILTRO_CUENTAS";
        std::string filtro;
        if (!DatosPlantillaElegida(MainForm->LiteQuery1, tipo, IdCuenta,
                                   RadioFiltrSeleccionados->Checked() ? IdsMarcados() : "", filtro))
            return;
        FiltroActual = filtro;
        // The template replaces the ids checked so far; it does not add to them. Seleccion has to
        // be renewed before the refill below, which checks the boxes from it.
        LeerSeleccion(FiltroActual);
        // Only the category mode offers "all": elsewhere an empty list
        // checks nothing.
        const bool todos = FiltroActual.empty() || FiltroActual == "TODOS_QZV";
        // Set before the refill, which looks at the radio button to decide whether the list is
        // shown at all.
        if (todos && Modo == "CATEGORIES") RadioMostTodos->SetChecked(true);
        else RadioFiltrSeleccionados->SetChecked(true);
        RadioMostTodosClick(nullptr);
    } catch (const std::exception& e) {
        GuardarError("FCC_5", e.what(), QueryErrores(), VersionVentana());
    }
}

void TFormFiltroCatCuentas::ButtonVolverClick(QObject*) {
    // The empty answer is what PedirFiltro goes by; it does not look at ModalResult.
    Resultado = "";
    ModalResult = mrCancel;
    Close();
}

// Paints the narrow type column of the category list. The id test skips the message of an empty
// list, which has no category behind it.
void TFormFiltroCatCuentas::GridDatosGetCellColor(QObject*, int ARow, int ACol, QBrush& ABrush, QFont&, QColor&) {
    if (!modoCategorias() || ACol != 2 || GridDatos->Cell(kColId, ARow).empty()) return;
    // Groups are tested first: their type cell holds -1, which the second test would turn into the
    // expense colour. A category with the type "1" gets the income colour.
    ABrush = QBrush(GridDatos->Cell(kColEsGrupo, ARow) == "1"   ? kColorGrupo
                    : GridDatos->Cell(kColTipoCat, ARow) == "1" ? kColorIngreso
                                                                : kColorGasto);
}

void TFormFiltroCatCuentas::GridDatosGetAlignment(QObject*, int, int ACol, Qt::Alignment& HAlign,
                                                  Qt::Alignment& VAlign) {
    // Column 3 holds the category names, indented by level, and the indent would not show in
    // centred text. The account list ends at column 2, so all of it is centred.
    HAlign = ACol == 3 ? Qt::AlignLeft : Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}
