/* SPDX-License-Identifier: MIT */
/* The reference for opening pictures: libjpeg-turbo alone decodes every file given, on two
 * threads that share the files by size, each into a fresh 32-bit buffer on 2 MiB pages (as
 * bench/jpegfloor.c) that is kept until the end, as a list of open pictures keeps them.
 * Nothing else: no checks, no previews. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <jpeglib.h>

struct Share
{
    char **files;
    int count;
    unsigned char **pixels;
    int failed;
};

static unsigned char *decode(const char *path)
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
    cinfo.out_color_space = JCS_EXT_BGRX;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    const size_t stride = (size_t)cinfo.output_width * 4;
    const size_t bytes = stride * cinfo.output_height;
    const size_t huge = (size_t)2 << 20;
    const size_t rounded = (bytes + huge - 1) & ~(huge - 1);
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

static void *work(void *arg)
{
    struct Share *share = arg;
    for (int i = 0; i < share->count; ++i) {
        share->pixels[i] = decode(share->files[i]);
        if (!share->pixels[i])
            share->failed = 1;
    }
    return NULL;
}

static long long sizeOf(const char *path)
{
    struct stat s;
    return stat(path, &s) == 0 ? (long long)s.st_size : 0;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: jpegdecode2 FILE.jpg...\n");
        return 2;
    }
    const int n = argc - 1;
    char **files = argv + 1;
    /* Largest first, each to the thread with fewer bytes so far. */
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (sizeOf(files[j]) > sizeOf(files[i])) {
                char *t = files[i];
                files[i] = files[j];
                files[j] = t;
            }
    char **lists[2] = {calloc((size_t)n, sizeof(char *)), calloc((size_t)n, sizeof(char *))};
    struct Share shares[2] = {{lists[0], 0, calloc((size_t)n, sizeof(void *)), 0},
                              {lists[1], 0, calloc((size_t)n, sizeof(void *)), 0}};
    long long load[2] = {0, 0};
    for (int i = 0; i < n; ++i) {
        const int t = load[1] < load[0];
        shares[t].files[shares[t].count++] = files[i];
        load[t] += sizeOf(files[i]);
    }
    pthread_t thread;
    pthread_create(&thread, NULL, work, &shares[1]);
    work(&shares[0]);
    pthread_join(thread, NULL);
    unsigned sum = 0;
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < shares[t].count; ++i)
            if (shares[t].pixels[i])
                sum += shares[t].pixels[i][0];
    printf("%u\n", sum);
    return shares[0].failed || shares[1].failed;
}
