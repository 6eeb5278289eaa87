# The settings tests that run both natively and, cross-built, under Wine.
set(settings_shared_tests
  "${CMAKE_CURRENT_LIST_DIR}/exe_path_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ini_integer_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ini_reader_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ini_text_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/launcher_settings_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/read_launcher_settings_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/start_page_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/window_frame_test.cpp")
