// SPDX-License-Identifier: MIT
#include "core/errors.h"

// Not inlined, so that the return address is the place that raised the failure.
__attribute__((noinline)) QuiltoraError::QuiltoraError(const std::string &message)
    : std::runtime_error(message), m_address(__builtin_extract_return_addr(__builtin_return_address(0)))
{
}
