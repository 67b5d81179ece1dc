// The one binding table: each handler name a component can carry, and the method it runs.
#include <algorithm>

#include "shell/main_form.h"

namespace kestal {

// The compiler checks the method of an entry but not its text, so renaming a handler means
// changing the string here and in the form tables together. The table is a static local because
// the returned span only refers to it and must outlive the call.
std::span<const TMainForm::Binding> TMainForm::Bindings() {
  static constexpr Binding kBindings[] = {
      {"FileNewItemClick", &TMainForm::FileNewItemClick},
      {"FileCloseItemClick", &TMainForm::FileCloseItemClick},
      {"FileExitItemClick", &TMainForm::FileExitItemClick},
      {"ngra1Click", &TMainForm::ngra1Click},
      {"CutItemClick", &TMainForm::CutItemClick},
      {"CopyItemClick", &TMainForm::CopyItemClick},
      {"PasteItemClick", &TMainForm::PasteItemClick},
      {"Markeraallt1Click", &TMainForm::Markeraallt1Click},
      {"Wordwrap1Click", &TMainForm::Wordwrap1Click},
      {"WindowCascadeItemClick", &TMainForm::WindowCascadeItemClick},
      {"WindowTileItemClick", &TMainForm::WindowTileItemClick},
      {"WindowArrangeItemClick", &TMainForm::WindowArrangeItemClick},
      {"WindowMinimizeItemClick", &TMainForm::WindowMinimizeItemClick},
      {"Hjlpavsnitt1Click", &TMainForm::Hjlpavsnitt1Click},
      {"HelpAboutItemClick", &TMainForm::HelpAboutItemClick},
      {"SpeedButton5Click", &TMainForm::SpeedButton5Click},
      {"SpeedButton6Click", &TMainForm::SpeedButton6Click},
      {"SpeedButton12Click", &TMainForm::SpeedButton12Click},
      {"FileOpenItemClick", &TMainForm::FileOpenItemClick},
      {"FileSaveItemClick", &TMainForm::FileSaveItemClick},
      {"Systemfiler1Click", &TMainForm::Systemfiler1Click},
      {"SpeedButton10Click", &TMainForm::SpeedButton10Click},
      {"SpeedButton8Click", &TMainForm::SpeedButton8Click},
      {"SpeedButton9Click", &TMainForm::SpeedButton9Click},
      {"SpeedButton7Click", &TMainForm::SpeedButton7Click},
  };
  return kBindings;
}

// A linear search by exact, case-sensitive name; of two equal names the first would win. An empty
// handler, as a separator has, matches no entry and gives nullptr, so the result has to be checked
// before use. A pointer to an entry stays valid, since it points into the static table.
const TMainForm::Binding* TMainForm::FindBinding(std::string_view handler) {
  const auto bindings = Bindings();
  const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& binding) {
    return std::string_view(binding.name) == handler;
  });
  return found == bindings.end() ? nullptr : &*found;
}

}  // namespace kestal
