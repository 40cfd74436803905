// SdlPad: SDL's game controllers read into the game's keys, as the page reads its pads.
#include "app/qt/sdl_pad.h"

#include "app/qt/sdl_library.h"

#include <QDir>
#include <optional>

namespace quorvel {

// The few SDL calls the pads make, looked up in the library once.
struct PadApi {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_NumJoysticks) numJoysticks;
    decltype(&SDL_IsGameController) isGameController;
    decltype(&SDL_GameControllerOpen) open;
    decltype(&SDL_GameControllerClose) close;
    decltype(&SDL_GameControllerUpdate) update;
    decltype(&SDL_JoystickUpdate) joystickUpdate;
    decltype(&SDL_GameControllerGetButton) button;
    decltype(&SDL_GameControllerGetAxis) axis;
};

namespace {

// The lookup runs at the first call and its result is kept, failure included: a library missing
// then is not tried again. One missing function makes the whole table null, so callers need no
// check for each pointer.
const PadApi* loadSdl() {
    static const std::optional<PadApi> api = []() -> std::optional<PadApi> {
        void* library = sdlLibrary();
        if (!library)
            return std::nullopt;
        SdlSymbols symbol(library);
        PadApi sdl{};
        symbol(sdl.setHint, "SDL_SetHint");
        symbol(sdl.initSubSystem, "SDL_InitSubSystem");
        symbol(sdl.quitSubSystem, "SDL_QuitSubSystem");
        symbol(sdl.numJoysticks, "SDL_NumJoysticks");
        symbol(sdl.isGameController, "SDL_IsGameController");
        symbol(sdl.open, "SDL_GameControllerOpen");
        symbol(sdl.close, "SDL_GameControllerClose");
        symbol(sdl.update, "SDL_GameControllerUpdate");
        symbol(sdl.joystickUpdate, "SDL_JoystickUpdate");
        symbol(sdl.button, "SDL_GameControllerGetButton");
        symbol(sdl.axis, "SDL_GameControllerGetAxis");
        if (!symbol.found())
            return std::nullopt;
        return sdl;
    }();
    return api ? &*api : nullptr;
}

struct ControllerButton {
    SDL_GameControllerButton sdl;
    PadButton button;
};
// Controller buttons not listed here, such as X, do nothing.
constexpr ControllerButton CONTROLLER_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
};
// The cast drops the fraction: a threshold of 0.5 would give 16383 of 32767.
constexpr Sint16 STICK_PAST = static_cast<Sint16>(PAD_STICK_THRESHOLD * SDL_JOYSTICK_AXIS_MAX);

// A button without a binding gets the first one's key, so each button in CONTROLLER_BUTTONS needs
// its own entry in PAD_BINDINGS.
const PadBinding& bindingOf(PadButton button) {
    for (const PadBinding& binding : PAD_BINDINGS)
        if (binding.button == button)
            return binding;
    return PAD_BINDINGS[0];
}

bool isMove(PadButton button) {
    return isCursorMove(bindingOf(button).key);
}

} // namespace

SdlPad::SdlPad(Press press) : press_(std::move(press)) {
    poll_.setInterval(POLL_MS);
    poll_.callOnTimeout([this] { poll(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                     [this](const QString&) { devicesChanged(); });
    // The repeat times in held_ are milliseconds on this clock.
    clock_.start();
}

// Controllers are closed while their subsystem still runs; subsystem_ is true only once sdl_ is
// set.
SdlPad::~SdlPad() {
    closeControllers();
    if (subsystem_)
        sdl_->quitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPad::watch() {
    if (QDir(QStringLiteral("/dev/input")).exists())
        watcher_.addPath(QStringLiteral("/dev/input"));
    // The watcher reports later changes only, so a pad already plugged in is found by this call.
    devicesChanged();
}

bool SdlPad::padDevicePresent() {
    // The kernel's joystick devices: a pad plugged in makes one.
    return !QDir(QStringLiteral("/dev/input"))
                .entryList({QStringLiteral("js*")}, QDir::System | QDir::Files)
                .isEmpty();
}

// Unplugging the last pad opens nothing here; the running poll sees the joystick count change and
// stops itself.
void SdlPad::devicesChanged() {
    if (padDevicePresent())
        open();
}

bool SdlPad::open() {
    if (!sdl_)
        sdl_ = loadSdl();
    if (!sdl_)
        return false;
    if (!subsystem_) {
        // Hints go in before the subsystem starts. This one keeps SDL from installing its own
        // handlers for SIGINT and SIGTERM.
        sdl_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Pads are read while the window has no focus too: the game pauses itself when hidden.
        sdl_->setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // After a failed start subsystem_ stays false, so the next call to open() tries again.
        subsystem_ = sdl_->initSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!subsystem_)
            return false;
    }
    // Matches no real count, so poll() opens the controllers afresh even when one pad was swapped
    // for another and the number is the same.
    joysticks_ = -1;
    poll();
    return true;
}

void SdlPad::openControllers() {
    // This also clears held_, so a button kept down across a change of devices counts as a new
    // press.
    closeControllers();
    const int count = sdl_->numJoysticks();
    for (int k = 0; k < count; ++k)
        if (sdl_->isGameController(k))
            if (SDL_GameController* pad = sdl_->open(k))
                pads_.push_back(pad);
    // Counts every joystick, not just the controllers opened, since poll() compares it with
    // numJoysticks(). With pads_.size() here, a joystick that is no controller would cause a
    // reopening at each poll.
    joysticks_ = count;
}

void SdlPad::closeControllers() {
    for (SDL_GameController* pad : pads_)
        sdl_->close(pad);
    pads_.clear();
    held_.clear();
}

void SdlPad::poll() {
    if (!subsystem_)
        return;
    // The count and the reads below return what SDL last gathered, so the updates come first.
    sdl_->joystickUpdate();
    sdl_->update();
    if (sdl_->numJoysticks() != joysticks_)
        openControllers();
    // Read every frame while a pad is open, and not at all once none is.
    if (pads_.empty()) {
        // A later device change starts the timer again through open().
        poll_.stop();
        return;
    }
    if (!poll_.isActive())
        poll_.start();
    // Pads, D-pad and stick are merged: a direction held on two of them is one press, and ends
    // when both let go.
    std::map<PadButton, bool> down;
    for (SDL_GameController* pad : pads_) {
        for (const ControllerButton& button : CONTROLLER_BUTTONS)
            if (sdl_->button(pad, button.sdl))
                down[button.button] = true;
        const Sint16 x = sdl_->axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const Sint16 y = sdl_->axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        if (x < -STICK_PAST)
            down[PadButton::Left] = true;
        if (x > STICK_PAST)
            down[PadButton::Right] = true;
        if (y < -STICK_PAST)
            down[PadButton::Up] = true;
        if (y > STICK_PAST)
            down[PadButton::Down] = true;
    }
    const std::int64_t now = clock_.elapsed();
    for (const auto& [button, pressed] : down) {
        const auto held = held_.find(button);
        if (held == held_.end()) {
            // A new press fires at once and sets when a repeat is due. If the waits were 200 and
            // 50 ms, a direction first seen at 1000 would repeat at the first poll from 1200 on;
            // were that at 1208, the next would be due at 1258. Other buttons fire once until
            // released.
            held_[button] = now + PAD_REPEAT_AFTER_MS;
            press_(bindingOf(button).key);
        } else if (isMove(button) && now >= held->second) {
            held->second = now + PAD_REPEAT_EVERY_MS;
            press_(bindingOf(button).key);
        }
    }
    // Forgets released buttons, so their next press fires at once; erase() hands back the next
    // entry, which keeps the loop valid.
    for (auto it = held_.begin(); it != held_.end();)
        it = down.count(it->first) ? std::next(it) : held_.erase(it);
}

} // namespace quorvel
