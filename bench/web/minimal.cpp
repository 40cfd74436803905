// The smallest Emscripten page that draws what quorvel's first frame covers: one 484 x 196
// canvas filled once from WebAssembly memory. The yardstick for the page's load time.
#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {
// clang-format off
EM_JS(void, drawFrame, (const std::uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById('screen');
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    canvas.getContext('2d').putImageData(image, 0, 0);
    globalThis.quorvelPage = { presents: 1, firstFrameMs: performance.now() };
});
// clang-format on
} // namespace

int main() {
    constexpr int WIDTH = 484, HEIGHT = 196;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = 0x80; // the game's green
        rgba[i + 3] = 0xFF;
    }
    drawFrame(rgba.data(), WIDTH, HEIGHT);
}
