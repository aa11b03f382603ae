// The movement editor on the real window: opening the expense and income
// pages, a new movement prepared, a stored one loaded without firing any
// change handler, the category and payment pickers, the repetition
// controls, the key filters and the calculator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QDate>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formcalculadora.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace {

using V = std::vector<std::string>;
using platform::TImagePicker;

// The picker's day as text in the SIN_HORA form, such as "2026-03-07", so the tests compare days
// as plain strings and a time of day left in the picker does not matter.
std::string Dia(const platform::TDateTimePicker* p) { return FechaSQL("SIN_HORA", p->Date()); }

// The entries in the order they are listed, so one comparison with a vector checks the texts,
// their number and their order together.
std::vector<std::string> Textos(const QComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
}

// A key pressed and released on a control, as the keyboard sends it.
void Tecla(QWidget* w, int key, const QString& texto = {}) {
    // sendEvent delivers the event before it returns, so a test can read the control's new state
    // on its next line without running the event loop.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

// The characters travel as the text of the event with no real key code, so they reach the control
// one at a time and a filter judges them one at a time. They go in at the control's current cursor
// position.
void Teclear(QWidget* w, const std::string& texto) {
    for (QChar c : QString::fromStdString(texto)) Tecla(w, Qt::Key_unknown, QString(c));
}

// The main window over account A ("Casa") with its categories and payment
// methods; account B ("Banco") is the other side of transfers. Today is
// 7 March 2026.
class Editor : public ::testing::Test {
protected:
    // The schema and the language must be stored before Start, and MainForm is read after it. The
    // two accounts are inserted but not loaded: a test calls Abrir when its rows are in place, and
    // one test relies on CATEGORIES still being empty here.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        m = MainForm;
        Cuenta("A", "Casa");
        Cuenta("B", "Banco");
    }

    // orden is the account's category order: with 0 the pickers list the most used category first,
    // with 1 they list by name. PickersListTheLiveCategoriesInTheAccountsOrder checks both.
    void Cuenta(const std::string& id, const std::string& nombre, int orden = 0) {
        shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales,compt_tipo_orden) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(nombre) + ",'€','dd/MM/yyyy',2," + std::to_string(orden) + ")");
    }
    // tipo is 0 for an expense and 1 for an income, usos is the use count the pickers sort by,
    // datos 1 marks a vehicle with its fuel tab, baja 1 a soft-deleted row and catTipo 1 a group.
    // The arguments do not follow the column order of the INSERT, so take care when adding one.
    void Cat(const std::string& id, const std::string& nombre, const std::string& icono, int tipo, int usos,
             int datos = 0, int baja = 0, int catTipo = 0, const std::string& cuenta = "A") {
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,baja,id_cuenta,"
                   "counter_sels,cat_tipo) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(nombre) + "," + TextoSQL(icono) + "," + std::to_string(tipo) + "," +
                   std::to_string(datos) + "," + std::to_string(baja) + "," + TextoSQL(cuenta) + "," +
                   std::to_string(usos) + "," + std::to_string(catTipo) + ")");
    }
    // defecto 1 marks the account's default method and baja 1 a soft-deleted one. The pickers
    // leave out the soft-deleted ones, even when they are also the default.
    void Pago(const std::string& id, const std::string& nombre, const std::string& icono, int defecto, int baja = 0,
              const std::string& cuenta = "A") {
        shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono,fp_baja) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(nombre) + "," + std::to_string(defecto) +
                   "," + TextoSQL(icono) + "," + std::to_string(baja) + ")");
    }
    // The usual account: the most used category is an income; the default
    // payment method is not the first by name.
    void Datos() {
        // Casa and Coche tie at 4 uses, so their order comes from the name, and Cafe with 0 uses
        // comes last. By use the picker reads Sueldo, Casa, Coche, Cafe.
        Cat("C-SUELDO", "Sueldo", "icono_dinero", 1, 9);
        Cat("C-CASA", "Casa", "icono_casa", 0, 4);
        Cat("C-COCHE", "Coche", "icono_gasolinera", 0, 4, 1);
        Cat("C-CAFE", "Cafe", "icono_cafe", 0, 0);
        // This row and the next two must never be listed: one is soft-deleted, one is a group and
        // one belongs to account B. Their counts of 20, 30 and 50 beat Sueldo's 9, so any of them
        // let through by mistake would land in first place and fail the checks on the first entry.
        Cat("C-VIEJA", "Antigua", "icono_carrito", 0, 20, 0, 1);
        Cat("G-GRUPO", "Grupo", "icono_carrito", 0, 30, 0, 0, 1);
        Cat("C-OTRA", "Ajena", "icono_carrito", 0, 50, 0, 0, 0, "B");
        Pago("FP-EFECTIVO", "Efectivo", "icono_dinero", 0);
        Pago("FP-TARJETA", "Tarjeta", "icono_tarjeta_credito", 1);
        Pago("FP-BANCO", "Banco", "icono_banco", 0);
        Pago("FP-BAJA", "Antigua", "icono_banco", 0, 1);
    }
    // ASSERT_TRUE returns from this helper alone: a failed load marks the test as failed, but the
    // test body goes on running after the call.
    void Abrir(const std::string& cuenta = "A") { ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, cuenta)); }
    // A stored movement; empty texts go in as NULL.
    void Mov(const std::string& id, const std::string& campos, const std::string& valores) {
        // campos and valores are pasted in as SQL, so texts in valores bring their own quotes, and
        // both lists must match in number and order. The id and account A are added here and must
        // not be repeated in campos.
        shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta," + campos + ") VALUES(" + TextoSQL(id) + ",'A'," + valores +
                   ")");
    }
    // valor is pasted unquoted, so it has to be a number written as text. periodo is the index of
    // the interval picker: 0 day, 1 week, 2 month, 3 year. "2" with 1 therefore means every two
    // weeks.
    void Rep(const std::string& id, const std::string& valor, int periodo, const std::string& proxima) {
        shell.Exec("INSERT INTO REPETICIONES(_id,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) VALUES(" +
                   TextoSQL(id) + "," + valor + "," + std::to_string(periodo) + "," + TextoSQL(proxima) + ",'A')");
    }
    // Writes the row and no file on disk; a test that needs the file creates it itself. tipo 20 is
    // the movement's photo and 1 an attachment. An owner of "-1" stands for a movement that has
    // not been saved yet.
    void Fichero(const std::string& id, const std::string& dueno, int tipo, const std::string& ext,
                 const std::string& cuenta = "A") {
        shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,"
                   "file_fecha_creacion) VALUES(" +
                   TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(dueno) + "," + std::to_string(tipo) +
                   ",'f'," + TextoSQL(ext) + ",'2026-03-01 10:00:00')");
    }
    // The texts of the boxes shown so far, in order. They pile up over a test, so a test that
    // checks boxes more than once clears shown in between or counts on none having appeared.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }
    // The movement list's grid with one row whose hidden id cell is given.
    void FilaLista(const std::string& id) {
        // The grid may not have been built yet, so it is made on the first call and kept in the
        // window's own pointer; later calls reuse it and overwrite the same row.
        if (!m->GridMenuGastIngrResumen)
            m->GridMenuGastIngrResumen =
                new platform::TAdvStringGrid(m->PaginaMenuGastIngrResumen, "GridMenuGastIngrResumen", 5, 2);
        auto* g = m->GridMenuGastIngrResumen;
        g->SetRowCount(2);
        g->SetCell(0, 1, "row");
        // The edit button takes the movement's id from column 25 of the selected row. The row is
        // therefore selected after its cells are written, and an empty id stands for a row that is
        // no movement.
        g->SetCell(25, 1, id);
        g->SetRow(1);
    }
    // Counts the log rows whose err_tipo ends in a colon and the tag. The colon keeps tags apart:
    // "52" matches a text ending in ":52" but not one ending in ":152".
    int Errores(const std::string& tag) const {
        return std::stoi(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE " + TextoSQL("%:" + tag)));
    }

    Shell shell;
    // Set in SetUp to the global window once the shell has started it; the tests borrow it and do
    // not delete it.
    TMainForm* m = nullptr;
};

}  // namespace

TEST_F(Editor, TheRibbonButtonWantsCategories) {
    // No row in CATEGORIES at all: the message in capitals, and no page changes.
    m->IdCuentaActual = "A";
    // The starting page is remembered rather than named, so the check that nothing moved does not
    // depend on which page the window opens with.
    const std::string antes = ActiveName(m->PagerPrincipal);
    m->ButtonAnadirGastosIngresos->Click();
    EXPECT_EQ(Boxes(), V{"YOU NEED TO CREATE AT LEAST ONE CATEGORY FIRST."});
    EXPECT_EQ(shell.app.dialogs.shown.at(0).icon, platform::BoxIcon::Information);
    EXPECT_EQ(shell.app.dialogs.shown.at(0).buttons, platform::BoxButtons::Ok);
    EXPECT_EQ(ActiveName(m->PagerPrincipal), antes);
    // Without this the check above would prove nothing: if the window already stood on the
    // operations page, a button that wrongly switched to it would look as if it had done nothing.
    EXPECT_NE(antes, "PaginaOperaciones");

    // Any row counts, even a group or the soft-deleted transfer category the
    // account gets when it is loaded.
    Abrir();
    // The box from the first click is still in the list; it is cleared so that the empty result
    // below speaks for the second click alone.
    shell.app.dialogs.shown.clear();
    // The editor page is put in front on purpose, so that finding the list page active afterwards
    // shows that the button brought it there.
    m->PagerMenuGastosIngresos->SetActivePage(m->PaginaMenuGastIngrAnadir);
    m->ButtonAnadirGastosIngresos->Click();
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(ActiveName(m->PagerPrincipal), "PaginaOperaciones");
    EXPECT_EQ(ActiveName(m->PagerMenu), "PaginaAnadirGastoIngreso");
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
    // The list and the editor are switched by code only.
    EXPECT_EQ(VisibleTabs(m->PagerMenuGastosIngresos), V{});
}

// Everything an earlier editing could leave behind is planted first, then one press of the add
// button has to reset all of it. A new field or flag of the editor should be dirtied before the
// press and checked after it.
TEST_F(Editor, ANewMovementFromTheAddButton) {
    Datos();
    Abrir();
    // Leftovers of an earlier editing that was never saved, and another account's.
    Fichero("F-FOTO", "-1", 20, "jpg");
    // Of the four rows, the two with owner "-1" in account A must go. F-GUARDADO belongs to a
    // stored movement and F-AJENO to account B, so clearing by owner alone or by account alone
    // would delete one row too many.
    Fichero("F-ADJ", "-1", 1, "pdf");
    Fichero("F-GUARDADO", "M-X", 1, "pdf");
    Fichero("F-AJENO", "-1", 1, "pdf", "B");
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete and no longer open when the button empties the folder.
    std::ofstream(shell.app.Path("data/Attach/temp/F-ADJ.pdf")) << "x";
    // This file has no row in FICHEROS. It shows that the folder itself is emptied, not just the
    // files that the deleted rows name.
    std::ofstream(shell.app.Path("data/Attach/temp/suelto.txt")) << "x";
    for (auto* e : {m->EditIngrGastCantidad, m->EditMenuGastIngrAnadirNombre, m->EditMenuGastIngrAnadirNotas,
                    m->EditIngrGastKilometres, m->EditIngrGastVolumen, m->EditIngrGastCoste})
        e->SetText("old");
    m->ButtonOpGastrIngrAnadirEliminar->show();
    m->LabelMenuGastIngrIdSel->SetCaption("M-OLD");
    m->RutaFotoMov = "old.jpg";
    // Flags and link of a movement loaded earlier. Left as they are, they would make the new
    // movement look as if it had a changed photo and a link to M-OLD.
    m->MovTieneFoto = m->FotoCambiada = true;
    m->EnlaceMovCargado = "M-OLD";
    m->CantidadMovCargado = 5;

    m->ButtonMenuGastIngrAnadirClick(m->ButtonMenuGastIngrAnadir);

    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    EXPECT_EQ(m->OrigenMovimiento, "GASTOS");
    for (auto* e : {m->EditIngrGastCantidad, m->EditMenuGastIngrAnadirNombre, m->EditMenuGastIngrAnadirNotas,
                    m->EditIngrGastKilometres, m->EditIngrGastVolumen, m->EditIngrGastCoste})
        EXPECT_EQ(e->Text(), "") << e->objectName().toStdString();
    EXPECT_EQ(Dia(m->DTMenuIngrGastFecha), "2026-03-07");
    // The most used category is first; the type follows it.
    EXPECT_EQ(m->CBMenuGastIngrAnadirCategoria->ItemIndex(), 0);
    EXPECT_EQ(m->IdsCategoriasMov->Items().at(0), "C-SUELDO");
    EXPECT_EQ(Textos(m->CBMenuGastIngrAnadirTipo), (V{"Expense", "Income"}));
    // Index 1 is Income, taken from C-SUELDO, which has tipo 1 and is first with its 9 uses.
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 1);
    // The default payment method.
    EXPECT_EQ(m->CBMenuGastIngrAnadirFormaPago->currentText().toStdString(), "Tarjeta");
    EXPECT_TRUE(m->ButtonMenuGastIngrAnadirRepNo->Checked());
    EXPECT_FALSE(m->ButtonMenuGastIngrAnadirRepSi->Checked());
    EXPECT_TRUE(m->GroupBoxMenuGastIngrAnadirRepeticion->isHidden());
    EXPECT_EQ(m->EditMenuGastIngrRepSeRepite->Text(), "1");
    EXPECT_EQ(Textos(m->CBMenuGastIngrRepSeRepiteIntervalo), (V{"Day", "Week", "Month", "Year"}));
    // Index 2 is Month, so together with the count of 1 the proposal is once a month.
    EXPECT_EQ(m->CBMenuGastIngrRepSeRepiteIntervalo->ItemIndex(), 2);
    // The add button proposes the same day a month later.
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-04-07");
    // The limit day starts two months after today: from 7 March to 7 May, one month past the
    // proposed next day of 7 April.
    EXPECT_EQ(Dia(m->DTPicketGastIngrFechaLimite), "2026-05-07");
    EXPECT_FALSE(m->CheckBoxGastIngrCrearRepeticiones->isHidden());
    EXPECT_FALSE(m->CheckBoxGastIngrCrearRepeticiones->Checked());
    EXPECT_TRUE(m->Label119->isHidden());
    EXPECT_TRUE(m->DTPicketGastIngrFechaLimite->isHidden());
    EXPECT_TRUE(m->LabelOpMovGastIngrTransferencia->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{m->CBMenuGastIngrAnadirCategoria, m->CBMenuGastIngrAnadirFormaPago,
                                                      m->Label8})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(m->ButtonOpGastrIngrAnadirEliminar->isHidden());
    EXPECT_EQ(m->LabelMenuGastIngrIdSel->Caption(), "");
    EXPECT_EQ(m->RutaFotoMov, "");
    EXPECT_FALSE(m->MovTieneFoto);
    EXPECT_FALSE(m->FotoCambiada);
    EXPECT_EQ(m->EnlaceMovCargado, "");
    EXPECT_EQ(m->CantidadMovCargado, 0);
    // A new movement keeps its photo in the temporary folder until it is saved; loading a stored
    // one switches this to DirAdjuntos.
    EXPECT_EQ(m->CarpetaFotoActual, m->DirAdjuntosTemp);
    // The account's waiting files are gone, rows and folder alike.
    EXPECT_EQ(shell.Column("SELECT _id FROM FICHEROS ORDER BY _id"), (V{"F-AJENO", "F-GUARDADO"}));
    EXPECT_TRUE(QDir(QString::fromStdString(m->DirAdjuntosTemp)).isEmpty());
    // Not a vehicle: the repetition tab, no fuel tab.
    EXPECT_EQ(VisibleTabs(m->PagerGastIngrOtrosExtras), V{"PaginaGastIngrAnadirRepeticion"});
    EXPECT_EQ(Boxes(), V{});

    // Prepared on its own (as the search does) the next day is tomorrow.
    m->PrepararFormMovimiento();
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-03-08");
}

TEST_F(Editor, ThePaymentMethodIsTheDefaultOrTheFirst) {
    const struct {
        const char* caso;
        int defecto;  // fp_defecto of "Zeta"
        int baja;     // fp_baja of "Zeta"
        const char* elegido;
    } casos[] = {
        {"a default", 1, 0, "Zeta"},
        {"no default", 0, 0, "Alfa"},
        {"the default is soft-deleted", 1, 1, "Alfa"},
    };
    Cat("C-1", "Uno", "icono_casa", 0, 0);
    Abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        shell.Exec("DELETE FROM FORMA_DE_PAGO");
        // Zeta is inserted before Alfa and sorts after it, so "first" in the cases without a
        // usable default means first by name, not first stored.
        Pago("FP-Z", "Zeta", "icono_banco", c.defecto, c.baja);
        Pago("FP-A", "Alfa", "icono_dinero", 0);
        // Another account's default is not this one's.
        Pago("FP-B", "Beta", "icono_dinero", 1, 0, "B");
        // Preparing the form reads the payment methods again, so the rows changed by each case
        // count without loading the account anew.
        m->PrepararFormMovimiento();
        EXPECT_EQ(m->CBMenuGastIngrAnadirFormaPago->currentText().toStdString(), c.elegido);
    }
    // No payment method at all: none chosen.
    shell.Exec("DELETE FROM FORMA_DE_PAGO");
    m->PrepararFormMovimiento();
    EXPECT_EQ(m->CBMenuGastIngrAnadirFormaPago->Count(), 0);
    // An empty picker has to end at -1, not at 0, because there is no entry that index 0 could
    // point to.
    EXPECT_EQ(m->CBMenuGastIngrAnadirFormaPago->ItemIndex(), -1);
}

// The order of the cases matters: the vehicle brings up the fuel tab, the income has to hide it
// and fall back to the repetition tab, and the last case turns the type back to an expense, which
// the checks after the loop build on.
TEST_F(Editor, TheCategoryDecidesTheTypeAndTheFuelTab) {
    Datos();
    Abrir();
    m->PrepararFormMovimiento();
    auto* cat = m->CBMenuGastIngrAnadirCategoria;
    const struct {
        const char* id;
        int tipo;
        V pestanas;
        const char* activa;
    } casos[] = {
        {"C-COCHE", 0, {"PaginaGastIngrAnadirRepeticion", "PaginaGastIngrAnadirDatosGasofa"},
         "PaginaGastIngrAnadirDatosGasofa"},
        {"C-SUELDO", 1, {"PaginaGastIngrAnadirRepeticion"}, "PaginaGastIngrAnadirRepeticion"},
        {"C-CASA", 0, {"PaginaGastIngrAnadirRepeticion"}, "PaginaGastIngrAnadirRepeticion"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // As the user picks it.
        cat->setCurrentIndex(m->IdsCategoriasMov->IndexOf(c.id));
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user. The signal is sent by hand so that the window's change handler runs as it
        // would after a real pick.
        emit cat->activated(cat->currentIndex());
        EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), c.tipo);
        EXPECT_EQ(VisibleTabs(m->PagerGastIngrOtrosExtras), c.pestanas);
        EXPECT_EQ(ActiveName(m->PagerGastIngrOtrosExtras), c.activa);
    }
    // While a movement loads the handler leaves everything as it is.
    m->CargandoMovimiento = true;
    // The loop ended on C-CASA with type 0. C-SUELDO is an income, so if the handler did not stop
    // at the flag the type would turn to 1.
    cat->SetItemIndex(m->IdsCategoriasMov->IndexOf("C-SUELDO"));
    m->CBMenuGastIngrAnadirCategoriaChange(cat);
    m->CargandoMovimiento = false;
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 0);
    // No category chosen: nothing either.
    cat->SetItemIndex(-1);
    m->CBMenuGastIngrAnadirCategoriaChange(cat);
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 0);
    EXPECT_EQ(Errores("67"), 0);
}

TEST_F(Editor, PickersListTheLiveCategoriesInTheAccountsOrder) {
    Datos();
    // A tie in use is broken by name; ids with an apostrophe are plain texts.
    Cat("C-TIE'1", "Bazar", "icono_carrito", 0, 4);
    Cuenta("N'1", "Por nombre", 1);
    // In this account the two orders disagree: Beta has 9 uses and Alfa none, so Alfa in first
    // place proves that the list goes by name. The group and the soft-deleted row have to stay out
    // here as well.
    Cat("N-B", "Beta", "icono_casa", 0, 9, 0, 0, 0, "N'1");
    Cat("N-A", "Alfa", "icono_cafe", 0, 0, 0, 0, 0, "N'1");
    Cat("N-G", "Grupo", "icono_cafe", 0, 0, 0, 0, 1, "N'1");
    Cat("N-X", "Baja", "icono_cafe", 0, 0, 0, 1, 0, "N'1");
    Abrir();  // adds the soft-deleted transfer category of A

    const struct {
        const char* cuenta;
        V nombres;
        V ids;
    } casos[] = {
        {"A", {"Sueldo", "Bazar", "Casa", "Coche", "Cafe"}, {"C-SUELDO", "C-TIE'1", "C-CASA", "C-COCHE", "C-CAFE"}},
        {"N'1", {"Alfa", "Beta"}, {"N-A", "N-B"}},
        // No account row: by use.
        {"NINGUNA", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        TImagePicker picker(nullptr, "picker");
        picker.Images = m->ImageListIconos;
        // Both the picker and the id list start with an old entry. The last argument, true, asks
        // for them to be emptied first, which must happen even for NINGUNA, where nothing is added
        // afterwards.
        picker.AddItem("left over", -1);
        platform::TStringList ids;
        ids.Add("left over");
        m->CargarSelectorCategorias("CATEGORIES", &picker, &ids, c.cuenta, m->LiteQuery1, true);
        EXPECT_EQ(Textos(&picker), c.nombres);
        // The two lists run in parallel: entry i of the picker has its id at position i. The
        // editor finds the chosen id that way, so both must always be filled and emptied together.
        EXPECT_EQ(ids.Items(), c.ids);
        // Painting must be on again when the load returns, also for an account with nothing to
        // list; otherwise the picker would stay frozen on the screen.
        EXPECT_TRUE(picker.updatesEnabled());
    }

    // The icon of each entry, and items added after what is there without limpiar.
    TImagePicker picker(nullptr, "picker");
    picker.Images = m->ImageListIconosPetit;
    platform::TStringList ids;
    m->CargarSelectorCategorias("FORMA_DE_PAGO", &picker, &ids, "A", m->LiteQuery1, true);
    EXPECT_EQ(Textos(&picker), (V{"Banco", "Efectivo", "Tarjeta"}));
    EXPECT_EQ(ids.Items(), (V{"FP-BANCO", "FP-EFECTIVO", "FP-TARJETA"}));
    EXPECT_EQ(picker.ImageIndex(0), m->IndiceIcono("icono_banco"));
    EXPECT_EQ(picker.ImageIndex(2), m->IndiceIcono("icono_tarjeta_credito"));
    EXPECT_FALSE(picker.itemIcon(0).isNull());
    // With false the new entries go after the three payment methods, so Alfa and Beta take
    // positions 3 and 4 in both lists, and the icons below are looked up at those positions.
    m->CargarSelectorCategorias("CATEGORIES", &picker, &ids, "N'1", m->LiteQuery1, false);
    EXPECT_EQ(Textos(&picker), (V{"Banco", "Efectivo", "Tarjeta", "Alfa", "Beta"}));
    EXPECT_EQ(ids.Items(), (V{"FP-BANCO", "FP-EFECTIVO", "FP-TARJETA", "N-A", "N-B"}));
    EXPECT_EQ(picker.ImageIndex(3), m->IndiceIcono("icono_cafe"));
    EXPECT_EQ(picker.ImageIndex(4), m->IndiceIcono("icono_casa"));
    EXPECT_EQ(Errores("34"), 0);

    // The account's order flag is read afresh each time.
    shell.Exec("UPDATE COMPTES SET compt_tipo_orden=1 WHERE _id='A'");
    // The account is not loaded again after the UPDATE. A flag kept from Abrir would still give
    // the order by use, with Sueldo in front.
    m->PrepararFormMovimiento();
    EXPECT_EQ(Textos(m->CBMenuGastIngrAnadirCategoria), (V{"Bazar", "Cafe", "Casa", "Coche", "Sueldo"}));
    EXPECT_EQ(m->IdsCategoriasMov->Items(), (V{"C-TIE'1", "C-CAFE", "C-CASA", "C-COCHE", "C-SUELDO"}));
    // The first is an expense now.
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 0);
}

TEST_F(Editor, AStoredMovementLoadsEveryField) {
    // The Spanish notation is chosen before the load, since the stored numbers turn into text
    // during it: 52.5 has to appear as "52,5", with a decimal comma.
    shell.app.UseLocale(platform::LocaleEsES());
    Datos();
    Abrir();
    Rep("R-1", "2", 1, "2026-05-01");
    Mov("M-1",
        "mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_notas,mov_id_repeticion,"
        "mov_enlazado_con,mov_gasofa_mileage,mov_gasofa_volum,mov_gasofa_coste_litro",
        "'Gasolina',52.5,'2026-03-01','C-COCHE',0,'FP-BANCO','con Ana','R-1','-1',1500,35.25,1.49");
    FilaLista("M-1");

    // Every change handler of the editor counts its runs.
    int disparos = 0;
    // Replaces a handler with one that counts and then calls the old one. The capture copies the
    // old handler before the assignment takes place, so the wrapper calls that copy and not
    // itself.
    auto contar = [&disparos](std::function<void(QObject*)>& h) {
        h = [&disparos, viejo = h](QObject* s) {
            ++disparos;
            if (viejo) viejo(s);
        };
    };
    contar(m->CBMenuGastIngrAnadirCategoria->OnChange);
    contar(m->CBMenuGastIngrAnadirTipo->OnChange);
    contar(m->CBMenuGastIngrAnadirFormaPago->OnChange);
    contar(m->CBMenuGastIngrRepSeRepiteIntervalo->OnChange);
    contar(m->ButtonMenuGastIngrAnadirRepSi->OnClick);
    contar(m->ButtonMenuGastIngrAnadirRepNo->OnClick);
    contar(m->CheckBoxGastIngrCrearRepeticiones->OnClick);
    contar(m->DTMenuIngrGastFecha->OnChange);

    // One press covers the whole path: the id is read from the selected row, the form is prepared,
    // the movement is loaded and the editor page is shown.
    m->ButtonMenuGastIngrEditarClick(m->ButtonMenuGastIngrEditar);

    // Checked before the interval is changed further down, because that change runs one of the
    // counted handlers. Setting the controls during a load must run none, or a handler could
    // overwrite stored values with worked out ones.
    EXPECT_EQ(disparos, 0);
    EXPECT_FALSE(m->CargandoMovimiento);
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    EXPECT_EQ(m->OrigenMovimiento, "GASTOS");
    EXPECT_EQ(m->LabelMenuGastIngrIdSel->Caption(), "M-1");
    EXPECT_FALSE(m->ButtonOpGastrIngrAnadirEliminar->isHidden());
    EXPECT_EQ(m->EditMenuGastIngrAnadirNombre->Text(), "Gasolina");
    EXPECT_EQ(m->EditIngrGastCantidad->Text(), "52,5");
    // The stored amount is also kept as a number, apart from the text in the field, so it does not
    // depend on the locale or on what is typed later.
    EXPECT_EQ(m->CantidadMovCargado, 52.5);
    EXPECT_EQ(Dia(m->DTMenuIngrGastFecha), "2026-03-01");
    EXPECT_EQ(m->EditMenuGastIngrAnadirNotas->Text(), "con Ana");
    EXPECT_EQ(m->IdsCategoriasMov->Items().at(m->CBMenuGastIngrAnadirCategoria->ItemIndex()), "C-COCHE");
    EXPECT_EQ(m->CBMenuGastIngrAnadirFormaPago->currentText().toStdString(), "Banco");
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 0);
    // A vehicle: its fuel tab comes first, with the stored figures.
    EXPECT_EQ(ActiveName(m->PagerGastIngrOtrosExtras), "PaginaGastIngrAnadirDatosGasofa");
    EXPECT_EQ(m->EditIngrGastKilometres->Text(), "1500");
    EXPECT_EQ(m->EditIngrGastVolumen->Text(), "35,25");
    EXPECT_EQ(m->EditIngrGastCoste->Text(), "1,49");
    // The repetition as stored: the next day is not worked out again from
    // the day, the count and the interval (which would give 15 March).
    EXPECT_TRUE(m->ButtonMenuGastIngrAnadirRepSi->Checked());
    EXPECT_FALSE(m->GroupBoxMenuGastIngrAnadirRepeticion->isHidden());
    EXPECT_EQ(m->EditMenuGastIngrRepSeRepite->Text(), "2");
    EXPECT_EQ(m->CBMenuGastIngrRepSeRepiteIntervalo->ItemIndex(), 1);
    EXPECT_EQ(m->CBMenuGastIngrRepSeRepiteIntervalo->Text(), "Week");
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-05-01");
    EXPECT_FALSE(m->CheckBoxGastIngrCrearRepeticiones->isHidden());
    EXPECT_EQ(m->CarpetaFotoActual, m->DirAdjuntos);
    EXPECT_FALSE(m->MovTieneFoto);
    // A stored movement without a link gives "-1", while a freshly prepared form has an empty
    // text. Code that asks for a link has to treat both as none.
    EXPECT_EQ(m->EnlaceMovCargado, "-1");

    // The user's change of interval does propose a new day.
    m->CBMenuGastIngrRepSeRepiteIntervalo->setCurrentIndex(0);
    emit m->CBMenuGastIngrRepSeRepiteIntervalo->activated(0);
    // The stored count of 2 is kept and the interval is now Day, so the proposal is 1 March plus
    // two days; the stored 1 May plays no part in it.
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-03-03");
    EXPECT_EQ(Errores("52"), 0);
}

TEST_F(Editor, LoadingTheOddCases) {
    Datos();
    Abrir();
    Rep("R-1", "1", 2, "2026-04-10");
    const std::string campos = "mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,mov_id_forma_pago,"
                               "mov_id_repeticion,mov_enlazado_con,mov_trans_cuenta_ori_dest";
    // An income half of a transfer, from account B.
    Mov("M-TRANS", campos, "'T',10,'2026-03-02','666777888-A',1,'666777888-A','-1','M-OTRA','B'");
    // An expense half towards an account that no longer exists.
    Mov("M-TRANS0", campos, "'T',10,'2026-03-02','666777888-A',0,'666777888-A','-1','M-OTRA','GONE'");
    // Its repetition row is gone.
    Mov("M-SINREP", campos, "'R',10,'2026-03-02','C-CASA',0,'FP-BANCO','R-GONE','-1',NULL");
    // Its category was soft-deleted; the type stays as stored.
    Mov("M-BAJA", campos, "'B',10,'2026-03-02','C-VIEJA',1,'FP-BAJA','','',NULL");
    // A create-now copy.
    Mov("M-COPIA", campos, "'C',10,'2026-03-02','C-CASA',0,'FP-BANCO','-1','M-SRC',NULL");

    // Each case starts from a prepared form, as in the real window. Loading relies on that: the
    // transfers hide the pickers, and it is preparing again that brings them back for the next
    // movement.
    auto cargar = [&](const std::string& id) {
        m->PrepararFormMovimiento();
        EXPECT_TRUE(m->CargarMovimiento(m->LiteQuery1, id));
        EXPECT_FALSE(m->CargandoMovimiento);
    };

    cargar("M-TRANS");
    EXPECT_FALSE(m->LabelOpMovGastIngrTransferencia->isHidden());
    // The type picks the wording: an income half comes "from" the other account and an expense
    // half goes "to" it. The name is looked up through the stored account id, B here.
    EXPECT_EQ(m->LabelOpMovGastIngrTransferencia->Caption(), "Transfer from Banco");
    for (QWidget* w : std::initializer_list<QWidget*>{m->CBMenuGastIngrAnadirCategoria, m->CBMenuGastIngrAnadirFormaPago,
                                                      m->Label8})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 1);
    EXPECT_TRUE(m->CheckBoxGastIngrCrearRepeticiones->isHidden());
    EXPECT_TRUE(m->ButtonMenuGastIngrAnadirRepNo->Checked());
    EXPECT_EQ(m->EnlaceMovCargado, "M-OTRA");

    cargar("M-TRANS0");
    // GONE has no row in COMPTES, so the name stays empty, but the caption is still written and
    // the load succeeds.
    EXPECT_EQ(m->LabelOpMovGastIngrTransferencia->Caption(), "Transfer to ");
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 0);

    // Preparing again brings the pickers back.
    cargar("M-SINREP");
    EXPECT_TRUE(m->LabelOpMovGastIngrTransferencia->isHidden());
    EXPECT_FALSE(m->CBMenuGastIngrAnadirCategoria->isHidden());
    EXPECT_FALSE(m->Label8->isHidden());
    // The movement names R-GONE, which has no row, so it opens as one that does not repeat. The
    // box for creating repetitions stays visible, as for any ordinary movement.
    EXPECT_TRUE(m->ButtonMenuGastIngrAnadirRepNo->Checked());
    EXPECT_FALSE(m->ButtonMenuGastIngrAnadirRepSi->Checked());
    EXPECT_TRUE(m->GroupBoxMenuGastIngrAnadirRepeticion->isHidden());
    EXPECT_FALSE(m->CheckBoxGastIngrCrearRepeticiones->isHidden());

    cargar("M-BAJA");
    // Neither the category nor the payment method is listed any more, because both are
    // soft-deleted. The pickers must then show no choice, not the first entry, which would quietly
    // suggest another category.
    EXPECT_EQ(m->CBMenuGastIngrAnadirCategoria->ItemIndex(), -1);
    EXPECT_EQ(m->CBMenuGastIngrAnadirFormaPago->ItemIndex(), -1);
    // C-VIEJA is an expense category, but the row itself says 1. The stored type wins, so the type
    // is not worked out from the category during a load.
    EXPECT_EQ(m->CBMenuGastIngrAnadirTipo->ItemIndex(), 1);
    EXPECT_TRUE(m->ButtonMenuGastIngrAnadirRepNo->Checked());

    cargar("M-COPIA");
    // The link to M-SRC makes this a copy, and a copy does not offer to create repetitions of its
    // own.
    EXPECT_TRUE(m->CheckBoxGastIngrCrearRepeticiones->isHidden());
    EXPECT_EQ(m->EnlaceMovCargado, "M-SRC");
    EXPECT_EQ(Boxes(), V{});

    // No such movement.
    m->PrepararFormMovimiento();
    // The id has to be compared as one plain text. Pasted into the statement without quoting, its
    // second half would be true for every row and some other movement would be loaded.
    EXPECT_FALSE(m->CargarMovimiento(m->LiteQuery1, "M-NONE' OR '1'='1"));
    EXPECT_FALSE(m->CargandoMovimiento);
    EXPECT_TRUE(m->ButtonOpGastrIngrAnadirEliminar->isHidden());
    // A day that is no date fails the load, and the flag still clears.
    Mov("M-MAL", "mov_fecha,mov_categoria", "'not a day','C-CASA'");
    EXPECT_FALSE(m->CargarMovimiento(m->LiteQuery1, "M-MAL"));
    EXPECT_FALSE(m->CargandoMovimiento);
    // One row for the whole test: the bad day is logged, while a movement that is not found just
    // returns false without a log entry.
    EXPECT_EQ(Errores("52"), 1);
}

TEST_F(Editor, ThePhotoOfAStoredMovement) {
    Datos();
    Abrir();
    const std::string campos = "mov_fecha,mov_categoria,mov_tiene_foto_perso";
    Mov("M-FOTO", campos, "'2026-03-02','C-CASA',1");
    // The row's id and extension make the file name, so P-1 with png leads to P-1.png in the
    // attachments folder.
    Fichero("P-1", "M-FOTO", 20, "png");
    QPixmap foto(40, 30);
    foto.fill(Qt::darkCyan);
    // Saving a pixmap does not create folders, so the path has to exist first.
    std::filesystem::create_directories(shell.app.Path("data/Attach"));
    ASSERT_TRUE(foto.save(QString::fromStdString(shell.app.Path("data/Attach/P-1.png")), "PNG"));
    // The movement says it has a photo but no row names one. M-SINFICHERO below has its row, P-2,
    // but no file on disk; the two cases fail at different steps and must end the same way.
    Mov("M-SINFILA", campos, "'2026-03-02','C-CASA',1");
    Mov("M-SINFICHERO", campos, "'2026-03-02','C-CASA',1");
    Fichero("P-2", "M-SINFICHERO", 20, "jpg");
    // A row whose name would reach outside the folder is not followed.
    Mov("M-FUERA", campos, "'2026-03-02','C-CASA',1");
    Fichero("../P-1", "M-FUERA", 20, "png");

    const std::string aviso = Traducir("ERROR_imagen_no_encontrada");
    const struct {
        const char* id;
        bool tiene;
        V cajas;
    } casos[] = {
        {"M-FOTO", true, {}},
        {"M-SINFILA", false, {aviso}},
        {"M-SINFICHERO", false, {aviso}},
        {"M-FUERA", false, {aviso}},
    };
    // M-FOTO runs first and leaves the photo flag and path set, so the cases after it also show
    // that these do not carry over to a movement whose photo cannot be found.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        shell.app.dialogs.shown.clear();
        m->PrepararFormMovimiento();
        // A photo that cannot be shown does not fail the load: the movement still opens, with one
        // notice and the photo flag off.
        ASSERT_TRUE(m->CargarMovimiento(m->LiteQuery1, c.id));
        EXPECT_EQ(m->MovTieneFoto, c.tiene);
        EXPECT_EQ(m->RutaFotoMov, c.tiene ? m->DirAdjuntos + "/P-1.png" : "");
        EXPECT_EQ(Boxes(), c.cajas);
        // Loading a photo is not a change by the user; the flag must stay off so that the stored
        // photo does not count as a new one.
        EXPECT_FALSE(m->FotoCambiada);
    }
}

TEST_F(Editor, TheEditButtonReadsTheListsIdColumn) {
    Datos();
    Abrir();
    // The list is put in front so that both checks below can tell staying on it from being sent to
    // the editor.
    m->PagerMenuGastosIngresos->SetActivePage(m->PaginaMenuGastIngrResumen);
    // A balance, title or fuel row: nothing at all.
    FilaLista("");
    m->ButtonMenuGastIngrEditarClick(m->ButtonMenuGastIngrEditar);
    EXPECT_EQ(Boxes(), V{});
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
    // A row deleted meanwhile: the error box, and the list stays.
    FilaLista("M-GONE");
    m->ButtonMenuGastIngrEditarClick(m->ButtonMenuGastIngrEditar);
    EXPECT_EQ(Boxes(), V{Traducir("ERROR_GENERAL")});
    EXPECT_EQ(shell.app.dialogs.shown.at(0).icon, platform::BoxIcon::Error);
    EXPECT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrResumen");
}

TEST_F(Editor, RepetitionControls) {
    Datos();
    Abrir();
    m->ButtonMenuGastIngrAnadirClick(m->ButtonMenuGastIngrAnadir);
    // Set after the add button, which puts the day back to today. The 31st is chosen because some
    // months lack it, which tests how a month is added.
    m->DTMenuIngrGastFecha->SetDate(platform::EncodeDate(2026, 1, 31));

    // Yes and No as the user clicks them.
    m->ButtonMenuGastIngrAnadirRepSi->click();
    EXPECT_FALSE(m->GroupBoxMenuGastIngrAnadirRepeticion->isHidden());
    m->ButtonMenuGastIngrAnadirRepNo->click();
    EXPECT_TRUE(m->GroupBoxMenuGastIngrAnadirRepeticion->isHidden());
    m->ButtonMenuGastIngrAnadirRepSi->click();

    // The name notwithstanding, this is the field with the repetition count and not an account.
    auto* cuenta = m->EditMenuGastIngrRepSeRepite;
    auto* intervalo = m->CBMenuGastIngrRepSeRepiteIntervalo;
    // Picks an interval as the user would: the index alone does not run the handler, the activated
    // signal does.
    auto elegir = [&](int i) {
        intervalo->setCurrentIndex(i);
        emit intervalo->activated(i);
    };
    // The count as typed, then the interval as picked.
    cuenta->SetText("");
    Teclear(cuenta, "3");
    // The interval is still Month from preparing. Three months after 31 January would be 31 April,
    // so the day falls back to the last one of that month, the 30th.
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-04-30");
    const struct {
        int intervalo;
        const char* dia;
    } casos[] = {{1, "2026-02-21"}, {0, "2026-02-03"}, {3, "2029-01-31"}, {2, "2026-04-30"}};
    // All four are counted from 31 January with a count of 3: 21 days, 3 days, 3 years and 3
    // months. Month comes last and still gives 30 April, so a proposal is worked out from the
    // movement's day and not from the previous proposal.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.intervalo);
        elegir(c.intervalo);
        EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), c.dia);
    }
    // Count 3 every week from 7 March.
    m->DTMenuIngrGastFecha->SetDate(platform::EncodeDate(2026, 3, 7));
    elegir(1);
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-03-28");
    // An empty count counts as 1.
    Tecla(cuenta, Qt::Key_Backspace);
    EXPECT_EQ(cuenta->Text(), "");
    // One week after 7 March, where the count of 3 had given the 28th. Deleting the digit is
    // enough to bring a new proposal.
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-03-14");
    // A new day proposes nothing.
    m->DTMenuIngrGastFecha->setDate(QDate(2026, 6, 1));
    emit m->DTMenuIngrGastFecha->editingFinished();
    // Counting again from 1 June would have given 8 June, so the unchanged day shows that the
    // handler of the movement's date leaves the proposal alone.
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-03-14");
    // The interval changed while a movement loads proposes nothing either.
    m->CargandoMovimiento = true;
    // From 1 June with an empty count and the interval Day, a handler that ignored the flag would
    // propose 2 June.
    elegir(0);
    m->CargandoMovimiento = false;
    EXPECT_EQ(Dia(m->DTMenuGastIngrRepSeRepiteProximaRep), "2026-03-14");
}

TEST_F(Editor, KeyFilters) {
    const struct {
        // The handlers take the character by reference: left as it is, the key goes through, and
        // set to 0, it is swallowed.
        char32_t tecla;
        bool pasa;
    } casos[] = {
        {U'0', true}, {U'5', true},  {U'9', true},  {8, true},     {U',', true},  {U'.', true},
        {U'a', false}, {U'Z', false}, {U'-', false}, {U' ', false}, {U'+', false}, {13, false},
        {U'é', false}, {U'/', false},
        // The Delete key, which some platforms send as DEL, types nothing.
        {127, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<unsigned>(c.tecla));
        char32_t k = c.tecla;
        m->EditIngrGastCantidadKeyPress(m->EditIngrGastCantidad, k);
        EXPECT_EQ(k, c.pasa ? c.tecla : char32_t{0});
        // The first handler may have set the character to 0, so it is restored before the second
        // one is tried. That one swallows all of them, digits and Backspace included.
        k = c.tecla;
        m->CBMenuGastIngrAnadirCategoriaKeyPress(m->CBMenuGastIngrAnadirCategoria, k);
        EXPECT_EQ(k, char32_t{0});
    }

    // Typed into the editor's amount and fuel fields, and into the account
    // editor's initial balance.
    for (platform::TEdit* e : {m->EditIngrGastCantidad, m->EditIngrGastKilometres, m->EditIngrGastVolumen,
                               m->EditIngrGastCoste, m->EditCuentasEditarSaldoIniIni}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->SetText("");
        Teclear(e, "1a2-3 ,4.5x");
        // The filter looks at one key at a time and not at the whole text, so it lets a comma and
        // a point stand in the same field. Whoever reads the field must expect a text such as
        // "123,4.5" that is no number.
        EXPECT_EQ(e->Text(), "123,4.5");
        Tecla(e, Qt::Key_Backspace);
        EXPECT_EQ(e->Text(), "123,4.");
        e->setCursorPosition(0);
        // Deletes the character after the cursor, the 1 at the start. The key carries the DEL
        // character as its text, which has to pass the filter without being typed into the field.
        Tecla(e, Qt::Key_Delete, QString(QChar(0x7f)));
        EXPECT_EQ(e->Text(), "23,4.");
    }

    // The pickers change by mouse only: no key moves them.
    Datos();
    Abrir();
    m->PrepararFormMovimiento();
    for (QComboBox* c : std::initializer_list<QComboBox*>{m->CBMenuGastIngrAnadirCategoria, m->CBMenuGastIngrAnadirTipo,
                                                          m->CBMenuGastIngrAnadirFormaPago,
                                                          m->CBMenuGastIngrRepSeRepiteIntervalo}) {
        SCOPED_TRACE(c->objectName().toStdString());
        // Index 1 exists in all four pickers and has an entry before it, so a key that got through
        // would have somewhere to move to.
        c->setCurrentIndex(1);
        for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown})
            Tecla(c, key);
        // In an ordinary combo box a typed letter jumps to an entry that begins with it, and C
        // would find Casa or Coche in the category picker.
        Teclear(c, "C0 ");
        EXPECT_EQ(c->currentIndex(), 1);
    }
}

TEST_F(Editor, TheCalculatorFillsTheAmount) {
    ASSERT_NE(FormCalculadora, nullptr);
    auto& d = shell.app.dialogs;
    m->EditIngrGastCantidad->SetText("7");
    const struct {
        const char* resultado;
        const char* cantidad;
    } casos[] = {{"12,5", "12,5"}, {"", "12,5"}, {"3", "3"}};
    // The cases build on one another: the cancelled round expects the "12,5" left by the first, so
    // cancelling must keep the amount rather than empty it or bring back the 7.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resultado);
        FormCalculadora->Entrada = "left over";
        // The calculator is not operated here. Its result is put in place beforehand and the
        // queued answer closes it, with Ok when there is a result and Cancel when it is empty.
        FormCalculadora->Resultado = c.resultado;
        d.modalResults.push_back(*c.resultado ? platform::mrOk : platform::mrCancel);
        m->ButtonMenuGastIngrCalculadora->click();
        // The old input must be cleared when the calculator is opened, or it would start with the
        // sum of its last use.
        EXPECT_EQ(FormCalculadora->Entrada, "");
        EXPECT_EQ(m->EditIngrGastCantidad->Text(), c.cantidad);
    }
    EXPECT_EQ(d.modalForms, (V{"FormCalculadora", "FormCalculadora", "FormCalculadora"}));
}

TEST_F(Editor, Screenshot) {
    Datos();
    Abrir();
    Rep("R-1", "1", 2, "2026-04-01");
    Mov("M-1",
        "mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_notas,mov_id_repeticion",
        "'Electricity bill',74.3,'2026-03-01','C-CASA',0,'FP-BANCO','February and March','R-1'");
    m->ButtonAnadirGastosIngresos->Click();
    // The row is prepared after the ribbon button, which opens the list, so that the selection
    // made here is the one the edit button finds.
    FilaLista("M-1");
    m->ButtonMenuGastIngrEditarClick(m->ButtonMenuGastIngrEditar);
    ASSERT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    // Lets the window work off its pending layout and paint events, so that the picture shows the
    // editor as it ends up.
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QString ruta = QString(SCREENSHOT_DIR) + "/movement-editor-repetition.png";
    // The picture is not compared with anything; this step fails just when it cannot be saved, and
    // judging how it looks is left to whoever opens it.
    ASSERT_TRUE(m->grab().save(ruta, "PNG")) << ruta.toStdString();
}
