#include "isam/keyed_layer.h"

namespace tb {

void InitKeyedFiles(KeyedLayer& layer) {
  layer.KeyedOK = true;
  layer.KeyedStatus = 0;
  layer.KeyedOpDepth = 0;
  layer.OuterOpName.clear();
  layer.InnerOpName.clear();
  layer.OpsInProgress.clear();
  layer.PageStack.fill(PageStackEntryRec{});
  for (int i = 0; i < kPageStackSize; ++i) layer.PageStackOrder[i] = static_cast<uint8_t>(i);
  layer.WorkBuffer.fill(0);
}

void EnterKeyedOp(KeyedLayer& layer, const char* name) {
  ++layer.KeyedOpDepth;
  layer.OpsInProgress.push_back(name);
  if (layer.KeyedOpDepth == 1) {
    layer.OuterOpName = name;
  } else {
    layer.InnerOpName = name;
  }
}

void LeaveKeyedOp(KeyedLayer& layer) {
  if (layer.KeyedOpDepth == 0) return;
  --layer.KeyedOpDepth;
  if (!layer.OpsInProgress.empty()) layer.OpsInProgress.pop_back();
  if (layer.KeyedOpDepth >= 2 && layer.OpsInProgress.size() >= 2) {
    layer.InnerOpName = layer.OpsInProgress.back();
  }
}

KeyedOpScope::KeyedOpScope(KeyedLayer& layer, const char* name) : layer_(layer) {
  EnterKeyedOp(layer_, name);
}

KeyedOpScope::~KeyedOpScope() { LeaveKeyedOp(layer_); }

}  // namespace tb
