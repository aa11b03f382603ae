// Reads a written .xlsx workbook back with tests/support/read_workbook.py, a
// reader of the file's own parts (python3's zipfile and XML parsing), so
// tests check what a spreadsheet program would find in it.
#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef TALLYRO_SOURCE_DIR
#error "TALLYRO_SOURCE_DIR names the source tree, where the reader script is"
#endif

// Runs the reader script in a python3 child process, parses the JSON it prints and sorts the
// result into maps keyed by (row, col). ReadWorkbook does this in one pass and returns a
// SheetReading by value; the lookups on it then need no process or file. A failed run sets error
// and leaves the other fields at their defaults, so a test should look at error before it trusts
// an empty cell.
struct SheetPicture {
    int row = 0, col = 0;
    int rowOffset = 0, colOffset = 0;  // pixels from the cell's top left corner
    int width = 0, height = 0;         // of the picture data
    int shownWidth = 0, shownHeight = 0;
};

// The three cell maps are filled from separate JSON objects, so a position can be in one and
// missing from another.
struct SheetReading {
    std::string error;  // empty when the workbook was read
    int sheets = 0;
    std::map<std::pair<int, int>, std::string> cells;  // (row, col) from 0 -> text
    std::map<std::pair<int, int>, std::string> kinds;    // "s" text, "n" number
    std::map<std::pair<int, int>, std::string> formats;  // display format code
    // Stays -1 when the reader fails; after a successful run it is whatever the JSON says.
    int lastRow = -1;
    std::vector<std::string> merges;  // as "A1:C1"
    std::map<int, int> heights;       // row -> height in pixels, where set
    std::vector<int> hidden;
    std::vector<SheetPicture> pictures;

    std::string At(int row, int col) const {
        // find instead of operator[], which a const method cannot call and which would add an
        // entry for each position asked about. A cell that is missing and one with empty text give
        // the same answer.
        const auto it = cells.find({row, col});
        return it == cells.end() ? "" : it->second;
    }
    std::string KindAt(int row, int col) const {
        const auto it = kinds.find({row, col});
        return it == kinds.end() ? "" : it->second;
    }
    std::string FormatAt(int row, int col) const {
        const auto it = formats.find({row, col});
        return it == formats.end() ? "" : it->second;
    }
};

inline SheetReading ReadWorkbook(const std::string& path) {
    SheetReading reading;
    QProcess reader;
    reader.start("python3", {TALLYRO_SOURCE_DIR "/tests/support/read_workbook.py", QString::fromStdString(path)});
    // The limit is in milliseconds, so five minutes. waitForFinished also answers false when
    // python3 cannot be started; standard error may be empty then, and the fixed prefix keeps
    // error from looking like success.
    if (!reader.waitForFinished(300000) || reader.exitCode() != 0) {
        reading.error = "the reader failed: " + reader.readAllStandardError().toStdString();
        return reading;
    }
    const QJsonObject root = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    reading.sheets = root["sheets"].toInt();
    reading.lastRow = root["lastRow"].toInt();
    const QJsonObject cells = root["cells"].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // JSON keys are strings, so a position travels as "row,col": the key "3,2" becomes the
        // pair (3, 2).
        const QStringList at = it.key().split(',');
        reading.cells[{at[0].toInt(), at[1].toInt()}] = it.value().toString().toStdString();
    }
    for (const char* name : {"kinds", "formats"}) {
        // Both objects have the same layout as cells, so one loop serves them and only the target
        // map differs.
        auto& into = std::string(name) == "kinds" ? reading.kinds : reading.formats;
        const QJsonObject o = root[name].toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QStringList at = it.key().split(',');
            into[{at[0].toInt(), at[1].toInt()}] = it.value().toString().toStdString();
        }
    }
    for (const auto& m : root["merges"].toArray()) reading.merges.push_back(m.toString().toStdString());
    const QJsonObject heights = root["heights"].toObject();
    // The key here is a lone row number, with no column part to split off.
    for (auto it = heights.begin(); it != heights.end(); ++it) reading.heights[it.key().toInt()] = it.value().toInt();
    for (const auto& h : root["hidden"].toArray()) reading.hidden.push_back(h.toInt());
    for (const auto& p : root["pictures"].toArray()) {
        const QJsonObject o = p.toObject();
        // Filled by position, so this order must follow the field order of SheetPicture; all the
        // fields are int, and a swap would compile unnoticed.
        reading.pictures.push_back({o["row"].toInt(), o["col"].toInt(), o["rowOffset"].toInt(), o["colOffset"].toInt(),
                                    o["width"].toInt(), o["height"].toInt(), o["shownWidth"].toInt(),
                                    o["shownHeight"].toInt()});
    }
    return reading;
}
