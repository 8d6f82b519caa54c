/* SPDX-License-Identifier: MIT */
/* libvips in one process, for the merge benchmark: nearest-neighbour resize of every input to
 * the common height (or width with "v"), then the pictures joined in order with the gap (join,
 * not arrayjoin, whose grid gives every cell the largest size), written with the
 * output options given in the file name ("out.jpg[Q=100]", "out.png[compression=6]").
 * usage: vipsmerge h|v TARGET GAP OUT IN... */
#include <stdio.h>
#include <stdlib.h>
#include <vips/vips.h>

int main(int argc, char **argv)
{
    if (VIPS_INIT(argv[0]) || argc < 6) {
        fprintf(stderr, "usage: vipsmerge h|v TARGET GAP OUT IN...\n");
        return 2;
    }
    const int vertical = argv[1][0] == 'v';
    const double target = atof(argv[2]);
    const int gap = atoi(argv[3]);
    const int n = argc - 5;
    VipsImage **scaled = g_new0(VipsImage *, n);
    for (int i = 0; i < n; ++i) {
        VipsImage *in = vips_image_new_from_file(argv[5 + i], "access", VIPS_ACCESS_SEQUENTIAL, NULL);
        if (!in)
            vips_error_exit(NULL);
        /* Transparent parts on white and everything in three bands, so that join can pair them. */
        if (vips_image_hasalpha(in)) {
            VipsImage *flat;
            VipsArrayDouble *bg = vips_array_double_newv(1, 255.0);
            if (vips_flatten(in, &flat, "background", bg, NULL))
                vips_error_exit(NULL);
            vips_area_unref(VIPS_AREA(bg));
            g_object_unref(in);
            in = flat;
        }
        if (in->Bands < 3) {
            VipsImage *rgb;
            if (vips_colourspace(in, &rgb, VIPS_INTERPRETATION_sRGB, NULL))
                vips_error_exit(NULL);
            g_object_unref(in);
            in = rgb;
        }
        const double scale = target / (vertical ? in->Xsize : in->Ysize);
        if (vips_resize(in, &scaled[i], scale, "kernel", VIPS_KERNEL_NEAREST, NULL))
            vips_error_exit(NULL);
        g_object_unref(in);
    }
    VipsArrayDouble *white = vips_array_double_newv(1, 255.0);
    VipsImage *joined = scaled[0];
    g_object_ref(joined);
    for (int i = 1; i < n; ++i) {
        VipsImage *next;
        if (vips_join(joined, scaled[i], &next,
                      vertical ? VIPS_DIRECTION_VERTICAL : VIPS_DIRECTION_HORIZONTAL, "shim", gap,
                      "background", white, "expand", TRUE, NULL))
            vips_error_exit(NULL);
        g_object_unref(joined);
        joined = next;
    }
    if (vips_image_write_to_file(joined, argv[4], NULL))
        vips_error_exit(NULL);
    g_object_unref(joined);
    for (int i = 0; i < n; ++i)
        g_object_unref(scaled[i]);
    g_free(scaled);
    vips_area_unref(VIPS_AREA(white));
    vips_shutdown();
    return 0;
}
