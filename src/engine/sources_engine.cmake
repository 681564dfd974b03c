# Sources of the engine proper: list(APPEND TERRAVEL_ENGINE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x.cpp)
