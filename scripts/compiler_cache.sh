#!/usr/bin/env bash
# Sourced by the build scripts from the checkout's root. Sets compiler_cache to the CMake arguments
# that put ccache in front of the compiler where it is installed, and to arguments that clear the
# launcher where it is not. The cache stays where ccache keeps it, outside the checkout; paths
# under the checkout are hashed relative to it and the build folder is not hashed, so a compile
# hits whichever checkout or build folder made it. The settings go through the environment and
# leave the user's ccache configuration alone.
compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD
  export CCACHE_NOHASHDIR=1
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
