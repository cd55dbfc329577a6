/*
 * Checks that an Error's message names the operation, the quoted file and the cause, leaving out
 * the file when its path is empty, that FileError says the same, and that a Result holds either a
 * value or an error and throws std::logic_error when asked for the other.
 */
#include "draws/Result.h"

#include "draws/FileError.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tarvik {
namespace {

TEST(Result, TheErrorsMessageNamesFileOperationAndCause) {
    const struct {
        Error error;
        const char* message;
    } cases[] = {
        {{"/data/Test.rtf", "replace", "Is a directory"},
         "Cannot replace \"/data/Test.rtf\": Is a directory"},
        {{"in.csv", "import", "line 3: 46 is no main number"},
         "Cannot import \"in.csv\": line 3: 46 is no main number"},
        {{"", "connect", "no network access"}, "Cannot connect: no network access"},
    };
    for (const auto& c : cases) {
        // A Result built from an Error tests as false.
        const Result<int> failed = c.error;
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().message(), c.message);
        // Thrown where a failure travels as an exception, it says the same.
        EXPECT_STREQ(FileError(c.error).what(), c.message);
    }
}

TEST(Result, HoldsEitherTheValueOrTheFailure) {
    const Result<std::string> value = std::string("body");
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(value->size(), 4u);
    // Asking a Result that holds a value for its error throws.
    EXPECT_THROW(static_cast<void>(value.error()), std::logic_error);

    const Result<std::string> failed = Error{"f", "read", "gone"};
    ASSERT_FALSE(failed.ok());
    EXPECT_THROW(static_cast<void>(failed.value()), std::logic_error); // no body of a failure
}

} // namespace
} // namespace tarvik
