// A temporary application folder with one part of the main window on it (the
// core's unless a subsystem's is named), for tests of the store routines,
// and short ways to write and read rows directly on the database file.
#pragma once
#include <string>
#include <vector>

#include "core/MainFormCore.h"
#include "tests/support/TestApp.h"

template <class Form = MainFormCore>
struct TestDb {
    TestApp app;
    Form form;
    platform::TLiteQuery* q = form.LiteQuery1;

    // Opens (creating or migrating) the database of the folder.
    bool Open() { return form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1); }
    std::vector<std::string> Column(const std::string& sql) const { return QueryColumn(app.DatabasePath(), sql); }
    // The first column of the first row, "<none>" without rows.
    std::string Scalar(const std::string& sql) const {
        auto rows = Column(sql);
        return rows.empty() ? "<none>" : rows.front();
    }
    void Exec(const std::string& sql) const { ExecOnFile(app.DatabasePath(), sql); }
};

using CoreDb = TestDb<>;
