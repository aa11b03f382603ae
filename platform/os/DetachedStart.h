// Starting another program without waiting for it, through an argument list
// (never a shell), so no character of an argument can change what runs.
// The start goes through a replaceable starter, so tests can record it.
#pragma once
#include <string>
#include <vector>

namespace platform {

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts `program` with `args` in `workDir`; true when it started.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workDir) = 0;
};

// Through the installed starter (the real one when none is installed).
bool StartDetached(const std::string& program, const std::vector<std::string>& args, const std::string& workDir);
// Installs a starter (not owned); nullptr goes back to the real one.
void SetProcessStarter(ProcessStarter* starter);
// The real start, whatever starter is installed.
bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir);

}  // namespace platform
