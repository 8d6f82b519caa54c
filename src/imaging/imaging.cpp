// SPDX-License-Identifier: MIT
// Placeholder translation unit until the bitmap and codec sources arrive.
