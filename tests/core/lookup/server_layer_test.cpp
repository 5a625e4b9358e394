/*
 * Checks the path from a command to those who watch for its reply: a command executed on the Info
 * conversation is looked up in the item list, the reply is set in the Data item, and the item
 * calls its advise links with the new value. The first tests drive ServerItem alone, the later
 * ones the whole server over the fixture's items. A recorder collects what a link receives, which
 * shows both the number of notifications and their text.
 */
#include "core/lookup/item_lookup.h"
#include "core/lookup/lookup_server.h"
#include "core/lookup/server_item.h"

#include "core/store/item_summary.h"
#include "tests/support/lookup_fixture.h"

#include <gtest/gtest.h>

namespace {

// Records every text that advise links were sent.
struct AdviseRecorder {
    // The link keeps a pointer to this recorder and is not removed again, so the recorder must
    // stay in place and outlive later changes of the item.
    explicit AdviseRecorder(ServerItem& item) {
        item.AddAdviseLink(
            [this](const ServerItem& changed) { texts.push_back(changed.TextForm()); });
    }
    std::vector<std::string> texts;
};

TEST(ServerItem, TextFormIsEveryLineFollowedByCrLf) {
    ServerItem item("Data");
    EXPECT_EQ(item.TextForm(), "");
    item.SetText("one\r\ntwo");
    // SetText keeps a text with a CR LF inside as one line, whereas Poke splits at it.
    EXPECT_EQ(item.Lines(), std::vector<std::string>{"one\r\ntwo"});
    EXPECT_EQ(item.TextForm(), "one\r\ntwo\r\n");
}

TEST(ServerItem, SettingNotifiesEveryTimeAlsoWithTheSameText) {
    ServerItem item("Data");
    AdviseRecorder advised(item);
    item.SetText("same");
    item.SetText("same");
    EXPECT_EQ(advised.texts, (std::vector<std::string>{"same\r\n", "same\r\n"}));
}

TEST(ServerItem, APokeReplacesTheValueAndNotifies) {
    ServerItem item("Data");
    item.SetText("lookup reply");
    AdviseRecorder advised(item);
    item.Poke("first\r\nsecond\r\n");
    EXPECT_EQ(item.Lines(), (std::vector<std::string>{"first", "second"}));
    // Poking back the item's own text form changes nothing: the closing CR LF ends the last line
    // and does not start an empty one.
    item.Poke(item.TextForm());
    EXPECT_EQ(item.TextForm(), "first\r\nsecond\r\n");
    item.Poke("");
    EXPECT_EQ(item.TextForm(), "");
    EXPECT_EQ(advised.texts,
              (std::vector<std::string>{"first\r\nsecond\r\n", "first\r\nsecond\r\n", ""}));
}

TEST(ServerItem, ARemovedAdviseLinkIsNotNotified) {
    ServerItem item("Data");
    int calls = 0;
    const int link = item.AddAdviseLink([&](const ServerItem&) { ++calls; });
    item.SetText("a");
    item.RemoveAdviseLink(link);
    item.SetText("b");
    EXPECT_EQ(calls, 1);
}

class LookupServerTest : public testing::Test {
protected:
    void SetUp() override { FillLookupFixture(items); }
    ItemList items{"en_US"};
};

TEST_F(LookupServerTest, TheConversationInfoHoldsTheItemData) {
    LookupServer server(items);
    EXPECT_EQ(server.Info().Topic(), "Info");
    EXPECT_EQ(server.Info().FindItem("Data"), &server.Data());
    EXPECT_EQ(server.Info().FindItem("data"), nullptr);
}

TEST_F(LookupServerTest, AnExecuteSetsDataToTheReply) {
    LookupServer server(items);
    AdviseRecorder advised(server.Data());
    server.Info().Execute("2.long sword\r\nshort");
    // The reply answers only the first line of the command. It is one line of the item despite its
    // own line ends, so TextForm adds another CR LF after them.
    const std::string reply = "a long sword of flame (weapon) :  Lv=20 DAM=3-9 \r\n\r\n";
    EXPECT_EQ(server.Data().Lines(), std::vector<std::string>{reply});
    EXPECT_EQ(server.Data().TextForm(), reply + "\r\n");
    server.Info().Execute("nothing like it");
    EXPECT_EQ(server.Data().TextForm(), std::string(NoInformationReply) + "\r\n");
    EXPECT_EQ(advised.texts,
              (std::vector<std::string>{reply + "\r\n", std::string(NoInformationReply) + "\r\n"}));
}

TEST_F(LookupServerTest, ACommandWithoutLinesKeepsTheValueAndNotifiesNobody) {
    LookupServer server(items);
    server.Info().Execute("long sword");
    const std::string before = server.Data().TextForm();
    AdviseRecorder advised(server.Data());
    server.Info().Execute("");
    EXPECT_EQ(server.Data().TextForm(), before);
    EXPECT_TRUE(advised.texts.empty());
}

TEST_F(LookupServerTest, CommandLinesEndAtCrLfOrAlone) {
    LookupServer server(items);
    for (const char* command : {"\nlong sword", "\rlong sword", "\r\nlong sword"}) {
        // The command starts with a line end, so its first line is empty and finds nothing,
        // whatever the second line names.
        server.Info().Execute(command);
        EXPECT_EQ(server.Data().Lines().front(), NoInformationReply) << command;
    }
    server.Info().Execute("short\rlong");
    EXPECT_EQ(server.Data().Lines().front(), "a short sword (weapon) :  Lv=1 \r\n\r\n");
}

} // namespace
