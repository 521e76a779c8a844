# Cross-build for Windows with Debian's mingw-w64 compilers (i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
# Hosts may call in with the stack aligned to 4 bytes only; SSE spills need 16.
# The maths constants (M_PI) are there as with glibc.
set(CMAKE_C_FLAGS_INIT "-mstackrealign -D_USE_MATH_DEFINES")
set(CMAKE_CXX_FLAGS_INIT "-mstackrealign -D_USE_MATH_DEFINES")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
