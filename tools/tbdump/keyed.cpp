#include "tools/tbdump/keyed.h"

#include <cstring>
#include <string>

namespace tb::dump {

namespace {

constexpr size_t kHeaderFields = 14;

int32_t Int32At(const uint8_t* bytes) {
  int32_t value;
  std::memcpy(&value, bytes, 4);
  return value;
}

// The free chain from the header on: the records it visits, in order, and what stopped it.
void WalkFreeChain(View& view, const KeyedHeader& header, std::vector<bool>& isFree,
                   std::vector<int32_t>& chain) {
  const uint32_t records = view.source.Records();
  std::vector<uint8_t> buffer(view.source.RecordLength());
  int32_t next = header.freeHead;
  while (next != -1) {
    if (next < 1 || static_cast<uint32_t>(next) >= records) {
      view.report.Problem("the free chain " + std::string(chain.empty() ? "starts" : "goes on") +
                          " at record " + std::to_string(next) +
                          ", outside the file's records 1.." +
                          std::to_string(records > 0 ? records - 1 : 0));
      return;
    }
    if (isFree[next]) {
      view.report.Problem("the free chain loops back to record " + std::to_string(next));
      return;
    }
    isFree[next] = true;
    chain.push_back(next);
    if (!view.source.ReadRaw(static_cast<uint32_t>(next), buffer.data())) {
      view.report.Problem("free record " + std::to_string(next) + " cannot be read");
      return;
    }
    next = Int32At(buffer.data());
  }
  if (static_cast<int64_t>(chain.size()) != header.freeCount) {
    view.report.Problem("the free chain holds " + std::to_string(chain.size()) +
                        " records, the header's FreeCount says " +
                        std::to_string(header.freeCount));
  }
}

std::string ChainText(const std::vector<int32_t>& chain) {
  if (chain.empty()) return "empty";
  std::string text;
  const size_t shown = chain.size() < 20 ? chain.size() : 20;
  for (size_t i = 0; i < shown; ++i) text += std::to_string(chain[i]) + " -> ";
  return text +
         (shown < chain.size() ? "... (" + std::to_string(chain.size()) + " records)" : "end");
}

}  // namespace

KeyedHeader ParseKeyedHeader(const uint8_t* record0) {
  KeyedHeader h;
  h.freeHead = Int32At(record0);
  h.freeCount = Int32At(record0 + 4);
  h.rootPage = Int32At(record0 + 8);
  std::memcpy(&h.recLen, record0 + 12, 2);
  return h;
}

int IndexKeyLength(uint32_t recordLength) {
  if (recordLength < 105 || (recordLength - 5) % 10 != 0) return 0;
  const int keyLength = static_cast<int>((recordLength - 5) / 10) - 9;
  return keyLength >= 1 && keyLength <= 23 ? keyLength : 0;
}

bool LooksKeyed(const uint8_t* head, size_t size, uint64_t fileBytes, uint32_t recordLength) {
  if (size < kHeaderFields) return false;
  const KeyedHeader h = ParseKeyedHeader(head);
  if (recordLength == 0 ? IndexKeyLength(h.recLen) == 0 : h.recLen != recordLength) return false;
  if (fileBytes < h.recLen) return false;
  const uint64_t records = fileBytes / h.recLen;
  if (h.freeHead != -1 && (h.freeHead < 1 || static_cast<uint64_t>(h.freeHead) >= records)) {
    return false;
  }
  if (h.freeCount < 0 || static_cast<uint64_t>(h.freeCount) >= records) return false;
  for (size_t i = kHeaderFields; i < size && i < h.recLen; ++i) {
    if (head[i] != 0) return false;
  }
  return true;
}

std::vector<bool> ShowKeyedContainer(View& view) {
  const uint32_t records = view.source.Records();
  std::vector<bool> isFree(records, false);
  std::vector<uint8_t> record0(view.source.RecordLength());
  const bool whole = records > 0 && view.source.ReadRaw(0, record0.data());
  if (!whole) {
    view.report.Problem("the file has no whole keyed-file header (record 0)");
    if (view.head.size() < kHeaderFields) return isFree;
    record0.assign(view.head.begin(), view.head.begin() + kHeaderFields);  // what there is of it
  }
  const KeyedHeader header = ParseKeyedHeader(record0.data());
  view.out << "Keyed-file header (record 0):\n";
  Field(view.out, "FreeHead", std::to_string(header.freeHead));
  Field(view.out, "FreeCount", std::to_string(header.freeCount));
  Field(view.out, "RootPage", std::to_string(header.rootPage));
  Field(view.out, "RecLen", std::to_string(header.recLen));
  if (header.recLen != view.source.RecordLength()) {
    view.report.Problem("record 0 is no keyed-file header: its RecLen is " +
                        std::to_string(header.recLen) + ", not the " +
                        std::to_string(view.source.RecordLength()) +
                        " bytes of the records of a version-4 " + view.kind.what);
  }
  for (size_t i = kHeaderFields; i < record0.size(); ++i) {
    if (record0[i] != 0) {
      view.report.Problem("record 0 holds bytes other than 0 after its header fields (at byte " +
                          std::to_string(i) + ")");
      break;
    }
  }
  std::vector<int32_t> chain;
  WalkFreeChain(view, header, isFree, chain);
  Field(view.out, "free chain", ChainText(chain));
  view.out << '\n';
  return isFree;
}

}  // namespace tb::dump
