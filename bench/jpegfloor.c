/* SPDX-License-Identifier: MIT */
/* The least any decoder that keeps its pixels can pay: libjpeg-turbo alone decodes a JPEG
 * (islow DCT, fancy upsampling, as djpeg) into a fresh 32-bit buffer on 2 MiB pages, with
 * no checks, no orientation and no error recovery. bench/imaging.sh times it beside djpeg,
 * which writes its rows to /dev/null and so never needs memory for the whole picture. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: jpegfloor FILE.jpg\n");
        return 2;
    }
    FILE *f = fopen(argv[1], "rb");
    if (!f) {
        perror(argv[1]);
        return 1;
    }
    struct jpeg_decompress_struct cinfo;
    struct jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    const size_t stride = (size_t)cinfo.output_width * 4;
    const size_t bytes = stride * cinfo.output_height;
    const size_t huge = (size_t)2 << 20;
    const size_t rounded = (bytes + huge - 1) & ~(huge - 1);
    unsigned char *pixels = aligned_alloc(huge, rounded);
    if (!pixels) {
        fprintf(stderr, "out of memory\n");
        return 1;
    }
#if defined(MADV_HUGEPAGE)
    madvise(pixels, rounded, MADV_HUGEPAGE);
#endif
    JSAMPROW rows[16];
    while (cinfo.output_scanline < cinfo.output_height) {
        JDIMENSION n = cinfo.output_height - cinfo.output_scanline;
        if (n > 16)
            n = 16;
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = pixels + stride * (cinfo.output_scanline + i);
        jpeg_read_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    fclose(f);
    /* Read the pixels back so that the work cannot be dropped. */
    unsigned sum = 0;
    for (size_t i = 0; i < bytes; i += 4096)
        sum += pixels[i];
    printf("%u\n", sum);
    free(pixels);
    return 0;
}
