/* SPDX-License-Identifier: MIT */
/* The reference for saving a BMP: BYTES bytes written to a new file by one write loop of
 * 1 MiB blocks, then closed; with "sync", flushed to the disk before the close, as the
 * program's saves are (a full disk must fail the save, not a later write-back). */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 4 && strcmp(argv[3], "sync") == 0)) {
        fprintf(stderr, "usage: writeloop BYTES OUT [sync]\n");
        return 2;
    }
    long long left = atoll(argv[1]);
    const size_t block = (size_t)1 << 20;
    char *buffer = malloc(block);
    memset(buffer, 0x5A, block);
    const int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        perror(argv[2]);
        return 1;
    }
    while (left > 0) {
        const size_t n = left < (long long)block ? (size_t)left : block;
        const ssize_t done = write(fd, buffer, n);
        if (done <= 0) {
            perror(argv[2]);
            return 1;
        }
        left -= done;
    }
    if (argc == 4 && fdatasync(fd) != 0) {
        perror(argv[2]);
        return 1;
    }
    return close(fd) != 0;
}
