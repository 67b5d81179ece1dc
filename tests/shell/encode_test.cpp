// The Encode/Decode command: its questions and password prompt, the round trip, a wrong or
// cancelled password, HasFile cleared whatever the answer, one undo step, and which opened files
// are offered decoding.
#include <QAction>
#include <QToolButton>
#include <ostream>
#include <string>

#include "core/encoded_document.h"
#include "core/memory_line_list.h"
#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kDecodeQuestion = "The document is encoded.Do you want to decode it?";
constexpr const char* kEncodeQuestion = "The document is not encoded.Do you want to encode it?";
constexpr const char* kPrompt = "Type your password and press Enter.";

class EncodeTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  // A document window loaded from a file with these bytes, so that HasFile starts true.
  TMDIChild& Document(const std::string& bytes) {
    const std::string path = dir.Write("doc.txt", bytes);
    TMDIChild& child = form->OpenChild(false, path);
    Settle();
    return child;
  }
  // Builds the encoded file without the command or its dialogs, so dialogs.Shown() holds only what
  // the test itself causes. The text is added as a single line, and the path of the saved file is
  // returned.
  std::string EncodedFile(const std::string& text, std::string_view password) {
    MemoryLineList lines;
    lines.Add(text);
    EncodeDocument(lines, MakeKey(password));
    const std::string path = dir.File("encoded.txt");
    lines.SaveToFile(path);
    return path;
  }
  // Goes through the menu item. The answers have to be queued before the call, because the
  // question and the prompt come up inside it.
  void EncodeDecode() {
    form->Item("Kodifiera1")->trigger();
    Settle();
  }
  static std::vector<std::string> Texts(const std::vector<ShownDialog>& shown) {
    std::vector<std::string> texts;
    for (const ShownDialog& dialog : shown) texts.push_back(dialog.text);
    return texts;
  }
};

TEST_F(EncodeTest, EncodingAndDecodingWithTheSamePasswordRestoresTheText) {
  // The sample has a tab, a byte above 127 and an empty line, so the round trip covers more than
  // plain letters.
  TMDIChild& child = Document("first line\r\n\tsecond \xE9\r\n\r\nlast");
  const std::string before = Text(child);
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("swordfish");
  EncodeDecode();

  ASSERT_EQ(dialogs.Shown().size(), 2u);
  const ShownDialog& ask = dialogs.Shown()[0];
  EXPECT_EQ(ask.kind, DialogKind::Ask);
  EXPECT_EQ(ask.title, "Kestal Notepad");
  EXPECT_EQ(ask.text, kEncodeQuestion);
  EXPECT_EQ(ask.icon, DialogIcon::None);
  const ShownDialog& prompt = dialogs.Shown()[1];
  EXPECT_EQ(prompt.kind, DialogKind::Password);
  EXPECT_EQ(prompt.title, "Kestal Notepad");
  EXPECT_EQ(prompt.text, kPrompt);
  EXPECT_TRUE(prompt.masked);

  const LineList& lines = child.Memo1->Lines();
  EXPECT_TRUE(IsEncoded(lines));
  EXPECT_EQ(lines.Count(), 4);
  EXPECT_EQ(StoredKey(lines), MakeKey("sword"));
  // With HasFile cleared, the next Save asks for a name instead of writing the encoded text over
  // the plain file.
  EXPECT_FALSE(child.HasFile);

  // Typed again, the command now offers decoding; only the first five characters count.
  dialogs.ClearShown();
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("swordplay");
  EncodeDecode();
  EXPECT_THAT(Texts(dialogs.Shown()), ElementsAre(kDecodeQuestion, kPrompt));
  EXPECT_EQ(Text(child), before);
}

TEST_F(EncodeTest, AWrongPasswordIsReportedAndLeavesTheText) {
  TMDIChild& child = Document("plain");
  dialogs.AnswerAsk(Answer::Yes);
  // The two passwords differ only in the case of the first letter, which shows that case counts.
  dialogs.AnswerPassword("Abc");
  EncodeDecode();
  const std::string encoded = Text(child);

  // Encoding has just cleared HasFile. It is set again so that the last check proves that a wrong
  // password clears it too.
  child.HasFile = true;
  dialogs.ClearShown();
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("abc");
  dialogs.AcknowledgeMessage();
  EncodeDecode();
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Message);
  // This title ends in a space, unlike the title of the question and the prompt; the comparison is
  // exact.
  EXPECT_EQ(dialogs.Last().title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Last().text, "Hmmm...Wrong password.");
  EXPECT_EQ(Text(child), encoded);
  EXPECT_FALSE(child.HasFile);
}

// A cancelled prompt is the empty password: it encodes, and decodes again.
TEST_F(EncodeTest, ACancelledPromptEncodesWithTheEmptyPassword) {
  TMDIChild& child = Document("hidden");
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.CancelPassword();
  EncodeDecode();
  EXPECT_EQ(StoredKey(child.Memo1->Lines()), MakeKey(""));
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.CancelPassword();
  EncodeDecode();
  EXPECT_EQ(Text(child), "hidden");
}

// One way of declining: whether the document starts encoded, which answer is given, and a label
// that serves both as the printed value and as the end of the test's name.
struct AnswerCase {
  const char* label;
  bool encoded;
  Answer answer;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.label; }
};

class DeclinedQuestionTest : public EncodeTest, public ::testing::WithParamInterface<AnswerCase> {};

// No or Cancel changes nothing but HasFile, and asks for no password.
TEST_P(DeclinedQuestionTest, OnlyHasFileChanges) {
  // Opening through OpenChild asks nothing even for an encoded file, so the click below causes the
  // only dialog. Both ways of opening leave HasFile true, which the test needs to see it change.
  TMDIChild& child =
      GetParam().encoded ? form->OpenChild(false, EncodedFile("x", "pw")) : Document("x");
  Settle();
  const std::string before = Text(child);
  ASSERT_TRUE(child.HasFile);
  dialogs.AnswerAsk(GetParam().answer);
  // The speed button is used here where the other tests use the menu item; both lead to the same
  // question.
  form->Button("SpeedButton10")->click();
  Settle();
  EXPECT_THAT(Texts(dialogs.Shown()),
              ElementsAre(GetParam().encoded ? kDecodeQuestion : kEncodeQuestion));
  EXPECT_EQ(Text(child), before);
  EXPECT_FALSE(child.HasFile);
}

// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, DeclinedQuestionTest,
                         ::testing::Values(AnswerCase{"PlainNo", false, Answer::No},
                                           AnswerCase{"PlainCancel", false, Answer::Cancel},
                                           AnswerCase{"EncodedNo", true, Answer::No},
                                           AnswerCase{"EncodedCancel", true, Answer::Cancel}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EncodeTest, AnEmptyDocumentEncodesToTheHeaderAndDecodesBackToNothing) {
  TMDIChild& child = NewDocument();
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("k");
  EncodeDecode();
  EXPECT_EQ(child.Memo1->Lines().Count(), 1);
  EXPECT_EQ(child.Memo1->Lines().Get(0).size(), HeaderLength);
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("k");
  EncodeDecode();
  EXPECT_EQ(child.Memo1->Lines().Count(), 0);
}

// A line 0 that starts with the shifted marker but is too short to hold a key is refused.
TEST_F(EncodeTest, AnIncompleteHeaderIsAWrongPassword) {
  std::string shortHeader;
  for (unsigned char b : EncodedMarker) shortHeader += static_cast<char>(b + ShiftAmount);
  // The marker alone is enough for the command to offer decoding. The two bytes after it are too
  // few for a key, so decoding is refused and the text stays as it was.
  TMDIChild& child = Document(shortHeader + "ab");
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("");
  dialogs.AcknowledgeMessage();
  EncodeDecode();
  EXPECT_EQ(dialogs.Last().text, "Hmmm...Wrong password.");
  EXPECT_EQ(Text(child), shortHeader + "ab");
}

TEST_F(EncodeTest, EncodingAndDecodingAreEachOneUndoStep) {
  TMDIChild& child = Document("one\r\ntwo\r\nthree");
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("pw");
  EncodeDecode();
  ASSERT_TRUE(IsEncoded(child.Memo1->Lines()));
  // Kept for the first undo, which must bring back exactly this text. If each line were its own
  // step, one undo would leave the three lines partly decoded.
  const std::string encoded = Text(child);
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("pw");
  EncodeDecode();
  ASSERT_EQ(Text(child), "one\r\ntwo\r\nthree");

  form->Item("ngra1")->trigger();
  Settle();
  EXPECT_EQ(Text(child), encoded);
  form->Item("ngra1")->trigger();
  Settle();
  EXPECT_EQ(Text(child), "one\r\ntwo\r\nthree");
}

TEST_F(EncodeTest, AnEncodedFileFromTheOpenDialogIsOfferedDecodingAtOnce) {
  const std::string path = EncodedFile("letter", "pw");
  dialogs.ChooseOpenFile(path);
  // The open dialog comes first and the question second, within the same click. Contrast the
  // command line test below, where the same kind of file opens without a question.
  dialogs.AnswerAsk(Answer::No);
  form->Button("OpenBtn")->click();
  Settle();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Last().text, kDecodeQuestion);
  TMDIChild& child = *form->ActiveChild();
  EXPECT_TRUE(IsEncoded(child.Memo1->Lines()));
  EXPECT_EQ(child.Caption(), path);

  dialogs.ClearShown();
  const std::string saved = dir.File("saved.txt");
  dialogs.ChooseSaveFile(saved);
  // Answering No cleared HasFile, so the plain Save asks for a name although the document came
  // from a file.
  form->Item("FileSaveItem")->trigger();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::SaveFile);
  // The text was never decoded, so loading and saving it must give back the same bytes.
  EXPECT_EQ(TempDir::Read(saved), TempDir::Read(path));
}

TEST_F(EncodeTest, APlainFileFromTheOpenDialogAsksNothing) {
  dialogs.ChooseOpenFile(dir.Write("plain.txt", "plain"));
  form->Button("OpenBtn")->click();
  Settle();
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(form->ActiveChild()->HasFile);
}

class EncodeStartUpTest : public EncodeTest {
 protected:
  // Leaves out ShowMain, because here StartUp with the path is the start being tested.
  void SetUp() override {}
};

TEST_F(EncodeStartUpTest, AnEncodedFileOnTheCommandLineOpensWithoutAQuestion) {
  const std::string path = EncodedFile("letter", "pw");
  StartUp({path});
  ASSERT_THAT(Captions(), ElementsAre(path));
  EXPECT_TRUE(IsEncoded(form->ActiveChild()->Memo1->Lines()));
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

TEST_F(EncodeTest, WithoutADocumentTheCommandDoesNothing) {
  // The handler is called directly, so it is reached whatever state the button is in.
  form->SpeedButton10Click();
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

}  // namespace
}  // namespace kestal::testing
