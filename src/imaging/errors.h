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

protected:
    AllocationError(std::uint64_t bytes, const std::string &message);

private:
    std::uint64_t m_bytes;
};

// A picture refused before decoding, or a codec library that ran out of memory: decoding
// width x height pixels needs `bytes()` and the system gives `available()`.
class MemoryShortError : public AllocationError
{
public:
    MemoryShortError(std::int64_t width, std::int64_t height, std::uint64_t needed,
                     std::uint64_t available);
    std::int64_t width() const { return m_width; }
    std::int64_t height() const { return m_height; }
    std::uint64_t available() const { return m_available; }

private:
    std::int64_t m_width;
    std::int64_t m_height;
    std::uint64_t m_available;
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
