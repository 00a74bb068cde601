# Bundles the tour player's sources into the two files the HTML5 output copies
# (with and without HLS video). Included by the top-level CMakeLists.txt.
find_program(VISTREL_NODE node REQUIRED)
file(GLOB_RECURSE VISTREL_PLAYER_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/src/*.js")
set(VISTREL_PLAYER_DIR "${CMAKE_BINARY_DIR}/player")
set(VISTREL_PLAYER_FILES
    "${VISTREL_PLAYER_DIR}/vistrel_player_gc.js"
    "${VISTREL_PLAYER_DIR}/vistrel_player_nohls_gc.js")
add_custom_command(
    OUTPUT ${VISTREL_PLAYER_FILES}
    COMMAND "${VISTREL_NODE}" "${CMAKE_CURRENT_LIST_DIR}/build.mjs" "${VISTREL_PLAYER_DIR}"
    DEPENDS ${VISTREL_PLAYER_SOURCES} "${CMAKE_CURRENT_LIST_DIR}/build.mjs" "${CMAKE_CURRENT_LIST_DIR}/../package-lock.json"
    WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/.."
    COMMENT "Bundling the tour player"
    VERBATIM)
add_custom_target(vistrel_player ALL DEPENDS ${VISTREL_PLAYER_FILES})
