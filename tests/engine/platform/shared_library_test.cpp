/*
 * Opens the C library by its Linux file name to look up a real function, then checks that a
 * missing library and a missing function both fail with their own name in the error text.
 */
#include "engine/platform/shared_library.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using engine::SharedLibrary;

TEST(SharedLibrary, FindsAFunctionOfAnOpenedLibrary) {
    SharedLibrary c("libc.so.6");
    ASSERT_TRUE(c.Opened()) << c.Error();
    // Taking the type from the declaration keeps the looked-up pointer callable with the right
    // signature.
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(c.Find("strlen", length));
    EXPECT_EQ(length("carrier"), 7u);
}

TEST(SharedLibrary, MissingLibraryOrFunctionIsReportedByName) {
    SharedLibrary missing("libridehop-absent.so.1");
    EXPECT_FALSE(missing.Opened());
    EXPECT_NE(missing.Error().find("libridehop-absent.so.1"), std::string::npos) << missing.Error();
    void (*function)() = nullptr;
    EXPECT_FALSE(missing.Find("anything", function));
    EXPECT_EQ(function, nullptr);

    SharedLibrary c("libc.so.6");
    // The library itself is open here, so the error has to come from the lookup.
    EXPECT_FALSE(c.Find("ridehop_no_such_function", function));
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(c.Error().find("ridehop_no_such_function"), std::string::npos) << c.Error();
}

} // namespace
