# Debian's aarch64 cross compiler, with the arm64 libraries of multiarch (/usr/lib/aarch64-linux-gnu)
# and qemu-user to run what it builds: ctest runs the test programs through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
# Linked statically: Debian 12's qemu-user hangs when a dynamically linked aarch64 program starts
# a thread, and the batch and its tests start threads.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# pkg-config must look at the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
