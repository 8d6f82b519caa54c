// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QObject;

// Turns SIGTERM, SIGINT and SIGHUP (a session logout sends them) into a call of onRequest on
// the thread of context, from its event loop: the signal handler itself only writes a byte to
// a pipe, the one safe thing it can do. The program then closes as the user would close it.
// Call once, after the application object exists; the watch ends with context.
void watchTerminationRequests(QObject *context, std::function<void()> onRequest);
