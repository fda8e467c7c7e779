/*
 * Checks that DecodeUtf8 turns sequences of one to four bytes into code points and puts U+FFFD in
 * place of broken bytes.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

using engine::DecodeUtf8;

namespace {

TEST(DecodeUtf8, DecodesMultiByteSequencesAndReplacesBrokenOnes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"),
              (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F642'}));
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{U'\uFFFD', U'b'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{U'\uFFFD'}) << "cut short";
    EXPECT_EQ(DecodeUtf8("\xC3"
                         "a"),
              (std::u32string{U'\uFFFD', U'a'}))
        << "continuation missing";
    EXPECT_EQ(DecodeUtf8("\xE2\x82"
                         "x"),
              (std::u32string{U'\uFFFD', U'\uFFFD', U'x'}))
        << "each byte of a broken sequence is replaced on its own";
}

} // namespace
