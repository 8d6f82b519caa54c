// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace imaging {

// Base of every failure the imaging library reports; what() is a short English reason.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A bitmap (or a decoder's working buffer) could not be allocated or exceeds the pixel cap.
class AllocationError : public Error
{
public:
    explicit AllocationError(std::uint64_t bytes);
    std::uint64_t bytes() const { return m_bytes; }

private:
    std::uint64_t m_bytes;
};

// A file or buffer could not be read as a picture: unreadable, unsupported or damaged.
class DecodeError : public Error
{
public:
    using Error::Error;
};

// Encoding or writing a picture file failed; for I/O the text carries the system's reason.
class WriteError : public Error
{
public:
    using Error::Error;
};

} // namespace imaging
