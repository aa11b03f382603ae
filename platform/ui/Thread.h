// A worker thread whose run may hand pieces of work to the main thread and
// wait for them there (Synchronize): they run when the main thread processes
// its events.
#pragma once
#include <QThread>
#include <functional>

namespace platform {

enum class TThreadPriority { tpLowest, tpLower, tpNormal, tpHigher };

class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void SetPriority(TThreadPriority p) { priority_ = p; }
    void Start();
    // Waits for the run to end.
    void WaitFor();
    bool Finished() const;

protected:
    virtual void Execute() = 0;
    // Runs `work` on the main thread and waits for it; run directly when
    // called on the main thread.
    void Synchronize(const std::function<void()>& work);

private:
    class Runner : public QThread {
    public:
        explicit Runner(TThread* owner) : owner_(owner) {}

    protected:
        void run() override { owner_->Execute(); }

    private:
        TThread* owner_;
    };
    Runner runner_;
    TThreadPriority priority_ = TThreadPriority::tpNormal;
};

}  // namespace platform
