#include "platform/file_backend.h"

namespace tb {
namespace {

FileBackend* installedBackend = nullptr;

}  // namespace

void InstallFileBackend(FileBackend* backend) { installedBackend = backend; }

int TakeFileOperation() {
  return installedBackend == nullptr ? 0 : installedBackend->BeforeFileOperation();
}

}  // namespace tb
