// Climbs out of its folder.
#include "../program/program.h"
#include <vector>
