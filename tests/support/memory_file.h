// MemoryFile for the tests: the seam's, standing in for the score file on disk; FaultyFile
// over it, with the system's refusals injected where a test asks for them.
#pragma once

#include <algorithm>
#include <optional>

#include "seam/memory_file.h"

namespace quorvel::testing {

using quorvel::MemoryFile;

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

class FaultyFile final : public HostFile {
  public:
    FaultyFile(std::vector<std::uint8_t>& bytes, std::vector<std::string>* log,
               InjectedFaults& faults)
        : file_(bytes, log), faults_(faults) {}
    std::size_t read(void* buffer, std::size_t size) override {
        if (faults_.readsFail) {
            fault_ = faults_.fault;
            return 0;
        }
        return file_.read(buffer, size);
    }
    std::size_t write(const void* buffer, std::size_t size) override {
        std::size_t taken = faults_.writesFail ? 0 : size;
        if (faults_.nextWriteStopsAfter) {
            taken = std::min(size, *faults_.nextWriteStopsAfter);
            faults_.nextWriteStopsAfter.reset();
        }
        if (taken < size)
            fault_ = faults_.fault;
        return taken > 0 ? file_.write(buffer, taken) : 0;
    }
    void rewind() override { file_.rewind(); }
    bool flush() override {
        file_.flush();
        if (faults_.flushesToFail == 0)
            return true;
        --faults_.flushesToFail;
        fault_ = faults_.fault;
        return false;
    }
    FileFault fault() const override { return fault_; }

  private:
    MemoryFile file_;
    InjectedFaults& faults_;
    FileFault fault_ = FileFault::None;
};

} // namespace quorvel::testing
