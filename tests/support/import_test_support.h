#pragma once

#include "core/import/grid_rows_in_memory.h"
#include "core/import/log_import.h"
#include "core/store/item_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("orv-import-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    std::string Folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// An item list and a grid to import into, line by line.
struct ImportBench {
    explicit ImportBench(std::initializer_list<std::string> records = {}) {
        for (const std::string& record : records)
            items.Add(record);
    }

    void Lines(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines)
            import.ImportLine(line);
    }

    // The record in grid row `row`, empty when the import wrote fewer rows.
    std::string Row(int row = 1) const {
        return row <= import.ImportUpdateCount() ? grid.Row(row) : std::string();
    }

    std::vector<std::string> Records() const { return {items.begin(), items.end()}; }

    ItemList items{"en_US"};
    GridRowsInMemory grid;
    LogImport import{items, grid};
};
