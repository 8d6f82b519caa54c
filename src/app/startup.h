// SPDX-License-Identifier: MIT
#pragma once

// Runs the program from the start of the process to its end; returns the exit code.
int runQuiltora(int argc, char **argv);
