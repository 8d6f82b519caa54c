// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QObject;

// Turns SIGTERM, SIGINT and SIGHUP (a session logout sends them) into a call of onRequest on
// the thread of context, from its event loop: the signal handler itself only writes a byte to
// a pipe, the one safe thing it can do. The program then closes as the user would close it.
// Call as soon as the application object exists; the watch ends with context.
void watchTerminationRequests(QObject *context, std::function<void()> onRequest);

// Catches the three signals from now on, before there is an application object to watch
// them: a request that comes meanwhile waits for watchTerminationRequests. The signals are
// also unblocked, so one sent while they were blocked arrives now. Returns false when the
// signals cannot be caught (no pipe), and leaves them as they were.
bool catchTerminationRequests();

// True once one of the three signals has come, whether or not the event loop has seen it:
// the start-up asks between its steps, before there is an event loop to run.
bool terminationRequested();
