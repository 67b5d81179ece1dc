#include "shell/component_rows.h"

namespace kestal {
namespace {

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
  return hint.substr(0, hint.find('|'));
}

std::string_view LongHint(std::string_view hint) {
  const auto bar = hint.find('|');
  return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

}  // namespace kestal
