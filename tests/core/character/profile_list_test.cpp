#include "core/character/profile_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// The profile shown last goes to the front and the others keep their order behind it; the first
// profile, or a position that names none, leaves the list as it is.
TEST(MoveProfileToFront, MovesOnlyTheShownProfile) {
    const ProfileList profiles = {"a|0", "b|1", "c|2", "d|3"};
    const std::vector<std::pair<int, ProfileList>> cases = {
        {0, {"a|0", "b|1", "c|2", "d|3"}}, {1, {"b|1", "a|0", "c|2", "d|3"}},
        {2, {"c|2", "a|0", "b|1", "d|3"}}, {3, {"d|3", "a|0", "b|1", "c|2"}},
        {4, {"a|0", "b|1", "c|2", "d|3"}}, {-1, {"a|0", "b|1", "c|2", "d|3"}},
    };
    for (const auto& [shown, expected] : cases) {
        ProfileList moved = profiles;
        MoveProfileToFront(moved, shown);
        EXPECT_EQ(moved, expected) << "shown " << shown;
    }
}

// The profile that moved into the deleted one's place shows, or the new last one; the last
// profile is never deleted, and a position that names none deletes nothing.
TEST(DeleteProfile, ShowsTheFollowingOrTheNewLastProfile) {
    struct Case {
        ProfileList profiles;
        int shown;
        std::optional<int> next;
        ProfileList left;
    };
    const std::vector<Case> cases = {
        {{"a|0", "b|1", "c|2"}, 1, 1, {"a|0", "c|2"}},
        {{"a|0", "b|1", "c|2"}, 2, 1, {"a|0", "b|1"}},
        {{"a|0", "b|1", "c|2"}, 0, 0, {"b|1", "c|2"}},
        {{"a|0", "a|0"}, 1, 0, {"a|0"}},
        {{"a|0"}, 0, std::nullopt, {"a|0"}},
        {{"a|0", "b|1"}, 2, std::nullopt, {"a|0", "b|1"}},
        {{"a|0", "b|1"}, -1, std::nullopt, {"a|0", "b|1"}},
    };
    for (const Case& c : cases) {
        ProfileList profiles = c.profiles;
        EXPECT_EQ(DeleteProfile(profiles, c.shown), c.next) << "shown " << c.shown;
        EXPECT_EQ(profiles, c.left) << "shown " << c.shown;
    }
}

TEST(AddNewProfile, EachNewProfileIsADefaultProfileOfItsOwnAtTheEnd) {
    ProfileList profiles = {"hero|3|0|18|13|13|13|13|13|13|"};
    EXPECT_EQ(AddNewProfile(profiles), 1);
    EXPECT_EQ(AddNewProfile(profiles), 2);
    EXPECT_EQ(AddNewProfile(profiles), 3);
    EXPECT_EQ(profiles, (ProfileList{"hero|3|0|18|13|13|13|13|13|13|", DefaultProfileRecord,
                                     DefaultProfileRecord, DefaultProfileRecord}));
    EXPECT_EQ(ProfileNames(profiles),
              (std::vector<std::string>{"hero", "(no name)", "(no name)", "(no name)"}));
}

// Names are field 0, read trimmed; a name is found exactly, the first of equal ones.
TEST(ProfileNames, NamesInListOrderAndTheFirstOfANameIsFound) {
    const ProfileList profiles = {" Conan |3", "", "Red Sonja|3", "conan|1", "Conan|0"};
    EXPECT_EQ(ProfileNames(profiles),
              (std::vector<std::string>{"Conan", "", "Red Sonja", "conan", "Conan"}));
    EXPECT_EQ(FindProfile(profiles, "Conan"), 0);
    EXPECT_EQ(FindProfile(profiles, "conan"), 3);
    EXPECT_EQ(FindProfile(profiles, ""), 1);
    EXPECT_EQ(FindProfile(profiles, "Red"), -1);
}

class CharacterFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orv-character-file-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path() const { return (folder_ / CharacterFileName).string(); }
    void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
    std::string Read() const {
        std::ifstream file(Path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::filesystem::path folder_;
};

// A NUL is a byte like any other: the profiles after it are read, and every profile, the one
// that holds it too, is written back as it was read.
TEST_F(CharacterFileTest, ANulKeepsEveryProfileThroughReadWriteRead) {
    ProfileList profiles;
    for (int i = 0; i < 200; ++i)
        profiles.push_back("hero " + std::to_string(i) + "|3|0|13|13|13|13|13|13|13|a torch");
    profiles[10].insert(2, 1, '\0');
    profiles[20].push_back('\0');
    std::string bytes;
    for (const std::string& profile : profiles)
        bytes += profile + "\r\n";
    Write(bytes);

    ProfileList read;
    ASSERT_EQ(ReadCharacterFile(Path(), read), DataFileStatus::Complete);
    EXPECT_EQ(read, profiles);
    WriteCharacterFile(Path(), read);
    EXPECT_EQ(Read(), bytes);
    ProfileList again;
    ASSERT_EQ(ReadCharacterFile(Path(), again), DataFileStatus::Complete);
    EXPECT_EQ(again, profiles);
}

} // namespace
