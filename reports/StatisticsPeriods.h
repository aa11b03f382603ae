// The periods of the statistics: the key a day's results carry (the same
// text SQLite's strftime gives in the grouped statement), the week numbers,
// and the blocks of a range, one for every period that holds a day of it.
#pragma once
#include <string>
#include <vector>

#include "platform/os/DateTime.h"
#include "reports/StatisticsTable.h"

// The week of the year with Monday as its first day, days before the first
// Monday in week 0 (strftime's %W).
int SemanaDesdeLunes(platform::TDateTime dia);
// The ISO 8601 week number (1 to 53).
int SemanaISO8601(platform::TDateTime dia);
// The period key of a day: week "yyyyWW" (%Y%W, the days before the year's
// first Monday in week 00), month "yyyymm", year "yyyy", whole range "".
std::string ClavePeriodoDia(int tipo, platform::TDateTime dia);
// The label of a block starting on `inicio`; `palabraSemana` is the word
// put before a week's number (already translated).
std::string EtiquetaPeriodo(int tipo, platform::TDateTime inicio, const std::string& palabraSemana);

// The blocks of the range desde..hasta in time order. Blocks start at the
// range start and then every week, month (the day kept, clamped to shorter
// months, from the previous start) or year; a period of the range that no
// such start falls in (the last partial one, the days of a new year before
// its first Monday) gets a block starting on its first day in the range.
// The whole-range kind is one block with an empty label and key. A range
// whose end is before its start has no day and no block, except the
// whole-range one.
std::vector<BloqueEst> BloquesPeriodo(int tipo, platform::TDateTime desde, platform::TDateTime hasta,
                                      const std::string& palabraSemana);
