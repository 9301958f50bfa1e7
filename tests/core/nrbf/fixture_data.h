/*
 * Loads tab-separated fixture tables into maps from stream name to bytes. loadTable() drops the
 * header line and decodes the fourth column of each remaining row, and the two accessors at the
 * end each load their table on first use and keep it for the rest of the process.
 */
#pragma once

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/nrbf/base64.h"
#include "support/fixture_file.h"
#include "velor_source_dir.h"

namespace corpus {

// The streams of one fixture table: name -> bytes; a name the table lacks fails with the path.
struct Table : std::map<std::string, std::vector<uint8_t>> {
    std::string path;
    const std::vector<uint8_t>& at(const std::string& name) const {
        const auto found = find(name);
        if (found == end()) {
            std::string message = path;
            throw std::out_of_range(message += " has no stream '" + name + "'");
        }
        return found->second;
    }
};

// The table in tests/fixtures/nrbf, inside the checkout.
inline Table loadTable(const std::string& file) {
    Table rows;
    rows.path = std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/nrbf/" + file;
    std::istringstream in(test::readFixture(rows.path));
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        if (cols.size() < 4) continue;
        // Text that does not decode leaves an empty stream under its name, and a repeated name
        // keeps its last row. Rows with fewer than four columns, blank lines among them, never get
        // here.
        rows[cols[0]] = nrbf::fromBase64(cols[3]).value_or(std::vector<uint8_t>{});
    }
    return rows;
}

inline const Table& monoStreams() {
    static const auto rows = loadTable("mono-generated.tsv");
    return rows;
}

inline const Table& dotnetStreams() {
    static const auto rows = loadTable("dotnet-testdata.tsv");
    return rows;
}

}  // namespace corpus
