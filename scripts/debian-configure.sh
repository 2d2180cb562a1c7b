# SPDX-License-Identifier: Apache-2.0
# Sourced by the build scripts: sets `debian_configure`, the CMake settings of a build
# as Debian builds its packages, installed under /usr with the release's hardening flags
# from dpkg-buildflags. The test build uses them too, so the programs tested are the
# programs packaged.

# Every hardening feature the release knows (Debian leaves bind-now out by default).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
debian_flags() { dpkg-buildflags --get "$1"; }
# CMake reads no CPPFLAGS: the preprocessor's flags (fortify) go with the compilers'.
debian_configure=(-DCMAKE_INSTALL_PREFIX=/usr
  "-DCMAKE_C_FLAGS=$(debian_flags CPPFLAGS) $(debian_flags CFLAGS)"
  "-DCMAKE_CXX_FLAGS=$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS)"
  "-DCMAKE_EXE_LINKER_FLAGS=$(debian_flags LDFLAGS)")
