# The picture tool's program alone. The content step below builds on it; a build without
# the content tools (the sanitizer build) still builds it for the tests that start it.
find_package(Freetype REQUIRED)
file(GLOB art_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/art/*.cpp")
add_executable(thaloric-art ${art_sources})
target_link_libraries(thaloric-art PRIVATE PNG::PNG Freetype::Freetype nlohmann_json::nlohmann_json)
set_target_properties(thaloric-art PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools/art")
