// quorvel-sim [--score-dir DIR] [--images DIR] SCRIPT: the game driven by a script on a virtual
// clock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/engine.h"

namespace {

constexpr const char* USAGE =
    "usage: quorvel-sim [--score-dir DIR] [--images DIR] SCRIPT\n"
    "SCRIPT (- for standard input) holds one command a line: client W H, clock S,\n"
    "missing-sound ID, start, wait MS, click X Y, key NAME, menu ID, paint, close,\n"
    "answer ok|yes|no [MS], name TEXT, name-cancel, dump, image FILE\n"
    "image FILE writes FILE, a plain name, into the --images folder; without one, nothing\n"
    "key NAME: ";

int usage() {
    std::cerr << "quorvel-sim: " << USAGE << quorvel::replay::KEY_NAMES << '\n';
    return 2;
}

// A fresh private directory for the score file, removed when the run ends.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "quorvel-sim-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy. On
        // failure path_ stays empty, which main tests.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()))
            path_ = buffer.data();
    }
    ~TemporaryDirectory() {
        if (!path_.empty()) {
            std::error_code error;
            // The error_code form reports a failed removal without throwing, which a destructor
            // must not do.
            std::filesystem::remove_all(path_, error);
        }
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Runs the script from `fd` line by line as it arrives. A read that fails stops the run
// where it failed: the line it cut short is not run, nor anything after it.
bool runScript(quorvel::sim::Engine& engine, int fd, const std::string& name) {
    std::string pending;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::cout.flush();
            std::cerr << "quorvel-sim: cannot read " << name << ": " << std::strerror(errno)
                      << '\n';
            return false;
        }
        if (got == 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t from = 0;
        for (std::size_t end; (end = pending.find('\n', from)) != std::string::npos; from = end + 1)
            if (!engine.runLine(std::string_view(pending).substr(from, end - from)))
                return true;
        pending.erase(0, from);
    }
    if (!pending.empty())
        engine.runLine(pending);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> scoreDir;
    std::optional<std::string> imageDir;
    while (args.size() >= 3 && (args[0] == "--score-dir" || args[0] == "--images")) {
        std::optional<std::string>& option = args[0] == "--images" ? imageDir : scoreDir;
        if (option || args[1].empty())
            return usage();
        option = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (imageDir) {
        std::error_code error;
        if (!std::filesystem::is_directory(*imageDir, error)) {
            std::cerr << "quorvel-sim: --images " << *imageDir << " is no folder\n";
            return 2;
        }
    }
    if (args.size() != 1 || args[0].empty())
        return usage();

    // The simulator never makes the folder: one that is not there is a mistake in the call.
    std::error_code noFolder;
    if (scoreDir && !std::filesystem::is_directory(*scoreDir, noFolder)) {
        std::cerr << "quorvel-sim: no folder " << *scoreDir << '\n';
        return 2;
    }

    const std::string& name = args[0] == "-" ? std::string("standard input") : args[0];
    int fd = 0;
    if (args[0] != "-")
        fd = ::open(args[0].c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat input {};
    if (fd < 0 || ::fstat(fd, &input) != 0 || S_ISDIR(input.st_mode)) {
        std::cerr << "quorvel-sim: cannot read " << name << '\n';
        return 2;
    }

    std::optional<TemporaryDirectory> temporary;
    if (!scoreDir) {
        temporary.emplace();
        if (temporary->path().empty()) {
            std::cerr << "quorvel-sim: cannot make a temporary directory\n";
            return 2;
        }
        scoreDir = temporary->path();
    }

    std::ios::sync_with_stdio(false);
    int status = 0;
    {
        quorvel::sim::Engine engine(*scoreDir, &std::cout, imageDir, &std::cerr);
        if (!runScript(engine, fd, name)) {
            status = 2;
        } else if (engine.error()) {
            std::cout.flush();
            const quorvel::replay::ScriptError& error = *engine.error();
            std::cerr << "quorvel-sim: line " << error.line << ": " << error.reason << '\n';
            status = 2;
        } else if (engine.ended()) {
            status = engine.exitCode() & 0xFF;
        }
    }
    if (fd != 0)
        ::close(fd);
    // A trace that could not be written is no run to trust (a full disk, a closed pipe).
    if (!std::cout.flush()) {
        std::cerr << "quorvel-sim: cannot write standard output\n";
        return 2;
    }
    return status;
}
