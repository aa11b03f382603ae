// A stamp of a database's contents as one connection sees them: which
// opening of the connection it is, the rows it changed and the file's
// version as other connections leave it. Equal stamps mean no row changed in between; "" when it cannot be read.
#pragma once
#include <string>

namespace platform {

class TLiteConnection;

std::string DataStamp(TLiteConnection& connection);

}  // namespace platform
