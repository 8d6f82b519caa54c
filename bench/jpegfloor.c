/* SPDX-License-Identifier: MIT */
/* The decoding floor of one picture (see jpegdecode.h). bench/imaging.sh times it beside
 * djpeg, which writes its rows to /dev/null and so never needs memory for the whole picture. */
#include <stdio.h>
#include <stdlib.h>

#include "jpegdecode.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: jpegfloor FILE.jpg\n");
        return 2;
    }
    size_t bytes = 0;
    unsigned char *pixels = decodeJpegFile(argv[1], &bytes);
    if (!pixels) {
        fprintf(stderr, "%s: cannot decode\n", argv[1]);
        return 1;
    }
    /* Read the pixels back so that the work cannot be dropped. */
    unsigned sum = 0;
    for (size_t i = 0; i < bytes; i += 4096)
        sum += pixels[i];
    printf("%u\n", sum);
    free(pixels);
    return 0;
}
