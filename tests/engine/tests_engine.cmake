# The engine proper: balances, the month loop, restarts, the stepwise
# calculation, and the run command of terravel-cli.
terravel_add_test(test_engine
  ${CMAKE_CURRENT_SOURCE_DIR}/test_engine_balances.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_engine_run.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_engine_cli.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_file_safety.cpp
)
target_link_libraries(test_engine PRIVATE terravel_engine)
add_dependencies(test_engine terravel-cli)
