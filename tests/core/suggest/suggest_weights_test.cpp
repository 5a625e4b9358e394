/*
 * Checks how a weight text becomes a table with one number per total, which message a bad text
 * raises, and how such a table scores a set of totals. Parsing and formatting are tied together
 * through the default weights, which must survive being written out and read back. Messages are
 * compared whole, so a reworded message has to be changed here too.
 */
#include "core/suggest/suggest_weights.h"

#include "core/base/orv_error.h"

#include <gtest/gtest.h>

namespace {

TEST(SuggestWeightsTest, NamesAreTheTotalsLetterCaseAside) {
    SuggestWeights expected{};
    expected[TotalDR] = 2;
    expected[TotalHR] = 1;
    expected[TotalHP] = 0.1;
    expected[TotalSvSp] = -0.5;
    // Blanks around a name or number and a leading plus are allowed, and totals the text leaves
    // out must stay 0.
    EXPECT_EQ(ParseSuggestWeights("dr=2,HR=+1, hp = 0.1,svsp=-0.5"), expected);
    EXPECT_EQ(ParseSuggestWeights(FormatSuggestWeights(DefaultSuggestWeights())),
              DefaultSuggestWeights());
    expected = {};
    // The range includes both of its ends, 1e6 and -1000000.
    expected[TotalMP] = 1e6;
    expected[TotalSvRo] = -1e6;
    EXPECT_EQ(ParseSuggestWeights("mp=1e6,svro=-1000000"), expected);
}

TEST(SuggestWeightsTest, WrongPartsAreNamed) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"dr=x", "weight 'dr=x': 'x' is not a decimal number"},
        {"dr=2,hr", "weight 'hr': write it as NAME=NUMBER"},
        {"dr=", "weight 'dr=': '' is not a decimal number"},
        {"dr=1.5e", "weight 'dr=1.5e': '1.5e' is not a decimal number"},
        {"dr=+-1", "weight 'dr=+-1': '+-1' is not a decimal number"},
        {"", "weight '': write it as NAME=NUMBER"},
        {",", "weight '': write it as NAME=NUMBER"},
        {"hr=1,HR=2", "weight 'HR=2': HR has a weight already"},
        {"hr=nan", "weight 'hr=nan': 'nan' is not a number from -1000000 to 1000000"},
        {"hr=inf", "weight 'hr=inf': 'inf' is not a number from -1000000 to 1000000"},
        {"hr=-inf", "weight 'hr=-inf': '-inf' is not a number from -1000000 to 1000000"},
        {"dr=1e308", "weight 'dr=1e308': '1e308' is not a number from -1000000 to 1000000"},
        {"dr=-1000000.5",
         "weight 'dr=-1000000.5': '-1000000.5' is not a number from -1000000 to 1000000"},
        {"ac=1", "weight 'ac=1': no total is named 'ac' (the totals are ST, DE, CO, IN, WI, LK, "
                 "CH, HR, DR, HP, MP, SvSp, SvBr, SvPo, SvPa, SvRo)"},
    };
    // A wrongly accepted text adds a failure without leaving the loop, so one run reports every
    // such case.
    for (const auto& c : cases) {
        try {
            ParseSuggestWeights(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const OrvError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(SuggestWeightsTest, ScoreIsTheWeightedSum) {
    TotalValues values{};
    values[TotalHR] = 10;
    values[TotalDR] = 4;
    values[TotalHP] = 25;
    values[TotalST] = 18;
    // HR 10 * 1, DR 4 * 2 and HP 25 * 0.1 give 20.5; ST 18 adds nothing.
    EXPECT_DOUBLE_EQ(WeightedScore(values, DefaultSuggestWeights()), 10 + 8 + 2.5);
}

} // namespace
