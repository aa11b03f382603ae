// The information, debt, coupon and statistics pages in the Spanish window:
// every title they show comes from the text tables, and no control keeps a
// text of the English file that Spanish words differently.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <map>
#include <set>

#include "app/Principalform.h"
#include "core/LanguageFile.h"
#include "platform/os/Files.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

// Reads the language file in the application's folder line by line into key and text. Lines that
// AnalizarLineaIdioma refuses are skipped, and a key that comes twice keeps its last text.
std::map<std::string, std::string> Textos(Shell& shell, const std::string& idioma) {
    std::map<std::string, std::string> textos;
    std::string clave, texto;
    for (const std::string& linea :
         LineasArchivoIdioma(platform::ReadFileBytes(shell.app.Path("data/Lang/" + idioma + ".xml"))))
        if (AnalizarLineaIdioma(linea, clave, texto)) textos[clave] = texto;
    return textos;
}

// T has to offer text(); findChild() also matches subclasses of T. A control that is absent or of
// another type gives "<name missing>", so the comparison fails with its name instead of following
// a null pointer.
template <typename T>
std::string Texto(const char* nombre) {
    auto* w = MainForm->findChild<T*>(nombre);
    return w ? w->text().toStdString() : "<" + std::string(nombre) + " missing>";
}

}  // namespace

TEST(SpanishPages, TheirTitlesComeFromTheTextTablesAndNoneStaysInEnglish) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Start();

    EXPECT_EQ(Texto<QLabel>("LabelInfoAvisos"), "Avisos");
    EXPECT_EQ(Texto<QLabel>("LabelInfoResumenMes"), "Mes actual y anterior");
    EXPECT_EQ(Texto<QAbstractButton>("ButtonDeudasAnadirVerPagos"), "Añadir pago");
    EXPECT_EQ(MainForm->PaginaEstSinDatos->Caption(), "Sin datos");
    for (const char* consejo : {"DTEstFiltrIni", "DTEstFiltrFin", "ButtonEstFiltroCat", "ImageEstadisticasGrafico"}) {
        auto* w = MainForm->findChild<QWidget*>(consejo);
        // The sweep below looks for English wording, so a tooltip left empty has to be caught
        // here.
        ASSERT_NE(w, nullptr) << consejo;
        EXPECT_FALSE(w->toolTip().isEmpty()) << consejo;
    }

    // English texts whose Spanish differs.
    const auto ingles = Textos(shell, "ingles"), espanol = Textos(shell, "espanol");
    // Texts and not keys, since a control shows only its wording. A key missing from the Spanish
    // file is passed over, and one worded alike in both files, say "Total", adds nothing, as it
    // could not tell the languages apart.
    std::set<std::string> soloIngles;
    for (const auto& [clave, texto] : ingles) {
        const auto es = espanol.find(clave);
        if (es != espanol.end() && es->second != texto) soloIngles.insert(texto);
    }
    std::vector<std::string> enIngles;
    for (QWidget* pagina : std::initializer_list<QWidget*>{MainForm->PaginaInformacion, MainForm->PaginaOpDeudas,
                                                            MainForm->PaginaOpCupones, MainForm->PaginaEstadisticas}) {
        // The search goes down through nested children but does not return the page itself.
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            // Its caption follows the loaded coupon's state.
            if (w->objectName() == "ButtonOpCuponesMarcarUsado") continue;
            std::vector<QString> textos{w->toolTip()};
            if (auto* l = qobject_cast<QLabel*>(w)) textos.push_back(l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) textos.push_back(b->text());
            if (auto* g = qobject_cast<QGroupBox*>(w)) textos.push_back(g->title());
            // Whole texts are compared, so an English text with anything added to it does not
            // match. Hits are collected, so that one run names them all.
            for (const QString& t : textos)
                if (soloIngles.count(t.toStdString()))
                    enIngles.push_back(w->objectName().toStdString() + ": " + t.toStdString());
        }
    }
    EXPECT_TRUE(enIngles.empty()) << ::testing::PrintToString(enIngles);
}
