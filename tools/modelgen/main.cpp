// Writes the placeholder props:  modelgen <output-dir>
// The committed files are made with:  modelgen assets/models

#include <cstdio>
#include <string>

#include "ModelGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelgen <output-dir>\n");
        return 2;
    }
    std::string error;
    if (!modelgen::ModelGenerator::generateAll(argv[1], error)) {
        std::fprintf(stderr, "modelgen: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& f : modelgen::ModelGenerator::fileNames())
        std::printf("%s/%s\n", argv[1], f.c_str());
    return 0;
}
