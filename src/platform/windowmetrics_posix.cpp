// SPDX-License-Identifier: MIT
#include "platform/windowmetrics.h"

int systemBorderWidth()
{
    return 1;
}
