// SPDX-License-Identifier: MIT
// Prints the MIME types of the format table, one a line, in the table's order. The build
// writes the desktop entry's "Open with" list and the AppStream data from this output, so a
// format added to the table joins them without a second list to keep.
#include <cstdio>

#include "imaging/formats.h"

int main()
{
    for (const auto &entry : imaging::formatTable()) {
        for (const auto type : entry.mimeTypes)
            std::printf("%.*s\n", static_cast<int>(type.size()), type.data());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
