// Imports arbitrary bytes as a log into a small item list. Besides crashes, hangs and undefined
// behaviour it checks that every record whose name the input never mentions stays as it was,
// and that the import, which passes over most lines unread, ends as one that applies the line
// steps to every line.

#include "core/base/orv_error.h"
#include "core/import/grid_rows_in_memory.h"
#include "core/import/log_import.h"
#include "core/import/log_line_reader.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Records = {
    "* | long sword  | 10 | | | 2 | 8 | 5 | 4 | | | | | | | | | | | 12 | 1500 | glow enchanted | "
    "SvSp-2",
    "legs | pair of iron greaves  | 15 | 7 | -1 | | | | | 5 | | | | | | | | | | 20 | 400 | metal | "
    "ResFire",
    "wand | twisted wand  | 20 | | | | | | | | | | | | | | | | | 1 | 800 | magic hum | level_12 "
    "magic_missile (5)",
    "container | leather backpack  | 1 | | | | | | | | | | | | | | | | | 3 | 50 |  | small",
    "finger | silver ring  | | | | | | | | | | | | | | | | | | | | |",
    "finger | Qz  | 3 | | | | | | | | | | | | | | | | | | | | treasure",
    "head | x  | 1 | 2 | | | | | | | | | | | | | | | | | | |",
    "about | ",
};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

struct ImportRun {
    ItemList items{"en_US"};
    GridRowsInMemory grid;
    LogImport import{items, grid};

    ImportRun() {
        for (const std::string& record : Records)
            items.Add(record);
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = 1; row <= import.ImportUpdateCount(); ++row)
            rows.push_back(grid.Row(row));
        return rows;
    }
};

// Runs `read` over the bytes as an open file; an import error ends it, as it ends an import.
template <typename Read> void OverFile(std::vector<uint8_t>& bytes, Read read) {
    std::FILE* file = ::fmemopen(bytes.data(), bytes.size(), "rb");
    Check(file != nullptr, "fmemopen");
    try {
        read(file);
    } catch (const OrvError&) {
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<uint8_t> bytes(data, data + size);
    ImportRun run;
    OverFile(bytes, [&](std::FILE* file) { run.import.ImportLog(file); });
    ImportRun everyLine;
    OverFile(bytes, [&](std::FILE* file) {
        LogLineReader reader(file);
        std::string_view line;
        while (reader.NextLine(line))
            everyLine.import.ImportLine(line);
    });
    Check(std::equal(run.items.begin(), run.items.end(), everyLine.items.begin(),
                     everyLine.items.end()),
          "the list differs from an import that reads every line");
    Check(run.Rows() == everyLine.Rows(), "the rows differ from an import that reads every line");

    // Names reach the import with carriage returns and NULs dropped; a name the input never
    // holds cannot identify a record.
    std::string text(data, data + size);
    std::erase(text, '\r');
    std::erase(text, '\0');
    for (const std::string& record : Records) {
        const std::string type = GetField(record, FieldType);
        const std::string name = GetField(record, FieldName);
        if (name.empty() || text.find(name) != std::string::npos)
            continue;
        const int position = run.items.FindItem(type, name);
        Check(position >= 0, "a record the input did not name was lost");
        Check(run.items.At(position) == record, "a record the input did not name was changed");
    }
    Check(run.import.ImportUpdateCount() < run.grid.RowCount() ||
              run.import.ImportUpdateCount() == 0,
          "a changed record has no grid row");
    return 0;
}
