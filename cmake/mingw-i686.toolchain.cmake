# Cross-compiling for 32-bit Windows with MinGW-w64; programs run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The thread model. quorvel.exe is built with win32, which imports nothing Windows XP
# lacks; the posix one links winpthreads in, and with it GetTickCount64 and other functions
# of later Windows. GoogleTest needs std::mutex, which GCC 12 has only with posix, so a
# build with the tests uses posix and makes the program in a win32 build of its own.
if(NOT QUORVEL_MINGW_THREADS)
    set(QUORVEL_MINGW_THREADS posix)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVEL_MINGW_THREADS)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${QUORVEL_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${QUORVEL_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages built for this target (GoogleTest) are installed inside the build tree.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# GCC 12 for i686 warns of overflows in inlined std::vector inserts that cannot happen
# (a known false positive at -O2); with -Werror it would stop the build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-stringop-overflow")

# Every program of the cross build links statically: nothing but system DLLs to carry.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine, in a prefix of their own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../app/win32/tests/wine-run.sh)
