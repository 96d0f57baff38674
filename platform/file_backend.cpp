/*
 * One process-wide pointer; installing replaces it and frees nothing.
 */
#include "platform/file_backend.h"

namespace tb {

FileBackend* file_backend_detail::installed = nullptr;

void InstallFileBackend(FileBackend* backend) { file_backend_detail::installed = backend; }

}  // namespace tb
