// SdlPad: gamepads through SDL's game controllers, with SDL loaded only once a pad is there.
#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include <SDL.h>

#include "program/keys.h"

namespace quorvel {

struct PadApi;

// Watches the system's input devices (no wake-up while nothing changes) and, once a joystick
// is among them, opens SDL's game controllers and reads them every frame while one is open.
class SdlPad {
  public:
    using Press = std::function<void(Key)>;
    explicit SdlPad(Press press);
    ~SdlPad();
    SdlPad(const SdlPad&) = delete;
    SdlPad& operator=(const SdlPad&) = delete;

    // Looks for a pad now and whenever the input devices change.
    void watch();
    // Loads SDL and reads its controllers whatever the devices show; false without SDL.
    bool open();
    bool reading() const { return poll_.isActive(); }

    static constexpr int POLL_MS = 16;

  private:
    void devicesChanged();
    static bool padDevicePresent();
    void poll();
    void openControllers();
    void closeControllers();

    Press press_;
    const PadApi* sdl_ = nullptr;
    bool subsystem_ = false;
    int joysticks_ = -1;
    std::vector<SDL_GameController*> pads_;
    QTimer poll_;
    QFileSystemWatcher watcher_;
    QElapsedTimer clock_;
    // Each button held down, with when it goes on again (directions only).
    std::map<PadButton, std::int64_t> held_;
};

} // namespace quorvel
