/* SPDX-License-Identifier: MIT */
/* What libjpeg-turbo alone needs for a sheet of equal JPEG tiles: every tile decoded and the
 * whole sheet encoded, as quiltora-merge asks it to (B, G, R, X rows, ISLOW, quality 90), on one
 * thread with nothing else. Prints the CPU time of each half; bench/merge/sheet.py shows it
 * beside the merge as the floor no joiner using libjpeg-turbo can go under.
 * Usage: sheetfloor LIST ACROSS (LIST: one tile a line, all of one size). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <jpeglib.h>

static double cpuSeconds(void)
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Decodes path into rows stride bytes apart; returns the tile's width and height. */
static int decodeTile(const char *path, unsigned char *rows, size_t stride, JDIMENSION *w,
                      JDIMENSION *h)
{
    struct jpeg_decompress_struct d;
    struct jpeg_error_mgr e;
    FILE *f = fopen(path, "rb");
    if (!f)
        return 0;
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGRA;
    d.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&d);
    *w = d.output_width;
    *h = d.output_height;
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = rows ? rows + (size_t)d.output_scanline * stride : NULL;
        unsigned char scratch[4 * 8192];
        if (!row) {
            if (d.output_width > 8192)
                return 0;
            row = scratch;
        }
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    fclose(f);
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: sheetfloor LIST ACROSS\n");
        return 2;
    }
    const int across = atoi(argv[2]);
    FILE *list = fopen(argv[1], "r");
    if (!list || across < 1) {
        fprintf(stderr, "sheetfloor: cannot read %s\n", argv[1]);
        return 1;
    }
    char **paths = NULL;
    int count = 0;
    char line[4096];
    while (fgets(line, sizeof line, list)) {
        line[strcspn(line, "\r\n")] = 0;
        if (!line[0])
            continue;
        paths = realloc(paths, sizeof *paths * (size_t)(count + 1));
        paths[count++] = strdup(line);
    }
    fclose(list);
    JDIMENSION tw = 0, th = 0;
    if (count == 0 || !decodeTile(paths[0], NULL, 0, &tw, &th)) {
        fprintf(stderr, "sheetfloor: no tile\n");
        return 1;
    }
    const int lines = (count + across - 1) / across;
    const size_t width = (size_t)tw * (size_t)across;
    const size_t stride = width * 4;
    unsigned char *band = calloc(stride, th);

    /* The decoding alone, every tile once. */
    double start = cpuSeconds();
    for (int i = 0; i < count; ++i)
        decodeTile(paths[i], NULL, 0, &tw, &th);
    const double decoding = cpuSeconds() - start;

    /* The encoding alone: each line of tiles decoded into place (not counted), then encoded. */
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr e;
    FILE *out = fopen("/dev/null", "wb");
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = (JDIMENSION)width;
    c.image_height = th * (JDIMENSION)lines;
    c.input_components = 4;
    c.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    c.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&c, TRUE);
    double encoding = 0;
    for (int l = 0; l < lines; ++l) {
        memset(band, 255, stride * th);
        for (int k = 0; k < across && l * across + k < count; ++k)
            decodeTile(paths[l * across + k], band + (size_t)k * tw * 4, stride, &tw, &th);
        start = cpuSeconds();
        for (JDIMENSION y = 0; y < th; ++y) {
            JSAMPROW row = band + (size_t)y * stride;
            jpeg_write_scanlines(&c, &row, 1);
        }
        encoding += cpuSeconds() - start;
    }
    start = cpuSeconds();
    jpeg_finish_compress(&c);
    encoding += cpuSeconds() - start;
    jpeg_destroy_compress(&c);
    fclose(out);
    printf("%d tiles of %u x %u, sheet %zu x %u: decoding %.2f s, encoding %.2f s, "
           "together %.2f s of CPU\n",
           count, tw, th, width, th * lines, decoding, encoding, decoding + encoding);
    return 0;
}
