#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/append_buffer.h"
#include "platform/file_backend.h"
#include "platform/host_errors.h"
#include "platform/open_dos_file.h"

namespace tb {
namespace {

constexpr size_t kTextBufferBytes = 64 * 1024;
// Written text is handed to the host once the buffer holds kTextBufferBytes; the room beyond
// takes the line that gets it there without growing the buffer.
constexpr size_t kWriteBufferCapacity = kTextBufferBytes + 4096;

}  // namespace

// Front-to-back reading or writing with read(2) and write(2) only, so devices and pipes work.
struct TextFile::Impl {
  ~Impl() { (void)CloseHost(); }  // a file dropped unclosed has no one to tell

  int fd = -1;
  bool writing = false;
  std::string hostDirectory;
  bool syncDirectory = false;
  AppendBuffer pending{kWriteBufferCapacity};  // written text not yet handed to the host
  std::vector<char> input;                     // read ahead
  size_t inputPos = 0, inputEnd = 0;
  bool inputEnded = false;

  ResultCode HandOver() {
    size_t done = 0;
    while (done < pending.size()) {
      ssize_t n = write(fd, pending.View().data() + done, pending.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        pending.DropFront(done);  // keep what the host did not take, for a later retry
        return ResultFromErrno(errno, HostCall::kWrite);
      }
      done += static_cast<size_t>(n);
    }
    pending.Clear();
    return kOk;
  }

  // Makes input available; false at the end of the file. `code` tells a read failure.
  bool Fill(ResultCode& code) {
    code = kOk;
    if (inputPos < inputEnd) return true;
    if (inputEnded) return false;
    if (input.empty()) input.resize(kTextBufferBytes);
    ssize_t n;
    do {
      n = read(fd, input.data(), input.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      code = ResultFromErrno(errno, HostCall::kRead);
      return false;
    }
    inputPos = 0;
    inputEnd = static_cast<size_t>(n);
    if (n == 0) inputEnded = true;
    return n > 0;
  }

  ResultCode CloseHost() {
    if (fd < 0) return kFileNotOpen;
    ResultCode code = writing ? HandOver() : kOk;
    if (close(fd) != 0 && code == kOk) code = ResultFromErrno(errno, HostCall::kClose);
    fd = -1;
    pending.Clear();
    return code;
  }
};

TextFile::TextFile() = default;
TextFile::~TextFile() = default;
TextFile::TextFile(TextFile&&) noexcept = default;
TextFile& TextFile::operator=(TextFile&&) noexcept = default;

namespace {

ResultCode OpenTextFile(std::unique_ptr<TextFile::Impl>& impl, std::string_view path,
                        OpenIntent intent) {
  if (impl && impl->fd >= 0) {
    if (ResultCode code = impl->CloseHost()) return code;
  }
  impl = std::make_unique<TextFile::Impl>();
  HostFileTarget target;
  if (ResultCode code = ResolveFileTarget(path, intent, target)) return code;
  // A text file may be a printer or serial device: the open must not wait for a line that is
  // not there, nor make the device the program's controlling terminal. Writes then block as usual.
  int fd;
  do {
    fd = open(target.hostPath.c_str(), target.flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return ResultFromErrno(errno, HostCall::kOpen);
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(fd);
    return ResultFromErrno(error, HostCall::kOpen);
  }
  impl->fd = fd;
  impl->writing = intent != OpenIntent::kExistingReadOnly;
  impl->hostDirectory = target.hostDirectory;
  impl->syncDirectory = target.createsEntry;
  return kOk;
}

}  // namespace

ResultCode TextFile::OpenForReading(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenTextFile(impl_, path, OpenIntent::kExistingReadOnly);
}

ResultCode TextFile::Create(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenTextFile(impl_, path, OpenIntent::kCreateOrTruncateWriteOnly);
}

ResultCode TextFile::Append(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenTextFile(impl_, path, OpenIntent::kExistingAppend);
}

ResultCode TextFile::OpenDevice(std::string_view path) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  return OpenTextFile(impl_, path, OpenIntent::kExistingDevice);
}

ResultCode TextFile::ReadLine(std::string& line) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (impl_->writing) return kFileNotOpenForInput;
  ResultCode code = kOk;
  if (!impl_->Fill(code)) return code != kOk ? code : kDiskReadError;
  line.clear();
  while (impl_->Fill(code)) {
    const char* begin = impl_->input.data() + impl_->inputPos;
    const size_t available = impl_->inputEnd - impl_->inputPos;
    const void* lineFeed = std::memchr(begin, '\n', available);
    const size_t take = lineFeed ? static_cast<const char*>(lineFeed) - begin : available;
    line.append(begin, take);
    impl_->inputPos += take;
    if (lineFeed) {
      ++impl_->inputPos;
      break;
    }
  }
  if (code != kOk) return code;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return kOk;
}

bool TextFile::AtEnd() {
  if (!IsOpen() || impl_->writing) return true;
  ResultCode code;  // a read that fails is reported by the ReadLine that meets it
  return !impl_->Fill(code);
}

ResultCode TextFile::Write(std::string_view text) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (!impl_->writing) return kFileNotOpenForOutput;
  impl_->pending.Append(text);
  if (impl_->pending.size() >= kTextBufferBytes) return impl_->HandOver();
  return kOk;
}

ResultCode TextFile::WriteLine(std::string_view text) {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (!impl_->writing) return kFileNotOpenForOutput;
  impl_->pending.Append(text, "\r\n");
  if (impl_->pending.size() >= kTextBufferBytes) return impl_->HandOver();
  return kOk;
}

ResultCode TextFile::Flush() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return impl_->writing ? impl_->HandOver() : kOk;
}

ResultCode TextFile::Commit() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  if (impl_->writing) {
    if (ResultCode code = impl_->HandOver()) return code;
  }
  // Devices and pipes have nothing to make durable.
  if (fsync(impl_->fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
    return ResultFromErrno(errno, HostCall::kWrite);
  }
  if (impl_->syncDirectory) {
    SyncHostDirectory(impl_->hostDirectory);
    impl_->syncDirectory = false;
  }
  return kOk;
}

ResultCode TextFile::Close() {
  if (ResultCode fault = TakeFileOperation()) return fault;
  if (!IsOpen()) return kFileNotOpen;
  return impl_->CloseHost();
}

bool TextFile::IsOpen() const { return impl_ && impl_->fd >= 0; }

}  // namespace tb
