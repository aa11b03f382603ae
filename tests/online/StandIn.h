// The stand-in web service run for one test: tests/peers/webservice.py in a
// folder of its own on 127.0.0.1, its installation settings written into the
// test's application folder, faults and hooks through its control endpoint,
// and its request log read back.
#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <string>
#include <vector>

#include "tests/support/TestApp.h"

class StandIn {
public:
    // Starts the service ("ok" TLS) and writes its settings for `app`.
    explicit StandIn(TestApp& app);
    ~StandIn();

    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    // A control command with its arguments; answers the reply object.
    QJsonObject Control(const std::string& command, QJsonObject args = {});
    // A fault on `path` ("/Tallyro_Segur/...") for the next `count` requests.
    void Fault(const std::string& path, const std::string& kind, QJsonObject args = {}, int count = 1);
    // Every logged request, oldest first.
    std::vector<QJsonObject> Log() const;
    // Logged requests to one path.
    std::vector<QJsonObject> LogOf(const std::string& path) const;
    // The field names of a logged form request, in order.
    static std::vector<std::string> FieldNames(const QJsonObject& entry);
    static std::string FieldValue(const QJsonObject& entry, const std::string& name);

    // The settings the service made (user, password, phrases).
    QJsonObject Settings() const;
    std::string IniText() const { return ini_; }

private:
    QProcess process_;
    std::string dir_, ini_, token_, log_, ca_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();
