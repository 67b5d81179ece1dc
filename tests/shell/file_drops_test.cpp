// Files dropped on the main window with real drag and drop events: they open in drop order, over
// a document's text too, an encoded one is offered decoding, and a failure ends the drop.
#include <QMdiArea>
#include <QUrl>

#include "core/encoded_document.h"
#include "core/memory_line_list.h"
#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FileDropTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  // Drags the files over target and drops them there; whether the drop was taken.
  bool Drop(QWidget* target, const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& path : paths)
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    const bool taken = SendUrlDrop(target, urls, Qt::CopyAction | Qt::MoveAction);
    Settle();
    return taken;
  }
};

TEST_F(FileDropTest, ThreeFilesOpenInDropOrderAndTheLastIsActive) {
  const std::string c = dir.Write("c.txt", "third letter");
  const std::string a = dir.Write("a b.txt", "first");
  const std::string b = dir.Write("b.ini", "[x]");
  ASSERT_TRUE(Drop(form->ClientArea()->viewport(), {c, a, b}));
  EXPECT_THAT(Captions(), ElementsAre(c, a, b));
  EXPECT_EQ(form->ActiveChild()->Caption(), b);
  EXPECT_EQ(Text(*form->ActiveChild()), "[x]");
  EXPECT_TRUE(form->ActiveChild()->HasFile);
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

TEST_F(FileDropTest, FileDroppedOnADocumentsTextOpensAndIsNotInsertedIntoIt) {
  TMDIChild& target = NewDocument();
  Type(target, "keep");
  const std::string path = dir.Write("dropped.txt", "dropped");
  ASSERT_TRUE(Drop(target.Memo1->viewport(), {path}));
  EXPECT_EQ(Text(target), "keep");
  EXPECT_THAT(Captions(), ElementsAre("No name 1", path));
  EXPECT_EQ(Text(*form->ActiveChild()), "dropped");
}

// The folder fails to load: its empty window stays and the file after it is not opened.
TEST_F(FileDropTest, AFileThatFailsToOpenEndsTheDrop) {
  const std::string first = dir.Write("first.txt", "1");
  const std::string folder = dir.File("folder");
  std::filesystem::create_directory(folder);
  const std::string last = dir.Write("last.txt", "3");
  dialogs.AcknowledgeError();
  ASSERT_TRUE(Drop(form.get(), {first, folder, last}));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().text, "Cannot open file " + folder + ".");
  EXPECT_THAT(Captions(), ElementsAre(first, folder));

  const std::string next = dir.Write("next.txt", "4");
  ASSERT_TRUE(Drop(form.get(), {next}));
  EXPECT_EQ(Captions().size(), 3u);
}

TEST_F(FileDropTest, EachDroppedEncodedFileIsOfferedDecoding) {
  MemoryLineList encoded;
  encoded.Add("secret");
  EncodeDocument(encoded, MakeKey("pw"));
  const std::string one = dir.File("one.txt");
  const std::string two = dir.File("two.txt");
  encoded.SaveToFile(one);
  encoded.SaveToFile(two);
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("pw");
  dialogs.AnswerAsk(Answer::No);
  ASSERT_TRUE(Drop(form.get(), {one, two}));
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_EQ(dialogs.Shown()[2].text, "The document is encoded.Do you want to decode it?");
  const std::vector<TMDIChild*> children = form->Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(Text(*children[0]), "secret");
  EXPECT_TRUE(IsEncoded(children[1]->Memo1->Lines()));
  EXPECT_FALSE(children[0]->HasFile);
  EXPECT_FALSE(children[1]->HasFile);
}

TEST_F(FileDropTest, TheClosedMainWindowTakesNoMoreDrops) {
  const std::string path = dir.Write("late.txt", "late");
  EXPECT_TRUE(form->acceptDrops());
  form->close();
  Settle();
  EXPECT_FALSE(form->acceptDrops());
  EXPECT_FALSE(Drop(form.get(), {path}));
  EXPECT_THAT(Captions(), IsEmpty());
}

}  // namespace
}  // namespace kestal::testing
