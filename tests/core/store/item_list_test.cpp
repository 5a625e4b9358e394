/*
 * Checks a list of text lines that stays sorted by a locale's collation and holds no two lines
 * equal ignoring case. Many tests do the same work in two ways and compare: adding in bulk against
 * adding one by one, and the key lookup against a plain scan from the front. Deletes are mixed in
 * because a record is changed by a delete and an add, and because they shift the positions that
 * lookups return. Random tests use fixed seeds, so a failure can be repeated.
 */
#include "core/store/collation.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace {

std::vector<std::string> Contents(const ItemList& list) {
    return {list.begin(), list.end()};
}

// FindItem as the plain definition states it.
int LinearFindItem(const ItemList& list, std::string_view type, std::string_view name) {
    // The key is compared as the start of the line, letter case included. A line shorter than the
    // key gives a shorter piece and so cannot match.
    const std::string key = ItemKey(type, name);
    for (int p = 0; p < list.Count(); ++p)
        if (std::string_view(list.At(p)).substr(0, key.size()) == key)
            return p;
    return -1;
}

TEST(ItemList, SortsIgnoringCaseAndDropsLinesEqualButForCase) {
    ItemList list("en_US");
    for (const char* line : {"b", "A", "c", "a", "B", "", "C2"})
        list.Add(line);
    // "a" and "B" came after "A" and "b" and were dropped, so the spelling added first stays.
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"", "A", "b", "c", "C2"}));
    // Add tells whether the line went in: "a" is refused because of "A", while "ab" is new and
    // makes the count six.
    EXPECT_FALSE(list.Add("a"));
    EXPECT_TRUE(list.Add("ab"));
    EXPECT_EQ(list.Count(), 6);
}

TEST(ItemList, KeepsLinesThatACollatorWouldTreatAsEqual) {
    // With punctuation shifted, the collator ignores it; control characters it ignores always.
    ItemList list("en@colAlternate=shifted");
    // The literals are split after the escapes because "b" is a hex digit and would be read as
    // part of the escape.
    const std::vector<std::string> lines = {"ab",
                                            "a-b",
                                            "a b",
                                            "a\x01"
                                            "b",
                                            "a.b",
                                            "\xE1"
                                            "b",
                                            "A\x01"
                                            "B",
                                            "a\x81"
                                            "b"};
    for (const std::string& line : lines)
        list.Add(line);
    EXPECT_EQ(list.Count(), 7) << "only \"A\\x01B\" equals another line ignoring case";

    ItemList reversed("en@colAlternate=shifted");
    // The lines go in backwards, so a place that depended on the order of arrival would differ
    // between the two lists.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        reversed.Add(*it);
    std::vector<std::string> forward = Contents(list), backward = Contents(reversed);
    // Same order whatever the order of adding; of "a\x01b" and "A\x01B" the first added stays.
    forward.erase(std::find(forward.begin(), forward.end(),
                            "a\x01"
                            "b"));
    backward.erase(std::find(backward.begin(), backward.end(),
                             "A\x01"
                             "B"));
    EXPECT_EQ(forward, backward);
}

TEST(ItemList, AddAllKeepsTheFirstOfEqualLinesAsAddingOneByOneWould) {
    // Two of the six are dropped: "Ring | B  |" and the second "ring | b  |". "LIGHT | A  | x"
    // stays, since the whole line counts and not just its type and name.
    const std::vector<std::string> lines = {"ring | b  |", "Ring | B  |",   "light | a  |", "",
                                            "ring | b  |", "LIGHT | A  | x"};
    ItemList bulk("en_US"), single("en_US");
    bulk.AddAll(lines);
    for (const std::string& line : lines)
        single.Add(line);
    EXPECT_EQ(Contents(bulk), Contents(single));
    EXPECT_EQ(Contents(bulk),
              (std::vector<std::string>{"", "light | a  |", "LIGHT | A  | x", "ring | b  |"}));
}

// Enough lines for eight jobs of their own, many equal but for case or sharing long starts.
TEST(ItemList, AddAllGivesTheSameListAtEveryJobCount) {
    std::mt19937 random(2024);
    // "finger" and "Finger" make lines equal but for case, and the last type starts with a byte
    // outside ASCII.
    const std::vector<std::string> types = {"*", "finger", "Finger", "hold", "\xE9tui"};
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i) {
        std::string name =
            "a black hilted sword of the ancients " + std::to_string(random() % 9000);
        // Index 2 is the "b" of "black", so about a third of the names differ from the others in
        // case there.
        if (random() % 3 == 0)
            name[2] = 'B';
        lines.push_back(types[random() % types.size()] + " | " + name + "  | " +
                        std::to_string(random() % 4) + " |");
    }
    ItemList single("en_US");
    for (const std::string& line : lines)
        single.Add(line);
    for (const int jobs : {1, 2, 3, 8}) {
        ItemList bulk("en_US");
        bulk.AddAll(lines, jobs);
        EXPECT_EQ(Contents(bulk), Contents(single)) << jobs << " jobs";
    }
}

// Lines added to a list that holds some merge in as adding them one by one would: equal ones,
// among themselves or to one present, are dropped; FindItem finds them after a lookup built its
// index and after a Delete.
TEST(ItemList, AddAllIntoAListThatHoldsLinesGivesWhatAddingOneByOneGives) {
    std::mt19937 random(7);
    // There are 3000 names with 3 endings, so 9000 different lines ignoring case. As many are
    // drawn in all, so repeats are plentiful within each batch and between the two.
    auto line = [&] {
        std::string name = "a hilted sword " + std::to_string(random() % 3000);
        if (random() % 3 == 0)
            name[2] = 'H';
        return "finger | " + name + "  | " + std::to_string(random() % 3) + " |";
    };
    std::vector<std::string> present, added;
    for (int i = 0; i < 3000; ++i)
        present.push_back(line());
    for (int i = 0; i < 6000; ++i)
        added.push_back(line());
    for (const int jobs : {1, 4}) {
        ItemList bulk("en_US"), single("en_US");
        bulk.AddAll(present, jobs);
        single.AddAll(present, jobs);
        // The call matters for the index it builds before the list changes; -1 passes too, as the
        // draw may have missed this name.
        ASSERT_GE(bulk.FindItem("finger", "a hilted sword 7"), -1);
        // Both lists lose the line at the same position, so they stay comparable.
        bulk.Delete(bulk.Count() / 2);
        single.Delete(single.Count() / 2);
        bulk.AddAll(added, jobs);
        for (const std::string& line : added)
            single.Add(line);
        EXPECT_EQ(Contents(bulk), Contents(single)) << jobs << " jobs";
        for (const std::string& line : added) {
            const std::string name = GetField(line, FieldName);
            // The expected position comes from a scan of the other list, so this checks the bulk
            // list's lookup and its order at once.
            EXPECT_EQ(bulk.FindItem("finger", name), LinearFindItem(single, "finger", name));
        }
        EXPECT_TRUE(bulk.Add("finger | a new sword  | 1 |"));
        EXPECT_TRUE(bulk.Contains("FINGER | A NEW SWORD  | 1 |"));
        // Contains looks at the whole line: the same type and name with another last field is not
        // a match.
        EXPECT_FALSE(bulk.Contains("finger | a new sword  | 2 |"));
    }
}

TEST(ItemList, ChangingARecordToEqualAnotherButForCaseLeavesOnlyTheOther) {
    ItemList list("en_US");
    list.Add(NewItemRecord("ring", "Ruby ring"));
    list.Add(NewItemRecord("ring", "gold ring"));
    const int p = list.FindItem("ring", "gold ring");
    // The record is copied out first, as its line is gone from the list after the Delete.
    std::string record = list.At(p);
    // Field 1 is the name. The record now equals the "Ruby ring" one but for case, so the Add
    // below drops it and the older spelling stays.
    SetField(record, 1, "ruby RING");
    list.Delete(p);
    list.Add(record);
    EXPECT_EQ(Contents(list), std::vector<std::string>{NewItemRecord("ring", "Ruby ring")});
}

struct ReplaceCase {
    std::vector<std::string> lines;
    // A position in the sorted list; the cases give their lines already sorted, so it is also the
    // index in lines.
    int deleted;
    std::string added;
    std::vector<std::string> after;
};

// A record is changed by deleting it and adding the new text, which mostly sorts back into the
// same place: a text equal but for case to a neighbour of that place must still not get in.
TEST(ItemList, LineAddedAfterADeleteIsNotLetInBesideAnEqualNeighbour) {
    // With "a", "b", "c" and "b" deleted, "A" is refused because "a" is still there, but "B" goes
    // in as its only equal has gone. The last case does the same on a list the delete left empty.
    const std::vector<ReplaceCase> cases = {
        {{"a", "b"}, 1, "A", {"a"}},
        {{"a", "b"}, 1, "a", {"a"}},
        {{"a", "b"}, 0, "B", {"b"}},
        {{"a", "b", "c"}, 1, "A", {"a", "c"}},
        {{"a", "b", "c"}, 1, "C", {"a", "c"}},
        {{"a", "b", "c"}, 1, "B", {"a", "B", "c"}},
        {{"a", "b", "c"}, 1, "bb", {"a", "bb", "c"}},
        {{"a", "b", "c"}, 1, "d", {"a", "c", "d"}},
        {{"a", "b", "c"}, 2, "B", {"a", "b"}},
        {{"a"}, 0, "A", {"A"}},
    };
    for (const ReplaceCase& c : cases) {
        ItemList list("en_US");
        list.AddAll(c.lines);
        list.Delete(c.deleted);
        list.Add(c.added);
        EXPECT_EQ(Contents(list), c.after) << "delete " << c.deleted << ", add " << c.added;
    }
}

// The same at every place of a long list, built in one go or line by line, where the neighbours
// may lie in other chunks. Every case starts from a list just built.
TEST(ItemList, NoPlaceOfALongListLetsInALineEqualToANeighbour) {
    // Changes ASCII letters only, which is enough for the records built here.
    auto upper = [](std::string line) {
        for (char& c : line)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return line;
    };
    constexpr int Lines = 300;
    std::vector<std::string> lines;
    // Starting at 1000 gives every number four digits, so the sorted order is that of i and
    // position p holds lines[p].
    for (int i = 0; i < Lines; ++i)
        lines.push_back(NewItemRecord("ring", "ring " + std::to_string(1000 + i)));
    for (bool oneByOne : {false, true}) {
        for (int p = 0; p < Lines; ++p) {
            // The first and last places have one neighbour; the check below skips the side that
            // falls outside the list.
            for (int neighbour : {p - 1, p + 1}) {
                if (neighbour < 0 || neighbour >= Lines)
                    continue;
                ItemList list("en_US");
                if (oneByOne)
                    for (const std::string& line : lines)
                        list.Add(line);
                else
                    list.AddAll(lines);
                list.Delete(p);
                ASSERT_FALSE(list.Add(upper(lines[neighbour])))
                    << (oneByOne ? "added one by one" : "added in one go") << ": delete " << p
                    << ", add the upper-cased " << neighbour;
                ASSERT_EQ(list.Count(), Lines - 1);
                // Lines after the deleted one move down by one: with p at 5, neighbour 6 is now at
                // 5, while neighbour 4 stays at 4. The lower-case spelling must still be there.
                ASSERT_EQ(list.At(neighbour < p ? neighbour : neighbour - 1), lines[neighbour]);
            }
        }
    }
}

TEST(FindItem, MatchesTheKeyExactlyAtTheLowestPosition) {
    ItemList list("en_US");
    list.Add("ring | a ring  | 1 |");
    list.Add("ring | a ring  | 2 |");
    list.Add("ring | A Ring  | 3 |");
    // The first two lines share this key, and the lower position wins.
    EXPECT_EQ(list.FindItem("ring", "a ring"), 0);
    list.Delete(0);
    // With the first line gone, the lookup must move on to the next line with the same key, told
    // by its field 2.
    EXPECT_EQ(GetField(list.At(list.FindItem("ring", "a ring")), 2), "2");
    EXPECT_EQ(list.FindItem("ring", "A ring"), -1);
    // The start of a name is not enough, as the key also holds what closes the name.
    EXPECT_EQ(list.FindItem("ring", "a rin"), -1);
    EXPECT_EQ(list.FindItem("", ""), -1);
}

TEST(FindItem, AgreesWithTheLinearDefinitionUnderRandomChanges) {
    std::mt19937 random(20261222);
    // Bars and spaces among the parts put separators inside types and names, so different pairs
    // can give keys that look alike or begin alike.
    const std::vector<std::string> parts = {"a", "b", "A", "|", "  |", " ", "ring", " | ", "x"};
    // Joins from zero to most parts, so empty types and names occur as well.
    auto pick = [&](int most) {
        std::string text;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
            text += parts[std::uniform_int_distribution<size_t>(0, parts.size() - 1)(random)];
        return text;
    };
    ItemList list("en_US");
    // A collation of its own judges the order, apart from the list under test.
    const Collation order("en_US");
    for (int step = 0; step < 4000; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        // Of ten draws, five add, two delete, one replaces and two look up. While the list is
        // empty, deletes and replaces fall through to the lookup.
        if (action < 5) {
            std::string line = ItemKey(pick(2), pick(3)) + pick(4);
            list.Add(line);
        } else if (action < 7 && list.Count() > 0) {
            const int position = std::uniform_int_distribution<int>(0, list.Count() - 1)(random);
            // Type and name are read back from the line before it goes. Another line may carry the
            // same key, so the lookup after the delete may rightly find one.
            const std::string type = GetField(list.At(position), 0);
            const std::string name = GetField(list.At(position), 1);
            list.Delete(position);
            ASSERT_EQ(list.FindItem(type, name), LinearFindItem(list, type, name))
                << "after deleting type '" << type << "' name '" << name << "'";
        } else if (action < 8 && list.Count() > 0) {
            // A replace: the changed line mostly sorts into the place of the old one; now and
            // then it changes its key too.
            const int position = std::uniform_int_distribution<int>(0, list.Count() - 1)(random);
            const std::string changed =
                step % 3 == 0 ? ItemKey(pick(2), pick(3)) + pick(4) : list.At(position) + pick(2);
            list.Delete(position);
            list.Add(changed);
        } else {
            const std::string type = pick(2), name = pick(3);
            ASSERT_EQ(list.FindItem(type, name), LinearFindItem(list, type, name))
                << "type '" << type << "' name '" << name << "'";
        }
        // Strictly less between neighbours proves both the order and that no two lines are equal.
        if (step % 500 == 0)
            for (int p = 0; p + 1 < list.Count(); ++p)
                ASSERT_LT(order.Compare(list.At(p), list.At(p + 1)), 0);
    }
    for (int p = 0; p < list.Count(); ++p) {
        const std::string type = GetField(list.At(p), 0), name = GetField(list.At(p), 1);
        ASSERT_EQ(list.FindItem(type, name), LinearFindItem(list, type, name));
    }
    // The lookups of many keys at once, on threads, give what each gives alone; the keys come
    // round again so that there are enough of them for several threads.
    std::vector<std::string> keys = {ItemKey("no", "such item")};
    while (keys.size() < 10000)
        keys.push_back(ItemKey(pick(2), pick(3)));
    std::vector<ItemList::HashedKey> hashed;
    for (const std::string& key : keys)
        hashed.push_back(ItemList::HashedKey::Of(key));
    // Each result belongs to the key at the same index, whichever thread found it.
    const std::vector<ItemList::FoundLine> found = list.FindLines(hashed, 4);
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string_view key = keys[i];
        // Takes the key apart at its first separator: 3 characters for " | ", and 3 more that
        // close the key, make the 6 taken off. If the type itself holds a separator the cut falls
        // earlier, but joining the parts gives the same key again.
        const size_t bar = key.find(" | ");
        const int position = LinearFindItem(list, std::string(key.substr(0, bar)),
                                            std::string(key.substr(bar + 3, key.size() - bar - 6)));
        ASSERT_EQ(found[i].position, position) << "key '" << key << "'";
        // A key that is not found gives position -1 and an empty line.
        ASSERT_EQ(found[i].line, position < 0 ? std::string_view() : list.At(position));
    }
}

TEST(ItemList, StaysInOrderAcrossManyChunks) {
    ItemList list("en_US");
    const Collation order("en_US");
    std::vector<std::string> lines;
    // 7919 shares no factor with 5000, so each number from 0 to 4999 comes up once, in mixed
    // order: 0, 2919, 838 and so on.
    for (int i = 0; i < 5000; ++i)
        lines.push_back(NewItemRecord("ring", "ring " + std::to_string(i * 7919 % 5000)));
    list.AddAll(lines);
    // Takes out 1667 lines spread over the list and leaves 3333; adding them again one by one must
    // bring back all 5000.
    for (int i = 0; i < 5000; i += 3)
        list.Delete(list.FindItem("ring", "ring " + std::to_string(i)));
    for (int i = 0; i < 5000; i += 3)
        ASSERT_TRUE(list.Add(NewItemRecord("ring", "ring " + std::to_string(i))));
    ASSERT_EQ(list.Count(), 5000);
    const std::vector<std::string> contents = Contents(list);
    for (int p = 0; p < list.Count(); ++p) {
        // Walking the list and asking by position must agree at every place, also where one chunk
        // ends and the next begins.
        ASSERT_EQ(contents[p], list.At(p));
        // The names are all different, so the lookup must give exactly p.
        ASSERT_EQ(list.FindItem("ring", GetField(contents[p], 1)), p);
        if (p > 0)
            ASSERT_LT(order.Compare(contents[p - 1], contents[p]), 0);
    }
}

} // namespace
