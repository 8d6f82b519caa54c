// SPDX-License-Identifier: MIT
#include "imaging/regularfile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imaging/errors.h"

namespace imaging {

// The open carries O_NONBLOCK so that opening a FIFO returns at once instead of waiting for a
// writer. The kind is then checked with fstat on the same descriptor, so the file checked is the
// file opened.
std::FILE *openRegularFile(const std::filesystem::path &path)
{
    // The lambda always throws, so no code after a call to fail runs.
    const auto fail = [](const char *reason) {
        throw DecodeError(std::string("cannot open the file: ") + reason);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // EMFILE means this process ran out of descriptors. The limit is added to the message only
    // when getrlimit succeeds; otherwise the system's text stands alone.
    if (fd < 0 && errno == EMFILE) {
        // Name the limit that bites, so that the user knows what to raise.
        rlimit files{};
        const std::string limit = ::getrlimit(RLIMIT_NOFILE, &files) == 0
                                      ? " (this process may have " +
                                            std::to_string(files.rlim_cur) +
                                            " files open at once; see ulimit -n)"
                                      : std::string();
        fail((std::string(std::strerror(EMFILE)) + limit).c_str());
    }
    if (fd < 0)
        fail(std::strerror(errno));
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // errno is saved before close, which may change it.
        const int error = errno;
        ::close(fd);
        fail(S_ISREG(info.st_mode) ? std::strerror(error) : "not a regular file");
    }
    // Reads from a regular file never wait anyway; clear the flag so stdio sees a plain file.
    const int flags = ::fcntl(fd, F_GETFL);
    // If F_GETFL fails, the descriptor keeps O_NONBLOCK; a read from a regular file does not wait
    // either way.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Once fdopen succeeds, the FILE owns the descriptor and fclose closes it. If fdopen fails,
    // the descriptor is still ours to close.
    std::FILE *file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        fail(std::strerror(error));
    }
    return file;
}

std::uint64_t openedFileSize(std::FILE *file)
{
    struct stat info
    {
    };
    // A failed fstat or a negative size gives 0, the same as a file that reports no size.
    if (::fstat(::fileno(file), &info) != 0 || info.st_size < 0)
        return 0;
    return std::uint64_t(info.st_size);
}

} // namespace imaging
