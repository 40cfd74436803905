// MemoryFile: a HostFile over a byte vector: a scratch score file, or one for tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "seam/host.h"

namespace quorvel {

class MemoryFile final : public HostFile {
  public:
    // Writes and flushes are noted in `log` when there is one.
    explicit MemoryFile(std::vector<std::uint8_t>& bytes, std::vector<std::string>* log = nullptr)
        : bytes_(bytes), log_(log) {}
    std::size_t read(void* buffer, std::size_t size) override {
        const std::size_t n = pos_ < bytes_.size() ? std::min(size, bytes_.size() - pos_) : 0;
        if (n > 0)
            std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    std::size_t write(const void* buffer, std::size_t size) override {
        if (log_)
            log_->push_back("write " + std::to_string(size));
        if (bytes_.size() < pos_ + size)
            bytes_.resize(pos_ + size);
        if (size > 0)
            std::memcpy(bytes_.data() + pos_, buffer, size);
        pos_ += size;
        return size;
    }

    void rewind() override { pos_ = 0; }
    bool flush() override {
        if (log_)
            log_->push_back("flush");
        return true;
    }

  private:
    std::vector<std::uint8_t>& bytes_;
    std::vector<std::string>* log_;
    std::size_t pos_ = 0;
};

} // namespace quorvel
