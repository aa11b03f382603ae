// The history dialog: its window, the ranked list of an account's typed
// values of one kind, and the answer.
#include "movements/Formhistorico.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Lets the user pick again a value typed before. At each showing FormShow restores the size and
// FormActivate reads the grouped entries through the main window's query into the grid, two
// columns on show and two more kept out of sight. ButtonEscogerClick copies the selected row into
// Valor, Categoria and Otros and closes; going back empties all three. IdCuenta and Tipo must be
// set before the showing, as the query is run then.
TFormHistoricoValores* FormHistoricoValores = nullptr;

namespace {

constexpr int kColValor = 0;
constexpr int kColUsos = 1;
// Beyond the two columns the grid is set to show. FormActivate writes the category and further
// data here and ButtonEscogerClick reads them back, so both need the same numbers.
constexpr int kColCategoria = 20;
constexpr int kColOtros = 21;

std::string VersionVentana() { return MainForm ? MainForm->VersionTexto() : "??"; }
TLiteQuery* QueryErrores() { return MainForm ? MainForm->LiteQueryErrores : nullptr; }

}  // namespace

TFormHistoricoValores::TFormHistoricoValores() : TForm("FormHistoricoValores") {
    setWindowFlags(Qt::Tool);
    resize(600, 550);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PanelHistorico = new TPanel(this, "PanelHistorico");
    raiz->addWidget(PanelHistorico);
    auto* panel = new QVBoxLayout(PanelHistorico);

    LabelHistoricoTitulo = new TLabel(PanelHistorico, "LabelHistoricoTitulo", "Recently typed values");
    QFont titulo = LabelHistoricoTitulo->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    titulo.setBold(true);
    LabelHistoricoTitulo->setFont(titulo);
    panel->addWidget(LabelHistoricoTitulo);

    GridHistorico = new TAdvStringGrid(PanelHistorico, "GridHistorico", 2, 2);
    // Row 0 is the heading; ButtonEscogerClick uses this count to refuse it.
    GridHistorico->SetFixedRows(1);
    GridHistorico->SetColWidth(kColValor, 350);
    GridHistorico->SetColWidth(kColUsos, 100);
    panel->addWidget(GridHistorico, 1);

    auto* botones = new QHBoxLayout;
    ButtonVolver = new TButton(PanelHistorico, "ButtonVolver", "Back");
    ButtonVolver->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
    ButtonEscoger = new TButton(PanelHistorico, "ButtonEscoger", "Use this value");
    ButtonEscoger->setIcon(platform::StandardIcon(QStyle::SP_DialogOkButton));
    for (TButton* b : {ButtonVolver, ButtonEscoger}) {
        b->setIconSize(QSize(24, 24));
        b->setMinimumHeight(40);
    }
    botones->addStretch(1);
    botones->addWidget(ButtonVolver);
    botones->addWidget(ButtonEscoger);
    panel->addLayout(botones);

    ButtonEscoger->OnClick = [this](QObject* s) { ButtonEscogerClick(s); };
    ButtonVolver->OnClick = [this](QObject* s) { ButtonVolverClick(s); };
    // The clicked cell is not passed on: the choice goes by the grid's current row.
    QObject::connect(GridHistorico, &QTableWidget::cellDoubleClicked,
                     [this](int, int) { GridHistoricoDblClick(GridHistorico); });
    GridHistorico->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridHistoricoGetAlignment(s, r, c, h, v);
    };
    // Filled at every showing: the list is what the account typed by now.
    OnShow = [this](TForm* s) {
        FormShow(s);
        FormActivate(s);
    };
    DoCreate();
}

TFormHistoricoValores::~TFormHistoricoValores() { DoDestroy(); }

// Brings back the starting size at each showing, whatever the user had dragged it to. It has its
// own error code, and a failure here does not stop FormActivate from running next.
void TFormHistoricoValores::FormShow(TForm*) {
    try {
        resize(600, 550);
        PanelHistorico->resize(600, 550);
    } catch (const std::exception& e) {
        GuardarError("HIS_01", e.what(), QueryErrores(), VersionVentana());
    }
}

void TFormHistoricoValores::FormActivate(TForm*) {
    try {
        // A showing without entries leaves a message merged over two rows and two columns. The
        // cells are split first, or the new list would be laid out under that merge.
        GridHistorico->SplitAllCells();
        GridHistorico->SetColCount(2);
        GridHistorico->SetColWidth(kColValor, 350);
        GridHistorico->SetColWidth(kColUsos, 100);
        // Takes away the previous account's or kind's texts before anything can fail below.
        GridHistorico->ClearCells();
        // Caught at the end of this method, so the user sees an empty list and the log gets the
        // reason.
        if (!MainForm) throw std::runtime_error("No main window to read the history from");

        // Two calendar months back from today: on 15 March the list starts with entries of 15
        // January, that day included.
        const TDateTime desde = IncMonth(Today(), -2);
        TLiteQuery* q = MainForm->LiteQuery1;
        LimpiarSQL(q);
        // Equal value, category and further data are one entry; equal counts
        // by value, so the order does not change between showings.
        q->SQL.Add("SELECT aux_valor,aux_categoria,aux_otros,COUNT(_id) FROM CAMPOS_AUXILIARES "
                   "WHERE id_cuenta=:cuenta AND aux_tipo=:tipo AND aux_fecha>=:desde "
                   "GROUP BY aux_valor,aux_categoria,aux_otros ORDER BY 4 DESC,1");
        q->ParamByName("cuenta").SetString(IdCuenta);
        q->ParamByName("tipo").SetString(Tipo);
        q->ParamByName("desde").SetString(FechaSQL("INICIAL", desde));
        if (AbrirConsulta(q, 666, true) == FalloSQL) throw std::runtime_error("The history could not be read");

        if (q->Eof()) {
            // The message is no entry, so there is nothing to choose. The button comes back in the
            // other branch.
            ButtonEscoger->hide();
            GridHistorico->SetRowCount(2);
            GridHistorico->SetCell(0, 0, Traducir("HISTORIAL_No_data"));
            GridHistorico->MergeCells(0, 0, 2, 2);
        } else {
            // One row more than the entries, for the heading: 7 entries make 8 rows, filled from 1
            // to 7.
            GridHistorico->SetRowCount(q->RecordCount() + 1);
            GridHistorico->SetCell(kColValor, 0, Traducir("GENERAL_Nombre"));
            GridHistorico->SetCell(kColUsos, 0, Traducir("GENERAL_Cantidad"));
            for (int fila = 1; !q->Eof(); ++fila, q->Next()) {
                GridHistorico->SetCell(kColValor, fila, q->Fields(0).AsString());
                // The count is the fourth field of the SELECT but goes to the second column;
                // fields 1 and 2 go to the unseen ones.
                GridHistorico->SetCell(kColUsos, fila, q->Fields(3).AsString());
                GridHistorico->SetCell(kColCategoria, fila, q->Fields(1).AsString());
                GridHistorico->SetCell(kColOtros, fila, q->Fields(2).AsString());
            }
            // Row 1 is the most used entry, so the button works at once without a click on the
            // list.
            GridHistorico->SelectRow(1);
            ButtonEscoger->show();
        }
        CerrarConsulta(q);
    } catch (const std::exception& e) {
        GuardarError("HIS_02", e.what(), QueryErrores(), VersionVentana());
    }
}

// A row of -1, no selection, is refused by the same test as the heading.
void TFormHistoricoValores::ButtonEscogerClick(QObject*) {
    const int fila = GridHistorico->Row();
    // The heading is no entry.
    if (fila < GridHistorico->FixedRows() || fila >= GridHistorico->RowCount()) return;
    // All three come from the same row, so the category and further data belong to the value
    // chosen.
    Valor = GridHistorico->Cell(kColValor, fila);
    Categoria = GridHistorico->Cell(kColCategoria, fila);
    Otros = GridHistorico->Cell(kColOtros, fila);
    ModalResult = mrOk;
    Close();
}

// Empties the whole answer, since the caller tells a choice from a cancel by Valor.
void TFormHistoricoValores::ButtonVolverClick(QObject*) {
    Valor.clear();
    Categoria.clear();
    Otros.clear();
    ModalResult = mrCancel;
    Close();
}

// The test matters when the list is empty: the grid then has two rows, and row 1 would pass the
// check in ButtonEscogerClick although it holds no entry. The button's hidden state tells the two
// cases apart.
void TFormHistoricoValores::GridHistoricoDblClick(QObject*) {
    if (!ButtonEscoger->isHidden()) ButtonEscogerClick(ButtonEscoger);
}

void TFormHistoricoValores::GridHistoricoGetAlignment(QObject*, int ARow, int, Qt::Alignment& HAlign,
                                                      Qt::Alignment& VAlign) {
    // Other rows keep the horizontal alignment they came with. The message of an empty list sits
    // in row 0 and is centred as well.
    if (ARow == 0) HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}
