#include "core/lookup/item_lookup.h"

#include "core/base/text.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"
#include "core/store/item_summary.h"

#include <algorithm>
#include <string_view>

namespace {

struct LookupQuery {
    int n = 1;
    bool allMode = false;
    std::vector<std::string> words;
};

bool IsWordSeparator(char c) {
    return c == ' ' || c == '-';
}

// Words from the last to the first; runs of separators give no empty words.
std::vector<std::string> SplitWords(std::string_view query) {
    std::vector<std::string> words;
    for (size_t i = query.size(); i-- > 0;) {
        if (!IsWordSeparator(query[i]))
            continue;
        const std::string_view word = TrimView(query.substr(i + 1));
        if (!word.empty())
            words.emplace_back(word);
        query = query.substr(0, i);
    }
    // Trimmed like every other word, so a control character before a separator is no part
    // of the word in front of it.
    const std::string_view lastWord = TrimView(query);
    if (!lastWord.empty())
        words.emplace_back(lastWord);
    return words;
}

// The words a name must contain, without those that another word contains (a name that
// holds "sword" holds "sword" and "swo"), longest first, as a long word fails soonest. The
// words left start at different places of any name that holds them all, so a record is
// checked against at most as many words as its name has characters.
std::vector<std::string> DistinctWords(std::vector<std::string> words) {
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::vector<std::string> distinct;
    for (std::string& word : words) {
        const bool inLongerWord =
            std::any_of(distinct.begin(), distinct.end(), [&](const std::string& longer) {
                return longer.find(word) != std::string::npos;
            });
        if (!inLongerWord)
            distinct.push_back(std::move(word));
    }
    return distinct;
}

LookupQuery ParseQuery(const std::string& firstLine) {
    LookupQuery result;
    std::string query = LowerCaseAZ(TrimView(firstLine));
    const size_t period = query.find('.');
    if (period != std::string::npos) {
        const std::string prefix = query.substr(0, period);
        query = Trim(std::string_view(query).substr(period + 1));
        if (prefix == "all") {
            result.allMode = true;
        } else {
            const int n = ParseInteger(prefix).value_or(1);
            result.n = n > 0 ? n : 1;
        }
    }
    result.words = DistinctWords(SplitWords(query));
    return result;
}

bool NameContainsAllWords(std::string_view record, const std::vector<std::string>& words) {
    const std::string_view name = GetFieldView(record, FieldName);
    for (const std::string& word : words) {
        if (!ContainsLowerCased(name, word))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> LookUpItems(const std::vector<std::string>& commandLines,
                                       const ItemList& items) {
    if (commandLines.empty())
        return std::nullopt;
    LookupQuery query = ParseQuery(commandLines.front());

    std::string reply;
    if (!query.words.empty()) {
        for (const std::string& record : items) {
            if (!NameContainsAllWords(record, query.words))
                continue;
            if (--query.n > 0)
                continue;
            reply += ItemSummary(record);
            reply += "\r\n\r\n";
            if (!query.allMode)
                break;
            query.n = 1;
        }
    }
    if (reply.empty())
        return NoInformationReply;
    return reply;
}
