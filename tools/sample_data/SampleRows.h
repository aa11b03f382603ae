// Draws the rows of the sample data and inserts them through prepared
// statements on an open connection. The caller holds the transaction and the
// source of row ids.
#pragma once
#include <sqlite3.h>

#include "tools/sample_data/SampleData.h"

// hasta is the last day with movements (a whole day value).
void InsertarDatosEjemplo(sqlite3* db, const OpcionesDatosEjemplo& opciones, platform::TDateTime hasta,
                          ResumenDatosEjemplo& resumen);
