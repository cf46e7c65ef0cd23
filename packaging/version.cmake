# The version and its date come from the top entry of debian/changelog, the one place a release
# (or tools/prepare-debian.sh, for a build between releases) writes them.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines)
set(VELOCITY_VERSION "")
foreach(line IN LISTS changelog_lines)
    if(NOT VELOCITY_VERSION AND line MATCHES "^velocity-graph \\(([^()]+)\\) ")
        set(VELOCITY_VERSION ${CMAKE_MATCH_1})
    elseif(VELOCITY_VERSION AND line MATCHES "^ -- .*  (.+)$")
        set(changelog_date "${CMAKE_MATCH_1}")
        break()
    endif()
endforeach()
if(NOT VELOCITY_VERSION OR NOT DEFINED changelog_date)
    message(FATAL_ERROR "debian/changelog has no entry \"velocity-graph (VERSION) ...\" "
                        "with a trailer line")
endif()
# CMake's own version is numbers only: the upstream part, before a snapshot's or a release's suffix.
if(NOT VELOCITY_VERSION MATCHES "^([0-9]+(\\.[0-9]+)*)([~+].*)?$")
    message(FATAL_ERROR "debian/changelog's version ${VELOCITY_VERSION} does not start with "
                        "numbers")
endif()
set(VELOCITY_UPSTREAM_VERSION ${CMAKE_MATCH_1})
execute_process(COMMAND date -u -d "${changelog_date}" +%F
                OUTPUT_VARIABLE VELOCITY_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
unset(changelog)
unset(changelog_lines)
unset(changelog_date)
