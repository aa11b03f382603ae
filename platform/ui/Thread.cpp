/*
 * Runs Execute on a QThread held by the object and passes work from it to the main thread. Start
 * reads the priority once, so SetPriority has to come before it. Synchronize blocks the worker
 * until the main thread's event loop has run the work.
 */
#include "platform/ui/Thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <exception>

namespace platform {

TThread::TThread(bool createSuspended) : runner_(this) {
    if (!createSuspended) Start();
}

TThread::~TThread() { runner_.wait(); }

void TThread::Start() {
    QThread::Priority p = QThread::NormalPriority;
    switch (priority_) {
        case TThreadPriority::tpLowest: p = QThread::LowestPriority; break;
        case TThreadPriority::tpLower: p = QThread::LowPriority; break;
        case TThreadPriority::tpHigher: p = QThread::HighPriority; break;
        default: break;
    }
    runner_.start(p);
}

void TThread::WaitFor() { runner_.wait(); }

bool TThread::Finished() const { return runner_.isFinished(); }

void TThread::Synchronize(const std::function<void()>& work) {
    auto* app = QCoreApplication::instance();
    // Without an application there is no event loop to use, and a blocking queued call from the
    // main thread to itself would never return.
    if (!app || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    // A failure on the main thread is carried back to the worker, never
    // through the event loop.
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        app,
        [&work, &failure]() {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
