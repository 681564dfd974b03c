# Sources of the engine proper: list(APPEND TERRAVEL_ENGINE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x.cpp)
list(APPEND TERRAVEL_ENGINE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/set_up.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/season_bookkeeping.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/drainage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/root_zone.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ground_water.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/salt_balance.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/checkpoint.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/month_loop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run.cpp
)
# The balances take square roots of salinities in every step; they never need
# errno, so the square root stays one instruction.
set_source_files_properties(
  ${CMAKE_CURRENT_SOURCE_DIR}/salt_balance.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/root_zone.cpp
  PROPERTIES COMPILE_OPTIONS -fno-math-errno)
# The water and salt balance kept while the engine runs.
list(APPEND TERRAVEL_ENGINE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/balance_record.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run_balance.cpp
)
