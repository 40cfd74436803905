// The resources compiled into binaries that have no resource script.
#pragma once

#include "res/resource.h"
#include "seam/byte_view.h"

namespace quorvel {

ByteView embeddedSheet();
// The RIFF WAVE image of sound resource `id` (130..133); empty for any other id.
ByteView embeddedSound(int id);

} // namespace quorvel
