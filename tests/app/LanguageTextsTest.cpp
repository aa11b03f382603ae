// The fixed texts of the windows: every table entry finds its window and
// control, each form of text, entries that cannot apply, and the windows
// without any language file.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <set>

#include "accounts/Forminputs.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "core/TextTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"
#include "tests/support/ShellFixture.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

// Each entry starts on a new indented line, so the list can follow directly on a failure message;
// an empty list gives "".
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += "\n  " + s;
    return out;
}

// Replaces the whole language file: keys not among the given lines no longer exist afterwards. The
// lines go in unescaped and must be valid XML. The file starts with the UTF-8 byte order mark, and
// binary mode keeps the bytes as written. Call it before the language is loaded.
void WriteLanguage(Shell& shell, const std::string& file, const std::string& lines) {
    std::ofstream out(shell.app.Path("data/Lang/" + file + ".xml"), std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF<resources>\n" << lines << "</resources>\n";
}

}  // namespace

TEST(TextTables, EveryEntryFindsItsWindowAndControlAndEveryKeyItsTexts) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("ingles");
    shell.Start();

    // Applies all tables once more on the started window and returns the entries that could not be
    // written, so the failure message can name them.
    const std::vector<std::string> missing = MainForm->AplicarTablasTextos();
    EXPECT_TRUE(missing.empty()) << "entries whose window, control or property is missing:" << Join(missing);

    // A copy reads a control an earlier entry of its window has written.
    std::set<std::string> written;
    std::vector<std::string> early, keys;
    for (const auto& table : MainForm->TablasTextos())
        for (const EntradaTexto& e : table) {
            // The window is part of the name because two windows may have controls of the same
            // name.
            const std::string target = std::string(e.ventana) + "/" + e.control;
            if (e.forma == F::Copiado) {
                // For a copied entry, clave names a control of the same window instead of a text
                // key. An entry of MainForm with clave "LabelA" needs "MainForm/LabelA" among the
                // targets written so far.
                if (!written.count(std::string(e.ventana) + "/" + e.clave)) early.push_back(target + " <- " + e.clave);
            } else {
                // Collected for the translation check below; copies are left out because they have
                // no key of their own.
                keys.push_back(e.clave);
            }
            // Added after the check, so an entry that copies from itself is reported unless an
            // earlier one wrote the control. Copies are added too, which allows a copy of a copy
            // in the right order.
            written.insert(target);
        }
    EXPECT_TRUE(early.empty()) << "copies before their source:" << Join(early);

    for (const char* language : {"ingles", "espanol"}) {
        // Changes the value in the existing row, which CargarIdioma then reads from the database.
        shell.Exec(std::string("UPDATE OPCIONS SET op_dato1_str='") + language + "' WHERE op_tipus='WIN_LLENGUATGE'");
        // The returned name is that of the language loaded. Without this check, a fallback to
        // English would let the Spanish round pass with English texts.
        ASSERT_EQ(MainForm->CargarIdioma(MainForm->LiteQuery1, MainForm->DirAplicacion), language);
        std::vector<std::string> untranslated;
        for (const auto& k : keys)
            if (Traducir(k) == "???" || Traducir(k).empty()) untranslated.push_back(k);
        EXPECT_TRUE(untranslated.empty()) << language << " lacks:" << Join(untranslated);
    }
}

struct FormCase {
    const char* name;
    // In the order window, control, property, key, form. For the copied form the key is the name
    // of the source control.
    EntradaTexto entry;
    bool applies;
    const char* expected;  // the text the control then shows
};

class OneEntry : public ::testing::TestWithParam<FormCase> {};

// What an entry writes, read back the way a person sees it.
std::string Shown(const EntradaTexto& e) {
    // The search stays inside the window the entry names, as the entry itself must.
    QWidget* window = MainForm->VentanaTextos(e.ventana);
    if (!window) return "";
    auto* w = window->findChild<QWidget*>(e.control);
    // The hint comes first because every widget has a tooltip, whatever its class; a caption is
    // read in a different way for each class.
    if (e.propiedad == P::Hint) return w->toolTip().toStdString();
    if (auto* page = dynamic_cast<platform::TPage*>(w)) return page->Caption();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    // A kind of control not handled above gives "", which fails against any case that expects a
    // text.
    return "";
}

TEST_P(OneEntry, IsFormedAndWrittenByItsKindOrRefused) {
    const FormCase c = GetParam();
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("ingles");
    // Must run before Start, which loads the file. With just these two keys the expected texts are
    // known exactly, and "GENERAL_No_hay" is certain to be missing. The accented letters test
    // capitals beyond ASCII.
    WriteLanguage(shell, "ingles",
                  "    <string name=\"GENERAL_Nombre\">nombre</string>\n"
                  "    <string name=\"GENERAL_Opciones\">ñandú é</string>\n");
    shell.Start();
    // The source of the "Copied" case. It is set after Start so that the texts applied at the
    // start do not replace it.
    MainForm->LabelVersionActual->SetCaption("copied text");
    // Remembered for the refused cases, most of which name this button: a refusal must leave its
    // caption as it was.
    const std::string before = MainForm->ButtonLenguajeAceptar->Caption();

    // The result tells whether the target, and for a copy its source, was found, not whether the
    // key has a translation: a missing key still counts as applied and writes the question marks.
    EXPECT_EQ(MainForm->AplicarEntradaTexto(c.entry), c.applies);
    if (c.applies)
        EXPECT_EQ(Shown(c.entry), c.expected);
    else
        EXPECT_EQ(MainForm->ButtonLenguajeAceptar->Caption(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneEntry,
    ::testing::Values(
        FormCase{"Plain", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::Normal}, true, "nombre"},
        FormCase{"Capitals", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::Mayusculas}, true, "NOMBRE"},
        FormCase{"CapitalsBeyondAscii", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Opciones", F::Mayusculas}, true, "ÑANDÚ É"},
        FormCase{"Framed", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::Enmarcado}, true, "  nombre  "},
        FormCase{"Colon", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::DosPuntos}, true, "nombre:"},
        FormCase{"Percent", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::Porcentaje}, true, "nombre (%)"},
        FormCase{"MissingKey", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "GENERAL_No_hay", F::DosPuntos}, true, "???:"},
        FormCase{"Copied", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "LabelVersionActual", F::Copiado}, true, "copied text"},
        FormCase{"Hint", {"MainForm", "ButtonLenguajeAceptar", P::Hint, "GENERAL_Nombre", F::Normal}, true, "nombre"},
        FormCase{"TabCaption", {"MainForm", "PaginaInterno", P::TabCaption, "GENERAL_Nombre", F::Normal}, true, "nombre"},
        FormCase{"DialogLabel", {"FormInputs", "LabelConfPass", P::Caption, "GENERAL_Nombre", F::Mayusculas}, true, "NOMBRE"},
        FormCase{"NoSuchWindow", {"FormNoSuchWindow", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::Normal}, false, ""},
        FormCase{"NoSuchControl", {"MainForm", "ButtonNoSuchControl", P::Caption, "GENERAL_Nombre", F::Normal}, false, ""},
        FormCase{"ControlOfAnotherWindow", {"FormInputs", "ButtonLenguajeAceptar", P::Caption, "GENERAL_Nombre", F::Normal}, false, ""},
        FormCase{"CopyWithoutSource", {"MainForm", "ButtonLenguajeAceptar", P::Caption, "LabelNoSuchSource", F::Copiado}, false, ""},
        FormCase{"TabCaptionOfAButton", {"MainForm", "ButtonLenguajeAceptar", P::TabCaption, "GENERAL_Nombre", F::Normal}, false, ""},
        FormCase{"ToolbarOfAButton", {"MainForm", "ButtonLenguajeAceptar", P::Toolbar, "GENERAL_Nombre", F::Normal}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct MenuCase {
    const char* name;
    PropiedadTexto property;
    // Counted from 0: "2" is the third item, "1.5" the sixth sub-item of the second item.
    const char* position;
    bool applies;
};

class MenuEntry : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuEntry, WritesOnlyAnExistingItemOrSubItem) {
    const MenuCase c = GetParam();
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("ingles");
    shell.Start();
    // A reference to the live menu, while before is a full copy; with two references the
    // comparison below could never find a change.
    auto& items = MainForm->AdvPreviewMenu1->MenuItems;
    const auto before = items;

    // For menu entries the control field carries the position instead of a control's name.
    EXPECT_EQ(MainForm->AplicarEntradaTexto({"MainForm", c.position, c.property, "GENERAL_Nombre", F::Normal}),
              c.applies);
    // Counts changed captions over both levels, so writing the wrong item, or more than one, is
    // noticed as well as writing none. This needs a text for GENERAL_Nombre that differs from the
    // caption it replaces.
    int changed = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        changed += items[i].Caption != before[i].Caption;
        for (size_t j = 0; j < items[i].SubItems.size(); ++j)
            changed += items[i].SubItems[j].Caption != before[i].SubItems[j].Caption;
    }
    EXPECT_EQ(changed, c.applies ? 1 : 0);
}

// The menu has three items, so "3" is one too far, and New has a single sub-item, so "0.1" is too.
// The property and the shape of the position must agree: "1.2" is refused for an item and "1" for
// a sub-item, even though item 1 exists.
INSTANTIATE_TEST_SUITE_P(Cases, MenuEntry,
                         ::testing::Values(MenuCase{"Item", P::MenuItem, "2", true},
                                           MenuCase{"SubItem", P::MenuSubItem, "1.5", true},
                                           MenuCase{"ItemBeyondTheMenu", P::MenuItem, "3", false},
                                           MenuCase{"SubItemBeyondItsItem", P::MenuSubItem, "0.1", false},
                                           MenuCase{"ItemGivenAsSubItem", P::MenuItem, "1.2", false},
                                           MenuCase{"SubItemGivenAsItem", P::MenuSubItem, "1", false},
                                           MenuCase{"Negative", P::MenuItem, "-1", false},
                                           MenuCase{"NotAPosition", P::MenuSubItem, "1.x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextTables, WithoutAnyLanguageFileEveryTextIsQuestionMarksButTheRibbonCaption) {
    Shell shell;
    shell.app.WriteInstallation("[product]\nwebsite = https://tallyro.example\n");
    // English goes as well as Spanish, because a language without a file falls back to English and
    // would still give real texts. Both are removed before Start loads them.
    for (const char* file : {"ingles.xml", "espanol.xml"})
        std::filesystem::remove(shell.app.Path(std::string("data/Lang/") + file));
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Start();

    for (platform::TPage* page : {MainForm->PaginaOpciones, MainForm->PaginaCuentas, MainForm->PaginaOperaciones,
                                  MainForm->PaginaEstadisticas, MainForm->PaginaActualizar,
                                  MainForm->PaginaEscogerLenguaje, MainForm->PaginaListaDeCompras,
                                  MainForm->PaginaSeguridad})
        EXPECT_EQ(page->Caption(), "???") << page->objectName().toStdString();
    for (const auto& item : MainForm->AdvPreviewMenu1->MenuItems) {
        EXPECT_EQ(item.Caption, "???");
        for (const auto& sub : item.SubItems) EXPECT_EQ(sub.Caption, "???");
    }
    // The version indicator's text is read back through its accessible name.
    EXPECT_EQ(MainForm->StatusIndicatorVersion->accessibleName().toStdString(), "???");
    // The window's own caption is independent of the language files; its address comes from the
    // installation file written above.
    EXPECT_EQ(MainForm->Caption(), "Tallyro for Linux 1.15 https://tallyro.example");
}

TEST(TextTables, TheOperationsRibbonSpeaksTheChosenLanguage) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Start();
    struct Button {
        const char* name;
        const char* caption;  // the key of its caption
        const char* hint;     // the key of its hint, "" for none
    };
    // An empty string in place of a key means that this text is not checked for the button.
    const Button buttons[] = {
        {"ButtonOpInfo", "GENERAL_Informacion", "HINT_Opciones_y_avisos"},
        {"ButtonMenuAdminCategoriaGrupos", "GENERAL_Cats_y_formas_pago", ""},
        {"ButtonAnadirGastosIngresos", "GENERAL_Gast_ingresos", ""},
        {"ButtonMenuBusqueda", "HINT_Buscar", "HINT_Buscar"},
        {"ButtonAnadirDeudas", "GENERAL_Deudas", "GENERAL_Deudas"},
        {"ButtonCupones", "CUPONES_Cupones", "CUPONES_Cupones"},
        {"ButtonPresupuestos", "GENERAL_Presupuestos", "GENERAL_Presupuestos"},
        {"ButtonOperacionesSincronizar", "ONLINE_Sincronizar", "ONLINE_Sincronizar"},
        {"ButtonMenuLogout", "", "HINT_Desconectar"},
        {"ButtonEditarCuenta", "", "HINT_Editar_perfil"},
    };
    for (const Button& b : buttons) {
        // Names the button in each failure message of this round, as the checks themselves show
        // just the texts.
        SCOPED_TRACE(b.name);
        auto* w = MainForm->findChild<QAbstractButton*>(b.name);
        // Ends the whole test, not just this round, since the checks below use the pointer.
        ASSERT_NE(w, nullptr);
        if (*b.caption) {
            EXPECT_EQ(w->text().toStdString(), Traducir(b.caption));
            EXPECT_NE(Traducir(b.caption), "???");
        }
        if (*b.hint) { EXPECT_EQ(w->toolTip().toStdString(), Traducir(b.hint)); }
    }
    // Spanish, not the words of the design.
    EXPECT_EQ(MainForm->findChild<QAbstractButton*>("ButtonAnadirDeudas")->text().toStdString(), "Deudas");
    // Compared with a literal, because the checks in the loop would also pass if window and
    // Traducir both used another language.
    EXPECT_EQ(MainForm->findChild<QAbstractButton*>("ButtonOpInfo")->toolTip().toStdString(),
              "Opciones de la cuenta y avisos");
}

TEST(TextTables, TheInformationDebtCouponAndStatisticsPagesSpeakTheChosenLanguage) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Start();
    struct Texto {
        const char* control;
        // Decides where the text is read back: tooltip, placeholder or caption.
        P propiedad;
        const char* clave;
    };
    const Texto textos[] = {
        {"LabelInfoAvisos", P::Caption, "OPCIONES_Alertas"},
        {"GroupBoxOpColores", P::Caption, "OPCIONES_Grafico_config_lineas"},
        {"LabelInfoResumenMes", P::Caption, "GENERAL_Resumen_mes_act_ant"},
        {"ButtonDeudasAnadirVerPagos", P::Caption, "DEUDAS_Anadir_pago"},
        {"EditCuponesCantidad", P::Placeholder, "GENERAL_Cantidad"},
        {"DTEstFiltrIni", P::Hint, "FECHA_Fecha_inicial"},
        {"DTEstFiltrFin", P::Hint, "FECHA_Fecha_final"},
        {"ImageEstadisticasGrafico", P::Hint, "GENERAL_Tipo"},
        {"ButtonEstFiltroCat", P::Hint, "GENERAL_Editar_filtro"},
        {"ButtonEstFiltroCuentas", P::Hint, "GENERAL_Editar_filtro"},
    };
    for (const Texto& t : textos) {
        SCOPED_TRACE(t.control);
        auto* w = MainForm->findChild<QWidget*>(t.control);
        ASSERT_NE(w, nullptr);
        // Stays empty if no branch below fits the control, and then fails the comparison with its
        // translation.
        std::string visto;
        // Hint and placeholder are decided by the property. A caption depends on the class: a
        // group box keeps it as its title, labels and buttons as their text.
        if (t.propiedad == P::Hint)
            visto = w->toolTip().toStdString();
        else if (t.propiedad == P::Placeholder)
            visto = qobject_cast<QLineEdit*>(w)->placeholderText().toStdString();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            visto = g->title().toStdString();
        else if (auto* l = qobject_cast<QLabel*>(w))
            visto = l->text().toStdString();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            visto = b->text().toStdString();
        // Both sides come from the language loaded at this moment, so the check below must rule
        // out that they agree on question marks.
        EXPECT_EQ(visto, Traducir(t.clave));
        EXPECT_NE(Traducir(t.clave), "???");
    }
    // Spanish, not the words of the design.
    EXPECT_EQ(MainForm->findChild<QGroupBox*>("GroupBoxOpColores")->title().toStdString(),
              "Colores de las líneas");
}
