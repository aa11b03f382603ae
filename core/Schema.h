// The schema of the database file: the creation statement of every table.
#pragma once
#include <string>
#include <vector>

struct DefinicionTabla {
    std::string nombre;
    std::string sentencia;  // CREATE TABLE IF NOT EXISTS ...;
};

// The 21 tables of a new database, in creation order.
const std::vector<DefinicionTabla>& TablasBase();
// SALDOS_INICIALES, PLANTILLAS and OPCIONS_A_GUARDAR, ensured on every opening.
const std::vector<DefinicionTabla>& TablasAdicionales();
// Throws std::out_of_range for a name outside the schema.
const std::string& SentenciaCrearTabla(const std::string& tabla);

struct DefinicionIndice {
    std::string nombre;
    std::string sentencia;  // CREATE INDEX IF NOT EXISTS ...;
};

// The indexes the program's questions seek on, ensured on every opening.
const std::vector<DefinicionIndice>& Indices();
