// SPDX-License-Identifier: MIT
#include "core/startup.h"

int main(int argc, char **argv)
{
    return RunQuiltora(argc, argv);
}
