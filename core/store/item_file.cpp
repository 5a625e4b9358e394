#include "core/store/item_file.h"

#include "core/store/item_list.h"

DataFileStatus ReadItemFile(const std::string& path, ItemList& list, std::string* problem,
                            int jobs) {
    std::vector<std::string> lines;
    const DataFileStatus status = ReadDataFile(path, lines, problem, jobs);
    list.AddAll(std::move(lines), jobs);
    return status;
}

void WriteItemFile(const std::string& path, const ItemList& list) {
    WriteDataFile(path, list);
}
