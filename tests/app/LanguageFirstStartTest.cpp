// Choosing each of the 42 languages at the first start shows the window in
// that language: the ribbon tab and the welcome heading that opens after the
// choice carry the file's texts, and differ from English for every language
// but English.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/LanguageTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/TextProperty.h"
#include "tests/app/ShippedLanguage.h"
#include "tests/support/ShellFixture.h"

namespace {

class FirstStartChoice : public ::testing::TestWithParam<int> {};

TEST_P(FirstStartChoice, ShowsTheWindowInTheChosenLanguage) {
    const int indice = GetParam();
    const std::string archivo = TablaIdiomas[indice].archivo;
    if (!LanguageShipped(archivo)) GTEST_SKIP() << archivo << ".xml is not in resources/lang/ yet";
    const LanguageTexts textos(archivo), ingles("ingles");

    Shell shell;
    InstallLanguage(shell, archivo);
    shell.Start();
    ASSERT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaEscogerLenguaje");

    MainForm->CBLlenguatgeEscollir->SetItemIndex(indice);
    MainForm->ButtonLenguajeAceptar->click();
    Shell::Pump(50);

    EXPECT_EQ(shell.Column("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'"),
              (std::vector<std::string>{archivo}));
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->Text(), TablaIdiomas[indice].elemento);
    // The welcome heading the choice opens, and a ribbon tab.
    ASSERT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
    ASSERT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    EXPECT_TRUE(MainForm->Label80->isVisible());
    const std::string bienvenida = MainForm->Label80->Caption(), pestana = MainForm->PaginaCuentas->Caption();
    EXPECT_EQ(bienvenida, textos["PRESENTACION_Pres1_titulo"]);
    EXPECT_EQ(pestana, platform::UpperCase(textos["CUENTAS_Cuentas"]));
    if (indice == 0) {
        EXPECT_EQ(bienvenida, "Welcome to Tallyro");
        EXPECT_EQ(pestana, "ACCOUNTS");
    } else {
        EXPECT_NE(bienvenida, ingles["PRESENTACION_Pres1_titulo"]);
        EXPECT_NE(pestana, platform::UpperCase(ingles["CUENTAS_Cuentas"]));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstStartChoice, ::testing::Range(0, NumeroIdiomas),
                         [](const auto& info) { return std::string(TablaIdiomas[info.param].archivo); });

}  // namespace
