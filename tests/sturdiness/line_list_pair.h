// The text control's store and the core's in-memory list driven by one stream of operations (the
// LineList calls, the encoder, typed characters through the code page, loads, saves and undo),
// compared after every step. The fuzz target and a seeded test share it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/document/text_store.h"
#include "core/encoded_document.h"
#include "core/memory_line_list.h"
#include "core/text_file.h"
#include "platform/text/code_page.h"

namespace kestal::testing {

// Counts the changes the store announces, so that an operation that changed nothing is known to
// have left no undo step.
class ChangeCounter : public TextStoreObserver {
 public:
  void BeforeChange(TextRange) override {}
  void AfterChange(const TextChange&) override { ++changes; }
  int changes = 0;
};

class LineListPair {
 public:
  // fileStem: a path prefix the pair may write its two files to.
  explicit LineListPair(std::string fileStem) : stem_(std::move(fileStem)) {
    store_.SetObserver(&counter_);
  }
  LineListPair(const LineListPair&) = delete;
  LineListPair& operator=(const LineListPair&) = delete;
  ~LineListPair() {
    store_.SetObserver(nullptr);
    ::unlink((stem_ + "-store").c_str());
    ::unlink((stem_ + "-memory").c_str());
  }

  // Runs one operation drawn from in (anything with std::uint8_t Byte()) on both lists.
  template <typename Source>
  void Step(Source& in);
  // Empty when both lists hold the same lines; otherwise what differs.
  std::string Difference() const;
  // Saves both and compares the files byte for byte; empty when they are equal.
  std::string SavedDifference() const;
  // The operation Step ran last, for a failure message.
  const std::string& LastOperation() const { return last_; }

 private:
  template <typename Source>
  std::string Bytes(Source& in);
  template <typename Source>
  std::string Typed(Source& in);
  template <typename Source>
  LineIndex Index(Source& in) const;

  std::string stem_;
  TextStore store_;
  MemoryLineList memory_;
  // memory_ before each operation that left an undo step in the store.
  std::vector<MemoryLineList> history_;
  ChangeCounter counter_;
  std::string last_;
  std::string problems_;
};

template <typename Source>
std::string LineListPair::Bytes(Source& in) {
  const std::uint8_t n = in.Byte();
  std::string s(n < 250 ? n % 12 : (n - 249) * 700u, '\0');
  for (char& c : s) c = static_cast<char>(in.Byte());
  return s;
}

// Characters as the keyboard or the clipboard hands them over, made bytes as the control makes
// them; what a byte is shown as must give that byte back.
template <typename Source>
std::string LineListPair::Typed(Source& in) {
  std::string s;
  for (std::uint8_t n = in.Byte() % 8; n > 0; --n) {
    const auto c = static_cast<char32_t>((in.Byte() << 8 | in.Byte()) << (in.Byte() % 4 ? 0 : 5));
    const unsigned char b = CharToByte(c);
    if (CharToByte(ByteToChar(b)) != b) problems_ += "byte " + std::to_string(b) + " not kept; ";
    // Controls come in as themselves or as their pictures; the picture of TAB becomes a TAB.
    if (b != '?' && ByteToChar(b) != c && c >= 0x20 && c != 0x7F && c != 0x2409) {
      problems_ += "character " + std::to_string(static_cast<unsigned>(c)) + " changed; ";
    }
    s.push_back(static_cast<char>(b));
  }
  return s;
}

template <typename Source>
LineIndex LineListPair::Index(Source& in) const {
  return static_cast<LineIndex>(in.Byte() % (memory_.Count() + 4)) - 1;
}

template <typename Source>
void LineListPair::Step(Source& in) {
  const int changes = counter_.changes;
  MemoryLineList before = memory_;
  bool fresh = false;
  std::string scratch;
  std::ostringstream op;
  switch (in.Byte() % 13) {
    case 0:
    case 1: {
      const LineIndex i = Index(in);
      const std::string s = Bytes(in);
      op << "Put(" << i << ", " << s.size() << " bytes)";
      store_.Put(i, s);
      memory_.Put(i, s);
      break;
    }
    case 2: {
      const std::string s = Bytes(in);
      op << "Add(" << s.size() << " bytes)";
      store_.Add(s);
      memory_.Add(s);
      break;
    }
    case 3: {
      const LineIndex i = Index(in);
      const std::string s = Typed(in);
      op << "Put(" << i << ", typed " << s.size() << ")";
      store_.Put(i, s);
      memory_.Put(i, s);
      break;
    }
    case 4: {
      // A line handed back from the list itself: each list must copy before it moves its bytes.
      const LineIndex to = Index(in);
      const LineIndex from = Index(in);
      const bool add = in.Byte() & 1;
      op << (add ? "Add(View(" : "Put(") << (add ? "" : std::to_string(to) + ", View(") << from
         << "))";
      std::string memoryScratch;
      if (add) {
        store_.Add(store_.View(from, scratch));
        memory_.Add(memory_.View(from, memoryScratch));
      } else {
        store_.Put(to, store_.View(from, scratch));
        memory_.Put(to, memory_.View(from, memoryScratch));
      }
      break;
    }
    case 5: {
      ByteMap map{};
      const std::uint8_t k = in.Byte();
      const bool shift = in.Byte() & 1;
      for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(shift ? b + k : b ^ (b & k));
      const LineIndex first = Index(in);
      const LineIndex last = first + in.Byte() % 5;
      op << "MapBytes(" << first << ", " << last << ", " << (shift ? "shift " : "mask ") << +k
         << ")";
      store_.MapBytes(first, last, map);
      memory_.MapBytes(first, last, map);
      break;
    }
    case 6: {
      const std::string password = Bytes(in);
      op << "EncodeDocument";
      EncodeDocument(store_, MakeKey(password));
      EncodeDocument(memory_, MakeKey(password));
      break;
    }
    case 7:
      op << "DecodeDocument";
      if (IsEncoded(memory_) && StoredKey(memory_)) {
        DecodeDocument(store_);
        DecodeDocument(memory_);
      }
      break;
    case 8: {
      std::string bytes = Bytes(in);
      for (std::uint8_t n = in.Byte() % 4; n > 0; --n) bytes += "\r\n\r\r\n\n"[in.Byte() % 6];
      // Now and then a text of little but breaks: hundreds of empty and one-byte lines.
      if (in.Byte() % 4 == 0) {
        for (int n = 64 + in.Byte() * 2; n > 0; --n) {
          const std::uint8_t b = in.Byte();
          if (b % 5 == 0) bytes += static_cast<char>('a' + b % 26);
          bytes += "\r\n\r\r\n\n"[b % 6];
        }
      }
      op << "Reset(" << bytes.size() << " bytes)";
      store_.Reset(SplitBytes(bytes));
      memory_.Assign(SplitBytes(bytes));
      fresh = true;
      break;
    }
    case 9: {
      // Each list loads what the other saved.
      op << "save and load crosswise";
      store_.SaveToFile(stem_ + "-store");
      memory_.SaveToFile(stem_ + "-memory");
      store_.LoadFromFile(stem_ + "-memory");
      memory_.LoadFromFile(stem_ + "-store");
      fresh = true;
      break;
    }
    case 10: {
      const LineIndex i = Index(in);
      const std::size_t at = in.Byte() % 16;
      const std::size_t count = in.Byte() % 16;
      const std::string s = Bytes(in);
      op << "Splice(" << i << ", " << at << ", " << count << ", " << s.size() << " bytes)";
      store_.Splice(i, at, count, s);
      memory_.Splice(i, at, count, s);
      break;
    }
    default:
      op << "Undo";
      if (store_.CanUndo() != !history_.empty()) problems_ += "undo steps differ from changes; ";
      if (!history_.empty()) {
        store_.Undo();
        memory_ = std::move(history_.back());
        history_.pop_back();
      }
      store_.CloseUndoGroup();
      last_ = op.str();
      return;
  }
  store_.CloseUndoGroup();
  last_ = op.str();
  if (fresh) {
    history_.clear();
  } else if (counter_.changes != changes) {
    history_.push_back(std::move(before));
  }
}

inline std::string LineListPair::Difference() const {
  if (!problems_.empty()) return problems_;
  std::ostringstream out;
  if (store_.Count() != memory_.Count()) {
    out << "Count " << store_.Count() << " != " << memory_.Count();
    return out.str();
  }
  std::string a;
  std::string b;
  for (LineIndex i = -1; i <= memory_.Count() + 1; ++i) {
    if (store_.Get(i) != memory_.Get(i) || store_.View(i, a) != memory_.View(i, b)) {
      out << "line " << i << " differs";
      return out.str();
    }
    if (i >= 0 && i <= memory_.Count() && store_.LineOffset(i) != memory_.LineOffset(i)) {
      out << "LineOffset(" << i << ") " << store_.LineOffset(i) << " != " << memory_.LineOffset(i);
      return out.str();
    }
  }
  return {};
}

inline std::string LineListPair::SavedDifference() const {
  store_.SaveToFile(stem_ + "-store");
  memory_.SaveToFile(stem_ + "-memory");
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = read(stem_ + "-store");
  const std::string b = read(stem_ + "-memory");
  if (a == b) return {};
  return "saved files differ: " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         " bytes";
}

}  // namespace kestal::testing
