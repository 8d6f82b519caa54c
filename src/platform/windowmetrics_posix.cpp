// SPDX-License-Identifier: MIT
#include "platform/windowmetrics.h"

int SystemBorderWidth()
{
    return 1;
}
