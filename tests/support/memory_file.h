// MemoryFile: a HostFile over a byte vector, standing in for the score file on disk, with
// the system's refusals injected where a test asks for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "seam/host.h"

namespace quorvel::testing {

// What the system refuses, and why: shared by every file a host opens.
struct InjectedFaults {
    FileFault fault = FileFault::DiskFull;
    // The next write stops after this many bytes and fails; the writes after it work.
    std::optional<std::size_t> nextWriteStopsAfter;
    int flushesToFail = 0;
    bool readsFail = false;
    // A file opened for reading only refuses every write.
    bool writesFail = false;
};

class MemoryFile final : public HostFile {
  public:
    // Writes and flushes are noted in `log` when there is one.
    explicit MemoryFile(std::vector<std::uint8_t>& bytes, std::vector<std::string>* log = nullptr,
                        InjectedFaults* faults = nullptr)
        : bytes_(bytes), log_(log), faults_(faults ? faults : &none_) {}
    std::size_t read(void* buffer, std::size_t size) override {
        if (faults_->readsFail) {
            fault_ = faults_->fault;
            return 0;
        }
        const std::size_t n = pos_ < bytes_.size() ? std::min(size, bytes_.size() - pos_) : 0;
        if (n > 0)
            std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    std::size_t write(const void* buffer, std::size_t size) override {
        if (log_)
            log_->push_back("write " + std::to_string(size));
        std::size_t taken = size;
        if (faults_->writesFail)
            taken = 0;
        if (faults_->nextWriteStopsAfter) {
            taken = std::min(size, *faults_->nextWriteStopsAfter);
            faults_->nextWriteStopsAfter.reset();
        }
        if (taken < size)
            fault_ = faults_->fault;
        if (bytes_.size() < pos_ + taken)
            bytes_.resize(pos_ + taken);
        if (taken > 0)
            std::memcpy(bytes_.data() + pos_, buffer, taken);
        pos_ += taken;
        return taken;
    }

    void rewind() override { pos_ = 0; }
    bool flush() override {
        if (log_)
            log_->push_back("flush");
        if (faults_->flushesToFail > 0) {
            --faults_->flushesToFail;
            fault_ = faults_->fault;
            return false;
        }
        return true;
    }
    FileFault fault() const override { return fault_; }

  private:
    std::vector<std::uint8_t>& bytes_;
    std::vector<std::string>* log_;
    InjectedFaults none_;
    InjectedFaults* faults_;
    std::size_t pos_ = 0;
    FileFault fault_ = FileFault::None;
};

} // namespace quorvel::testing
