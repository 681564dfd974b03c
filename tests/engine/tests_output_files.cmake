# The writers of the three output files of a run.
terravel_add_test(test_output_files ${CMAKE_CURRENT_SOURCE_DIR}/test_output_files.cpp)
target_link_libraries(test_output_files PRIVATE terravel_engine)
