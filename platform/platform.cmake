# kestal_platform: the application object, the dialogs, starting programs, the help window, file
# drops and toolbar glyphs, over Qt Widgets.
add_library(kestal_platform STATIC
  application.cpp
  file_drops.cpp
  file_kind_icons.cpp
  file_filter.cpp
  glyphs.cpp
  guarded_application.cpp
  help_window.cpp
  menu_style.cpp
  programs.cpp
  qt_dialogs.cpp
  qt_find_dialog.cpp
  whole_document_print_dialog.cpp)
target_include_directories(kestal_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kestal_platform
  PUBLIC Qt6::Widgets Qt6::PrintSupport kestal_core kestal_platform_base kestal_textmodel kestal_codepagetext)
