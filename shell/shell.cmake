# kestal_shell: the three windows, their component tables and handlers; kestal-notepad: the program.
add_library(kestal_shell STATIC
  about_box.cpp
  child_win.cpp
  component_rows.cpp
  fonts.cpp
  main_bindings.cpp
  main_commands.cpp
  main_components.cpp
  main_documents.cpp
  main_encode.cpp
  main_file_commands.cpp
  main_form.cpp
  main_print.cpp
  main_search.cpp
  main_startup.cpp
  main_status.cpp
  main_window_commands.cpp
  status_bar.cpp)
target_include_directories(kestal_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kestal_shell PUBLIC kestal_core kestal_platform_base kestal_platform
  kestal_textcontrol kestal_print Qt6::Widgets kestal_resources)

add_executable(kestal-notepad program.cpp)
target_link_libraries(kestal-notepad PRIVATE kestal_shell)
install(TARGETS kestal-notepad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
