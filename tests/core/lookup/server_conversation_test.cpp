/*
 * Checks the length limit on commands: one of exactly MaxCommandLength characters runs, and one
 * character more is refused.
 */
#include "core/lookup/server_conversation.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerConversation, RefusesACommandLongerThanALineAPlayerTypes) {
    std::vector<std::vector<std::string>> executed;
    ServerConversation info("Info",
                            [&](std::vector<std::string>& lines) { executed.push_back(lines); });

    const std::string longest(ServerConversation::MaxCommandLength, 'a');
    EXPECT_TRUE(info.Execute(longest));
    EXPECT_FALSE(info.Execute(longest + "a"));
    EXPECT_FALSE(info.Execute(std::string(1 << 20, ' ')));

    // Neither refused command reached the handler, and the accepted one came as a single line.
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0], std::vector<std::string>{longest});
}

} // namespace
