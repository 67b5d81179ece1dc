// A text control shown on the platform and painted once, as the text benchmarks measure it.
#pragma once

#include <memory>

#include "platform/text/text_control.h"

namespace kestal::bench {

std::unique_ptr<TextControl> ShownControl();

}  // namespace kestal::bench
