#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

// Holds a process stopped (SIGSTOP) while it lives, and lets it go on
// (SIGCONT) when it ends, whatever the test's outcome. A window that freezes
// waiting for the stopped process blocks the test's own thread: at the limit
// a thread of this object's lets the process go on, so that the window gets
// its answer and the test fails on the time taken instead of hanging. Asked
// to, it ends the process at the limit instead (SIGKILL): a service that
// stops and then goes away for good.
class ServicePause
{
public:
    enum class AtLimit { GoOn, End };

    ServicePause(qint64 processId, int limitMs, AtLimit atLimit = AtLimit::GoOn);
    ~ServicePause();
    ServicePause(const ServicePause &) = delete;
    ServicePause &operator=(const ServicePause &) = delete;

private:
    qint64 pid;
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;
    bool killed = false;
    std::thread watch;
};
