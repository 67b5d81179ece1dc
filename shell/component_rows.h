// The component property tables of the three windows, as data: one row per component, kept in
// resources/forms/ and compiled in here. The texts shown are marked QT_TRANSLATE_NOOP with the
// table as context, and translated where they are put on a component (Translated).
#pragma once

#include <span>
#include <string_view>

namespace kestal {

// A menu item or menu title of MainMenu1.
struct MenuRow {
  const char* name;
  const char* parent;   // empty for a menu title on the menu bar
  const char* caption;  // "-" for a separator
  const char* hint;
  const char* shortcut;  // in QKeySequence's portable text form; empty for none
  bool enabled;
  bool checkable;       // a check mark the menu inverts before the handler runs
  const char* handler;  // empty: the item opens its menu or is a separator
};

// A speed button on SpeedPanel.
struct ButtonRow {
  const char* name;
  int x, y, width, height;
  const char* hint;  // "tooltip|status text"
  int imageSize;
  bool enabled;
  const char* handler;
};

// The properties of TMainForm itself.
struct MainFormRow {
  unsigned colour;      // 0xRRGGBB, behind the menu bar, the speed panel and the status bar
  unsigned fontColour;  // 0xRRGGBB, of the texts drawn on that colour
  int speedPanelHeight;
  int statusBarHeight;
};

enum class PanelAlignment { Left, Center };

// A panel of StatusBar.
struct StatusPanelRow {
  int width;
  PanelAlignment alignment;
};

// A common file dialog of TMainForm.
struct FileDialogRow {
  const char* name;
  const char* title;  // empty: the platform's own
  const char* filter;
  const char* defaultExt;
};

enum class ComponentKind { Image, Label, Button };

// A component of the about box.
struct AboutRow {
  const char* name;
  ComponentKind kind;
  int x, y, width, height;
  const char* text;  // the caption, or the picture's resource path for an image
};

const MainFormRow& MainFormProperties();
std::span<const StatusPanelRow> StatusPanelRows();
// The row of the file dialog named name; throws std::out_of_range for an unknown name.
const FileDialogRow& FileDialogProperties(std::string_view name);
std::span<const MenuRow> MainMenuRows();
std::span<const ButtonRow> SpeedPanelRows();
std::span<const AboutRow> AboutBoxRows();
std::span<const char* const> DocumentCommandNames();

// The two parts of a button hint: the tooltip before "|" and the status text after it; a hint
// without "|" is both.
std::string_view ShortHint(std::string_view hint);
std::string_view LongHint(std::string_view hint);

}  // namespace kestal
