/* SPDX-License-Identifier: MIT */
/* The reference for opening pictures: libjpeg-turbo alone decodes every file given, on two
 * threads that share the files by size, each into a fresh 32-bit buffer on 2 MiB pages (as
 * bench/jpegdecode.h) that is kept until the end, as a list of open pictures keeps them.
 * Nothing else: no checks, no previews. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "../jpegdecode.h"

struct Share
{
    char **files;
    int count;
    unsigned char **pixels;
    int failed;
};

static void *work(void *arg)
{
    struct Share *share = arg;
    for (int i = 0; i < share->count; ++i) {
        size_t bytes = 0;
        share->pixels[i] = decodeJpegFile(share->files[i], &bytes);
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
