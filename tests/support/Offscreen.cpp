/*
 * Drives Qt's event queue by hand and reads page names off a pager, so a test can act and then
 * look at the result.
 */
#include "tests/support/Offscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/ui/Pager.h"

void PumpEvents(int ms) {
    QElapsedTimer t;
    t.start();
    // The time is tested after the body, so even 0 gets one round.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (ms > 0) QThread::msleep(5);
    } while (t.elapsed() < ms);
}

std::vector<std::string> VisibleTabs(const platform::TPager* pager) {
    std::vector<std::string> out;
    for (auto* p : pager->VisibleTabs()) out.push_back(p->objectName().toStdString());
    return out;
}

std::string ActiveName(const platform::TPager* pager) {
    return pager->ActivePage() ? pager->ActivePage()->objectName().toStdString() : "";
}
