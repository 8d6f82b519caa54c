// SPDX-License-Identifier: MIT
#include "platform/terminationrequests.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>

namespace {

// The read end [0] is watched by the event loop and the write end [1] is written by the handler.
// Both stay -1 until catchTerminationRequests sets them up, which also marks that it has run.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;

extern "C" void onTerminationSignal(int)
{
    // The flag is set first, so terminationRequested sees the request even when the pipe write
    // fails. On a full pipe the non-blocking write end fails rather than hangs. errno is saved
    // around the write so the interrupted code keeps its own value.
    requested = 1;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool catchTerminationRequests()
{
    // Repeat calls do nothing and succeed, so watchTerminationRequests can call this whether or
    // not start-up already did.
    if (signalPipe[0] >= 0)
        return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action
    {
    };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigset_t watched;
    sigemptyset(&watched);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&watched, signal);
    }
    // A launcher may have started the program with them blocked; one that came meanwhile
    // is delivered now and is not lost.
    ::pthread_sigmask(SIG_UNBLOCK, &watched, nullptr);
    return true;
}

bool terminationRequested()
{
    return requested != 0;
}

void watchTerminationRequests(QObject *context, std::function<void()> onRequest)
{
    if (!catchTerminationRequests())
        return;
    // Parented to context, so the notifier, and with it the watch, is deleted along with context.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [request = std::move(onRequest)] {
                         char bytes[16];
                         // Drains every byte, the non-blocking read stopping once the pipe is
                         // empty, so several signals that came together lead to one call of the
                         // request.
                         while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
                         }
                         request();
                     });
}
