// Runs up the layers in the angle form.
#include <program/program.h>
