/*
 * Stops a process in the constructor and leaves a thread waiting for either the destructor or the
 * time limit, whichever comes first.
 */
#include "support/ServicePause.h"

#include <chrono>
#include <csignal>

#include <sys/types.h>

ServicePause::ServicePause(qint64 processId, int limitMs, AtLimit atLimit)
    : pid(processId)
{
    ::kill(pid_t(pid), SIGSTOP);
    watch = std::thread([this, limitMs, atLimit] {
        std::unique_lock<std::mutex> lock(mutex);
        if (ended.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return over; }))
            return;
        if (atLimit == AtLimit::End) {
            ::kill(pid_t(pid), SIGKILL);
            killed = true;
        } else {
            ::kill(pid_t(pid), SIGCONT);
        }
    });
}

ServicePause::~ServicePause()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        over = true;
    }
    ended.notify_one();
    // Joined before killed is read, so the thread's write is complete and needs no lock.
    watch.join();
    // an ended process's id may already belong to another
    if (!killed)
        ::kill(pid_t(pid), SIGCONT);
}
