#include "platform/file_backend.h"

namespace tb {
namespace {

FileBackend* installedBackend = nullptr;

}  // namespace

void InstallFileBackend(FileBackend* backend) { installedBackend = backend; }

ResultCode TakeFileOperation() {
  return installedBackend == nullptr ? kOk : installedBackend->BeforeFileOperation();
}

}  // namespace tb
