/* SPDX-License-Identifier: MIT */
/* The least any decoder that keeps its pixels can pay, shared by the references that need
 * it: libjpeg-turbo alone decodes a JPEG (islow DCT, fancy upsampling, as djpeg) into a
 * fresh 32-bit buffer on 2 MiB pages, with no checks, no orientation and no error recovery.
 * Returns the pixels (free() them) and their size in *bytes, or NULL. */
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

static unsigned char *decodeJpegFile(const char *path, size_t *bytes)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return NULL;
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
    *bytes = stride * cinfo.output_height;
    const size_t huge = (size_t)2 << 20;
    const size_t rounded = (*bytes + huge - 1) & ~(huge - 1);
    unsigned char *pixels = aligned_alloc(huge, rounded);
#if defined(MADV_HUGEPAGE)
    if (pixels)
        madvise(pixels, rounded, MADV_HUGEPAGE);
#endif
    if (pixels) {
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
    }
    jpeg_destroy_decompress(&cinfo);
    fclose(f);
    return pixels;
}
