// A document's text: the LineList interface and its in-memory store, the plain-text file rules and
// the fixed texts new documents are made from.
#pragma once

#include "core/errors.h"
#include "core/fixed_texts.h"
#include "core/line_list.h"
#include "core/memory_line_list.h"
#include "core/text_file.h"
