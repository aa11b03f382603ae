// The comma-separated reader: quoting, a quote left open, line ends, the
// byte-order mark, the field limit and the line numbers the import reports,
// and the writer's text read back unchanged.
#include <gtest/gtest.h>

#include "core/Csv.h"

namespace {

using Campos = std::vector<std::string>;

// Keeps the fields and drops each record's line number, so a mismatch in these comparisons is
// always about the text; the numbers have a test of their own.
std::vector<Campos> Todos(const std::vector<FilaCsv>& filas) {
    std::vector<Campos> out;
    for (const auto& f : filas) out.push_back(f.campos);
    return out;
}

}  // namespace

TEST(CsvReader, ReadsQuotedFieldsLineEndsAndTheByteOrderMark) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Campos> records;
    };
    // The mark is a separate literal from the text after it because a hex escape takes every hex
    // digit that follows: written together, \xBF and "a" would be read as one oversized escape.
    const Case cases[] = {
        {"plain", "Cash,2014/07/05,-12.50,Lunch\n", {{"Cash", "2014/07/05", "-12.50", "Lunch"}}},
        {"with a mark, no last line end", "\xEF\xBB\xBF" "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"comma and doubled quotes in quotes", "x,\"Lunch, with \"\"Ana\"\"\",y\n",
         {{"x", "Lunch, with \"Ana\"", "y"}}},
        {"line break in quotes", "\"two\r\nlines\",z\n", {{"two\r\nlines", "z"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"empty lines are no records", "\n\r\na\n\n", {{"a"}}},
        {"a lone CR ends a record", "a\rb", {{"a"}, {"b"}}},
        {"a quote inside a bare field stays", "5\" pipe,ok\n", {{"5\" pipe", "ok"}}},
        {"text after a closing quote joins", "\"ab\"cd,e\n", {{"abcd", "e"}}},
        {"a mark only at the start", "a,\xEF\xBB\xBF" "b\n", {{"a", "\xEF\xBB\xBF" "b"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Todos(LeerCsv(c.text)), c.records) << c.what;
}

TEST(CsvReader, AQuoteNeverClosedTakesNothingAndTellsItsLine) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Campos> records;
        int line;
    };
    const Case cases[] = {
        {"all closed", "a,\"b\nc\"\nd\n", {{"a", "b\nc"}, {"d"}}, 0},
        {"open at the end", "a,b\nc,\"open\nrest,x\n", {{"a", "b"}}, 2},
        {"open after a closed one", "\"x\ny\"\r\n\r\nz,\"\"\"", {{"x\ny"}}, 4},
        {"open in the first record", "\"a,b\nc,d", {}, 1},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the 0 expected for closed text proves the reader wrote it.
        int line = -1;
        EXPECT_EQ(Todos(LeerCsv(c.text, 200, &line)), c.records) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
    }
}

TEST(CsvReader, NumbersEachRecordByTheLineItStartsOn) {
    const auto filas = LeerCsv("head\r\n\r\n\"a\nb\",c\nd\n");
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].linea, 1);
    EXPECT_EQ(filas[1].linea, 3);
    EXPECT_EQ(filas[2].linea, 5);
}

TEST(CsvReader, KeepsAtMostTheFieldLimit) {
    std::string linea;
    // Every number is followed by a comma, which makes 251 fields with the last one empty. Fields
    // 0 to 199 are kept, and the surplus must not spill into the record x.
    for (int i = 0; i < 250; ++i) linea += std::to_string(i) + ",";
    const auto filas = LeerCsv(linea + "\nx\n", 200);
    ASSERT_EQ(filas.size(), 2u);
    ASSERT_EQ(filas[0].campos.size(), 200u);
    EXPECT_EQ(filas[0].campos.back(), "199");
    EXPECT_EQ(filas[1].campos, Campos{"x"});
}

TEST(CsvReader, WhatTheWriterMakesReadsBackTheSame) {
    // The record with one empty field is the delicate one: written as a bare empty line it would
    // be skipped on reading.
    const std::vector<FilaCsv> filas = {{1, {"a,b", "say \"hi\"", "", "line\nbreak"}}, {2, {""}}, {3, {"", "x"}}};
    EXPECT_EQ(Todos(LeerCsv(EscribirCsv(filas))), Todos(filas));
    // A mark that is data at the very start stays data (found by the fuzzer).
    const std::vector<FilaCsv> marca = {{1, {"\xEF\xBB\xBF"}}, {2, {"y"}}};
    EXPECT_EQ(Todos(LeerCsv(EscribirCsv(marca))), Todos(marca));
}
