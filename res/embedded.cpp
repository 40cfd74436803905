// Views of the byte arrays that the build generates from res/.
#include "res/embedded.h"

namespace quorvel::embedded {
extern const std::uint8_t sheet_bmp[], wave_tick[], wave_zero[], wave_flow[], wave_over[];
// The arrays are declared without a bound, so sizeof cannot measure them here; each view takes its
// length from the matching size constant.
extern const std::size_t sheet_bmp_size, wave_tick_size, wave_zero_size, wave_flow_size,
    wave_over_size;
} // namespace quorvel::embedded

namespace quorvel {

ByteView embeddedSheet() {
    return {embedded::sheet_bmp, embedded::sheet_bmp_size};
}

ByteView embeddedSound(int id) {
    using namespace embedded;
    switch (id) {
    case IDW_TICK:
        return {wave_tick, wave_tick_size};
    case IDW_ZERO:
        return {wave_zero, wave_zero_size};
    case IDW_FLOW:
        return {wave_flow, wave_flow_size};
    case IDW_OVER:
        return {wave_over, wave_over_size};
    default:
        return {};
    }
}

std::optional<SoundClip> embeddedSoundClip(int id) {
    const ByteView wav = embeddedSound(id);
    // The empty view is the only sign of an unknown id: 134, for example, matches no case in
    // embeddedSound, takes its default and ends here as no clip.
    if (wav.empty())
        return std::nullopt;
    return SoundClip{id, wav};
}

} // namespace quorvel
