// Index files: B-trees mapping keys (counted strings of at most 23 characters) to record numbers
// of a keyed data file. Each page is a record of a keyed data file (index_page.h gives its layout)
// and every item of every page, internal or leaf, carries a key, a data reference and a subtree.
// Record 0 is the keyed-file header, whose RootPage names the root (0 for an empty tree).
//
// Pages are read through the layer's page stack (page_stack.h), shared by all open indexes: a
// page in the stack costs no file I/O, and a changed page is written when it leaves the stack or
// when its index is flushed or closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "isam/keyed_file.h"
#include "isam/keyed_layer.h"

namespace tb {

struct PathStepRec {
  int32_t Page = 0;
  int32_t Item = 0;  // item number in the page; 0 = before the first item (at LeftChild)
};

// The handle of an open index file. The page stack refers to it by address, so it neither moves
// nor copies; a handle that goes away open takes its pages out of the stack unwritten.
struct KeyIndexRec {
  KeyedFileRec Pages;       // the index file itself
  bool Duplicates = false;  // given at MakeIndex and every OpenIndex; not stored
  uint8_t KeyLen = 0;
  int32_t Root = 0;   // working root page; reaches record 0 at FlushIndex and CloseIndex
  int32_t Depth = 0;  // valid steps of Path; 0 = no current position
  std::vector<PathStepRec> Path;  // step 1 (the root) is Path[0]; grows as deep as the tree
  KeyedLayer* Layer = nullptr;    // the layer whose stack may hold its pages, while open

  KeyIndexRec() = default;
  ~KeyIndexRec();
  KeyIndexRec(const KeyIndexRec&) = delete;
  KeyIndexRec& operator=(const KeyIndexRec&) = delete;
};

// Makes a new empty index file; any failure, a key length above 23 included, is fatal.
void MakeIndex(KeyedLayer& layer, KeyIndexRec& index, std::string_view name, int keyLen,
               bool duplicates);
// Opens an existing index. KeyedOK = opened; on failure KeyedStatus holds the platform's code and
// nothing is reported. A key length above 23, a stored page size that does not fit the key
// length, or a damaged header is fatal.
void OpenIndex(KeyedLayer& layer, KeyIndexRec& index, std::string_view name, int keyLen,
               bool duplicates);
// Writes back the index's pages and its header, then closes it.
void CloseIndex(KeyedLayer& layer, KeyIndexRec& index);
// Writes back the index's pages and its header and makes the file durable.
void FlushIndex(KeyedLayer& layer, KeyIndexRec& index);

// Looks `key` up (first cut to KeyLen characters). KeyedOK = found, with `dataRef` its data
// reference; the current position is then the found item. When it is not found the position is
// the last item below the key, so NextKey gives the first one above it; with duplicates FindKey
// takes that next item at once into `dataRef` and `key`, and is found when its key is `key`
// (the equal key of the smallest data reference).
void FindKey(KeyedLayer& layer, KeyIndexRec& index, int32_t& dataRef, std::string& key);
// The item after the current position (the first item when there is none). KeyedOK = there was
// one; at the end `dataRef` and `key` stay as they were and the next call starts at the first.
void NextKey(KeyedLayer& layer, KeyIndexRec& index, int32_t& dataRef, std::string& key);
// Inserts `key` (first cut to KeyLen characters) with `dataRef`. KeyedOK = false, and nothing
// changes, when the key (with duplicates: the key and data reference) is already there. The
// current position is dropped.
void AddKey(KeyedLayer& layer, KeyIndexRec& index, int32_t dataRef, std::string& key);
// Drops the current position: the next NextKey gives the first key.
inline void RewindIndex(KeyIndexRec& index) { index.Depth = 0; }

}  // namespace tb
