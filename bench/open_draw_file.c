/* The floor for a command line start: a C program that opens the draw file and reads its first
   record, then exits. */
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    FILE* file = fopen(argv[1], "rb");
    if (!file) return 1;
    char record[32];
    const size_t read = fread(record, 1, sizeof record, file);
    fclose(file);
    return read == sizeof record ? 0 : 1;
}
