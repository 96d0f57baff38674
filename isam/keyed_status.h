// Status codes of the keyed-file layer and their texts. Codes below 1000 are the platform's file
// error codes (1 to 17) and the file layer's input/output codes (100 to 106, 200 to 204); codes
// from 1000 up are the layer's own.
#pragma once

#include <string>

namespace tb {

constexpr int kRecordTooLarge = 1000;        // MakeFile or OpenFile with a length above 260
constexpr int kRecordTooSmall = 1001;        // MakeFile or OpenFile with a length below 14
constexpr int kKeyTooLong = 1002;            // MakeIndex or OpenIndex with a key above 23
constexpr int kDataRecLenMismatch = 1003;    // OpenFile: stored RecLen differs from the given one
constexpr int kIndexRecLenMismatch = 1004;   // OpenIndex: stored RecLen differs from the key's
constexpr int kNoMemoryForPageStack = 1005;  // start-up without room for the page stack
// Damaged files: the layer stops on them rather than read or write where the damage points.
constexpr int kFreeChainDamaged = 1006;      // a free link past the end, a loop, a wrong count
constexpr int kIndexPageDamaged = 1007;      // ItemsInPage above 10, a page number past the end
constexpr int kIndexTreeDamaged = 1008;      // a page met twice on one path, keys out of order
constexpr int kRecordBufferTooShort = 1009;  // a caller's buffer shorter than the record length

// The text of a status code (at most 80 characters); empty for a code without one.
std::string KeyedErrorText(int code);

}  // namespace tb
