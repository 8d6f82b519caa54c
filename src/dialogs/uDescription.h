// SPDX-License-Identifier: MIT
#pragma once

#include "look/placement.h"

// The brief description of the program, modal, centred over owner.
void ShowDescription(const TOwnerRect &owner);
