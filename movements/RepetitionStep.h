// The step of a repetition from one due day to the next, shared by the
// editor's create-now copies and the worker's repetitions job.
#pragma once
#include "platform/os/DateTime.h"

// fecha moved on by n intervals: 0 days, 1 weeks, 2 calendar months, 3
// calendar years; a day the target month lacks becomes its last day.
// Throws std::out_of_range past the year 9999.
platform::TDateTime AvanzarRepeticion(platform::TDateTime fecha, int intervalo, long n);
