# tarnwell_fftw2: FFTW 2 in double precision (rfftw.h; the rfftw and fftw
# libraries), one interface target for whatever links it.
#
# On Linux it is Debian's fftw-dev. A Windows build compiles the very source
# package fftw-dev is made from, at the installed fftw-dev's version, as
# static libraries for its compiler and architecture, installed into
# fftw2-<version>/ of the build tree, and only when a target that is built
# links it (a deliverable of the other architecture does not). The source
# comes through `apt-get source` from the configured package sources, which
# checks each file against the archive's signed source index; the source
# entries it needs are added by scripts/install-packages.sh. What was fetched
# and built stays in the build tree for the next build.
include_guard(GLOBAL)

add_library(tarnwell_fftw2 INTERFACE)
tarnwell_dsp_floor(tarnwell_fftw2)

if(NOT WIN32)
  find_path(FFTW2_INCLUDE_DIR rfftw.h)
  find_library(FFTW2_RFFTW_LIBRARY rfftw)
  find_library(FFTW2_FFTW_LIBRARY fftw)
  if(NOT FFTW2_INCLUDE_DIR OR NOT FFTW2_RFFTW_LIBRARY OR NOT FFTW2_FFTW_LIBRARY)
    message(FATAL_ERROR "FFTW 2 (rfftw.h, rfftw, fftw) is missing: install fftw-dev (scripts/install-packages.sh)")
  endif()
  target_include_directories(tarnwell_fftw2 INTERFACE ${FFTW2_INCLUDE_DIR})
  target_link_libraries(tarnwell_fftw2 INTERFACE ${FFTW2_RFFTW_LIBRARY} ${FFTW2_FFTW_LIBRARY})
  return()
endif()

include(ExternalProject)

# The same source version as the Linux library.
execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" fftw-dev
                OUTPUT_VARIABLE fftw2_source RESULT_VARIABLE fftw2_query ERROR_QUIET)
if(NOT fftw2_query EQUAL 0 OR NOT fftw2_source MATCHES "^([a-z0-9.+-]+) (([0-9]+:)?([^-]+)(-.*)?)$")
  message(FATAL_ERROR "FFTW 2 for Windows is built from the source of fftw-dev: install fftw-dev "
                      "(scripts/install-packages.sh)")
endif()
set(fftw2_package ${CMAKE_MATCH_1})
set(fftw2_version ${CMAKE_MATCH_2})
set(fftw2_upstream ${CMAKE_MATCH_4})

string(REGEX REPLACE "^(.*)-gcc(-[a-z]+)?$" "\\1" fftw2_host "${CMAKE_C_COMPILER}")
get_filename_component(fftw2_host "${fftw2_host}" NAME)
# The floating-point options of the project's own code (no contraction, SSE
# on i386); its warnings are left to the project.
get_directory_property(fftw2_options COMPILE_OPTIONS)
list(FILTER fftw2_options EXCLUDE REGEX "^-W")
string(REPLACE ";" " " fftw2_options "${fftw2_options}")
set(fftw2_cflags "${CMAKE_C_FLAGS} -O2 ${fftw2_options}")
cmake_host_system_information(RESULT fftw2_jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(fftw2_make make -j${fftw2_jobs})

set(fftw2_prefix ${CMAKE_BINARY_DIR}/fftw2-${fftw2_version})
set(fftw2_source_dir ${fftw2_prefix}/src/${fftw2_package}-${fftw2_upstream})
ExternalProject_Add(tarnwell_fftw2_build
  PREFIX ${fftw2_prefix}
  DOWNLOAD_DIR ${fftw2_prefix}/src
  SOURCE_DIR ${fftw2_source_dir}
  INSTALL_DIR ${fftw2_prefix}
  # apt-get unpacks into a folder of its own making.
  DOWNLOAD_COMMAND ${CMAKE_COMMAND} -E rm -rf ${fftw2_source_dir}
    COMMAND ${CMAKE_COMMAND} -E chdir ${fftw2_prefix}/src
      apt-get source -q --only-source -o APT::Get::AllowUnauthenticated=false ${fftw2_package}=${fftw2_version}
  # The Debian patches leave configure.in newer than what is generated from
  # it; the shipped configure stands, and the build must not regenerate it.
  PATCH_COMMAND ${CMAKE_COMMAND} -E touch_nocreate aclocal.m4
    COMMAND ${CMAKE_COMMAND} -E touch_nocreate configure
    COMMAND ${CMAKE_COMMAND} -E touch_nocreate Makefile.in fftw/Makefile.in rfftw/Makefile.in
    COMMAND ${CMAKE_COMMAND} -E touch_nocreate fftw/config.h.in fftw/fftw.h.in
  CONFIGURE_COMMAND ./configure -q --host=${fftw2_host} --prefix=<INSTALL_DIR> --disable-shared --enable-static
    --disable-fortran CC=${CMAKE_C_COMPILER} "CFLAGS=${fftw2_cflags}"
  BUILD_IN_SOURCE ON
  # The two libraries and their headers: no tests, no documentation.
  BUILD_COMMAND ${fftw2_make} -C fftw libfftw.la COMMAND ${fftw2_make} -C rfftw librfftw.la
  INSTALL_COMMAND ${fftw2_make} -C fftw install COMMAND ${fftw2_make} -C rfftw install
  BUILD_BYPRODUCTS <INSTALL_DIR>/lib/librfftw.a <INSTALL_DIR>/lib/libfftw.a
  EXCLUDE_FROM_ALL ON
  LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
target_include_directories(tarnwell_fftw2 INTERFACE ${fftw2_prefix}/include)
target_link_libraries(tarnwell_fftw2 INTERFACE ${fftw2_prefix}/lib/librfftw.a ${fftw2_prefix}/lib/libfftw.a)
add_dependencies(tarnwell_fftw2 tarnwell_fftw2_build)
