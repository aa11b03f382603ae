/*
 * Checks how the main form works through the facets joined to it. A hook runs facet by facet in
 * joining order, except that a facet joined with true goes first, while dialogs follow their own
 * numbers across all facets. The facets here write a name or number into a shared vector, so
 * comparing that vector checks the order of the calls.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MainFormCore.h"
#include "platform/os/Files.h"
#include "tests/support/TestDb.h"

namespace {

// The number is copied but the vector is held by reference, so it must outlive the facet. Creating
// returns null, as only the order of the calls matters.
DialogoFaceta Dialogo(int orden, std::vector<int>& hechos) {
    return {orden, [orden, &hechos]() -> platform::TForm* {
                hechos.push_back(orden);
                return nullptr;
            },
            [] {}};
}

}  // namespace

TEST(WindowFacets, HooksRunInJoiningOrderAndAFailingFacetDoesNotStopTheOthers) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    std::vector<std::string> corridos;
    FacetaVentana a, b, c, shell;
    a.nombre = "a";
    a.prepararInicio = [&] { corridos.push_back("a"); };
    b.nombre = "b";
    b.prepararInicio = [&]() -> void { throw std::runtime_error("broken page"); };
    c.nombre = "c";
    c.prepararInicio = [&] { corridos.push_back("c"); };
    shell.nombre = "shell";
    shell.prepararInicio = [&] { corridos.push_back("shell"); };
    db.form.UnirFaceta(a);
    db.form.UnirFaceta(b);
    db.form.UnirFaceta(c);
    db.form.UnirFaceta(shell, true);

    db.form.RecorrerFacetas(&FacetaVentana::prepararInicio, "1");
    EXPECT_EQ(corridos, (std::vector<std::string>{"shell", "a", "c"}));
    // The "1" given to RecorrerFacetas ends the logged type, and the failing facet's name opens
    // the description.
    EXPECT_EQ(db.Scalar("SELECT err_tipo || '|' || err_descripcion FROM ERRORES"), "1.15:1|b: broken page");

    // A hook no facet has runs nothing and logs nothing.
    db.form.RecorrerFacetas(&FacetaVentana::inicioMostrado, "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "1");
}

TEST(WindowFacets, DialogsComeInTheirCreationOrderWhateverFacetOwnsThem) {
    MainFormCore form;
    std::vector<int> hechos;
    FacetaVentana cuentas, movimientos, shell;
    cuentas.dialogos = {Dialogo(1, hechos), Dialogo(4, hechos)};
    movimientos.dialogos = {Dialogo(2, hechos), Dialogo(5, hechos), Dialogo(8, hechos)};
    shell.dialogos = {Dialogo(6, hechos)};
    form.UnirFaceta(cuentas);
    form.UnirFaceta(movimientos);
    form.UnirFaceta(shell, true);
    // The lists 1,4 and 2,5,8 and 6 merge by number, so joining the shell first does not bring its
    // dialog forward.
    for (const DialogoFaceta* d : form.DialogosEnOrden()) d->crear();
    EXPECT_EQ(hechos, (std::vector<int>{1, 2, 4, 5, 6, 8}));
}
