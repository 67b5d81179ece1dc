// Whether journal writes work, as the writer tells it: failing since the first of the writes that
// failed in a row, with its reason, until one succeeds.
#include <gtest/gtest.h>

#include <cerrno>

#include "core/journal_writer.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

TEST(JournalWriterHealth, FailingSinceTheFirstFailedWriteUntilOneSucceeds) {
  const testing::TempDir dir;
  JournalWriter writer;
  EXPECT_FALSE(writer.Health().failing);
  const std::string lost = dir.File("gone/document-1.journal");
  writer.Replace(lost, "bytes");
  writer.Wait();
  const JournalWriter::WriteHealth first = writer.Health();
  EXPECT_TRUE(first.failing);
  EXPECT_EQ(first.error, ENOENT);
  EXPECT_EQ(first.path, lost);

  writer.Append(lost, "more");
  writer.Wait();
  EXPECT_EQ(writer.Health().since, first.since) << "a failure in a row keeps the first one's time";

  writer.Replace(dir.File("document-2.journal"), "bytes");
  writer.Wait();
  EXPECT_FALSE(writer.Health().failing);
}

}  // namespace
}  // namespace kestal
