// Rules that reach up for the program: the build must refuse it.
#include "program/program.h"
