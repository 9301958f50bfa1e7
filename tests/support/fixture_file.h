#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test {

// The whole of a file a test reads (a fixture, an asset); one that cannot be read fails the test
// with its path rather than with an empty text.
inline std::string readFixture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string message = "cannot read the test fixture ";
        throw std::runtime_error(message += path.string());
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace test
