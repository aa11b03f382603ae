// Runs a list of statements, each ended by a semicolon, one after the other;
// the first failure stops it with EDatabaseError.
#pragma once
#include "platform/db/LiteConnection.h"
#include "platform/os/StringList.h"

namespace platform {

class TLiteScript {
public:
    TLiteConnection* Connection = nullptr;
    TStringList SQL;
    void Execute();
};

}  // namespace platform
