// The resources compiled into binaries that have no resource script.
#pragma once

#include <optional>

#include "res/resource.h"
#include "seam/byte_view.h"
#include "seam/host.h"

namespace quorvel {

ByteView embeddedSheet();
// The RIFF WAVE image of sound resource `id` (130..133); empty for any other id.
ByteView embeddedSound(int id);
// The same as a loaded sound; none for any other id.
std::optional<SoundClip> embeddedSoundClip(int id);

} // namespace quorvel
