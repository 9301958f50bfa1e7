// Prints the object tree of a record byte form file (Base64 text or raw bytes).
//   nrbf_dump [--raw | --base64] FILE     ("-" reads standard input)
// Exits 1 with the reader's reason when the stream is damaged, 2 on a usage or file error.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core/nrbf/base64.h"
#include "core/nrbf/document.h"
#include "core/nrbf/dump.h"

namespace {

// Tests the alphabet only, not length or padding, so text that passes here can still fail to
// decode. A single byte outside the set, such as a zero byte, settles on raw, and so does empty
// input.
bool looksLikeBase64(const std::string& s) {
    for (char c : s) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!ok) return false;
    }
    return !s.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "auto";
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Dropping the two dashes turns "--raw" into "raw", the form compared below; when both
        // flags are given, the later one wins.
        if (a == "--raw" || a == "--base64") mode = a.substr(2);
        else if (path.empty()) path = a;
        else path.clear(), mode = "usage";
    }
    // Both tests are needed: with "a b c" the second name clears the path, but the third fills it
    // again, so only the mode still tells of the surplus.
    if (path.empty() || mode == "usage") {
        std::fprintf(stderr, "usage: nrbf_dump [--raw | --base64] FILE\n");
        return 2;
    }
    std::string content;
    if (path == "-") {
        content.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "nrbf_dump: cannot read %s\n", path.c_str());
            return 2;
        }
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<uint8_t> bytes;
    // An explicit flag bypasses the guess, so --raw keeps a stream that happens to hold only
    // Base64 characters from being decoded.
    if (mode == "base64" || (mode == "auto" && looksLikeBase64(content))) {
        auto decoded = nrbf::fromBase64(content);
        if (!decoded) {
            std::fprintf(stderr, "nrbf_dump: bad Base64 text\n");
            return 1;
        }
        bytes = std::move(*decoded);
    } else {
        // Each char converts modulo 256, so a signed -1 becomes byte 255.
        bytes.assign(content.begin(), content.end());
    }
    auto doc = nrbf::parse(bytes);
    if (!doc) {
        std::fprintf(stderr, "nrbf_dump: %s\n", doc.error().message().c_str());
        return 1;
    }
    std::fputs(nrbf::dumpDocument(*doc).c_str(), stdout);
    return 0;
}
