/*
 * Puts a layer back in its starting state; page images still marked as changed are dropped here,
 * not written to their files.
 */
#include "isam/keyed_layer.h"

namespace tb {

void InitKeyedFiles(KeyedLayer& layer) {
  layer.KeyedOK = true;
  layer.KeyedStatus = 0;
  layer.KeyedOpDepth = 0;
  layer.OuterOpName = {};
  layer.InnerOpName = {};
  layer.OpsInProgress.fill({});
  layer.PageStack.fill(PageStackEntryRec{});
  for (int i = 0; i < kPageStackSize; ++i) layer.PageStackOrder[i] = static_cast<uint8_t>(i);
  layer.WorkBuffer.fill(0);
}

}  // namespace tb
