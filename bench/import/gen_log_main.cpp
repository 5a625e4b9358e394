// orv-gen-log MEGABYTES LOG ITEMFILE: writes a generated log of a first import of a big archive
// (one identify block per 690 bytes, two thirds of them new items) and the item file of the
// 20,000 items it knows, with CR LF line ends.
#include "log_generator.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: orv-gen-log MEGABYTES LOG ITEMFILE\n";
        return 2;
    }
    try {
        const LogGenerator::Shape shape = LogGenerator::FirstImportShape(std::stoul(argv[1]) << 20);
        LogGenerator generator(7);
        std::ofstream items(argv[3], std::ios::binary);
        for (const std::string& record : generator.KnownRecords(shape.knownItems))
            items << record << "\r\n";
        if (!items.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        const LogGenerator::Written written = LogGenerator(7).WriteLog(argv[2], shape);
        std::cout << written.blocks << " blocks, " << written.knownBlocks << " known\n";
    } catch (const std::exception& error) {
        std::cerr << "orv-gen-log: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
