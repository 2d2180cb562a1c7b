# SPDX-License-Identifier: Apache-2.0
# Run by cpack before it makes the package: the packages of the libraries the programs
# link, as Debian's own build finds and merges them. dpkg-shlibdeps lists a package once
# per dependency template it meets, and the office's UNO libraries add
# "libstdc++6 (>= 4.1.1)" beside the compiler's newer one on Debian 13; dpkg-gencontrol
# would merge the two, CPack's own dpkg-shlibdeps call does not.
include(${CPACK_TESSALY_PROGRAMS_FILE})
set(work ${CPACK_PACKAGE_DIRECTORY}/library-depends)
# dpkg-shlibdeps reads the source package's control file, which a CPack build has not.
file(MAKE_DIRECTORY ${work}/debian)
file(TOUCH ${work}/debian/control)
execute_process(COMMAND dpkg-shlibdeps -O ${TESSALY_PACKAGED_PROGRAMS}
                WORKING_DIRECTORY ${work} OUTPUT_VARIABLE substitution ERROR_VARIABLE ignored_warnings
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^shlibs:Depends=" "" libraries "${substitution}")
execute_process(
  COMMAND perl -MDpkg::Deps -e
          "my $d = deps_parse($ARGV[0]); $d->simplify_deps(Dpkg::Deps::KnownFacts->new); print $d->output"
          "${libraries}"
  OUTPUT_VARIABLE merged COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${merged}")
