// The create-now box of the repetition page: the limit label and picker show
// exactly while it is checked, and their captions come from the language.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

// Brings up the main window in one language. The schema and the language are stored before Start,
// because the captions are taken from that stored choice when the window comes up.
struct RepetitionPage {
    Shell shell;
    explicit RepetitionPage(const std::string& language) {
        shell.CreateSchema();
        shell.StoreLanguage(language);
        shell.Start();
    }
};

}  // namespace

TEST(RepetitionPage, TheLimitShowsWhileTheCreateNowBoxIsChecked) {
    RepetitionPage page("ingles");
    auto* caja = MainForm->CheckBoxGastIngrCrearRepeticiones;
    ASSERT_NE(caja, nullptr);
    // Finding the widgets by their ancestor proves that the three sit on the repetition page
    // itself, not merely somewhere in the main form.
    for (QWidget* w : std::initializer_list<QWidget*>{caja, MainForm->Label119, MainForm->DTPicketGastIngrFechaLimite})
        EXPECT_TRUE(MainForm->PaginaGastIngrAnadirRepeticion->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_FALSE(caja->Checked());
    // isHidden reads the widget's own flag. isVisible would answer false for both states while the
    // page itself is not on screen.
    EXPECT_TRUE(MainForm->Label119->isHidden());
    EXPECT_TRUE(MainForm->DTPicketGastIngrFechaLimite->isHidden());
    // The box starts unchecked, so three clicks give checked, unchecked, checked. The third one
    // shows that the limit comes back after having been hidden.
    for (bool marcada : {true, false, true}) {
        caja->click();  // as the user's click
        EXPECT_EQ(caja->Checked(), marcada);
        EXPECT_EQ(MainForm->Label119->isHidden(), !marcada);
        EXPECT_EQ(MainForm->DTPicketGastIngrFechaLimite->isHidden(), !marcada);
    }
}

TEST(RepetitionPage, CaptionsFollowTheLanguage) {
    for (const char* idioma : {"ingles", "espanol"}) {
        RepetitionPage page(idioma);
        const std::string limite = Traducir("MOVIMENTS_ANADIR_fecha_limit");
        const std::string caja = Traducir("MOVIMENTS_ANADIR_crear_repeticiones");
        EXPECT_NE(limite, "???");
        EXPECT_NE(caja, "???");
        EXPECT_EQ(MainForm->Label119->Caption(), limite) << idioma;
        EXPECT_EQ(MainForm->CheckBoxGastIngrCrearRepeticiones->text().toStdString(), caja) << idioma;
    }
}

TEST(RepetitionPage, CreateNowCopiesUpToTheLimitPickersDay) {
    RepetitionPage page("ingles");
    RegistroMovimiento fuente{};
    fuente[0] = "CAT";
    fuente[1] = "10";
    fuente[2] = "2026-03-07";
    fuente[3] = "0";
    fuente[6] = "0";
    fuente[7] = "-1";
    fuente[11] = "FP";
    const std::string id = MainForm->GuardarMovimiento("", MainForm->LiteQuery1, fuente, "ACC");
    // The copies are linked to this id, so the source movement must be stored before they can be
    // made.
    ASSERT_FALSE(id.empty());
    RegistroRepeticion repeticion{};
    repeticion[0] = "1";
    repeticion[1] = "1";
    repeticion[2] = "2026-03-14";
    repeticion[3] = "0";
    // The limit is not an argument of the call; CrearRepeticionesAhora takes it from this picker.
    MainForm->DTPicketGastIngrFechaLimite->SetDate(platform::EncodeDate(2026, 4, 4));
    // Count 1 and period 1 step one week from 14 March: 21 March, 28 March, 4 April. The limit's
    // own day is still copied, and the next step, 11 April, is past it. The source of 7 March does
    // not carry its own id as link, so the query leaves it out.
    EXPECT_TRUE(MainForm->CrearRepeticionesAhora(MainForm->LiteQuery1, fuente, id, "ACC", repeticion));
    EXPECT_EQ(page.shell.Column("SELECT mov_fecha FROM MOVIMENTS WHERE mov_enlazado_con='" + id + "' ORDER BY 1"),
              (std::vector<std::string>{"2026-03-14", "2026-03-21", "2026-03-28", "2026-04-04"}));
}
