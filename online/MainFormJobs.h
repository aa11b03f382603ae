// The worker jobs' own part of the main window: the opener of the due
// repetitions and of one repetition's due templates.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class MainFormJobs : public virtual MainFormCore {
public:
    // Opens on the query, as of today: with kind "TODAS" or "" every due
    // REPETICIONES row; with "1"/"DEUDAS" or "0"/"MOVIMENTS" the live
    // templates (debts or movements) of the due repetitions, only those of
    // idRepeticion when it is given, oldest first. Any other kind opens
    // nothing. A statement that fails leaves the query without rows (logged
    // "68" through the query).
    void AbrirRepeticionesPendientes(platform::TLiteQuery* query, const std::string& idRepeticion,
                                     const std::string& tipo);
};
