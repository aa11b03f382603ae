// One online account, here and on the stand-in service, and a worker object
// with its own connection, query and client, so a test calls the
// synchronisation's steps directly as the job would.
#pragma once
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <string>
#include <vector>

#include "core/md5.h"
#include "online/Thread_general.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "platform/net/HttpClient.h"
#include "tests/online/OnlineShell.h"

struct SyncAccount {
    OnlineShell o;
    platform::TLiteConnection conexion;
    platform::TLiteQuery consulta;
    platform::TIdHTTP http;
    Thread_general w{"", true};
    const std::string user = "ana@example.com";
    const std::string md5 = CalcularMD5("secret");
    const std::string cuenta = "ACC1";
    std::string userKey;

    SyncAccount() {
        userKey = PeerControl(*o.peer, "add_user", {{"user", QString::fromStdString(user)}, {"password", "secret"}})
                      .value("user_key")
                      .toString()
                      .toStdString();
        conexion.SetDatabase(o.shell.app.DatabasePath());
        conexion.Connect();
        consulta.Connection = &conexion;
        w.LiteConnectionThread = &conexion;
        w.LiteQueryThread = &consulta;
        w.IdHTTPThread = &http;
        o.shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte,compt_user_online,compt_pass_online,sync_mod) "
                     "VALUES('ACC1','Mine',1,'" + user + "','" + md5 + "',1)");
        // The service knows the account as this user's.
        PutRow("COMPTES", {{"_id", "ACC1"}, {"nombre", "Theirs"}, {"moneda", "EUR"}, {"compt_tipo_compte", "1"}});
        o.peer->ClearLog();
        o.shell.Exec("DELETE FROM ERRORES");
    }
    ~SyncAccount() {
        w.LiteQueryThread = nullptr;
        w.LiteConnectionThread = nullptr;
        w.IdHTTPThread = nullptr;
    }

    // A row as another device's upload stores it.
    void PutRow(const std::string& table, const QJsonObject& columns) {
        const QJsonObject r = PeerControl(*o.peer, "put_row",
                                          {{"user", QString::fromStdString(user)},
                                           {"device", "OTHER"},
                                           {"table", QString::fromStdString(table)},
                                           {"columns", columns}});
        ASSERT_TRUE(r.value("ok").toBool()) << table;
    }
    // Many rows of the account at once.
    void PutRows(const std::string& table, const QJsonArray& rows) {
        const QJsonObject r = PeerControl(*o.peer, "put_rows",
                                          {{"user", QString::fromStdString(user)},
                                           {"device", "OTHER"},
                                           {"account", QString::fromStdString(cuenta)},
                                           {"table", QString::fromStdString(table)},
                                           {"rows", rows}});
        ASSERT_TRUE(r.value("ok").toBool()) << table;
    }
    // n movements of the account, ids M0000.., amount i.
    static QJsonArray Movements(int n, int from = 0) {
        QJsonArray rows;
        for (int i = from; i < from + n; ++i) {
            const QString id = QString("M%1").arg(i, 5, 10, QChar('0'));
            rows.append(QJsonObject{{"_id", id},
                                    {"id_cuenta", "ACC1"},
                                    {"mov_nombre", "item " + QString::number(i)},
                                    {"mov_cantidad", QString::number(i)},
                                    {"mov_categoria", "C1"},
                                    {"mov_fecha", "2026-01-02"},
                                    {"mov_tipo_mov", "0"}});
        }
        return rows;
    }

    std::string Descargar(const std::string& modo = "NO") { return w.PasoDescarga(user, md5, modo, cuenta); }

    // The "ids_confirmar" lists the service was sent, in order.
    std::vector<std::string> Confirmations() const {
        std::vector<std::string> out;
        for (const auto& r : o.peer->LogOf("/Tallyro_Segur/Sincronitza/Confirma_valores.php"))
            out.push_back(r.Field("ids_confirmar"));
        return out;
    }
    // The error log's rows written since the account was set up: "tag|text".
    std::vector<std::string> Errors() const {
        return o.shell.Column(
            "SELECT substr(err_tipo,instr(err_tipo,':')+1)||'|'||err_descripcion FROM ERRORES ORDER BY rowid");
    }
};

// Entries of a confirmation list.
inline int Entries(const std::string& lista) {
    if (lista.empty()) return 0;
    return 1 + static_cast<int>(std::count(lista.begin(), lista.end(), '#'));
}
