// Must not compile: the program layer sees nothing of the replay layer above it.
#include "replay/walker.h"
