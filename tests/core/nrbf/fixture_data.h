#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/nrbf/base64.h"

namespace corpus {

// The streams of one fixture table: name -> bytes.
inline std::map<std::string, std::vector<uint8_t>> loadTable(const std::string& file) {
    std::map<std::string, std::vector<uint8_t>> rows;
    std::ifstream in(std::string(VELOR_SHARED_DIR) + "/fixtures/nrbf/" + file);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        if (cols.size() < 4) continue;
        rows[cols[0]] = nrbf::fromBase64(cols[3]).value_or(std::vector<uint8_t>{});
    }
    return rows;
}

inline const std::map<std::string, std::vector<uint8_t>>& monoStreams() {
    static const auto rows = loadTable("mono-generated.tsv");
    return rows;
}

inline const std::map<std::string, std::vector<uint8_t>>& dotnetStreams() {
    static const auto rows = loadTable("dotnet-testdata.tsv");
    return rows;
}

}  // namespace corpus
