#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Cp437(Cp437ToUtf8(one)), one) << byte;
  }
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");  // code 0 shows blank
}

TEST(Cp437, GlyphsOfTheScreen) {
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\xbb\xba\xc8\xbc"), "╔═╗║╚╝");
  EXPECT_EQ(Cp437ToUtf8("\x11\xc4\xc4\xd9"), "◄──┘");
  EXPECT_EQ(Cp437ToCodePoint(0x7f), U'⌂');
  EXPECT_EQ(Cp437ToCodePoint(0xff), U'\u00a0');
}

TEST(Cp437, SourceTextToBytes) {
  EXPECT_EQ(Cp437("╔═ Título ═╗"), "\xc9\xcd T\xa1tulo \xcd\xbb");
  // Control characters pass through, so colour switches can be written in source text.
  EXPECT_EQ(Cp437(std::string("\0\x0f"
                              "Esc\r\n",
                              7)),
            std::string("\0\x0f"
                        "Esc\r\n",
                        7));
  EXPECT_EQ(Cp437("€"), "?");  // no CP437 byte
  EXPECT_EQ(Cp437("a\xff"
                  "b"),
            "a?b");                    // malformed UTF-8
  EXPECT_EQ(Cp437("\xe2\x95"), "??");  // cut short
  EXPECT_EQ(CodePointToCp437(U'β'), 0xe1);
  EXPECT_EQ(CodePointToCp437(U'€'), -1);
}

}  // namespace
}  // namespace tb
