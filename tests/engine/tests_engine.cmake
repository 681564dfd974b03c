# terravel_add_test(test_engine ...) goes here
