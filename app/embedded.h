// The resources compiled into binaries that have no resource script.
#pragma once

#include "app/host.h"
#include "res/resource.h"

namespace quorvel {

ByteView embeddedSheet();
// The RIFF WAVE image of sound resource `id` (130..133); empty for any other id.
ByteView embeddedSound(int id);

} // namespace quorvel
