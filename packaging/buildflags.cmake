# The compile and link flags Debian builds its own packages with (dpkg-buildflags, every hardening
# feature on), for the release build, as debian/rules has them. Sanitizer and fuzz builds go
# without: _FORTIFY_SOURCE and the sanitizers' interceptors get in each other's way.
# Qt's resource compiler stores each file's modification time, which differs from one checkout to
# the next; its format 1 stores none, and nothing here reads them. Any build takes it.
set(CMAKE_AUTORCC_OPTIONS --format-version 1)
option(VELOCITY_DEBIAN_BUILD_FLAGS "Compile and link with dpkg-buildflags (hardening=+all)" OFF)
if(NOT VELOCITY_DEBIAN_BUILD_FLAGS)
    return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "VELOCITY_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (Debian's dpkg-dev)")
endif()

# Run from the source folder: its -ffile-prefix-map then writes source paths relative to it, so the
# binary does not depend on where the tree was checked out.
function(velocity_dpkg_buildflags out name)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${name}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

velocity_dpkg_buildflags(cppflags CPPFLAGS)
velocity_dpkg_buildflags(cxxflags CXXFLAGS)
velocity_dpkg_buildflags(ldflags LDFLAGS)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
list(JOIN cppflags " " shown_cppflags)
list(JOIN cxxflags " " shown_cxxflags)
list(JOIN ldflags " " shown_ldflags)
message(STATUS "dpkg-buildflags: ${shown_cppflags} ${shown_cxxflags}; linking ${shown_ldflags}")
