// The encoded format: the key rule, the header test, and round trips through a real saved file.
#include "core/encoded_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/memory_line_list.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const LineList& list) {
  Lines lines;
  for (LineIndex i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

MemoryLineList ListOf(const Lines& lines) {
  MemoryLineList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// Adds ShiftAmount to each byte modulo 256, as the encoder is expected to, so the tests can build
// headers without calling it. With the shift of 3 that the break-byte test pins down, 0xA5 becomes
// 0xA8 and 0xFD wraps to 0x00.
std::string Raised(std::string_view plain) {
  std::string s(plain);
  for (char& c : s) c = static_cast<char>(static_cast<unsigned char>(c) + ShiftAmount);
  return s;
}

// The copy runs for the length of the argument, not of the key, so callers must pass exactly five
// bytes.
Key KeyOf(std::string_view five) {
  Key key;
  std::copy(five.begin(), five.end(), key.begin());
  return key;
}

// Going through a file matters because a line in memory can hold a CR or LF, and only loading
// turns that byte into a line break.
class EncodedDocumentTest : public ::testing::Test {
 protected:
  // What another run of the editor sees: the list saved as plain text and loaded again.
  MemoryLineList SavedAndLoaded(const LineList& list) {
    const std::string path = dir_.File("doc.txt");
    list.SaveToFile(path);
    MemoryLineList loaded;
    loaded.LoadFromFile(path);
    return loaded;
  }
  const testing::TempDir dir_;
};

TEST_F(EncodedDocumentTest, KeyIsTheFirstFiveBytesPaddedWithFiller) {
  const std::string filler(1, static_cast<char>(FillerByte));
  EXPECT_EQ(MakeKey(""), KeyOf(filler + filler + filler + filler + filler));
  EXPECT_EQ(MakeKey("ab"), KeyOf("ab" + filler + filler + filler));
  // A password ending in the filler byte gives the same key as the shorter one, so the filler has
  // to be a byte nobody can type.
  EXPECT_EQ(MakeKey("ab"), MakeKey("ab" + filler));
  EXPECT_EQ(MakeKey("abcde"), KeyOf("abcde"));
  EXPECT_EQ(MakeKey("abcdefgh"), MakeKey("abcdexyz"));
  EXPECT_NE(MakeKey("abcde"), MakeKey("ABCDE"));
  EXPECT_NE(MakeKey("abcd"), MakeKey("abcd "));
  // BEL and LF become '?' in a key: raised by 3 they would be LF and CR, and would split the
  // header line on loading.
  EXPECT_EQ(MakeKey("a\ab\nc"), MakeKey("a?b?c"));
}

// The choice of ShiftAmount and FillerByte: no byte of a plain line or of the header is raised onto
// CR or LF, and the filler is no character a password can be typed with.
TEST_F(EncodedDocumentTest, OnlyBelAndLfAreRaisedOntoABreakByte) {
  std::string plain = "\t";
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b != 0x7F) plain += static_cast<char>(b);
  }
  plain.append(EncodedMarker.begin(), EncodedMarker.end());
  plain += static_cast<char>(FillerByte);
  for (int b = 0; b < 256; ++b) {
    const int raised = (b + ShiftAmount) & 0xFF;
    const bool ontoBreak = raised == '\r' || raised == '\n';
    // This holds for a shift of 3 alone: 7 + 3 = 10 (LF) and 10 + 3 = 13 (CR).
    EXPECT_EQ(ontoBreak, b == 0x07 || b == 0x0A) << b;
    if (ontoBreak) {
      EXPECT_EQ(plain.find(static_cast<char>(b)), std::string::npos) << b;
    }
  }
  EXPECT_LT(FillerByte, 0x20);
  EXPECT_NE(FillerByte, '\t');
}

// Every byte value inside a line, encoded, saved, loaded, decoded: it comes back unless the raise
// made it a break byte.
TEST_F(EncodedDocumentTest, EveryByteSurvivesASavedEncodedDocument) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const Lines plain = {"x" + std::string(1, static_cast<char>(b)) + "y", "second"};
    MemoryLineList list = ListOf(plain);
    EncodeDocument(list, MakeKey("pw"));
    MemoryLineList loaded = SavedAndLoaded(list);
    ASSERT_TRUE(IsEncoded(loaded));
    ASSERT_EQ(StoredKey(loaded), MakeKey("pw"));
    DecodeDocument(loaded);
    // A CR inside the line survives, since it is saved as 0x10. BEL and LF come back as breaks
    // that split the line, yet the key above is still read because the header stands before them.
    EXPECT_EQ(LinesOf(loaded) == plain, b != 0x07 && b != 0x0A);
  }
}

TEST_F(EncodedDocumentTest, RoundTripsThroughAFileForEveryPassword) {
  std::string allText = "\t";
  for (int b = 0x20; b <= 0xFF; ++b) allText += static_cast<char>(b);
  const Lines plain = {allText, "", "line three", std::string(3, '\xFD')};
  for (const std::string password :
       {"", "a", "abcde", "longer password", "\xFF\xFE\x80", "a\ab\nc", "\r\t"}) {
    SCOPED_TRACE(password);
    MemoryLineList list = ListOf(plain);
    EncodeDocument(list, MakeKey(password));
    // The header goes in front of the first line's text rather than on a line of its own, so the
    // count stays 4 and index 3 is still the last line.
    EXPECT_EQ(list.Count(), 4);
    // 0xFD + 3 wraps to 0, so the file holds NUL bytes, which saving and loading must carry
    // through.
    EXPECT_EQ(list.Get(3), std::string(3, '\0'));
    MemoryLineList loaded = SavedAndLoaded(list);
    ASSERT_EQ(StoredKey(loaded), MakeKey(password));
    EXPECT_NE(StoredKey(loaded), MakeKey("other"));
    DecodeDocument(loaded);
    EXPECT_EQ(LinesOf(loaded), plain);
  }
}

TEST_F(EncodedDocumentTest, EmptyDocumentBecomesTheHeaderAlone) {
  MemoryLineList list;
  EncodeDocument(list, MakeKey(""));
  const std::string header = "\xA5\x6F\x64" + std::string(5, static_cast<char>(FillerByte));
  EXPECT_EQ(LinesOf(list), Lines{Raised(header)});
  MemoryLineList loaded = SavedAndLoaded(list);
  ASSERT_EQ(StoredKey(loaded), MakeKey(""));
  DecodeDocument(loaded);
  // Decoding must remove the line that held only the header; leaving it empty would give a count
  // of 1.
  EXPECT_EQ(loaded.Count(), 0);
  EXPECT_EQ(loaded.LineOffset(0), 0);
}

TEST_F(EncodedDocumentTest, HeaderTestLooksAtTheRaisedMarkerOnly) {
  const std::string marker = Raised("\xA5\x6F\x64");
  // Only the first line's first three bytes decide, and no key need follow. The unraised marker is
  // written as two literals because "\x64" would otherwise take in the hex letters of "abcde".
  const struct {
    Lines lines;
    bool encoded;
  } cases[] = {
      {{}, false},
      {{marker.substr(0, 2)}, false},
      {{marker}, true},
      {{marker + "plain text that merely starts so"}, true},
      {{"\xA5\x6F\x64"
        "abcde"},
       false},
      {{"", marker}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsEncoded(ListOf(c.lines)), c.encoded) << ::testing::PrintToString(c.lines);
  }
}

TEST_F(EncodedDocumentTest, ShortHeaderHoldsNoKey) {
  const std::string marker = Raised("\xA5\x6F\x64");
  for (std::size_t extra = 0; extra < 5; ++extra) {
    const MemoryLineList list = ListOf({marker + std::string(extra, '\x03')});
    EXPECT_TRUE(IsEncoded(list));
    EXPECT_EQ(StoredKey(list), std::nullopt);
    // An empty optional equals no key, so a header cut short matches no password, not even the
    // empty one.
    EXPECT_NE(StoredKey(list), MakeKey(""));
  }
  // Three marker bytes and five key bytes are enough, with no text after them.
  EXPECT_EQ(StoredKey(ListOf({marker + Raised("abcde")})), MakeKey("abcde"));
}

}  // namespace
}  // namespace kestal
