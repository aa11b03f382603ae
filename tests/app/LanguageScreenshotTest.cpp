// The accounts page and the movement editor side by side in one picture per
// language, build/screenshots/lang-<file>.png, for a person to check that
// every script is drawn as letters, right-to-left texts read right to left
// and no text is cut off where the English fits. The data is named in the
// language shown.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TextProperty.h"
#include "tests/app/ShippedLanguage.h"
#include "tests/support/ShellFixture.h"

namespace {

// Fills the database with two accounts and one movement of account A, which refers to the
// category, payment form and repetition stored before it. Amounts and dates are the same in every
// language, so the stored data differs between the pictures in its names and notes alone.
void StoreData(Shell& shell, const LanguageTexts& t) {
    // The SQL below puts no quotes around these values, so TextoSQL has to return the complete
    // literal, with any quote inside a translated text escaped.
    auto q = [](const std::string& s) { return TextoSQL(s); };
    shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) VALUES"
               "('A'," + q(t["CODIGO_cat_defecto_casa"]) + ",'€','dd/MM/yyyy',2),"
               "('B'," + q(t["GENERAL_Cotxe"]) + ",'€','dd/MM/yyyy',2)");
    shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,tipo_categoria,cat_tipo_datos,baja,id_cuenta,"
               "counter_sels,cat_tipo) VALUES"
               "('C-CASA'," + q(t["CODIGO_cat_defecto_casa"]) + ",'icono_casa',0,0,0,'A',4,0),"
               "('C-SUELDO'," + q(t["CODIGO_cat_defecto_sueldo"]) + ",'icono_dinero',1,0,0,'A',2,0)");
    shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono,fp_baja) VALUES"
               "('FP-TARJETA','A'," + q(t["CODIGO_forma_pago_defecto_tarjeta"]) + ",1,'icono_tarjeta_credito',0)");
    // The next repetition, 2026-04-01, lies one month after the date of M-1, which refers to it as
    // R-1.
    shell.Exec("INSERT INTO REPETICIONES(_id,rep_valor,rep_periodo,rep_proxima_rep,id_cuenta) VALUES"
               "('R-1',1,2,'2026-04-01','A')");
    shell.Exec("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_fecha,mov_categoria,mov_tipo_mov,"
               "mov_id_forma_pago,mov_notas,mov_id_repeticion) VALUES('M-1','A'," +
               q(t["CODIGO_cuenta_demostracion_nombre_nuevo_telf"]) + ",74.3,'2026-03-01','C-CASA',0,'FP-TARJETA'," +
               q(t["CODIGO_cuenta_demostracion_cupon_nombre_inventado_2_nota"]) + ",'R-1')");
}

// The movement list as if M-1 were its selected row.
void SelectMovement(TMainForm* m) {
    // Made here if the window has not built its list yet; an existing grid is reused, so the
    // window keeps a single one.
    if (!m->GridMenuGastIngrResumen)
        m->GridMenuGastIngrResumen =
            new platform::TAdvStringGrid(m->PaginaMenuGastIngrResumen, "GridMenuGastIngrResumen", 5, 2);
    auto* g = m->GridMenuGastIngrResumen;
    g->SetRowCount(2);
    g->SetCell(0, 1, "row");
    // The movement's id goes into column 25 of row 1, the row selected below. The edit handler
    // called afterwards works on the selected row, so both have to agree.
    g->SetCell(25, 1, "M-1");
    g->SetRow(1);
}

class LanguageScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageScreenshot, AccountsPageAndMovementEditor) {
    const std::string archivo = GetParam();
    // A language whose file has not been delivered is skipped, not failed, and this happens before
    // its texts are read.
    if (!LanguageShipped(archivo)) GTEST_SKIP() << archivo << ".xml is not in resources/lang/ yet";
    const LanguageTexts textos(archivo);

    Shell shell;
    // The language file, the schema, the stored choice and the data must be in place before Start,
    // which loads the language and opens the accounts page. StoreData also needs the tables made
    // by CreateSchema.
    InstallLanguage(shell, archivo);
    shell.CreateSchema();
    shell.StoreLanguage(archivo);
    StoreData(shell, textos);
    shell.Start();
    TMainForm* m = MainForm;
    Shell::Pump(50);
    ASSERT_EQ(ActiveName(m->PagerPrincipal), "PaginaCuentas");
    // Makes sure that the language was really loaded; falling back to English would otherwise give
    // a picture under the wrong name. Scripts without capitals pass through UpperCase unchanged.
    ASSERT_EQ(m->PaginaCuentas->Caption(), platform::UpperCase(textos["CUENTAS_Cuentas"]));
    // Taken now because the editor opens in the same window and replaces this page.
    const QImage cuentas = m->grab().toImage();

    // Account A has to be loaded first because M-1 belongs to it. Then the expenses page is
    // opened, the row is selected, and the edit handler is called directly with its button as
    // sender.
    ASSERT_TRUE(m->CargarCuenta(m->LiteQuery1, "A"));
    m->ButtonAnadirGastosIngresos->Click();
    SelectMovement(m);
    m->ButtonMenuGastIngrEditarClick(m->ButtonMenuGastIngrEditar);
    Shell::Pump(50);
    // Stops before a wrong page is saved as the editor.
    ASSERT_EQ(ActiveName(m->PagerMenuGastosIngresos), "PaginaMenuGastIngrAnadir");
    const QImage editor = m->grab().toImage();

    // As wide as both pictures together and as high as the taller one. A new QImage holds
    // undefined pixels, so it is filled before drawing; white remains below the shorter picture.
    QImage ambas(cuentas.width() + editor.width(), std::max(cuentas.height(), editor.height()), QImage::Format_RGB32);
    ambas.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before save
        // reads it.
        QPainter p(&ambas);
        p.drawImage(0, 0, cuentas);
        p.drawImage(cuentas.width(), 0, editor);
    }
    QDir().mkpath(SCREENSHOT_DIR);
    const QString ruta = QString(SCREENSHOT_DIR) + "/lang-" + QString::fromStdString(archivo) + ".png";
    ASSERT_TRUE(ambas.save(ruta, "PNG")) << ruta.toStdString();
}

// English is the reference the others are compared with.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreenshot,
                         ::testing::Values("ingles", "aleman", "japones", "arabe", "hindi", "tailandes", "ruso"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
