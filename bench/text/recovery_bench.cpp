// What keeping unsaved text recoverable costs on the 100 MiB document, against the core's save of
// the same document in the same run: the records of one typed key written and synced, a second
// of typing written at once, an Encode over the whole text with the whole text written anew after
// it (as the journal does after a byte map, read from the store where it lies), and the write that
// makes everything safe when the editor is told to end. Every figure is a ratio; the machine is
// shared and noisy.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "bench/core/bench_inputs.h"
#include "bench/core/measures.h"
#include "core/document/change_journal.h"
#include "core/journal_writer.h"

namespace {

using kestal::bench::Clock;
using kestal::bench::Ms;
constexpr std::uint64_t kMiB = 1 << 20;

struct Document {
  Document() : journal(store) {
    store.LoadFromFile(kestal::bench::InputFile(kestal::bench::Shape::CrLfLines, 100 * kMiB));
    store.SetObserver(&journal);
    store.SetModified(false);
    journal.Rebase();
    folder = std::filesystem::temp_directory_path() /
             ("kestal-recovery-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    path = (folder / "document.journal").string();
    writer.Replace(path, kestal::EncodeHeader({}));
    writer.Wait();
  }
  ~Document() {
    store.SetObserver(nullptr);
    std::filesystem::remove_all(folder);
  }
  // A key typed somewhere in the text.
  void Key() {
    const auto pos = std::uniform_int_distribution<kestal::TextPos>(0, store.Length())(random);
    store.Replace(pos, 0, kestal::TextPieces{"k"});
  }
  // What the editor does when its write delay ends: the records handed over and synced.
  std::uint64_t Write() {
    std::string records = journal.TakeRecords();
    const std::uint64_t bytes = records.size();
    writer.Append(path, std::move(records));
    writer.Wait();
    return bytes;
  }
  // The journal written anew with the whole text, as after a byte map.
  std::uint64_t WriteWhole() {
    kestal::JournalHeader header;
    header.base = kestal::JournalHeader::Base::Snapshot;
    writer.ReplaceWritten(path, kestal::EncodeHeader(header),
                          [this](kestal::JournalSink& sink) { WriteSnapshot(store, sink); });
    journal.SnapshotTaken();
    writer.Wait();
    return std::filesystem::file_size(path);
  }

  kestal::TextStore store;
  kestal::ChangeJournal journal;
  kestal::JournalWriter writer;
  std::filesystem::path folder;
  std::string path;
  std::mt19937 random{3};
};

double CoreSaveMs(Document& doc) {
  double best = 1e300;
  const std::string target = (doc.folder / "saved.txt").string();
  for (int k = 0; k < 3; ++k) {
    const auto start = Clock::now();
    doc.store.SaveToFile(target);
    best = std::min(best, Ms(Clock::now() - start));
  }
  std::filesystem::remove(target);
  return best;
}

void Recovery100MiB(benchmark::State& state) {
  Document doc;
  for (auto _ : state) {
    const double save = CoreSaveMs(doc);

    double keyBest = 1e300;
    std::uint64_t keyBytes = 0;
    for (int k = 0; k < 20; ++k) {
      const auto start = Clock::now();
      doc.Key();
      keyBytes = doc.Write();
      keyBest = std::min(keyBest, Ms(Clock::now() - start));
    }

    // A fast typist's second: 15 keys, one write.
    double secondBest = 1e300;
    for (int k = 0; k < 5; ++k) {
      const auto start = Clock::now();
      for (int key = 0; key < 15; ++key) doc.Key();
      doc.Write();
      secondBest = std::min(secondBest, Ms(Clock::now() - start));
    }

    kestal::ByteMap shift{};
    for (int b = 0; b < 256; ++b) shift[b] = static_cast<unsigned char>(b + 3);
    const auto encodeStart = Clock::now();
    doc.store.MapBytes(0, doc.store.Count(), shift);
    const double encodeOnly = Ms(Clock::now() - encodeStart);
    const std::uint64_t encodeBytes = doc.WriteWhole();
    const double encode = Ms(Clock::now() - encodeStart);

    state.counters["save_ms"] = save;
    state.counters["key_written_over_save"] = keyBest / save;
    state.counters["key_bytes"] = static_cast<double>(keyBytes);
    state.counters["second_of_typing_over_save"] = secondBest / save;
    state.counters["encode_written_over_encode"] = encode / encodeOnly;
    state.counters["encode_bytes"] = static_cast<double>(encodeBytes);
  }
}

BENCHMARK(Recovery100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reading a journal back at the start: a 100 MiB snapshot, every frame's CRC checked, against one
// plain read of the same file; and a journal with 2 GiB of hole after its records, which costs
// about what its records cost, not the hole's size.
void ReadBack100MiB(benchmark::State& state) {
  Document doc;
  doc.writer.Replace(doc.path, kestal::EncodeHeader({}) + kestal::EncodeSnapshot(doc.store));
  doc.writer.Wait();
  const std::string sparse = (doc.folder / "sparse.journal").string();
  doc.writer.Replace(sparse, kestal::EncodeHeader({}));
  doc.writer.Wait();
  if (::truncate(sparse.c_str(), off_t{2} << 30) != 0) state.SkipWithError("no sparse file");
  const auto load = [](const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const kestal::LoadedJournal loaded = kestal::LoadJournal(fd);
    ::close(fd);
    benchmark::DoNotOptimize(loaded.bytes.data());
  };
  for (auto _ : state) {
    const double plain = kestal::bench::MinMs(
        3, [&] { benchmark::DoNotOptimize(kestal::bench::ReadBaseline(doc.path)); });
    const double journal = kestal::bench::MinMs(3, [&] { load(doc.path); });
    const double holed = kestal::bench::MinMs(3, [&] { load(sparse); });
    state.counters["plain_read_ms"] = plain;
    state.counters["journal_read_over_plain_read"] = journal / plain;
    state.counters["sparse_2GiB_over_plain_read_of_100MiB"] = holed / plain;
  }
}

BENCHMARK(ReadBack100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
