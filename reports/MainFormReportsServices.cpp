// Routines of the reports subsystem that the window shell and the accounts
// pages call; the chart colours live in ChartColours.cpp.
#include "reports/MainFormReports.h"
