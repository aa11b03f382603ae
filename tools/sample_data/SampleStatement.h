// A prepared sqlite3 statement that is bound, stepped and reset row after
// row; failures throw std::runtime_error with the engine's message.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

class SentenciaPreparada {
public:
    SentenciaPreparada(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~SentenciaPreparada() { sqlite3_finalize(stmt_); }
    SentenciaPreparada(const SentenciaPreparada&) = delete;
    SentenciaPreparada& operator=(const SentenciaPreparada&) = delete;

    // Parameters count from 1, as in the engine.
    SentenciaPreparada& Texto(int i, const std::string& valor) {
        Comprobar(sqlite3_bind_text(stmt_, i, valor.data(), static_cast<int>(valor.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SentenciaPreparada& Entero(int i, int64_t valor) {
        Comprobar(sqlite3_bind_int64(stmt_, i, valor));
        return *this;
    }
    SentenciaPreparada& Real(int i, double valor) {
        Comprobar(sqlite3_bind_double(stmt_, i, valor));
        return *this;
    }
    SentenciaPreparada& Nulo(int i) {
        Comprobar(sqlite3_bind_null(stmt_, i));
        return *this;
    }

    // Runs the statement once with what is bound, then makes it ready again.
    void Ejecutar() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const std::string mensaje = sqlite3_errmsg(db_);
            sqlite3_reset(stmt_);
            throw std::runtime_error(mensaje);
        }
        sqlite3_reset(stmt_);
    }

    // Steps a query once: the first column of its first row, 0 without rows.
    int64_t ValorEntero() {
        const int rc = sqlite3_step(stmt_);
        const int64_t valor = rc == SQLITE_ROW ? sqlite3_column_int64(stmt_, 0) : 0;
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const std::string mensaje = sqlite3_errmsg(db_);
            sqlite3_reset(stmt_);
            throw std::runtime_error(mensaje);
        }
        sqlite3_reset(stmt_);
        return valor;
    }

private:
    void Comprobar(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};
