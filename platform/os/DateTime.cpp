/*
 * Converts between day-count values and calendar fields. Encoding validates the fields, counts
 * days from 1970 and shifts them by kEpochOffset; decoding rounds to milliseconds, splits off the
 * time and shifts the days back. DateOf, DayOfWeek and IncMonth all go through DecodeDateTime, so
 * they share that rounding.
 */
#include "platform/os/DateTime.h"

#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March to February here, which puts the leap day at the very end of a year;
    // January and February therefore belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives (0 + 2) / 5 = 0, and 1 January gives (153 *
    // 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Known at compile time, so dates made while other files start up are right.
constexpr int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a month that does not exist keeps the table lookup in range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) throw std::invalid_argument("Invalid argument to date encode");
    return static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        throw std::invalid_argument("Invalid argument to time encode");
    const double time = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
    return EncodeDate(year, month, day) + time;
}

DateParts DecodeDateTime(TDateTime value) {
    // Rounding the whole value first lets a time just short of midnight carry into the next day
    // instead of losing a millisecond.
    const int64_t totalMs = std::llround(value * kMsPerDay);
    int64_t days = totalMs / kMsPerDay;
    int64_t ms = totalMs % kMsPerDay;
    // Division truncates toward zero, so a negative remainder borrows a day: -0.25 becomes day -1
    // with 64800000 ms, which is 29 December 1899, 18:00.
    if (ms < 0) { ms += kMsPerDay; days -= 1; }
    DateParts p;
    CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

TDateTime DateOf(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    return EncodeDate(p.year, p.month, p.day);
}

int DayOfWeek(TDateTime value) {
    // Day 0 (30 December 1899) was a Saturday.
    int64_t days = static_cast<int64_t>(std::floor(DateOf(value)));
    // Day 0 has to give 6, hence the + 6; the second modulo keeps days before the epoch from going
    // negative. Day 1 gives 7 % 7 = 0, a Sunday.
    int64_t dow = ((days + 6) % 7 + 7) % 7;  // 0 = Sunday
    return static_cast<int>(dow) + 1;
}

TDateTime IncMonth(TDateTime value, int months) {
    const DateParts p = DecodeDateTime(value);
    // Counts months on one scale so that years carry by themselves: 31 January 2023 plus 1 is
    // 24277, which splits into 2023 and February, and the day is clamped to 28. A result outside
    // years 1 to 9999 makes EncodeDateTime throw.
    int64_t index = static_cast<int64_t>(p.year) * 12 + (p.month - 1) + months;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = p.day > DaysInMonth(year, month) ? DaysInMonth(year, month) : p.day;
    return EncodeDateTime(year, month, day, p.hour, p.minute, p.second, p.msec);
}

}  // namespace platform
