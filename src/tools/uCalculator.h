// SPDX-License-Identifier: MIT
#pragma once

#include "look/placement.h"

// The pixel and centimetre calculator, modal, centred over owner.
void ShowCalculator(const TOwnerRect &owner);
