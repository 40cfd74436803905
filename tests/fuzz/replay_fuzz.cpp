// libFuzzer target: arbitrary bytes as a replay, checked as quorvel-sim checks it and, where
// the check passes, played back through a window that plays the rest at once part way.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "replay/check.h"
#include "replay/playback.h"

namespace {

using namespace quorvel;

// A window that shows nothing and lets each hold run as the session asks.
class NullStage final : public replay::Stage {
  public:
    replay::PlaybackSession* session = nullptr;
    std::int64_t clock = 0;
    int calls = 0;

    void present(const Canvas&) override {}
    void playSound(const SoundClip&, SoundMode) override {}
    void stopSound() override {}
    void hold(const std::optional<replay::ShownBox>&) override { drive(); }

    void drive() {
        for (std::optional<int> wait = session->advance(clock); wait;
             wait = session->advance(clock)) {
            clock += *wait;
            // A player's controls part way: faster, then the rest at once.
            if (++calls == 50)
                session->setSpeed(4, clock);
            if (calls == 200)
                session->playToEnd();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (replay::checkReplay(script))
        return 0;
    NullStage stage;
    auto opened = replay::PlaybackSession::open(script, stage);
    if (opened.index() != 0)
        __builtin_trap(); // the check passed it a moment ago
    stage.session = std::get<0>(opened).get();
    stage.drive();
    if (!stage.session->ended() || stage.session->running())
        __builtin_trap();
    return 0;
}
