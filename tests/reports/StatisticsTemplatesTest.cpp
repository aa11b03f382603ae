// Statistics templates: the page's options written as a template text, and
// a stored template applied through the templates button, restoring every
// option and filter and computing the table again; short or broken texts.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "movements/Formplantillas.h"
#include "movements/TemplateText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "tests/reports/StatisticsFixture.h"

namespace {

class StatisticsTemplates : public StatisticsPage {
protected:
    void TearDown() override {
        if (FormPlantillas && FormPlantillas->isVisible()) FormPlantillas->Close();
    }
    void Guardar(const std::string& id, const std::string& datos) {
        shell.Exec("INSERT INTO PLANTILLAS(_id,id_cuenta,plant_tipo,plant_nombre,plant_icono,plant_datos,sync_mod) "
                   "VALUES(" + TextoSQL(id) + ",'A','WIN_ESTADISTICAS','Name','icono_carrito'," + TextoSQL(datos) +
                   ",0)");
    }
    // The dialog answers with a template id without being shown.
    void Aplicar(const std::string& id) {
        FormPlantillas->Resultado = id;
        shell.app.dialogs.modalResults.push_back(platform::mrOk);
        MainForm->ButtonEstadisticasPlantillas->Click();
    }
    // Every option a template keeps, and the date range it does not.
    std::string Opciones() const {
        auto b = [](const platform::TCheckBox* c) { return c->Checked() ? "1" : "0"; };
        auto* m = MainForm;
        return std::to_string(m->ImageEstadisticasGrafico->ItemIndex()) + "|" + m->FiltroCatEstadisticas + "|" +
               m->FiltroCuentasEstadisticas + "|" + b(m->CBEstGastos) + b(m->CBEstIngresos) + b(m->CBEstDiferencia) +
               b(m->CBEstAgrFormaDePago) + b(m->CBEstAgrCategoria) + b(m->CBEstAgrGrupo) + "|" +
               std::to_string(m->CBEstAgruparTipo->ItemIndex()) + "|" + b(m->CBEstVacios) +
               b(m->CBEstAgruparNombre) + "|" + b(m->CBEstTotales) + b(m->CBEstSaldos) + b(m->CBEstIncluirTrans);
    }
    V Tabla() const {
        V filas;
        for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
            filas.push_back(Table()->Cell(ColEst::ClavePeriodo, r) + "|" + Table()->Cell(ColEst::ClaveCategoria, r) +
                            "|" + Table()->Cell(ColEst::IdFormaPago, r) + "|" +
                            Table()->Cell(ColEst::CantidadSimple, r));
        return filas;
    }
};

}  // namespace

TEST_F(StatisticsTemplates, AStoredTemplateRestoresEveryOptionAndFilterAndRecomputes) {
    Pedido p;
    p.periodo = PeriodoAno;
    p.categoria = p.grupo = p.formaPago = true;
    p.cuentas = "A,B";
    p.categorias = "C_FOOD,C_RENT,C_GONE";  // one no longer exists
    p.vacios = true;
    p.desde = "2025-01-01";
    p.hasta = "2026-12-31";
    MainForm->ImageEstadisticasGrafico->SetItemIndex(3);
    Compute(p);
    const std::string texto = MainForm->ComponerPlantillaEstadisticas();
    EXPECT_EQ(texto, "3;.;C_FOOD,C_RENT,C_GONE;.;A,B;.;true;.;true;.;false;.;true;.;true;.;true;.;2;.;true;.;false;.;");
    const std::string antes = Opciones();
    const V tabla = Tabla();
    ASSERT_FALSE(tabla.empty());
    Guardar("T1", texto);

    // Everything else on the page, totals and a narrower range included.
    Pedido otro;
    otro.periodo = PeriodoSemana;
    otro.totales = true;
    otro.desde = "2025-03-01";
    otro.hasta = "2025-03-31";
    MainForm->ImageEstadisticasGrafico->SetItemIndex(0);
    Compute(otro);
    ASSERT_NE(Opciones(), antes);

    Aplicar("T1");
    // The difference was hidden (grouped by category): it comes back
    // unchecked. Totals and the range are not part of a template.
    EXPECT_EQ(antes, "3|C_FOOD,C_RENT,C_GONE|A,B|111111|2|10|001");
    EXPECT_EQ(Opciones(), "3|C_FOOD,C_RENT,C_GONE|A,B|110111|2|10|101");
    EXPECT_EQ(MainForm->DTEstFiltrIni->Date(), Dia("2025-03-01"));
    // The table is that of the template's options over the page's range.
    Pedido aplicado = p;
    aplicado.desde = otro.desde;
    aplicado.hasta = otro.hasta;
    aplicado.totales = true;
    const V obtenida = Tabla();
    MainForm->ImageEstadisticasGrafico->SetItemIndex(3);
    Compute(aplicado);
    EXPECT_EQ(obtenida, Tabla());
    EXPECT_EQ(Errors("129"), 0);
}

TEST_F(StatisticsTemplates, AHiddenBoxIsStoredUncheckedAndBrokenTextsStopWhereTheyBreak) {
    MainForm->CBEstDiferencia->SetChecked(true);
    MainForm->CBEstDiferencia->setVisible(false);
    PartesPlantilla partes;
    DividirPlantilla(MainForm->ComponerPlantillaEstadisticas(), partes);
    EXPECT_EQ(partes[5], "false");

    // Three fields are four parts: too few.
    Guardar("CORTA", "2;.;X;.;Y;.;");
    Guardar("MALA", "1;.;C_FOOD;.;B;.;false;.;true;.;false;.;false;.;false;.;false;.;semana;.;true;.;false;.;");
    MainForm->ImageEstadisticasGrafico->SetItemIndex(0);
    MainForm->CBEstAgruparTipo->SetItemIndex(PeriodoMes);
    MainForm->FiltroCatEstadisticas = "";
    const std::string antes = Opciones();
    Aplicar("CORTA");
    EXPECT_EQ(Opciones(), antes);
    Aplicar("NO_SUCH");
    EXPECT_EQ(Opciones(), antes);
    EXPECT_EQ(Errors("129"), 0);

    // A period that is no number: what came before it is set, the rest not.
    Aplicar("MALA");
    EXPECT_EQ(MainForm->ImageEstadisticasGrafico->ItemIndex(), 1);
    EXPECT_EQ(MainForm->FiltroCatEstadisticas, "C_FOOD");
    EXPECT_FALSE(MainForm->CBEstGastos->Checked());
    EXPECT_EQ(MainForm->CBEstAgruparTipo->ItemIndex(), PeriodoMes);
    EXPECT_EQ(Errors("129"), 1);
}
