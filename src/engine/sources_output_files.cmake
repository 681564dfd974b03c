# Sources of the output file writers: list(APPEND TERRAVEL_ENGINE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x.cpp)
