// make_starter FOLDER: writes the starter project into FOLDER (missing files only).
#include <cstdio>

#include "starter/Starter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_starter FOLDER\n");
        return 2;
    }
    cStr failed;
    if (!MakeStarterProject(argv[1], &failed)) {
        fprintf(stderr, "make_starter: cannot write %s\n", failed.GetStr());
        return 1;
    }
    printf("make_starter: the starter project is in %s\n", argv[1]);
    return 0;
}
