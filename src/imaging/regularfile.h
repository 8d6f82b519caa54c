// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace imaging {

// Opens path for reading in binary mode if it is a regular file. The kind is checked on the
// opened descriptor, and the open itself never waits: opening a pipe blocks until someone
// writes to it, and a device such as /dev/zero never ends. Throws DecodeError with the
// system's reason ("cannot open the file: ..."). The caller closes the file.
std::FILE *openRegularFile(const std::filesystem::path &path);

// The size of an open file in bytes, 0 when it reports none (kernel files).
std::uint64_t openedFileSize(std::FILE *file);

} // namespace imaging
