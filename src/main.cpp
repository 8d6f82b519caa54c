// SPDX-License-Identifier: MIT
#include "app/startup.h"

// runQuiltora does all start-up work; its result is the exit status.
int main(int argc, char **argv)
{
    return runQuiltora(argc, argv);
}
