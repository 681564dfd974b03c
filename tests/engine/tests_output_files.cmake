# terravel_add_test(test_output_files ...) goes here
