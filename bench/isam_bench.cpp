// The keyed-file layer against the standard containers and plain buffered record writes of the
// same data: index insertions, lookups and the in-order walk over 1,000 to 100,000 keys (key
// length 10, unique; key length 2, with duplicates), and adding and reading 100,000 records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "isam/index_file.h"
#include "isam/keyed_file.h"
#include "isam/keyed_layer.h"
#include "platform/files.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

// `count` keys in random order: unique 10-character keys, or 2-character keys of 26 x 26 values
// (so duplicates) with distinct data references.
Entries MakeEntries(int count, int keyLen) {
  // The generator is seeded anew on each call, so equal arguments give equal entries: the index
  // cases and the multimap cases work on the same keys in the same order.
  std::mt19937 random(12345);
  Entries entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    char key[16];
    if (keyLen == 10) {
      // 1000003 is prime and does not divide 7919, so the keys are unique for every i below
      // 1000003. The product is an int and stays in range up to i = 271181; the largest count
      // used, 100,000, reaches 99999 * 7919 = 791,892,081. As an example, i = 127 gives 1005713 %
      // 1000003 = 5710, the key "0000005710".
      std::snprintf(key, sizeof key, "%010d", i * 7919 % 1000003);
    } else {
      // There are 676 possible keys, so 100,000 entries put about 148 on each key, while 1,000
      // entries put between one and two.
      key[0] = static_cast<char>('A' + random() % 26);
      key[1] = static_cast<char>('A' + random() % 26);
      key[2] = '\0';
    }
    // The reference is the entry's number before the shuffle, counted from 1, which tells entries
    // with the same key apart.
    entries.emplace_back(key, i + 1);
  }
  // Without the shuffle the 10-character keys would arrive in ascending runs of about 126 keys
  // (1000003 / 7919), and not in random order.
  std::shuffle(entries.begin(), entries.end(), random);
  return entries;
}

// The directory is declared first and so destroyed last, after the layer and the index whose file
// lies in it.
struct BuiltIndex {
  TempDir dir;
  KeyedLayer layer;
  KeyIndexRec index;
  Entries entries;
};

// Creates the index and adds the entries in the order given; duplicates are allowed only for the
// 2-character keys. The index is left open, so the caller has to flush or close it.
void Build(KeyedLayer& layer, KeyIndexRec& index, const std::string& path, const Entries& entries,
           int keyLen) {
  MakeIndex(layer, index, path, keyLen, keyLen == 2);
  for (const auto& [key, ref] : entries) {
    // The entries are const and serve every iteration, so the call gets a copy. Making that copy
    // is part of the measured time.
    std::string k = key;
    AddKey(layer, index, ref, k);
  }
}

// One built and flushed index per size and key length, shared by the lookup and walk cases.
BuiltIndex& Prebuilt(int count, int keyLen) {
  // The map lives until the program ends, so only the first case to ask for a size and key length
  // pays for the build. Callers ask before their timing loop, which keeps the build out of the
  // figures.
  static std::map<std::pair<int, int>, std::unique_ptr<BuiltIndex>> built;
  auto& slot = built[{count, keyLen}];
  if (!slot) {
    slot = std::make_unique<BuiltIndex>();
    slot->entries = MakeEntries(count, keyLen);
    Build(slot->layer, slot->index, slot->dir.PathOf("bench.idx"), slot->entries, keyLen);
    FlushIndex(slot->layer, slot->index);
  }
  return *slot;
}

// The entries are made before the loop. Each iteration times a whole life of the index: creating
// it, adding the keys and closing it.
void BM_AddKey(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), keyLen = static_cast<int>(state.range(1));
  const Entries entries = MakeEntries(count, keyLen);
  TempDir dir;
  for (auto _ : state) {
    KeyedLayer layer;
    KeyIndexRec index;
    Build(layer, index, dir.PathOf("add.idx"), entries, keyLen);
    CloseIndex(layer, index);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// A multimap, since the 2-character keys repeat and a map would drop the duplicates. It is
// destroyed inside the loop, so freeing its nodes is timed as well.
void BM_MapInsert(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), keyLen = static_cast<int>(state.range(1));
  const Entries entries = MakeEntries(count, keyLen);
  for (auto _ : state) {
    std::multimap<std::string, int32_t> map;
    for (const auto& [key, ref] : entries) map.emplace(key, ref);
    benchmark::DoNotOptimize(map);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// Looks the keys up in their shuffled insertion order. With duplicates, only the success of a
// lookup is checked, not which reference came back.
void BM_FindKey(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), keyLen = static_cast<int>(state.range(1));
  BuiltIndex& built = Prebuilt(count, keyLen);
  int64_t found = 0;
  for (auto _ : state) {
    for (const auto& [key, ref] : built.entries) {
      std::string k = key;
      int32_t dataRef = 0;
      FindKey(built.layer, built.index, dataRef, k);
      found += built.layer.KeyedOK;
    }
  }
  // Each successful lookup adds one, so 20 iterations over 1,000 keys must give exactly 20,000.
  if (found != state.iterations() * count) state.SkipWithError("a key was not found");
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_MapFind(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), keyLen = static_cast<int>(state.range(1));
  const Entries entries = MakeEntries(count, keyLen);
  std::multimap<std::string, int32_t> map(entries.begin(), entries.end());
  for (auto _ : state) {
    for (const auto& [key, ref] : entries) benchmark::DoNotOptimize(map.find(key));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_NextKey(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), keyLen = static_cast<int>(state.range(1));
  BuiltIndex& built = Prebuilt(count, keyLen);
  int64_t walked = 0;
  for (auto _ : state) {
    // The index is shared and the previous walk left it at its end, so each walk has to start
    // over.
    RewindIndex(built.index);
    std::string key;
    int32_t dataRef = 0;
    // KeyedOK tells whether the latest NextKey delivered a key, so one call comes before the first
    // test and the failing call at the end is not counted.
    for (NextKey(built.layer, built.index, dataRef, key); built.layer.KeyedOK;
         NextKey(built.layer, built.index, dataRef, key)) {
      ++walked;
    }
  }
  // Duplicates must be visited one by one for the total to match.
  if (walked != state.iterations() * count) state.SkipWithError("the walk missed keys");
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_MapWalk(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)), keyLen = static_cast<int>(state.range(1));
  const Entries entries = MakeEntries(count, keyLen);
  std::multimap<std::string, int32_t> map(entries.begin(), entries.end());
  for (auto _ : state) {
    for (const auto& entry : map) benchmark::DoNotOptimize(entry);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// The order of the arguments is a contract: the cases read range(0) as the count and range(1) as
// the key length.
void IndexArgs(benchmark::internal::Benchmark* bench) {
  for (int keyLen : {2, 10}) {
    for (int count : {1000, 10000, 100000}) bench->Args({count, keyLen});
  }
  bench->ArgNames({"keys", "keylen"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AddKey)->Apply(IndexArgs);
BENCHMARK(BM_MapInsert)->Apply(IndexArgs);
BENCHMARK(BM_FindKey)->Apply(IndexArgs);
BENCHMARK(BM_MapFind)->Apply(IndexArgs);
BENCHMARK(BM_NextKey)->Apply(IndexArgs);
BENCHMARK(BM_MapWalk)->Apply(IndexArgs);

// Records as upgrade34 writes its register file: 73 bytes, 100,000 of them.
constexpr int kRecords = 100'000;
constexpr int kRecLen = 73;

std::vector<std::byte> Record(int i) {
  std::vector<std::byte> record(kRecLen, std::byte{0});
  record[4] = static_cast<std::byte>(i);
  return record;
}

// An item is one record both added and read back. The reading loop relies on a new file numbering
// its records from 1 without gaps.
void BM_AddRecThenGetRec(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.PathOf("Register.Fil");
  std::vector<std::byte> record = Record(1);
  KeyedLayer layer;
  for (auto _ : state) {
    KeyedFileRec file;
    MakeFile(layer, file, path, kRecLen);
    int32_t recNo = 0;
    for (int i = 0; i < kRecords; ++i) AddRec(layer, file, recNo, std::span(record));
    for (int32_t n = 1; n <= kRecords; ++n) GetRec(layer, file, n, std::span(record));
    CloseFile(layer, file);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AddRecThenGetRec)->Unit(benchmark::kMillisecond);

void BM_RecordFileWriteThenRead(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.PathOf("Register.Fil");
  std::vector<std::byte> record = Record(1);
  for (auto _ : state) {
    RecordFile file;
    (void)file.Create(path, kRecLen);  // a benchmark times the calls only
    (void)file.Write(record.data());   // the header's place
    // With the header's place the file holds kRecords + 1 records, numbered from 0, so the data
    // begins at record 1, where the seek goes before reading.
    for (int i = 0; i < kRecords; ++i) (void)file.Write(record.data());
    (void)file.Seek(1);
    for (int i = 0; i < kRecords; ++i) (void)file.Read(record.data());
    (void)file.Close();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RecordFileWriteThenRead)->Unit(benchmark::kMillisecond);

void BM_StdioWriteThenRead(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.PathOf("Register.Fil");
  std::vector<std::byte> record = Record(1);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "w+b");
    // The bound is inclusive to write one record more, standing for the header: 100,001 records of
    // 73 bytes, as in the RecordFile case.
    for (int i = 0; i <= kRecords; ++i) std::fwrite(record.data(), kRecLen, 1, file);
    // Skips the header's record. C also requires a reposition between writing and reading on a
    // stream opened for update.
    std::fseek(file, kRecLen, SEEK_SET);
    for (int i = 0; i < kRecords; ++i) {
      if (std::fread(record.data(), kRecLen, 1, file) != 1) state.SkipWithError("read");
    }
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StdioWriteThenRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb

BENCHMARK_MAIN();
