// Result codes of the file services, as DOS and the file layer number them. 0 is success. A
// function that returns one must not have it dropped unseen: a call that ignores it on purpose
// casts it to void and says why.
#pragma once

namespace tb {

// The formatter misreads an attribute of an enum.
// clang-format off
enum [[nodiscard]] ResultCode : int {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidAccessCode = 12,
  kInvalidDrive = 15,
  kCannotRemoveCurrentDir = 16,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kDiskReadError = 100,   // a read that transferred no whole record
  kDiskWriteError = 101,  // a write that transferred no whole record
  kFileNotAssigned = 102,
  kFileNotOpen = 103,
  kFileNotOpenForInput = 104,
  kFileNotOpenForOutput = 105,
  kInvalidNumericFormat = 106,
};
// clang-format on

}  // namespace tb
