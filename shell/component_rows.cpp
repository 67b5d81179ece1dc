/*
 * Compiles the row lists of the forms into constant arrays and hands them out as references and
 * spans. The arrays last as long as the program, so callers may keep what they get without copying
 * it.
 */
#include "shell/component_rows.h"

#include <stdexcept>
#include <string>

#include <QtGlobal>

namespace kestal {
namespace {

constexpr MainFormRow kMainForm = {
#include "resources/forms/main_form.inc"
};

constexpr StatusPanelRow kStatusPanels[] = {
#include "resources/forms/status_panels.inc"
};

constexpr FileDialogRow kFileDialogs[] = {
#include "resources/forms/file_dialogs.inc"
};

constexpr MenuRow kMainMenu[] = {
#include "resources/forms/main_menu.inc"
};

constexpr ButtonRow kSpeedPanel[] = {
#include "resources/forms/speed_panel.inc"
};

constexpr AboutRow kAboutBox[] = {
#include "resources/forms/about_box.inc"
};

constexpr const char* kDocumentCommands[] = {
#include "resources/forms/document_commands.inc"
};

}  // namespace

const MainFormRow& MainFormProperties() {
  return kMainForm;
}
std::span<const StatusPanelRow> StatusPanelRows() {
  return kStatusPanels;
}
const FileDialogRow& FileDialogProperties(std::string_view name) {
  // A linear search that compares characters, not pointers, because name is a string_view; the
  // first match wins.
  for (const FileDialogRow& row : kFileDialogs)
    if (name == row.name) return row;
  throw std::out_of_range("no file dialog " + std::string(name));
}
std::span<const MenuRow> MainMenuRows() {
  return kMainMenu;
}
std::span<const ButtonRow> SpeedPanelRows() {
  return kSpeedPanel;
}
std::span<const AboutRow> AboutBoxRows() {
  return kAboutBox;
}
std::span<const char* const> DocumentCommandNames() {
  return kDocumentCommands;
}

std::string_view ShortHint(std::string_view hint) {
  // "Open|Opens a file" gives "Open"; without a bar, find returns npos and substr keeps the whole
  // hint.
  return hint.substr(0, hint.find('|'));
}

std::string_view LongHint(std::string_view hint) {
  // Only the first bar splits: "A|B|C" gives "B|C", and "A|" gives an empty text.
  const auto bar = hint.find('|');
  return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

}  // namespace kestal
