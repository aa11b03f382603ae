/*
 * Shows one account's initial balances by year and lets the user add, replace or delete them. Each
 * showing goes through FormShow, which refills the year list and calls CargarSaldos; the add and
 * delete handlers call it again after their own statement, so the grid is reread from the database
 * and not patched. All of them share the main window's LiteQuery1, so a result has to be read and
 * closed before the next statement is built. IdCuenta must be set before the window is shown. The
 * grid carries each row's _id in a hidden column, and that is how a selected row leads back to its
 * record.
 */
#include "accounts/Formsaldosiniciales.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/TextProperty.h"

using platform::TLiteQuery;

TFormSaldosIniciales* FormSaldosIniciales = nullptr;

namespace {

// The hidden column that keeps each row's id.
constexpr int ColumnaId = 25;

// Trims white space at both ends by way of QString, so a field holding only spaces counts as empty
// for the add handler.
std::string Recortar(const std::string& texto) { return QString::fromStdString(texto).trimmed().toStdString(); }

}  // namespace

TFormSaldosIniciales::TFormSaldosIniciales() : platform::TForm("FormSaldosIniciales") {
    setWindowFlags(Qt::Tool);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    PanelSaldosIniciales = new platform::TPanel(this, "PanelSaldosIniciales");
    exterior->addWidget(PanelSaldosIniciales);
    auto* layout = new QVBoxLayout(PanelSaldosIniciales);

    LabelTitulo = new platform::TLabel(PanelSaldosIniciales, "LabelTitulo");
    LabelTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo = LabelTitulo->font();
    titulo.setBold(true);
    // Scales whatever size the label's font already has: 10 points become 13.
    titulo.setPointSizeF(titulo.pointSizeF() * 1.3);
    LabelTitulo->setFont(titulo);
    layout->addWidget(LabelTitulo);

    AdvGroupBox1 = new QGroupBox(PanelSaldosIniciales);
    AdvGroupBox1->setObjectName("AdvGroupBox1");
    auto* anadir = new QGridLayout(AdvGroupBox1);
    Label1 = new platform::TLabel(AdvGroupBox1, "Label1");
    CBSaldosInicialesAno = new platform::TComboBox(AdvGroupBox1, "CBSaldosInicialesAno");
    Label2 = new platform::TLabel(AdvGroupBox1, "Label2");
    EditSaldoIniValor = new platform::TEdit(AdvGroupBox1, "EditSaldoIniValor");
    EditSaldoIniValor->setAlignment(Qt::AlignRight);
    ButtonSaldoInicialAnadir = new platform::TButton(AdvGroupBox1, "ButtonSaldoInicialAnadir");
    ButtonSaldoInicialAnadir->setIcon(platform::StandardIcon(QStyle::SP_DialogSaveButton));
    anadir->addWidget(Label1, 0, 0);
    anadir->addWidget(Label2, 0, 1);
    anadir->addWidget(CBSaldosInicialesAno, 1, 0);
    anadir->addWidget(EditSaldoIniValor, 1, 1);
    anadir->addWidget(ButtonSaldoInicialAnadir, 1, 2);
    layout->addWidget(AdvGroupBox1);

    AdvGroupBox2 = new QGroupBox(PanelSaldosIniciales);
    AdvGroupBox2->setObjectName("AdvGroupBox2");
    auto* lista = new QVBoxLayout(AdvGroupBox2);
    GridSaldosIniciales = new platform::TAdvStringGrid(AdvGroupBox2, "GridSaldosIniciales", 2, 2);
    // Whole-row, single selection matches the delete handler, which acts on one row and reads its
    // id and year whichever cell was clicked.
    GridSaldosIniciales->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSaldosIniciales->setSelectionMode(QAbstractItemView::SingleSelection);
    GridSaldosIniciales->horizontalHeader()->setStretchLastSection(true);
    GridSaldosIniciales->SetColWidth(0, 200);
    // Right-aligns the balance column, its heading included; the year column keeps the grid's
    // default.
    GridSaldosIniciales->OnGetAlignment = [](QObject*, int, int col, Qt::Alignment& horizontal, Qt::Alignment&) {
        if (col == 1) horizontal = Qt::AlignRight;
    };
    lista->addWidget(GridSaldosIniciales, 1);
    ButtonSaldosInicialesEliminar = new platform::TButton(AdvGroupBox2, "ButtonSaldosInicialesEliminar");
    ButtonSaldosInicialesEliminar->setIcon(platform::StandardIcon(QStyle::SP_TrashIcon));
    auto* eliminar = new QHBoxLayout;
    eliminar->addStretch();
    eliminar->addWidget(ButtonSaldosInicialesEliminar);
    lista->addLayout(eliminar);
    // The stretch of 1 gives spare height to the list, while the title, the entry box and the
    // button row keep theirs.
    layout->addWidget(AdvGroupBox2, 1);

    ButtonVolver = new platform::TButton(PanelSaldosIniciales, "ButtonVolver");
    ButtonVolver->setIcon(platform::StandardIcon(QStyle::SP_ArrowBack));
    auto* volver = new QHBoxLayout;
    volver->addStretch();
    volver->addWidget(ButtonVolver);
    layout->addLayout(volver);

    OnShow = [this](platform::TForm* sender) { FormShow(sender); };
    ButtonSaldoInicialAnadir->OnClick = [this](platform::TObject* s) { ButtonSaldoInicialAnadirClick(s); };
    ButtonSaldosInicialesEliminar->OnClick = [this](platform::TObject* s) { ButtonSaldosInicialesEliminarClick(s); };
    ButtonVolver->OnClick = [this](platform::TObject* s) { ButtonVolverClick(s); };
    EditSaldoIniValor->OnKeyPress = [this](platform::TObject* s, char32_t& k) { EditSaldoIniValorKeyPress(s, k); };
    CBSaldosInicialesAno->OnKeyPress = [this](platform::TObject* s, char32_t& k) { CBSaldosInicialesAnoKeyPress(s, k); };
    // Runs last, once the widgets exist and their handlers are connected.
    DoCreate();
}

TFormSaldosIniciales::~TFormSaldosIniciales() { DoDestroy(); }

// Prepares the window anew at each showing, because IdCuenta may name another account than last
// time. The resize comes before the move, since centring on the main window uses the window's own
// rect.
void TFormSaldosIniciales::FormShow(platform::TForm*) {
    resize(650, 580);
    PanelSaldosIniciales->resize(650, 580);
    if (MainForm)
        move(MainForm->geometry().center() - rect().center());
    // No account to show: the showing ends at once.
    if (IdCuenta.empty()) {
        Close();
        return;
    }
    const int ano = platform::DecodeDateTime(platform::Now()).year;
    CBSaldosInicialesAno->Clear();
    // Offers six years, newest first: in 2024 the list runs from 2026 down to 2021. Two future
    // years precede the current one, so index 2 below selects 2024. Changing the upper bound means
    // changing that index too.
    for (int a = ano + 2; a >= ano - 3; --a) CBSaldosInicialesAno->AddItem(std::to_string(a));
    CBSaldosInicialesAno->SetItemIndex(2);
    EditSaldoIniValor->SetText("");
    CargarSaldos(MainForm->LiteQuery1, GridSaldosIniciales);
}

// Runs two reads in turn on the same query: the account's currency and name, then its balances. An
// account missing from COMPTES closes the window; a failed read throws and ends in the log as
// SINI_01.
void TFormSaldosIniciales::CargarSaldos(TLiteQuery* query, platform::TAdvStringGrid* grid) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT moneda,nombre FROM COMPTES WHERE _id=" + TextoSQL(IdCuenta));
        if (AbrirConsulta(query, 666, true) != "") throw std::runtime_error("COMPTES could not be read");
        if (query->Eof()) {
            CerrarConsulta(query);
            Close();
            return;
        }
        // Copied out now because the query is reused for the balances below, where the currency is
        // appended to each value.
        const std::string moneda = query->FieldByName("moneda").AsString();
        // A line break where the title wraps, then the account's name.
        LabelTitulo->SetCaption(platform::UpperCase(Traducir("GENERAL_Saldos_inicial")) + "\n(" +
                                query->FieldByName("nombre").AsString() + ")");

        // Undoes the merged "no data" cell an earlier empty list may have left; otherwise the
        // headings and first row would be written into a merged area.
        grid->SplitAllCells();
        grid->SetRowCount(2);
        grid->ClearCells();
        grid->SetCell(0, 0, Traducir("FECHA_Ano"));
        grid->SetCell(1, 0, Traducir("GENERAL_Saldo_inicial"));

        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,sald_ini_ano,sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta=" +
                       TextoSQL(IdCuenta) + " ORDER BY sald_ini_ano DESC");
        if (AbrirConsulta(query, 666, true) != "") throw std::runtime_error("SALDOS_INICIALES could not be read");
        // Row 0 holds the headings, so data starts at 1. After the loop fila is one past the last
        // row: three balances leave it at 4, and a value still at 1 means there were none.
        int fila = 1;
        for (; !query->Eof(); query->Next(), ++fila) {
            grid->SetRowCount(fila + 1);
            grid->SetCell(ColumnaId, fila, query->FieldByName("_id").AsString());
            grid->SetCell(0, fila, query->FieldByName("sald_ini_ano").AsString());
            grid->SetCell(1, fila, query->FieldByName("sald_ini_valor").AsString() + moneda);
        }
        CerrarConsulta(query);
        if (fila == 1) {
            grid->SetCell(0, 0, Traducir("SALDOS_INI_Ningun_dato"));
            // Spreads the message over both rows and every column, covering the balance heading as
            // well.
            grid->MergeCells(0, 0, grid->ColCount(), 2);
        }
    } catch (const std::exception& e) {
        GuardarError("SINI_01", e.what(), query, MainForm->VersionTexto());
    }
}

// Saves the typed balance for the chosen year. A year that already has a row is updated and any
// other is inserted, so entering 2024 twice changes the first figure instead of adding a second
// row.
void TFormSaldosIniciales::ButtonSaldoInicialAnadirClick(platform::TObject*) {
    TLiteQuery* query = MainForm->LiteQuery1;
    try {
        const std::string ano = Recortar(CBSaldosInicialesAno->Text());
        const std::string valorTecleado = Recortar(EditSaldoIniValor->Text());
        if (ano.empty() || valorTecleado.empty()) return;
        // Both are placed as bare numbers: a text that is not a plain decimal
        // fails like the statement it would have broken.
        std::string valor;
        try {
            // Called only for its check: it throws when the year is not a number, and the UPDATE
            // below relies on that when it places ano as it stands.
            NumeroSQL(ano);
            // A decimal comma is turned into a point first, so "12,50" is checked and stored as
            // 12.50.
            valor = NumeroSQL(ComaAPunto(valorTecleado));
        } catch (const ENumeroNoValido& e) {
            FalloNumeroSQL(query, e);
            CargarSaldos(query, GridSaldosIniciales);
            return;
        }

        MainForm->ConsultarSaldosIniciales(query, IdCuenta, ano, "");
        const bool existe = !query->Eof();
        // The id must be taken before the query is closed, as it picks the row to update.
        const std::string id = existe ? query->FieldByName("_id").AsString() : "";
        CerrarConsulta(query);

        if (!existe) {
            MainForm->InsertarSaldoInicial(query, IdCuenta, ano, valor);
        } else {
            LimpiarSQL(query);
            query->SQL.Add("UPDATE SALDOS_INICIALES SET sald_ini_ano=" + ano + ",sald_ini_valor=" +
                           EscaparComillas(valor) + ",sync_mod=0 WHERE _id=" + TextoSQL(id));
            EjecutarSQL(query, "ERROR al updatar saldos iniciales", true);
        }
        CargarSaldos(query, GridSaldosIniciales);
    } catch (const std::exception& e) {
        GuardarError("SINI_02", e.what(), MainForm->LiteQueryErrores, MainForm->VersionTexto());
    }
}

void TFormSaldosIniciales::ButtonSaldosInicialesEliminarClick(platform::TObject*) {
    TLiteQuery* query = MainForm->LiteQuery1;
    try {
        const int fila = GridSaldosIniciales->Row();
        const std::string id = GridSaldosIniciales->Cell(ColumnaId, fila);
        const std::string ano = GridSaldosIniciales->Cell(0, fila);
        // The heading row is never given an id, so pressing delete there, or on an empty list,
        // does nothing.
        if (id.empty() || ano.empty()) return;
        if (platform::Dialogs().ShowMessage(Traducir("SALDOS_INI_Seguro_eliminar"), "", platform::BoxIcon::Warning,
                                            platform::BoxButtons::YesNo) != platform::BoxAnswer::Yes)
            return;
        {
            // Keeps the delete and its upload note in one transaction, so that they are committed
            // together. The list is reloaded only after this block has ended.
            platform::TTransaction borrado(query->Connection);
            LimpiarSQL(query);
            query->SQL.Add("DELETE FROM SALDOS_INICIALES WHERE _id=" + TextoSQL(id));
            // Only a row that is really gone is announced to the service.
            if (EjecutarSQL(query, "ERROR al eliminar el saldo", true) == "")
                MainForm->AnotarASubir(query, "SALDOS_INICIALES", id, "ELIMINAR", IdCuenta);
            borrado.Commit();
        }
        CargarSaldos(query, GridSaldosIniciales);
    } catch (const std::exception& e) {
        GuardarError("SINI_03", e.what(), MainForm->LiteQueryErrores, MainForm->VersionTexto());
    }
}

void TFormSaldosIniciales::ButtonVolverClick(platform::TObject*) {
    // Set before closing, so the modal call ends with mrOk.
    ModalResult = platform::mrOk;
    Close();
}

// Lets through digits, backspace (8), comma, point and minus; setting Key to 0 discards the rest.
// It judges single characters, so "1-2,," can still be typed, and NumeroSQL decides on the whole
// text when saving.
void TFormSaldosIniciales::EditSaldoIniValorKeyPress(platform::TObject*, char32_t& Key) {
    const bool aceptada = (Key >= U'0' && Key <= U'9') || Key == 8 || Key == U',' || Key == U'.' || Key == U'-';
    if (!aceptada) Key = 0;
}

// Discards typed characters, so the year comes from the list.
void TFormSaldosIniciales::CBSaldosInicialesAnoKeyPress(platform::TObject*, char32_t& Key) { Key = 0; }
