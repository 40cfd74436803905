// Engine: the walker given the score file's folder, the state line and the images' folder.
#include "app/sim/engine.h"

#include "app/sim/sim_files.h"

namespace quorvel::sim {

Engine::Engine(std::string scoreDir, std::ostream* trace, std::optional<std::string> imageDir,
               std::ostream* notes)
    : scoreFilePath_(std::move(scoreDir) + "/Quorvel.hsc"), imageDir_(std::move(imageDir)),
      notes_(notes),
      trace_(trace ? std::optional<StreamSink>(std::in_place, *trace) : std::nullopt),
      run_(trace_ ? &*trace_ : nullptr, this) {
    run_.window().scoreFileOnDisk = [this](FileOpen how) {
        return openScoreFileAt(scoreFilePath_, how);
    };
    run_.window().removeLeftoversOnDisk = [this] { removeScoreFileLeftovers(scoreFilePath_); };
}

bool Engine::run(std::istream& script) {
    std::string line;
    while (std::getline(script, line))
        if (!runLine(line))
            return false;
    return !error();
}

void Engine::dump(ScriptedWindow& window) {
    if (!window.tracing())
        return;
    replay::JsonLine line(window.now(), "state");
    appendState(line, window, scoreFilePath_);
    window.emit(line);
}

bool plainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

std::string Engine::image(const Canvas& backBuffer, const std::string& name) {
    // A script from anyone may name any file of the player's: images go only where the
    // command line asked, under plain names.
    if (!imageDir_) {
        if (notes_ && !imageNoted_)
            *notes_ << "quorvel-sim: 'image' lines skipped: no file is written without "
                       "--images DIR\n";
        imageNoted_ = true;
        return {};
    }
    if (!plainFileName(name))
        return "'image' takes a plain file name, written into the --images folder: " +
               replay::quoted(name);
    if (!writePpm(backBuffer, *imageDir_ + "/" + name))
        return "cannot write " + replay::quoted(name);
    return {};
}

} // namespace quorvel::sim
