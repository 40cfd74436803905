// The score file reaching for the rules, in the angle form: the build must refuse it.
#include <game/game.h>
