/*
 * Hands a start to the installed starter, or to QProcess when there is none. The installed
 * starter's answer is returned as it is.
 */
#include "platform/os/DetachedStart.h"

#include <QProcess>
#include <QStringList>

namespace platform {

namespace {
ProcessStarter* instalado = nullptr;
}

bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir) {
    QStringList lista;
    // One list entry per argument, so an argument with spaces stays whole; the bytes are read as
    // UTF-8.
    for (const auto& a : args) lista << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), lista, QString::fromStdString(workDir));
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args, const std::string& workDir) {
    if (instalado) return instalado->StartDetached(program, args, workDir);
    return StartDetachedProcess(program, args, workDir);
}

void SetProcessStarter(ProcessStarter* starter) { instalado = starter; }

}  // namespace platform
