// quorvel-sim [--score-dir DIR] [--images DIR] SCRIPT: the game driven by a script on a virtual
// clock.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()))
            path_ = buffer.data();
    }
    ~TemporaryDirectory() {
        if (!path_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(path_, error);
        }
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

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

    std::ifstream file;
    std::istream* script = &std::cin;
    struct stat input {};
    if (args[0] == "-" && ::fstat(0, &input) == 0 && S_ISDIR(input.st_mode)) {
        std::cerr << "quorvel-sim: cannot read standard input\n";
        return 2;
    }
    if (args[0] != "-") {
        // A directory opens as a file would, and then reads as an empty script.
        std::error_code error;
        if (!std::filesystem::is_directory(args[0], error))
            file.open(args[0], std::ios::binary);
        if (!file.is_open() || !file) {
            std::cerr << "quorvel-sim: cannot read " << args[0] << '\n';
            return 2;
        }
        script = &file;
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
        if (!engine.run(*script)) {
            std::cout.flush();
            const quorvel::replay::ScriptError& error = *engine.error();
            std::cerr << "quorvel-sim: line " << error.line << ": " << error.reason << '\n';
            status = 2;
        } else if (engine.ended()) {
            status = engine.exitCode() & 0xFF;
        }
    }
    // A trace that could not be written is no run to trust (a full disk, a closed pipe).
    if (!std::cout.flush()) {
        std::cerr << "quorvel-sim: cannot write standard output\n";
        return 2;
    }
    return status;
}
