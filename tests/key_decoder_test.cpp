// The key decoder: bytes from the terminal in, the program's keys out.
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace tp {
namespace {

// Checks the keys and mode reports KeyDecoder makes of terminal bytes. The table cases feed all
// their bytes at once, call time_out() to settle what is still held, then drain the decoder. The
// single tests keep one decoder across several feed() calls, to see what has_key() and holding()
// say between the pieces. Keys are compared through names(), as texts: "ext" with a scan code or
// "chr" with byte values, so a failure is readable and the two kinds never match by number alone.
std::string describe(const Key& key) {
  if (is_extended(key)) return "ext " + std::to_string(scan_code(key));
  std::string text = "chr ";
  // The cast keeps a byte above 0x7F from printing as a negative number where char is signed. For
  // example, 'a' gives "chr 97".
  for (char c : key) text += std::to_string(static_cast<unsigned char>(c));
  return text;
}

std::vector<std::string> names(const std::vector<Key>& keys) {
  std::vector<std::string> out;
  for (const Key& key : keys) out.push_back(describe(key));
  return out;
}

// Empties the caller's decoder, so a second call on it returns only keys that came in since the
// first.
std::vector<Key> take_all(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (auto key = decoder.take()) keys.push_back(*key);
  return keys;
}

// Feeds the bytes in one piece, then lets the escape wait run out.
std::vector<Key> decode(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  decoder.feed(bytes);
  // Without this a lone "\x1b" would stay held as a possible sequence start, and the result would
  // lack its Esc.
  decoder.time_out();
  return take_all(decoder);
}

Key ext(int code) { return extended_key(code); }
Key chr(char c) { return ordinary_key(c); }

// A test's name from its case's name: the letters and digits.
template <typename TableCase>
std::string case_name(const ::testing::TestParamInfo<TableCase>& info) {
  // GoogleTest takes only letters, digits and underscores here, and names must be unique in a
  // suite. "F1 as SS3" becomes "F1asSS3", so two cases that differ only in spaces or punctuation
  // would clash.
  std::string name;
  for (const char* c = info.param.name; *c; ++c) {
    // isalnum is undefined for negative values other than EOF, hence the cast.
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

struct Case {
  const char* name;
  // A std::string rather than a C string, so that the NUL case can hold a zero byte.
  std::string bytes;
  std::vector<Key> keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then show the name instead of raw control bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, DecodesTheSequence) {
  const Case& c = GetParam();
  EXPECT_EQ(names(decode(c.bytes)), names(c.keys)) << c.name;
}

// Some literals are split because a hex escape takes in every hex digit after it: "\x1be" would be
// one escape, while "\x1b" "e" is Esc and a letter. The UTF-8 meta rows are the letter with its
// top bit set, then encoded: 'e' is 0x65, with the bit 0xE5, which UTF-8 writes as C3 A5.
const Case kCases[] = {
    {"plain letter", "a", {chr('a')}},
    {"digits", "17", {chr('1'), chr('7')}},
    {"enter as CR", "\r", {chr(kEnter)}},
    {"enter as LF", "\n", {chr(kEnter)}},
    {"keypad enter", "\x1bOM", {chr(kEnter)}},
    {"tab", "\t", {chr(kTab)}},
    {"backspace as BS", "\b", {chr(kBackspace)}},
    {"backspace as DEL", "\x7f", {chr(kBackspace)}},
    {"shift-tab", "\x1b[Z", {ext(scan::kShiftTab)}},
    {"delete", "\x1b[3~", {ext(scan::kDel)}},
    {"F1 as SS3", "\x1bOP", {ext(scan::kF1)}},
    {"F1 as vt220", "\x1b[11~", {ext(scan::kF1)}},
    {"F1 on the Linux console", "\x1b[[A", {ext(scan::kF1)}},
    {"F1 with shift", "\x1b[1;2P", {ext(scan::kF1)}},
    {"F5", "\x1b[15~", {ext(63)}},
    {"up as CSI", "\x1b[A", {ext(scan::kUp)}},
    {"down as CSI", "\x1b[B", {ext(scan::kDown)}},
    {"right as CSI", "\x1b[C", {ext(scan::kRight)}},
    {"left as CSI", "\x1b[D", {ext(scan::kLeft)}},
    {"up as SS3", "\x1bOA", {ext(scan::kUp)}},
    {"down as SS3", "\x1bOB", {ext(scan::kDown)}},
    {"right as SS3", "\x1bOC", {ext(scan::kRight)}},
    {"left as SS3", "\x1bOD", {ext(scan::kLeft)}},
    {"ctrl-up", "\x1b[1;5A", {ext(scan::kUp)}},
    {"home", "\x1b[H", {ext(scan::kHome)}},
    {"home vt220", "\x1b[1~", {ext(scan::kHome)}},
    {"end", "\x1b[F", {ext(scan::kEnd)}},
    {"end rxvt", "\x1b[8~", {ext(scan::kEnd)}},
    {"page up", "\x1b[5~", {ext(scan::kPageUp)}},
    {"page down", "\x1b[6~", {ext(scan::kPageDown)}},
    {"insert", "\x1b[2~", {ext(scan::kInsert)}},
    {"shifted delete rxvt", "\x1b[3$", {ext(scan::kDel)}},
    {"alt-e as esc prefix", "\x1b" "e", {ext(scan::kAltE)}},
    {"alt-shift-e", "\x1b" "E", {ext(scan::kAltE)}},
    {"alt-s", "\x1bs", {ext(scan::kAltS)}},
    {"alt-d", "\x1b" "d", {ext(scan::kAltD)}},
    {"alt-q", "\x1bq", {ext(scan::kAltQ)}},
    {"alt-e as UTF-8 meta", "\xc3\xa5", {ext(scan::kAltE)}},
    {"alt-s as UTF-8 meta", "\xc3\xb3", {ext(scan::kAltS)}},
    {"lone esc", "\x1b", {chr(kEsc)}},
    {"esc esc", "\x1b\x1b", {chr(kEsc), chr(kEsc)}},
    {"esc then enter", "\x1b\r", {chr(kEsc), chr(kEnter)}},
    {"lone esc-O is alt-O", "\x1bO", {ext(24)}},
    {"unknown CSI swallowed", "\x1b[99~x", {chr('x')}},
    {"unknown CSI letter swallowed", "\x1b[1;5X", {}},
    {"mouse report swallowed", "\x1b[<0;10;5M", {}},
    {"unknown SS3 swallowed", "\x1bOz1", {chr('1')}},
    {"alt-digit swallowed", "\x1b" "5", {}},
    {"cut-off CSI dropped", "\x1b[1;", {}},
    {"other non-ASCII dropped", "\xe2\x82\xac", {}},
    {"NUL dropped", std::string(1, '\0'), {}},
    {"keys in a row", "\x1b[A\x1b[B\r", {ext(scan::kUp), ext(scan::kDown), chr(kEnter)}},
    {"control byte breaks a sequence", "\x1b[1\ra", {chr(kEnter), chr('a')}},
    {"mode report is no key", "\x1b[?1036;1$y", {}},
    {"mode report between keys", "a\x1b[?1036;2$yb", {chr('a'), chr('b')}},
    {"private sequence with dollar swallowed", "\x1b[?1036;1$x", {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTable, ::testing::ValuesIn(kCases),
                         case_name<Case>);

// The terminal's answers about its modes arrive among the keys and are set apart.
struct ReportCase {
  const char* name;
  std::string bytes;
  // Mode and state pairs, in the order they arrive.
  std::vector<ModeReport> reports;
  std::vector<Key> keys;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class ModeReportTable : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ModeReportTable, SetsTheReportsApartFromTheKeys) {
  const ReportCase& c = GetParam();
  KeyDecoder decoder;
  decoder.feed(c.bytes);
  decoder.time_out();
  std::vector<ModeReport> reports;
  while (auto report = decoder.take_mode_report()) reports.push_back(*report);
  // Reports and keys are drained separately, so their order relative to each other is not checked,
  // only the order within each list.
  EXPECT_EQ(reports, c.reports);
  EXPECT_EQ(names(take_all(decoder)), names(c.keys));
}

// A report needs a question mark and exactly two numbers before "$y". The rows that break this
// expect both lists empty: a malformed reply must not leak its bytes as keys either.
const ReportCase kReportCases[] = {
    {"set", "\x1b[?1036;1$y", {{1036, 1}}, {}},
    {"reset", "\x1b[?1036;2$y", {{1036, 2}}, {}},
    {"not recognised", "\x1b[?1036;0$y", {{1036, 0}}, {}},
    {"permanently reset", "\x1b[?1036;4$y", {{1036, 4}}, {}},
    {"another mode", "\x1b[?2004;1$y", {{2004, 1}}, {}},
    {"between keys", "1\x1b[?1036;2$y\x1b[A", {{1036, 2}}, {chr('1'), ext(scan::kUp)}},
    {"two in a row", "\x1b[?1036;1$y\x1b[?1036;2$y", {{1036, 1}, {1036, 2}}, {}},
    {"no state", "\x1b[?1036$y", {}, {}},
    {"no mode", "\x1b[?;1$y", {}, {}},
    {"three numbers", "\x1b[?1036;1;2$y", {}, {}},
    {"no question mark", "\x1b[>1036;1$y", {}, {}},
    {"cut off", "\x1b[?1036;1$", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Replies, ModeReportTable, ::testing::ValuesIn(kReportCases),
                         case_name<ReportCase>);

TEST(KeyDecoder, ModeReportInPiecesWaitsForItsEnd) {
  KeyDecoder decoder;
  const std::string reply = "\x1b[?1036;1$y";
  for (char byte : reply) {
    // Runs before each byte, the closing 'y' included, so no shorter prefix may count as a report.
    EXPECT_FALSE(decoder.take_mode_report()) << "before " << byte;
    // The length is given because a single char has no terminating zero.
    decoder.feed(std::string_view(&byte, 1));
  }
  // No time_out() comes before this: the last byte alone completes the report.
  EXPECT_EQ(decoder.take_mode_report(), (ModeReport{1036, 1}));
  EXPECT_FALSE(decoder.holding());
  EXPECT_FALSE(decoder.has_key());
}

TEST(KeyDecoder, AltLettersGiveThePcScanCodes) {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  // One code per letter above, in the same order. The codes run on within a keyboard row and jump
  // between rows: 'p' is 25, 'a' is 30, 'l' is 38, 'z' is 44.
  const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(alt_scan_code(letters[i]), codes[i]) << letters[i];
    // The same code must also come out of the whole decoder, when the letter follows Esc.
    EXPECT_EQ(names(decode(std::string("\x1b") + letters[i])), names(std::vector<Key>{ext(codes[i])})) << letters[i];
  }
  EXPECT_EQ(alt_scan_code('1'), -1);
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  // Esc may still begin a sequence or an Alt key, so it is held and not yet offered as a key.
  EXPECT_FALSE(decoder.has_key());
  EXPECT_TRUE(decoder.holding());
  decoder.time_out();
  EXPECT_EQ(names(take_all(decoder)), names(std::vector<Key>{chr(kEsc)}));
  EXPECT_FALSE(decoder.holding());
}

TEST(KeyDecoder, EscAndALetterWithinTheTimeoutIsAnAltKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  decoder.feed("e");
  // The letter settles the Alt key at once, with no need of the timeout.
  EXPECT_FALSE(decoder.holding());
  EXPECT_EQ(names(take_all(decoder)), names(std::vector<Key>{ext(scan::kAltE)}));
}

TEST(KeyDecoder, EscThenALetterAfterTheTimeoutAreTwoKeys) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  // This call is the only difference from the test before: it turns the held Esc into a key, so
  // the letter stands alone.
  decoder.time_out();
  decoder.feed("e");
  EXPECT_EQ(names(take_all(decoder)), names(std::vector<Key>{chr(kEsc), chr('e')}));
}

TEST(KeyDecoder, SequencesSplitIntoPiecesAreJoined) {
  for (std::string sequence : {"\x1b[3~", "\x1bOP", "\x1b[11~", "\x1b[1;5A", "\xc3\xa5"}) {
    KeyDecoder decoder;
    for (char byte : sequence) {
      // Checked before every byte, so no key may appear until the last one is in.
      EXPECT_FALSE(decoder.has_key()) << sequence;
      decoder.feed(std::string_view(&byte, 1));
    }
    std::vector<Key> keys = take_all(decoder);
    // An assertion that stops the test, since keys[0] below must exist.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(is_extended(keys[0]));
    EXPECT_FALSE(decoder.holding());
  }
}

TEST(KeyDecoder, MetaBytes) {
  // 8-bit meta in a narrow locale: 0xE5 is Alt-e at once.
  EXPECT_EQ(names(decode("\xe5", false)), names(std::vector<Key>{ext(scan::kAltE)}));
  // 0xA9 without its top bit is 0x29, a closing bracket and not a letter, so no Alt key comes of
  // it.
  EXPECT_EQ(names(decode("\xa9", false)), names(std::vector<Key>{}));
  // In UTF-8 a lone 0xE5 could start a character: it is Alt-e once the wait runs
  // out, or when the next byte cannot continue a character.
  KeyDecoder decoder(true);
  decoder.feed("\xe5");
  EXPECT_TRUE(decoder.holding());
  decoder.time_out();
  EXPECT_EQ(names(take_all(decoder)), names(std::vector<Key>{ext(scan::kAltE)}));
  // '1' is 0x31, outside the continuation range 0x80 to 0xBF, so the held byte is settled and '1'
  // is still read as its own key.
  EXPECT_EQ(names(decode("\xe5" "1")), names(std::vector<Key>{ext(scan::kAltE), chr('1')}));
  // 0xC1 can never start UTF-8: Alt-A straight away.
  EXPECT_EQ(names(decode("\xc1")), names(std::vector<Key>{ext(30)}));
}

TEST(KeyDecoder, TerminalDescriptionSequences) {
  KeyDecoder decoder;
  decoder.add_sequence("\x1b[[[X", extended_key(scan::kF1));  // an odd terminal's F1
  decoder.add_sequence("\x1bOw", extended_key(scan::kDel));
  decoder.add_sequence("q", extended_key(scan::kUp));       // refused: a plain character
  // Fed without a timeout: the added sequences must complete on their own last byte, and the 'q'
  // right after must stay a character.
  decoder.feed("\x1b[[[X\x1bOwq");
  EXPECT_EQ(names(take_all(decoder)), names(std::vector<Key>{ext(scan::kF1), ext(scan::kDel), chr('q')}));

  // Waits while the bytes may still become the longer sequence.
  decoder.feed("\x1b[[[");
  EXPECT_FALSE(decoder.has_key());
  // The added sequence still works after an earlier use, also when it arrives in two pieces.
  decoder.feed("X");
  EXPECT_EQ(names(take_all(decoder)), names(std::vector<Key>{ext(scan::kF1)}));
}

TEST(KeyDecoder, DiscardForgetsEverything) {
  KeyDecoder decoder;
  // Two finished keys and one unfinished sequence, so that discard() has both kinds to drop.
  decoder.feed("ab\x1b[");
  decoder.discard();
  EXPECT_FALSE(decoder.has_key());
  EXPECT_FALSE(decoder.holding());
}

}  // namespace
}  // namespace tp
