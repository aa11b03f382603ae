// What window tests need without a window of the program: processing events
// for a while, as the message loop would, and reading a pager's tabs.
#pragma once
#include <string>
#include <vector>

namespace platform {
class TPager;
}  // namespace platform

// Processes events for about `ms` milliseconds (once when 0).
void PumpEvents(int ms);
// The names of the pages whose tabs are visible.
std::vector<std::string> VisibleTabs(const platform::TPager* pager);
std::string ActiveName(const platform::TPager* pager);
