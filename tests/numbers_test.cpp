/*
 * Checks how numbers are rounded, turned into text and set into print templates, and how text is
 * fitted to a width. Two kinds of rounding are kept apart on purpose: round_half_even takes a half
 * to the even neighbour, while the templates take it away from zero, so 2.5 becomes 2 in one and 3
 * in the other.
 */
#include "season/numbers.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(WholeNumbers, HalvesGoToTheEvenNeighbour) {
  struct Case { float value; int expected; };
  for (auto [value, expected] : {Case{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {7.49f, 7},
                                 {0.5f, 0}, {1.5f, 2}, {28.6f, 29}}) {
    EXPECT_EQ(round_half_even(value), expected) << value;
  }
  // Down means towards minus infinity; dropping the fraction would give 0 here.
  EXPECT_EQ(rounded_down(-0.5f), -1);
  EXPECT_EQ(rounded_down(3.99f), 3);
  EXPECT_EQ(table_index(28.4f, 28), 28);
  // The value is rounded before the range is checked: 28.4 becomes 28 and fits, 28.6 becomes 29
  // and gives -1.
  EXPECT_EQ(table_index(28.6f, 28), -1);
  EXPECT_EQ(table_index(-0.6f, 28), -1);
}

TEST(FreeNumberFormat, MatchesTheProgramsOwnNumbers) {
  struct Case { float value; const char* text; };
  // A blank stands where a minus sign would, and another follows the number. Seven digits are
  // kept, so 1234567 is written out while 12345678 is rounded and gets an exponent.
  for (auto [value, text] : {Case{21, " 21 "}, {0, " 0 "}, {-3, "-3 "}, {0.5f, " .5 "}, {10.5f, " 10.5 "},
                             {-0.25f, "-.25 "}, {1234567, " 1234567 "}, {12345678, " 1.234568E+07 "},
                             {10000000, " 1E+07 "}, {0.1f, " .1 "}, {7.4f, " 7.4 "}, {0.001f, " .001 "},
                             {1e-8f, " 1E-08 "}, {123.4567f, " 123.4567 "}, {-0.0f, " 0 "}}) {
    EXPECT_EQ(free_number(value), text) << value;
  }
  EXPECT_EQ(joined_number(5), " 5");
  EXPECT_EQ(joined_number(-5), "-5");
  EXPECT_EQ(plain_number(17), "17");
  EXPECT_EQ(plain_number(-3), "-3");
}

TEST(PrintTemplates, FieldsRoundHalvesAwayFromZero) {
  struct Case { const char* picture; float value; const char* text; };
  // A number too wide for its field is printed whole after a percent sign.
  for (auto [picture, value, text] :
       {Case{"##", 2.5f, " 3"}, {"##", -2.5f, "-3"}, {"##", 0, " 0"}, {"##", -0.4f, " 0"}, {"###", 5, "  5"},
        {"###", -12, "-12"}, {"###", 104, "104"}, {"###", 1000, "%1000"}, {"##.#", 2.25f, " 2.3"},
        {"##.#", 0.5f, " 0.5"}, {" ### ", 27.4f, "  27 "}, {" ### ", 27.6f, "  28 "}, {"###_,", 7, "  7,"},
        {" ##", 3.49f, "  3"}, {"WEEK # ", 5, "WEEK 5 "}, {"###  ", 24, " 24  "}}) {
    EXPECT_EQ(print_using(picture, {value}), text) << picture << " " << value;
  }
}

TEST(PrintTemplates, TextFieldsAndTheTextAfterTheLastField) {
  EXPECT_EQ(print_using(" SCORES FOR WEEK # - & ", {5.0f, std::string_view("SEP 6")}), " SCORES FOR WEEK 5 - SEP 6 ");
  EXPECT_EQ(print_using(" (##) ", {12.0f}), " (12) ");
  // A field without a value ends the output.
  EXPECT_EQ(print_using("# and #", {1.0f}), "1 and ");
}

TEST(TextFields, FitAndCut) {
  EXPECT_EQ(fit("DALLAS", 10), "DALLAS    ");
  EXPECT_EQ(fit("ABCDEFGHIJKL", 10), "ABCDEFGHIJ");
  EXPECT_EQ(cut("ABC", 2), "AB");
}

}  // namespace
}  // namespace tp
