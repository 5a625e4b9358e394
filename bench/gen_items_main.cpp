// orv-gen-items COUNT FILE [SEED]: writes an item file of COUNT synthetic records.
#include "bench_data.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

// Turns the arguments into one WriteGeneratedItemFile call and exits with 2 for a wrong argument
// count, 1 for an exception, otherwise 0.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: orv-gen-items COUNT FILE [SEED]\n";
        return 2;
    }
    try {
        // std::stoul throws when no number can be read, so the handler below runs before the file
        // is touched.
        const size_t count = std::stoul(argv[1]);
        const auto seed = static_cast<uint32_t>(argc == 4 ? std::stoul(argv[3]) : 1);
        WriteGeneratedItemFile(argv[2], count, seed);
    } catch (const std::exception& error) {
        std::cerr << "orv-gen-items: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
