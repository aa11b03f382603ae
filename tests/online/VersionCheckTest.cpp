// The version check and usage statistics job: the fields sent, the display
// each answer leaves, and what is logged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include "core/Unitgeneral.h"
#include "online/SystemIds.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"
#include "tests/online/OnlineShell.h"

namespace {

// Runs the version and statistics job against a scripted service and reads back what it sent,
// displayed and logged. Answers are set with PeerControl and failures with PeerFault before
// RunJob, because the job asks the service as it runs. Afterwards the tests compare the peer's
// request log, the window's controls and the rows of ERRORES. The window is the global MainForm,
// so the tests that use it first build an OnlineShell and keep it until they end.
const std::string kVersion = "/Tallyro_Segur/Selects/Windows_es_ultima_version.php";
const std::string kEstadisticas = "/Tallyro_Segur/Upload/Notificar_estadisticas.php";

// An ASSERT in a helper returns from the helper alone, so a failed save marks the test as failed
// but the caller goes on. mkpath also succeeds when the folder already exists.
void Screenshot(const char* name) {
    QDir().mkpath(SCREENSHOT_DIR);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/" + name, "PNG"));
}

}  // namespace

TEST(VersionCheck, FieldsInOrderWithBasicAuthAndTheSystemIds) {
    OnlineShell o;
    // Set before the job runs, because the country and language fields checked below follow from
    // the locale: es_ES gives 00D9 and 0C0A.
    o.shell.app.UseLocale(platform::LocaleEsES());
    RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    const auto version = o.peer->LogOf(kVersion);
    const auto stats = o.peer->LogOf(kEstadisticas);
    // Asserted, not merely expected, since the lines below index element 0 of both logs.
    ASSERT_EQ(version.size(), 1u);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_TRUE(version[0].authOk);
    EXPECT_TRUE(stats[0].authOk);
    // Comparing whole vectors checks the order and the number of fields at once: a swapped,
    // missing or extra field fails.
    EXPECT_EQ(version[0].FieldNames(), (std::vector<std::string>{"frase_clau", "version", "id_version"}));
    EXPECT_EQ(version[0].Field("id_version"), "66");
    EXPECT_EQ(stats[0].FieldNames(),
              (std::vector<std::string>{"frase_clau", "version", "version_programa", "id_disco_duro", "pais_sistema",
                                        "lenguaje_sistema"}));
    EXPECT_EQ(stats[0].Field("pais_sistema"), "00D9");
    EXPECT_EQ(stats[0].Field("lenguaje_sistema"), "0C0A");
    EXPECT_EQ(stats[0].Field("id_disco_duro"), MainForm->IdDispositivo);
    // Only the two requests of this job.
    EXPECT_EQ(o.peer->Log().size(), 2u);
}

// Needs no window or service, because both ids are computed from the locale text alone. The two
// lookups fail separately: "pt" has no region, so its country is 0000 while its language is still
// 0816. An encoding suffix does not matter, and "C" or an unknown locale gives zeros for both.
TEST(VersionCheck, SystemIdsOfCommonAndUnknownLocales) {
    struct Case {
        const char* locale;
        const char* pais;
        const char* lenguaje;
    };
    for (const Case& c : {Case{"es_ES", "00D9", "0C0A"}, Case{"en_US.UTF-8", "00F4", "0409"},
                          Case{"en_GB", "00F2", "0809"}, Case{"pt", "0000", "0816"}, Case{"C", "0000", "0000"},
                          Case{"xx_QQ", "0000", "0000"}}) {
        SCOPED_TRACE(c.locale);
        // The number is padded to four hexadecimal digits, so country 0xF4 of en_US is compared as
        // "00F4".
        EXPECT_EQ(HexadecimalRelleno(IdPaisSistema(c.locale), 4), c.pais);
        EXPECT_EQ(HexadecimalRelleno(IdLenguajeSistema(c.locale), 4), c.lenguaje);
    }
}

TEST(VersionCheck, EachAnswerLeavesItsDisplay) {
    struct Case {
        const char* answer;
        bool newer;
    };
    OnlineShell o;
    auto* boton = MainForm->ButtonActComprobar;
    // One window serves all the cases, and their expected displays alternate, so each run must
    // undo what the previous one left: "CORRECTO" has to turn the red button of the first case
    // black again. "DESACTUALIZADOS" has one letter too many, which shows that the word before the
    // semicolon must match whole and not as a prefix.
    for (const Case& c : {Case{"DESACTUALIZADO;true", true}, Case{"CORRECTO", false}, Case{"DESACTUALIZADO", true},
                          Case{"DESACTUALIZADOS", false}}) {
        SCOPED_TRACE(c.answer);
        PeerControl(*o.peer, "set_version", QJsonObject{{"answer", c.answer}});
        RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
        // isHidden reports the widget's own hidden flag, so the result does not depend on whether
        // its parents are on screen.
        EXPECT_EQ(!MainForm->StatusIndicatorVersion->isHidden(), c.newer);
        EXPECT_EQ(boton->Tag, c.newer ? 1 : 0);
        EXPECT_EQ(boton->palette().color(QPalette::ButtonText), c.newer ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(boton->Caption(), Traducir(c.newer ? "GENERAL_Actualizar" : "GENERAL_Comprobar"));
        EXPECT_EQ(MainForm->LabelOpcionesActInfo->Caption(),
                  Traducir(c.newer ? "GENERAL_Nueva_version_disp" : "GENERAL_No_hay_nuevas_actualizaciones"));
    }
    // Covers the unrecognised "DESACTUALIZADOS" too: it resets the display without leaving a log
    // row.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(VersionCheck, AFailedRequestFallsBackAndAnOddStatisticsAnswerIsLogged) {
    OnlineShell o;
    PeerControl(*o.peer, "set_version", QJsonObject{{"answer", "DESACTUALIZADO"}});
    RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    // The first run must have set the newer-version display, or the fallback checked after the
    // second run would prove nothing.
    ASSERT_EQ(MainForm->ButtonActComprobar->Tag, 1);

    PeerFault(*o.peer, kVersion, "status", QJsonObject{{"code", 500}});
    // This reply succeeds as HTTP, with code 200, but its text is not the expected one; it must be
    // logged even though nothing is thrown for the status. It also shows that the statistics are
    // still sent after the version request has failed.
    PeerFault(*o.peer, kEstadisticas, "body", QJsonObject{{"text", "ERROR"}, {"code", 200}});
    RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    EXPECT_TRUE(MainForm->StatusIndicatorVersion->isHidden());
    EXPECT_EQ(MainForm->ButtonActComprobar->Tag, 0);
    // SQLite counts characters from 1, so substr(err_tipo,6) drops the first five and leaves "37"
    // for the failed request and "SERV_37" for the odd answer.
    EXPECT_EQ(o.shell.Column("SELECT substr(err_tipo,6)||'|'||err_descripcion FROM ERRORES ORDER BY err_tipo"),
              (std::vector<std::string>{"37|HTTP/1.1 500 Internal Server Error", "SERV_37|COMPR VERSION Devuelve=ERROR"}));
}

TEST(VersionCheck, NoServiceNoLogAndTheStateWithoutANewerVersion) {
    OnlineShell o(false);
    o.shell.app.WriteInstallation("[webservice]\nhost = 127.0.0.1:" + std::to_string(ClosedPort()) +
                                  "\n[phrases]\nversion = v\nstatistics = s\n");
    // Shown by hand so that finding it hidden afterwards is the job's doing and not the starting
    // state.
    MainForm->StatusIndicatorVersion->show();
    RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    EXPECT_TRUE(MainForm->StatusIndicatorVersion->isHidden());
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
    EXPECT_TRUE(o.LogLines().empty());
}

TEST(VersionCheck, Screenshots) {
    OnlineShell o;
    // The part after the semicolon does not decide the display: "false" here still brings up the
    // indicator, as "true" does in the test of the answers.
    PeerControl(*o.peer, "set_version", QJsonObject{{"answer", "DESACTUALIZADO;false"}});
    RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    ASSERT_FALSE(MainForm->StatusIndicatorVersion->isHidden());
    Shell::Pump(50);
    Screenshot("main-version-indicator.png");
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    Shell::Pump(50);
    Screenshot("options-version.png");
}

TEST(VersionCheck, TheIndicatorSaysWhatItMeansAndItsClickOpensTheOptions) {
    OnlineShell o;
    PeerControl(*o.peer, "set_version", QJsonObject{{"answer", "DESACTUALIZADO"}});
    RunJob("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    auto* indicador = MainForm->StatusIndicatorVersion;
    // isVisible is stricter than the isHidden used elsewhere: the parents must be showing as well.
    ASSERT_TRUE(indicador->isVisible());
    EXPECT_EQ(indicador->Caption(), Traducir("GENERAL_Nueva_version_disp"));
    // The caption is drawn in full, not only a tool tip.
    Shell::Pump(20);
    EXPECT_GE(indicador->width(), indicador->fontMetrics().horizontalAdvance(QString::fromStdString(indicador->Caption())));

    // Moves away from the options page first, so that the click has a page change to make.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaCuentas);
    const QPointF centro(indicador->width() / 2.0, indicador->height() / 2.0);
    QMouseEvent pulsa(QEvent::MouseButtonPress, centro, indicador->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Qt's buttons argument is the state after the event, hence NoButton on release while the
    // press carries LeftButton.
    QMouseEvent suelta(QEvent::MouseButtonRelease, centro, indicador->mapToGlobal(centro), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the active pages can be read straight after the
    // release.
    QApplication::sendEvent(indicador, &pulsa);
    QApplication::sendEvent(indicador, &suelta);
    EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaOpciones);
    EXPECT_EQ(MainForm->PagerOpciones->ActivePage(), MainForm->PaginaOpcionesOpGenerales);
}
