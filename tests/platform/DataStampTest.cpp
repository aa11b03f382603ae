// A stamp of the database moves with every change a page could show: a
// write here, a commit on another connection, and a reconnect whose counts
// start over and could otherwise repeat an old stamp.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/db/DataStamp.h"
#include "platform/db/LiteConnection.h"
#include "tests/support/TestApp.h"

namespace {

void Ejecutar(platform::TLiteConnection& c, const char* sql) {
    ASSERT_EQ(sqlite3_exec(c.Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

TEST(DataStamp, MovesWithEveryChangeAndNeverRepeatsAfterAReconnect) {
    TestApp app;
    platform::TLiteConnection aqui, otra;
    for (platform::TLiteConnection* c : {&aqui, &otra}) {
        c->SetDatabase(app.DatabasePath());
        c->Connect();
    }
    Ejecutar(aqui, "CREATE TABLE IF NOT EXISTS T(a INTEGER)");

    const std::string inicio = platform::DataStamp(aqui);
    ASSERT_FALSE(inicio.empty());
    EXPECT_EQ(platform::DataStamp(aqui), inicio) << "reading changes nothing";

    Ejecutar(aqui, "INSERT INTO T VALUES(1)");
    const std::string escrito = platform::DataStamp(aqui);
    EXPECT_NE(escrito, inicio);

    Ejecutar(otra, "INSERT INTO T VALUES(2)");
    const std::string ajeno = platform::DataStamp(aqui);
    EXPECT_NE(ajeno, escrito);

    // A fresh handle counts from zero again: the same write on it would
    // give the old counts, but never the old stamp.
    aqui.Disconnect();
    aqui.Connect();
    Ejecutar(aqui, "INSERT INTO T VALUES(3)");
    for (const std::string& antes : {inicio, escrito, ajeno}) EXPECT_NE(platform::DataStamp(aqui), antes);

    // A question tied to the stamp: its parts never run into one another.
    EXPECT_NE(platform::StampedQuestion(&aqui, {"a|1:b", "c"}), platform::StampedQuestion(&aqui, {"a", "b|1:c"}));
    EXPECT_EQ(platform::StampedQuestion(&aqui, {"x"}), platform::DataStamp(aqui) + "|1:x");

    aqui.Disconnect();
    EXPECT_EQ(platform::DataStamp(aqui), "");
    EXPECT_EQ(platform::StampedQuestion(&aqui, {"x"}), "");
    EXPECT_EQ(platform::StampedQuestion(nullptr, {"x"}), "");
}

}  // namespace
