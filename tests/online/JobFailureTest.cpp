// How the error upload and the version check jobs end on each failure of the
// service: HTTP errors, refused and unanswered connections, a stalled reply
// and the broken TLS servers. Each row checks what the job leaves (rows kept,
// the display without a newer version), which entries it logs, and that no
// secret or request body reaches the error log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonArray>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "core/Unitgeneral.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StatusIndicator.h"
#include "tests/online/OnlineShell.h"

namespace {

using Reloj = std::chrono::steady_clock;

const std::string kErrores = "/Tallyro_Segur/Upload/Notificar_errores.php";
constexpr int kGuardaMs = 500;


std::string Leer(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stand-in's installation text with a short read guard and, when given,
// another host or password.
std::string Instalacion(const std::string& base, int puerto = 0, const std::string& clave = "") {
    std::string ini = std::regex_replace(base, std::regex("\\[webservice\\]\n"),
                                         "[webservice]\nread_guard_ms = " + std::to_string(kGuardaMs) + "\n");
    if (puerto) ini = std::regex_replace(ini, std::regex("\nhost = [^\n]*"), "\nhost = 127.0.0.1:" + std::to_string(puerto));
    if (!clave.empty()) ini = std::regex_replace(ini, std::regex("\npassword = [^\n]*"), "\npassword = " + clave);
    return ini;
}

enum class Fallo { Http401, Http404, Http500, Rechazada, Detenida, ColaLlena, Tls };

struct Caso {
    const char* nombre;
    Fallo fallo;
    const char* tls;     // TLS mode of a second stand-in, for Fallo::Tls
    const char* prefijo;  // how a logged entry's text starts; nullptr: nothing is logged
};

const Caso kCasos[] = {
    {"Http401", Fallo::Http401, "", "HTTP/1.1 401"},
    {"Http404", Fallo::Http404, "", "HTTP/1.1 404"},
    {"Http500", Fallo::Http500, "", "HTTP/1.1 500"},
    {"ConnectionRefused", Fallo::Rechazada, "", nullptr},
    {"StalledReply", Fallo::Detenida, "", "Read timed out"},
    {"FullBacklog", Fallo::ColaLlena, "", nullptr},
    {"TlsWrongHost", Fallo::Tls, "wrong-host", nullptr},
    {"TlsExpired", Fallo::Tls, "expired", nullptr},
    {"TlsSelfSigned", Fallo::Tls, "self-signed", nullptr},
    {"TlsPlainHttp", Fallo::Tls, "plain", nullptr},
};

// One job of the table: its name, the tags a logged failure writes, and the
// longest the connect time-outs of its requests allow.
struct Trabajo {
    const char* nombre;
    std::vector<std::string> etiquetas;
    double esperaConexion;
};

const Trabajo kSubir{"SUBIR_ERRORES", {"SERV_01"}, 5.0};
const Trabajo kVersion{"COMPRUEBA_ACT_Y_NOTIFICA_EST", {"216", "37"}, 1.0 + 2.0};

class JobFailure : public ::testing::TestWithParam<Caso> {
protected:
    // Sets the row's failure up, runs the job and checks what it leaves.
    void Run(const Trabajo& trabajo) {
        const Caso& c = GetParam();
        OnlineShell o;
        const std::string base = Leer(o.peer->InstallationIni());
        const std::string claveMala = "Wr0ngPassw0rdForThisTest";
        std::unique_ptr<WebServicePeer> otro;
        std::unique_ptr<FullBacklogListener> cola;
        switch (c.fallo) {
            case Fallo::Http401: o.shell.app.WriteInstallation(Instalacion(base, 0, claveMala)); break;
            case Fallo::Http404:
            case Fallo::Http500:
                o.shell.app.WriteInstallation(Instalacion(base));
                PeerFault(*o.peer, "*", "status", {{"code", c.fallo == Fallo::Http404 ? 404 : 500}, {"count", -1}});
                break;
            case Fallo::Rechazada: o.shell.app.WriteInstallation(Instalacion(base, ClosedPort())); break;
            case Fallo::Detenida:
                o.shell.app.WriteInstallation(Instalacion(base));
                PeerFault(*o.peer, "*", "stall", {{"ms", 20000}, {"count", -1}});
                break;
            case Fallo::ColaLlena:
                cola = std::make_unique<FullBacklogListener>();
                o.shell.app.WriteInstallation(Instalacion(base, cola->Port()));
                break;
            case Fallo::Tls:
                otro = std::make_unique<WebServicePeer>(c.tls);
                o.shell.app.WriteInstallation(Instalacion(Leer(otro->InstallationIni())));
                break;
        }
        o.AddErrors(3);
        // What an earlier check that found a newer version left.
        MainForm->StatusIndicatorVersion->show();
        MainForm->ButtonActComprobar->Tag = 1;

        // Only what the job writes counts; the start may have logged before.
        const size_t lineasAntes = o.LogLines().size();
        const auto inicio = Reloj::now();
        RunJob(trabajo.nombre);
        const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
        const auto todas = o.LogLines();
        const std::vector<std::string> lineas(todas.begin() + static_cast<long>(std::min(lineasAntes, todas.size())),
                                              todas.end());

        // The service took nothing, but where it stalled after taking them.
        if (c.fallo != Fallo::Detenida) {
            EXPECT_TRUE(PeerControl(*o.peer, "errors").value("errors").toArray().isEmpty());
        }
        if (otro) {
            EXPECT_TRUE(otro->Log().empty());
        }
        EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE _id GLOB 'E[0-9][0-9][0-9]'"), "3");
        if (std::string(trabajo.nombre) == kVersion.nombre) {
            EXPECT_TRUE(MainForm->StatusIndicatorVersion->isHidden());
            EXPECT_EQ(MainForm->ButtonActComprobar->Tag, 0);
            EXPECT_EQ(MainForm->LabelOpcionesActInfo->Caption(), Traducir("GENERAL_No_hay_nuevas_actualizaciones"));
        }
        if (c.fallo == Fallo::ColaLlena) {
            EXPECT_GE(segundos, trabajo.esperaConexion - 0.2);
            EXPECT_LT(segundos, trabajo.esperaConexion + 2.0);
        }

        // The entries the Part writes, with the failure's text, and no other.
        const auto filas = o.shell.Column(
            "SELECT substr(err_tipo,6)||'|'||err_descripcion FROM ERRORES WHERE NOT _id GLOB 'E[0-9][0-9][0-9]' ORDER BY 1");
        if (!c.prefijo) {
            EXPECT_TRUE(filas.empty()) << filas.front();
            EXPECT_TRUE(lineas.empty()) << lineas.front();
        } else {
            ASSERT_EQ(filas.size(), trabajo.etiquetas.size());
            for (size_t i = 0; i < filas.size(); ++i)
                EXPECT_EQ(filas[i].rfind(trabajo.etiquetas[i] + "|" + c.prefijo, 0), 0u) << filas[i];
            EXPECT_EQ(lineas.size(), trabajo.etiquetas.size());
        }

        // Nothing secret, and no request body, in the log file or the table.
        std::string todo;
        for (const auto& l : lineas) todo += l + "\n";
        for (const auto& f : filas) todo += f + "\n";
        std::vector<std::string> secretos = {o.peer->Settings.password, claveMala, "PARAULA_CLAU", "ANDROID_ID",
                                             "DESCRIPCION", "message ", "frase_clau", "id_version",
                                             "Content-Disposition", MainForm->IdDispositivo};
        if (otro) secretos.push_back(otro->Settings.password);
        for (const auto& [clave, frase] : o.peer->Settings.phrases) secretos.push_back(frase);
        if (otro)
            for (const auto& [clave, frase] : otro->Settings.phrases) secretos.push_back(frase);
        for (const auto& s : secretos) EXPECT_EQ(todo.find(s), std::string::npos) << s << " in:\n" << todo;
    }
};

TEST_P(JobFailure, ErrorUpload) { Run(kSubir); }

TEST_P(JobFailure, VersionCheck) { Run(kVersion); }

INSTANTIATE_TEST_SUITE_P(Faults, JobFailure, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
