// The movement editor's templates button through the real window and the
// real templates dialog: a template made from the editor, the account's
// movement templates listed, one applied and one deleted; and how stored
// texts of every length and shape fill the editor.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "movements/Formplantillas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace {

using V = std::vector<std::string>;

// A new movement of account A in the editor. Categories by use: C-SUELDO
// (income), C-CASA, C-CAFE; payment methods by name: Banco, Efectivo, Tarjeta.
class MovementTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        m = MainForm;
        Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) "
             "VALUES('A','Casa','€','dd/MM/yyyy',2)");
        Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,id_cuenta,counter_sels,cat_tipo) VALUES"
             "('C-SUELDO','Sueldo','icono_dinero',1,'A',9,0),('C-CASA','Casa','icono_casa',0,'A',5,0),"
             "('C-CAFE','Cafe','icono_cafe',0,'A',1,0)");
        Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono) VALUES"
             "('FP-BANCO','A','Banco',0,'icono_banco'),('FP-EFECTIVO','A','Efectivo',1,'icono_dinero'),"
             "('FP-TARJETA','A','Tarjeta',0,'icono_tarjeta_credito')");
        ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, "A"));
        m->ButtonAnadirGastosIngresos->Click();
        m->ButtonMenuGastIngrAnadirClick(nullptr);
    }
    void TearDown() override {
        if (FormPlantillas->isVisible()) FormPlantillas->Close();
    }
    void Exec(const std::string& sql) const { shell.Exec(sql); }
    std::string Scalar(const std::string& sql) const { return shell.Scalar(sql); }
    void Plantilla(const std::string& id, const std::string& datos, const std::string& tipo = "MOVIMENTS",
                   const std::string& cuenta = "A") const {
        Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos,sync_mod) VALUES(" +
             TextoSQL(id) + "," + TextoSQL(cuenta) + "," + TextoSQL(tipo) + "," + TextoSQL("Name " + id) +
             ",'icono_carrito'," + TextoSQL(datos) + ",1)");
    }
    // Clicks the templates button; `act` works the dialog while it is shown
    // modally (closed all the same should it not close it).
    void ConDialogo(const std::function<void(TFormPlantillas*)>& act) {
        QTimer reserva;
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [] { FormPlantillas->Close(); });
        reserva.start(3000);
        QTimer::singleShot(0, [act] { act(FormPlantillas); });
        m->ButtonOpGastIngrPlantillas->Click();
    }
    // The dialog answers with a template id without being shown.
    void Aplicar(const std::string& id) {
        FormPlantillas->Resultado = id;
        shell.app.dialogs.modalResults.push_back(platform::mrOk);
        m->ButtonOpGastIngrPlantillas->Click();
    }
    static int Fila(TFormPlantillas* p, const std::string& id) {
        for (int r = 1; r < p->GridPlantillasDisp->RowCount(); ++r)
            if (p->GridPlantillasDisp->Cell(25, r) == id) return r;
        return -1;
    }
    // Amount, name, category id, type, payment method id, notes.
    std::string Editor() const {
        const int cat = m->CBMenuGastIngrAnadirCategoria->ItemIndex();
        const int pago = m->CBMenuGastIngrAnadirFormaPago->ItemIndex();
        return m->EditIngrGastCantidad->Text() + "|" + m->EditMenuGastIngrAnadirNombre->Text() + "|" +
               (cat < 0 ? "-" : (*m->IdsCategoriasMov)[cat]) + "|" +
               std::to_string(m->CBMenuGastIngrAnadirTipo->ItemIndex()) + "|" +
               (pago < 0 ? "-" : (*m->IdsFormasPagoMov)[pago]) + "|" + m->EditMenuGastIngrAnadirNotas->Text();
    }
    void Rellenar(const std::string& cantidad, const std::string& nombre, const std::string& categoria, int tipo,
                  const std::string& pago, const std::string& notas) {
        m->EditIngrGastCantidad->SetText(cantidad);
        m->EditMenuGastIngrAnadirNombre->SetText(nombre);
        m->CBMenuGastIngrAnadirCategoria->SetItemIndex(m->IdsCategoriasMov->IndexOf(categoria));
        m->CBMenuGastIngrAnadirTipo->SetItemIndex(tipo);
        m->CBMenuGastIngrAnadirFormaPago->SetItemIndex(m->IdsFormasPagoMov->IndexOf(pago));
        m->EditMenuGastIngrAnadirNotas->SetText(notas);
    }
    V Boxes() const {
        V out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }

    Shell shell;
    TMainForm* m = nullptr;
};

}  // namespace

TEST_F(MovementTemplates, TheEditorsFieldsBecomeATemplate) {
    Rellenar("12,50", "Bread", "C-CAFE", 0, "FP-TARJETA", "L'Agulla");
    ConDialogo([](TFormPlantillas* p) {
        EXPECT_EQ(p->Tipo, "MOVIMENTS");
        EXPECT_EQ(p->IdCuenta, "A");
        p->ButtonCrearPlantilla->Click();
        p->EditPlantillaCrearnombre->SetText("Breakfast");
        for (int r = 0; r < p->GridIconos->RowCount(); ++r)
            if (p->GridIconos->Cell(25, r) == "icono_cafe") {
                p->GridIconos->SelectRow(r);
                p->GridIconos->OnClickCell(p->GridIconos, r, 0);
            }
        p->ButtonCrearPlantillaAnadir->Click();
    });
    EXPECT_EQ(Boxes(), V{Traducir("PLANTILLA_Creada_ok")});
    // The payment method is kept as its place in the picker (Tarjeta is third).
    EXPECT_EQ(Scalar("SELECT plant_tipo||'|'||plant_nombre||'|'||plant_icono||'|'||plant_datos||'|'||id_cuenta FROM "
                     "PLANTILLAS"),
              "MOVIMENTS|Breakfast|icono_cafe|12,50;.;Bread;.;C-CAFE;.;0;.;2;.;L'Agulla;.;|A");
    // Making a template changes nothing in the editor and stores no movement.
    EXPECT_EQ(Editor(), "12,50|Bread|C-CAFE|0|FP-TARJETA|L'Agulla");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOVIMENTS"), "0");
}

TEST_F(MovementTemplates, TheAccountsMovementTemplatesAreListedAppliedAndDeleted) {
    Plantilla("T-CAFE", "3,20;.;Coffee;.;C-CAFE;.;0;.;1;.;Morning;.;");
    Plantilla("T-SUELDO", "1800;.;Salary;.;C-SUELDO;.;1;.;0;.;;.;");
    Plantilla("T-DEUDA", "1;.;2;.;3;.;4;.;5;.;", "DEUDAS");
    Plantilla("T-AJENA", "1;.;2;.;3;.;4;.;5;.;6;.;", "MOVIMENTS", "B");

    // Deleted from the list: its row goes and its deletion is queued.
    shell.app.dialogs.answers.push_back(platform::BoxAnswer::Yes);
    V listadas;
    ConDialogo([&listadas](TFormPlantillas* p) {
        for (int r = 1; r < p->GridPlantillasDisp->RowCount(); ++r)
            listadas.push_back(p->GridPlantillasDisp->Cell(25, r));
        p->GridPlantillasDisp->SelectRow(Fila(p, "T-SUELDO"));
        p->ButtonEliminarPlantilla->Click();
        p->ButtonVolver->Click();
    });
    std::sort(listadas.begin(), listadas.end());
    EXPECT_EQ(listadas, (V{"T-CAFE", "T-SUELDO"}));
    EXPECT_EQ(shell.Column("SELECT _id FROM PLANTILLAS ORDER BY 1"), (V{"T-AJENA", "T-CAFE", "T-DEUDA"}));
    EXPECT_EQ(Scalar("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion FROM A_SUBIR"), "PLANTILLAS|T-SUELDO|ELIMINAR");
    // Leaving the dialog without a choice leaves the editor as it was.
    EXPECT_EQ(Editor(), "||C-SUELDO|1|FP-EFECTIVO|");

    // Applied: the fields are filled, nothing is stored.
    ConDialogo([](TFormPlantillas* p) {
        p->GridPlantillasDisp->SelectRow(Fila(p, "T-CAFE"));
        p->ButtonPlantillaSeleccionar->Click();
    });
    EXPECT_EQ(Editor(), "3,20|Coffee|C-CAFE|0|FP-EFECTIVO|Morning");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOVIMENTS"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST_F(MovementTemplates, StoredTextsOfEveryShapeFillTheEditorAsFarAsTheyCan) {
    struct Caso {
        const char* nombre;
        std::string datos;
        std::string editor;  // what the editor shows afterwards
        int errores;         // entries logged with the tag 98
    };
    std::string largo;
    for (int i = 6; i < 25; ++i) largo += "extra" + std::to_string(i) + ";.;";
    const std::string antes = "9|Before|C-CASA|0|FP-BANCO|Old";
    const Caso casos[] = {
        // Six fields, seven parts, the last empty.
        {"SixFields", "12,50;.;Bread;.;C-CAFE;.;0;.;2;.;;.;", "12,50|Bread|C-CAFE|0|FP-TARJETA|", 0},
        // Exactly six parts, with no separator at the end.
        {"SixPartsNoTail", "7;.;Tea;.;C-SUELDO;.;1;.;0;.;Hot", "7|Tea|C-SUELDO|1|FP-BANCO|Hot", 0},
        // Twenty-five parts: the first six are applied, no slot past 20 is written.
        {"TwentyFiveParts", "1;.;Many;.;C-CAFE;.;0;.;1;.;Notes;.;" + largo, "1|Many|C-CAFE|0|FP-EFECTIVO|Notes", 0},
        // Five parts or fewer: ignored.
        {"FiveParts", "1;.;Few;.;C-CAFE;.;0;.;1", antes, 0},
        {"Empty", "", antes, 0},
        // A category deleted since: none chosen, the rest filled.
        {"CategoryGone", "4;.;Gone;.;C-BORRADA;.;0;.;1;.;n;.;", "4|Gone|-|0|FP-EFECTIVO|n", 0},
        // A type that is no whole number stops there, the fields before it kept.
        {"TypeNotANumber", "5;.;Half;.;C-CAFE;.;x;.;1;.;n;.;", "5|Half|C-CAFE|0|FP-BANCO|Old", 1},
        // Positions the pickers do not have choose nothing.
        {"PositionsOutOfRange", "6;.;Far;.;C-CAFE;.;7;.;-1;.;n;.;", "6|Far|C-CAFE|-1|-|n", 0},
        // A name or note holding the separator shifts every field after it:
        // here the category becomes "con" and the type a category id.
        {"SeparatorInTheName", "8;.;Pan;.;con;.;C-CAFE;.;0;.;1;.;n;.;", "8|Pan|-|0|FP-BANCO|Old", 1},
        {"SeparatorInTheNotes", "8;.;Pan;.;C-CAFE;.;0;.;1;.;con;.;leche;.;", "8|Pan|C-CAFE|0|FP-EFECTIVO|con", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Exec("DELETE FROM PLANTILLAS; DELETE FROM ERRORES");
        Plantilla("T-1", c.datos);
        Rellenar("9", "Before", "C-CASA", 0, "FP-BANCO", "Old");
        Aplicar("T-1");
        EXPECT_EQ(Editor(), c.editor);
        EXPECT_EQ(std::stoi(Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:98'")), c.errores);
    }
    // Only a movement template of that id is applied.
    Exec("DELETE FROM PLANTILLAS");
    Plantilla("T-1", "1;.;Debt;.;C-CAFE;.;0;.;1;.;n;.;", "DEUDAS");
    Rellenar("9", "Before", "C-CASA", 0, "FP-BANCO", "Old");
    Aplicar("T-1");
    EXPECT_EQ(Editor(), antes);
}

TEST_F(MovementTemplates, WithoutACategoryNoTemplateTextIsMadeAndTheDialogStaysShut) {
    Rellenar("3", "Nothing", "C-NINGUNA", 0, "FP-BANCO", "");
    m->ButtonOpGastIngrPlantillas->Click();
    EXPECT_EQ(shell.app.dialogs.modalForms, V{});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:98'"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLANTILLAS"), "0");
}
