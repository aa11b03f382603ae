// Date-time values as the rest of the program counts them: whole days since
// 30 December 1899, with the time of day as the fraction.
#pragma once
#include <cstdint>

namespace platform {

using TDateTime = double;

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Throws std::invalid_argument for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
// Splits a value; the time is first rounded to the millisecond.
DateParts DecodeDateTime(TDateTime value);

TDateTime DateOf(TDateTime value);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
// Adds months, keeping the day where the month has it and clamping it otherwise.
TDateTime IncMonth(TDateTime value, int months);

}  // namespace platform
