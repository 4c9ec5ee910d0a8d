# Cross-builds the Windows console program on Linux with mingw-w64 (Debian's
# g++-mingw-w64-x86-64-posix): `cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake`, as
# `make windows` does. The posix thread model is the one GoogleTest and std::thread need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOVA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVA_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TOVA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Linked statically: a dynamic link needs libstdc++-6.dll, libssp-0.dll and
# libwinpthread-1.dll beside the program. PE has no relro or bind-now, so the ELF hardening
# flags stay out of this build.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
