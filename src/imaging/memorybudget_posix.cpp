// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

namespace imaging::detail {

// The address space still free under RLIMIT_AS: the limit less what the process has mapped
// (/proc/self/statm counts pages). Nothing when there is no limit.
std::optional<std::uint64_t> addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    std::uint64_t mapped = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "re")) {
        unsigned long long pages = 0;
        if (std::fscanf(statm, "%llu", &pages) == 1)
            mapped = pages * std::uint64_t(sysconf(_SC_PAGESIZE));
        std::fclose(statm);
    }
    const std::uint64_t cap = limit.rlim_cur;
    return cap > mapped ? cap - mapped : 0;
}

std::optional<std::uint64_t> memAvailable()
{
    std::FILE *meminfo = std::fopen("/proc/meminfo", "re");
    if (!meminfo)
        return std::nullopt;
    std::optional<std::uint64_t> result;
    char line[256];
    while (std::fgets(line, sizeof line, meminfo)) {
        unsigned long long kilobytes = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
            result = std::uint64_t(kilobytes) * 1024;
            break;
        }
    }
    std::fclose(meminfo);
    return result;
}

} // namespace imaging::detail
