// The journal writer on a disk that fills up: a failed write is never followed by records that
// skip it, a file written anew after it is whole, and a failed replacement keeps the old file.
#include "core/journal_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

// Writes go through while room is left, then fail as on a full disk.
class SmallDisk {
 public:
  JournalWriter::WriteFn Writes() {
    return [this](int fd, const void* bytes, std::size_t count) -> ssize_t {
      const long left = room.load();
      if (left <= 0) {
        errno = ENOSPC;
        return -1;
      }
      const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(left));
      const ssize_t done = ::write(fd, bytes, n);
      if (done > 0) room -= done;
      return done;
    };
  }
  std::atomic<long> room{1 << 30};
};

class JournalWriterTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  SmallDisk disk;
  std::string path = dir.File("document-1.journal");
  std::vector<std::string> failures;
  JournalWriter writer{disk.Writes()};
  void SetUp() override {
    writer.SetFailureListener([this](const std::string& failed) { failures.push_back(failed); });
  }
};

TEST_F(JournalWriterTest, AfterAFailedAppendNothingIsAddedUntilTheFileIsWrittenWhole) {
  writer.Replace(path, "HEAD");
  writer.Append(path, "one;");
  writer.Wait();
  disk.room = 10;
  writer.Append(path, std::string(20000, 'p'));  // a paste that does not fit
  writer.Wait();
  disk.room = 1 << 30;
  writer.Append(path, "two;");  // already asked for before the failure was seen
  writer.Wait();
  EXPECT_EQ(testing::TempDir::Read(path), "HEADone;")
      << "the torn paste is cut back and nothing follows the gap";
  EXPECT_TRUE(writer.Failed(path));
  EXPECT_EQ(failures, (std::vector<std::string>{path, path}));

  EXPECT_TRUE(writer.TakeFailure(path));
  writer.Replace(path, "HEADwhole;");
  writer.Append(path, "three;");
  writer.Wait();
  EXPECT_EQ(testing::TempDir::Read(path), "HEADwhole;three;");
  EXPECT_FALSE(writer.Failed(path));
}

TEST_F(JournalWriterTest, AFailedReplacementKeepsTheOldFileAndWhatFollowsWaitsForAWholeOne) {
  writer.Replace(path, "OLD;");
  writer.Wait();
  for (const bool written : {false, true}) {
    disk.room = 5;
    if (written) {
      writer.ReplaceWritten(path, "NEW",
                            [](JournalSink& sink) { sink.Put(std::string(3 << 20, 'x')); });
    } else {
      writer.Replace(path, std::string(100, 'n'));
    }
    writer.Append(path, "record;");
    writer.Wait();
    EXPECT_EQ(testing::TempDir::Read(path), "OLD;") << written;
    EXPECT_EQ(::access((path + ".new").c_str(), F_OK), -1) << written;
    EXPECT_TRUE(writer.TakeFailure(path)) << written;
  }
}

TEST_F(JournalWriterTest, AWrittenReplacementHoldsWhatItsBodyPutAndPatched) {
  const std::string big(3 << 20, 'b');
  writer.ReplaceWritten(path, "HEAD", [&](JournalSink& sink) {
    const std::uint64_t at = sink.Offset();
    sink.Put("........");
    sink.Put("small");
    sink.Put(big);
    sink.Put("end");
    sink.Patch(at, "FRAME:");
  });
  writer.Wait();
  EXPECT_EQ(testing::TempDir::Read(path), "HEADFRAME:..small" + big + "end");
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace kestal
