// quorvel-golden SIM DIR NAME [--update]: runs DIR/NAME.script through the simulator and
// compares its trace with NAME.expected, line by line as JSON values.
//
// Besides the expected trace: NAME.status holds the exit status when it is not 0, and
// NAME.stderr a text that standard error must contain (otherwise it must be empty).
// Comment lines "#! ..." in the script set up the run:
//   #! score-file HEX     the score file holds these bytes before the run
//   #! score-dir missing  --score-dir names a directory that does not exist
//   #! score-dir fifo     the score file's place holds a FIFO with no writer
//   #! score-dir none     no --score-dir: the simulator makes its own
//   #! score-dir KIND     the score file's place holds something no file can be read from:
//                         folder (a directory), dangling (a link to nothing), loop (a link
//                         to itself), device (a link to /dev/full)
//   #! leftover           a name a creation left beside the file, of a process that is gone
//   #! stdin              the script comes on standard input (SCRIPT is -)
//   #! image FILE W H     FILE must be a W x H PPM whose pixels hash to the last state's screen
//   #! final-score-file HEX|none  the score file afterwards (none: there is none)
//   #! fault NAME=VALUE   the system fails as QUORVEL_FAULT_NAME=VALUE tells the preload
//                         shim named by $QUORVEL_FAULT_SHIM (tests/faults/)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Nothing when the file can't be opened, and an empty string when it is empty. Callers that don't
// care about the difference put a default in with value_or.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty line, while blank lines in the middle are kept and so count in the
// trace's numbering.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A JSON value in one canonical spelling: objects' keys sorted, no spaces, strings with
// only the escapes they need. Throws std::string on malformed input.
class Canonical {
  public:
    explicit Canonical(const std::string& text) : text_(text) {}

    // Skips the space on both sides of the value, so on return at_ stands on the next mark or at
    // the end. array() and whole() rely on that and look at the text without skipping again.
    std::string value() {
        skipSpace();
        std::string out;
        // The first character picks the reader. For the bare words, at_ moves past the word first
        // and the subtraction gives back where it began. What matches nothing goes to number(),
        // which throws when it finds no character of a number.
        const char c = peek();
        if (c == '{')
            out = object();
        else if (c == '[')
            out = array();
        else if (c == '"')
            out = quote(string());
        else if (text_.compare(at_, 4, "true") == 0 || text_.compare(at_, 4, "null") == 0)
            out = text_.substr((at_ += 4) - 4, 4);
        else if (text_.compare(at_, 5, "false") == 0)
            out = text_.substr((at_ += 5) - 5, 5);
        else
            out = number();
        skipSpace();
        return out;
    }

    std::string whole() {
        std::string out = value();
        if (at_ != text_.size())
            throw std::string("trailing text");
        return out;
    }

  private:
    // Gives a null character at the end of the text. It equals none of the marks the callers look
    // for, so cut-off input ends in a throw and not in a read past the end.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void skipSpace() {
        while (at_ < text_.size() && std::string(" \t\r\n").find(text_[at_]) != std::string::npos)
            ++at_;
    }
    void expect(char c) {
        skipSpace();
        if (peek() != c)
            throw std::string("expected '") + c + "'";
        ++at_;
    }

    // The map sorts the members, so {"b":1, "a":2} and {"a":2,"b":1} both come out as
    // {"a":2,"b":1}.
    std::string object() {
        expect('{');
        std::map<std::string, std::string> members;
        skipSpace();
        if (peek() == '}') {
            ++at_;
            return "{}";
        }
        for (;;) {
            skipSpace();
            const std::string key = string();
            expect(':');
            if (!members.emplace(key, value()).second)
                throw std::string("duplicate key " + key);
            skipSpace();
            if (peek() == '}')
                break;
            expect(',');
        }
        ++at_;
        std::string out = "{";
        // A length above 1 means a member already follows the brace, so a comma is due.
        for (const auto& [key, member] : members)
            out += (out.size() > 1 ? "," : "") + quote(key) + ":" + member;
        return out + "}";
    }

    // The elements keep their order, as it carries meaning in JSON, unlike the order of an
    // object's keys.
    std::string array() {
        expect('[');
        std::string out = "[";
        skipSpace();
        if (peek() == ']') {
            ++at_;
            return "[]";
        }
        for (;;) {
            out += value();
            if (peek() == ']')
                break;
            expect(',');
            out += ',';
        }
        ++at_;
        return out + "]";
    }

    // The number is kept as it is spelled and not converted, so 1 and 1.0 differ, and no digits
    // are lost to rounding.
    std::string number() {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               std::string("+-0123456789.eE").find(text_[at_]) != std::string::npos)
            ++at_;
        if (at_ == start)
            throw std::string("unexpected text");
        return text_.substr(start, at_ - start);
    }

    // Writes one code point in 1 to 4 bytes, the leading byte holding the top bits and each later
    // one six more. U+00E9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::uint32_t hex4() {
        if (at_ + 4 > text_.size())
            throw std::string("short \\u escape");
        const std::uint32_t code =
            static_cast<std::uint32_t>(std::stoul(text_.substr(at_, 4), nullptr, 16));
        at_ += 4;
        return code;
    }

    // The decoded bytes of a string.
    std::string string() {
        // Escapes are decoded here and written afresh by quote(), so two spellings of the same
        // text compare equal.
        expect('"');
        std::string out;
        for (;;) {
            if (at_ >= text_.size())
                throw std::string("unterminated string");
            const char c = text_[at_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            // When the backslash is the text's last character, this reads the string's terminating
            // null, which is no escape, and the branch below throws.
            const char e = text_[at_++];
            static const std::map<char, char> SIMPLE = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},
                                                        {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                        {'r', '\r'}, {'t', '\t'}};
            if (const auto simple = SIMPLE.find(e); simple != SIMPLE.end()) {
                out += simple->second;
            } else if (e == 'u') {
                std::uint32_t code = hex4();
                if (code >= 0xD800 && code < 0xDC00 && text_.compare(at_, 2, "\\u") == 0) {
                    at_ += 2;
                    code = 0x10000 + ((code - 0xD800) << 10) + (hex4() - 0xDC00);
                }
                appendUtf8(out, code);
            } else {
                throw std::string("bad escape");
            }
        }
    }

    static std::string quote(const std::string& bytes) {
        std::string out = "\"";
        for (const char c : bytes) {
            if (c == '"' || c == '\\')
                out += '\\';
            // Without the cast, bytes of 0x80 and above would be negative where char is signed,
            // and UTF-8 text would be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
        return out + "\"";
    }

    // A reference, so the text must outlive the parser; canonical() keeps to this by using the
    // parser up within one statement.
    const std::string& text_;
    std::size_t at_ = 0;
};

// Malformed lines become a text of their own instead of ending the run, so they show up in the
// difference that compare() prints.
std::string canonical(const std::string& line) {
    try {
        return Canonical(line).whole();
    } catch (const std::string& why) {
        return "not JSON (" + why + "): " + line;
    }
}

struct Setup {
    // Unset means that no file is made beforehand; set but empty makes a file of zero bytes.
    std::optional<std::string> scoreFileHex;
    std::string scoreDir = "fresh"; // fresh, missing or none
    bool viaStdin = false;
    struct Image {
        std::string file;
        int width, height;
    };
    std::vector<Image> images;
    // Unset skips the check of the score file and its directory altogether.
    std::optional<std::string> finalScoreFile;
    std::vector<std::string> faults; // NAME=VALUE
    bool leftover = false;
};

// Takes set-up lines from anywhere in the script, not just its top. Images and faults add up over
// several lines, while for the other settings with a value the last line wins.
Setup readSetup(const std::string& script) {
    Setup setup;
    for (const std::string& line : splitLines(script)) {
        if (line.rfind("#! ", 0) != 0)
            continue;
        std::istringstream words(line.substr(3));
        std::string what;
        words >> what;
        if (what == "score-file") {
            // Set before the word is read, so that a line with no hex after it still asks for an
            // empty file.
            setup.scoreFileHex.emplace();
            words >> *setup.scoreFileHex;
        } else if (what == "score-dir") {
            words >> setup.scoreDir;
        } else if (what == "final-score-file") {
            setup.finalScoreFile.emplace();
            words >> *setup.finalScoreFile;
        } else if (what == "fault") {
            std::string fault;
            words >> fault;
            setup.faults.push_back("QUORVEL_FAULT_" + fault);
        } else if (what == "leftover") {
            setup.leftover = true;
        } else if (what == "stdin") {
            setup.viaStdin = true;
        } else if (what == "image") {
            Setup::Image image{};
            words >> image.file >> image.width >> image.height;
            setup.images.push_back(image);
        }
    }
    return setup;
}

// Two digits make one byte, so "10ff" writes 0x10 and 0xFF; an odd digit at the end is dropped.
bool writeHex(const fs::path& path, const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

constexpr unsigned RUN_SECONDS = 60;

// Runs the simulator in `work`; its exit status, or -1 when it did not exit normally.
int runSimulator(const std::string& sim, const std::vector<std::string>& args, const fs::path& work,
                 const std::optional<fs::path>& input, const std::vector<std::string>& faults) {
    // Everything the run changes, such as its folder, streams, alarm and environment, is changed
    // in the child, so the driver's own stay as they were.
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit on failure, which neither flushes output buffers copied
        // from the parent nor runs its exit handlers.
        if (chdir(work.c_str()) != 0)
            _exit(127);
        // The paths of the two outputs are relative, so these opens must follow the chdir. With no
        // input given, standard input is at its end from the first read.
        const int in = open(input ? input->c_str() : "/dev/null", O_RDONLY);
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // A simulator that hangs (on a FIFO, say) fails the run instead of stalling it; the
        // alarm outlives the exec.
        alarm(RUN_SECONDS);
        // The simulator's own temporary directory goes here, to be seen removed.
        setenv("TMPDIR", (work / "tmp").c_str(), 1);
        // The preload takes effect at the exec, so the shim acts on the simulator and not on the
        // driver.
        if (!faults.empty()) {
            const char* shim = std::getenv("QUORVEL_FAULT_SHIM");
            if (!shim)
                _exit(126);
            setenv("LD_PRELOAD", shim, 1);
            // A sanitizer's runtime then no longer comes first; it works all the same.
            const char* asan = std::getenv("ASAN_OPTIONS");
            // Added after the options already set, which stay in force.
            setenv("ASAN_OPTIONS",
                   ((asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0").c_str(), 1);
            // putenv keeps the pointer and copies nothing; the strings belong to the caller's
            // vector and last until the exec.
            for (const std::string& fault : faults)
                putenv(const_cast<char*>(fault.c_str()));
        }
        // By convention the first argument is the program itself, and execv needs the null pointer
        // at the end to find where the list stops.
        std::vector<char*> argv{const_cast<char*>(sim.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(sim.c_str(), argv.data());
        _exit(127);
    }
    // A simulator killed by a signal, the alarm's included, gives -1, which no normal exit status
    // equals as those run from 0 to 255.
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The 64-bit FNV-1a hash of the bytes at and after `from`, which lets the caller leave out an
// image's header. With nothing there, the result is the starting value.
std::uint64_t fnv1a(const std::string& bytes, std::size_t from) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = from; i < bytes.size(); ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    return hash;
}

// The screen of the last state line, as printed.
std::string lastScreen(const std::vector<std::string>& lines) {
    // Searched from the end, so the first match is the last state. This looks at the raw line and
    // not at parsed JSON, so it depends on the simulator printing no spaces around the colon. The
    // key with its opening quote is 10 characters long, and the 16 after it are the hash.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::size_t key = line->find("\"screen\":\"");
        if (line->find("\"ev\":\"state\"") != std::string::npos && key != std::string::npos)
            return line->substr(key + 10, 16);
    }
    return "";
}

// Makes all its checks and returns how many failed, so one run reports a wrong status, text or
// image together with a wrong trace.
int compare(const fs::path& dir, const std::string& name, const fs::path& work, int status,
            const Setup& setup) {
    int failures = 0;
    const auto fail = [&](const std::string& what) {
        std::cerr << name << ": " << what << '\n';
        ++failures;
    };

    const std::vector<std::string> actual = splitLines(readFile(work / "stdout.txt").value_or(""));
    const std::optional<std::string> expectedText = readFile(dir / (name + ".expected"));
    if (!expectedText)
        fail("no " + name + ".expected");
    const std::vector<std::string> expected = splitLines(expectedText.value_or(""));
    // Runs to the longer of the two, so missing and surplus lines both count as differences. Only
    // the first is reported, as a run that has gone astray usually differs in everything after it.
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string want = i < expected.size() ? canonical(expected[i]) : "(nothing)";
        const std::string got = i < actual.size() ? canonical(actual[i]) : "(nothing)";
        if (want != got) {
            fail("trace line " + std::to_string(i + 1) + " differs\n  expected: " + want +
                 "\n  actual:   " + got);
            break;
        }
    }

    // The conversion stops at the first character that is no digit, so a newline at the end of the
    // file does no harm.
    const int wantStatus = std::stoi(readFile(dir / (name + ".status")).value_or("0"));
    if (status != wantStatus)
        fail("exit status " + std::to_string(status) + ", expected " + std::to_string(wantStatus));

    const std::string errors = readFile(work / "stderr.txt").value_or("");
    std::string wantError = readFile(dir / (name + ".stderr")).value_or("");
    // Editors end a file with a newline; with it removed, the text can match in the middle of a
    // line too.
    while (!wantError.empty() && wantError.back() == '\n')
        wantError.pop_back();
    if (wantError.empty() ? !errors.empty() : errors.find(wantError) == std::string::npos)
        fail("standard error is \"" + errors + "\", expected \"" + wantError + "\"");

    for (const Setup::Image& image : setup.images) {
        const std::string bytes = readFile(work / image.file).value_or("");
        // The size must match exactly. A 10 x 4 image has a header of 12 bytes and 3 * 40 of
        // pixels, 132 in all. The 3ull makes the product 64 bits wide.
        const std::string header =
            "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
        const std::size_t size = header.size() + 3ull * image.width * image.height;
        char hash[17];
        // Padded with zeros to 16 digits, the width lastScreen() cuts out; a hash with leading
        // zeros would otherwise not match.
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(fnv1a(bytes, header.size())));
        if (bytes.compare(0, header.size(), header) != 0 || bytes.size() != size)
            fail("image " + image.file + " is not a " + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + " PPM");
        else if (hash != lastScreen(actual))
            fail("image " + image.file + " hashes to " + hash + ", not to the last state's screen");
    }

    // main() makes this folder before the run, so it is there to be looked into even if the
    // simulator never used it.
    if (!fs::is_empty(work / "tmp"))
        fail("the simulator left its temporary directory behind");

    if (setup.finalScoreFile) {
        const std::optional<std::string> bytes = readFile(work / "scores" / "Quorvel.hsc");
        // "none" tells a missing file from an empty one, whose hex is the empty string.
        std::string hex = bytes ? "" : "none";
        for (const char c : bytes.value_or("")) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
            hex += pair;
        }
        if (hex != *setup.finalScoreFile)
            fail("score file afterwards is " + hex + ", expected " + *setup.finalScoreFile);
        // A file made part-way under a name of its own is removed, never left behind.
        std::error_code missing;
        // With the error code, a directory that doesn't exist is walked as an empty one instead of
        // throwing.
        for (const auto& entry : fs::directory_iterator(work / "scores", missing))
            if (entry.path().filename() != "Quorvel.hsc")
                fail("the score directory holds " + entry.path().filename().string());
    }
    return failures;
}

} // namespace

// Exits with 0 when everything matches, 1 when a check fails and 2 when the run can't be set up.
int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--update")) {
        std::cerr << "usage: quorvel-golden SIM DIR NAME [--update]\n";
        return 2;
    }
    // Made absolute because the child changes its folder before it opens the script or starts the
    // simulator.
    const std::string sim = fs::absolute(argv[1]).string();
    const fs::path dir = fs::absolute(argv[2]);
    const std::string name = argv[3];
    const fs::path scriptPath = dir / (name + ".script");
    const std::optional<std::string> script = readFile(scriptPath);
    if (!script) {
        std::cerr << "cannot read " << scriptPath << '\n';
        return 2;
    }
    const Setup setup = readSetup(*script);

    // mkdtemp writes the name it chose over the X's, so it needs a string it can change, and that
    // string is then the path.
    std::string pattern = (fs::temp_directory_path() / "quorvel-golden-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "cannot make a work directory\n";
        return 2;
    }
    const fs::path work = pattern;
    fs::create_directory(work / "tmp");
    std::vector<std::string> args;
    // Each branch prepares the score file's place and chooses the arguments; "none" matches no
    // branch and leaves them empty.
    if (setup.scoreDir == "fresh") {
        fs::create_directory(work / "scores");
        if (setup.scoreFileHex)
            writeHex(work / "scores" / "Quorvel.hsc", *setup.scoreFileHex);
        args = {"--score-dir", (work / "scores").string()};
    } else if (setup.scoreDir == "fifo") {
        fs::create_directory(work / "scores");
        // Opening a FIFO for reading waits for a writer by default, and none comes; a simulator
        // that waits so is ended by the alarm.
        if (mkfifo((work / "scores" / "Quorvel.hsc").c_str(), 0600) != 0) {
            std::cerr << "cannot make a FIFO\n";
            return 2;
        }
        args = {"--score-dir", (work / "scores").string()};
    } else if (setup.scoreDir == "missing") {
        // This path is named but not created.
        args = {"--score-dir", (work / "missing").string()};
    } else if (setup.scoreDir != "none") {
        fs::create_directory(work / "scores");
        const fs::path file = work / "scores" / "Quorvel.hsc";
        // Collects the failure of whichever call is made; an unknown kind sets it too, so both end
        // in the one message below.
        std::error_code error;
        if (setup.scoreDir == "folder")
            fs::create_directory(file, error);
        else if (setup.scoreDir == "dangling")
            fs::create_symlink(work / "scores" / "nothing", file, error);
        else if (setup.scoreDir == "loop")
            fs::create_symlink(file, file, error);
        else if (setup.scoreDir == "device")
            fs::create_symlink("/dev/full", file, error);
        else
            error = std::make_error_code(std::errc::invalid_argument);
        if (error) {
            std::cerr << "cannot set up score-dir " << setup.scoreDir << '\n';
            return 2;
        }
        args = {"--score-dir", (work / "scores").string()};
    }
    // The scores folder must be there by now, so this goes with the set-ups that create it.
    if (setup.leftover) {
        // A process that has ended: its id names no process now, barring a quick reuse.
        const pid_t gone = fork();
        if (gone == 0)
            _exit(0);
        // Until it is waited for, an ended child keeps its process id as a zombie and would still
        // look present.
        waitpid(gone, nullptr, 0);
        std::ofstream(work / "scores" / ("Quorvel.hsc.new-" + std::to_string(gone))) << "x";
    }
    // Images are written only into the folder the command line names: the run's own.
    args.insert(args.end(), {"--images", work.string()});
    args.push_back(setup.viaStdin ? "-" : scriptPath.string());

    const int status = runSimulator(
        sim, args, work, setup.viaStdin ? std::optional(scriptPath) : std::nullopt, setup.faults);
    int failures = 0;
    // An update copies the trace as printed and compares nothing. It leaves NAME.status and
    // NAME.stderr alone and prints both values, so that they can be written by hand where needed.
    if (argc == 5) {
        fs::copy_file(work / "stdout.txt", dir / (name + ".expected"),
                      fs::copy_options::overwrite_existing);
        std::cout << name << ": status " << status
                  << ", stderr: " << readFile(work / "stderr.txt").value_or("") << '\n';
    } else {
        failures = compare(dir, name, work, status, setup);
    }
    // A work folder that can't be removed doesn't change the test's result.
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return failures == 0 ? 0 : 1;
}
