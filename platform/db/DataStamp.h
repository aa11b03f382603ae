// A stamp of a database's contents as one connection sees them: which
// opening of the connection it is, the rows it changed and the file's
// version as other connections leave it. Equal stamps mean no row changed
// in between; "" when it cannot be read.
#pragma once
#include <initializer_list>
#include <string>

namespace platform {

class TLiteConnection;

std::string DataStamp(TLiteConnection& connection);

// A page's question tied to the rows it was asked on: the connection's
// stamp, then every part with its length, so no part can run into the
// next. "" when there is no stamp to read: then nothing is kept.
std::string StampedQuestion(TLiteConnection* connection, std::initializer_list<std::string> parts);

}  // namespace platform
