// The fixed-text entries of the category page and the filter dialog name
// one control each of their window, and keys the language files hold.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "core/TextTable.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "tests/accounts/CategoryPageFixture.h"

TEST_F(CategoryPage, FixedTextEntriesNameOneControlOfTheirWindowAndAKnownKey) {
    for (const auto& tabla : {TextosCategorias(), TextosPlanificacion()}) {
        ASSERT_FALSE(tabla.empty());
        for (const EntradaTexto& e : tabla) {
            SCOPED_TRACE(std::string(e.ventana) + "." + e.control);
            QWidget* ventana = std::string(e.ventana) == "MainForm" ? static_cast<QWidget*>(MainForm)
                                                                    : static_cast<QWidget*>(FormFiltroCatCuentas);
            ASSERT_EQ(ventana->objectName().toStdString(), e.ventana);
            EXPECT_EQ(ventana->findChildren<QWidget*>(QString::fromUtf8(e.control)).size(), 1);
            EXPECT_NE(Traducir(e.clave), "???");
        }
    }
}
