// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What the About window tells about the computer.
struct SystemFacts
{
    QString productName;    // the operating system's name, e.g. "Debian GNU/Linux 12 (bookworm)"
    int major = 0;          // version numbers of the system (the kernel release on Linux)
    int minor = 0;
    int build = 0;
    QString servicePack;    // empty where the system has none
    bool wow64 = false;     // a 32-bit program on a 64-bit system
    int processorType = 0;  // the system's processor type number, 0 when it reports none
    QString processorModel; // the processor's own name
    bool hasFpu = false;
    int processorCount = 1;
};

// Reads the facts; missing sources leave their fields empty or 0.
SystemFacts readSystemFacts();

// The processor clock in megahertz, measured over about 500 ms with the time-stamp counter
// where the processor has one, else taken from what the system reports; 0 when unknown.
// Blocks the calling thread for the measurement.
double measureProcessorClockMHz();

// Starts the desktop's system information program, if it has one. Returns false when none
// could be started.
bool startSystemInformation();
