#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace nrbf {

// An in-memory byte stream with a position, like the platform's memory stream.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // The whole content, whatever the position.
    const std::vector<uint8_t>& toArray() const { return bytes_; }
    size_t length() const { return bytes_.size(); }
    size_t position() const { return pos_; }
    void setPosition(size_t p) { pos_ = p; }
    bool canWrite() const { return writable_; }
    // Ends writing; reading and seeking still work.
    void closeForWriting() { writable_ = false; }

    // Writes at the position (growing the stream); throws std::logic_error once closed for writing.
    void write(std::span<const uint8_t> data) {
        if (!writable_) throw std::logic_error("stream closed for writing");
        if (pos_ + data.size() > bytes_.size()) bytes_.resize(pos_ + data.size());
        std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ += data.size();
    }
    // Reads up to out.size() bytes from the position; returns how many were read.
    size_t read(std::span<uint8_t> out) {
        const size_t n = pos_ >= bytes_.size() ? 0 : std::min(out.size(), bytes_.size() - pos_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, out.begin());
        pos_ += n;
        return n;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool writable_ = true;
};

}  // namespace nrbf
