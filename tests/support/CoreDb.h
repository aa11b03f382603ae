// A temporary application folder with the main window's shared state on it,
// for tests of the store routines.
#pragma once
#include <string>
#include <vector>

#include "core/MainFormCore.h"
#include "tests/support/TestApp.h"

struct CoreDb {
    TestApp app;
    MainFormCore form;

    // Opens (creating or migrating) the database of the folder.
    bool Open() { return form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1); }
    std::vector<std::string> Column(const std::string& sql) const { return QueryColumn(app.DatabasePath(), sql); }
    std::string Scalar(const std::string& sql) const {
        auto rows = Column(sql);
        return rows.empty() ? "<none>" : rows.front();
    }
    void Exec(const std::string& sql) const { ExecOnFile(app.DatabasePath(), sql); }
};
