// The page stack: ten expanded page images shared by all open index files, replaced least recently
// used first. A changed image is written back (in compact form, with its owner's key length) only
// when its entry is taken for another page or its index releases its pages.
#pragma once

#include <cstdint>

#include "isam/index_file.h"
#include "isam/keyed_layer.h"

namespace tb {

// The entry holding page `pageNo` of `index`, read into the stack when it is not there. Makes it
// the most recently used. A page with more than 10 items is fatal (kIndexPageDamaged).
int FetchPage(KeyedLayer& layer, KeyIndexRec& index, int32_t pageNo);
// A new page of `index` (the free chain first, else the end of the file) in a cleared entry,
// most recently used; its number goes to `pageNo`.
int AllocPage(KeyedLayer& layer, KeyIndexRec& index, int32_t& pageNo);
inline void MarkPageUpdated(KeyedLayer& layer, int entry) { layer.PageStack[entry].Updated = true; }
// Writes back the changed pages of `index` and frees all its entries; then RootPage = Root.
void ReleasePages(KeyedLayer& layer, KeyIndexRec& index);
// Frees the entries of `index` without writing them.
void DropPages(KeyedLayer& layer, const KeyIndexRec& index);

}  // namespace tb
