// The web page's keyboard: browser keydown events as the program's keys, and the
// numbers keys travel as between the page's script and the program.
#include "console/web/browser_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace tp {
namespace {

// Both sides of a comparison go through this text, so a failure prints readable keys instead of
// raw control bytes: Enter reads "chr 13", the up arrow "ext 72" and an empty optional "nothing".
std::string describe(const std::optional<Key>& key) {
  if (!key) return "nothing";
  if (is_extended(*key)) return "ext " + std::to_string(scan_code(*key));
  std::string text = "chr";
  // Without the cast a byte past 127 would print as a negative number where char is signed: '\x80'
  // as -128 instead of 128.
  for (char c : *key) text += " " + std::to_string(static_cast<unsigned char>(c));
  return text;
}

constexpr BrowserModifiers kNone{};
constexpr BrowserModifiers kShift{.shift = true};
constexpr BrowserModifiers kCtrl{.ctrl = true};
constexpr BrowserModifiers kAlt{.alt = true};
// Designated initializers have to follow the order of the members, hence shift before ctrl here
// although the name says it the other way round.
constexpr BrowserModifiers kCtrlShift{.shift = true, .ctrl = true};
constexpr BrowserModifiers kAltShift{.shift = true, .alt = true};
// Browsers on Windows report AltGr as Ctrl and Alt held together, so this pair has to be told
// apart from either modifier alone.
constexpr BrowserModifiers kAltGr{.ctrl = true, .alt = true};
constexpr BrowserModifiers kMeta{.meta = true};
constexpr BrowserModifiers kMetaAlt{.alt = true, .meta = true};

// These two return an optional so that a table can hold a key or kNothing in the same column.
std::optional<Key> ext(int code) { return extended_key(code); }
std::optional<Key> chr(char c) { return ordinary_key(c); }
const std::optional<Key> kNothing;

TEST(BrowserKeys, EachEventGivesTheProgramsKeyOrLeavesItToTheBrowser) {
  // `code` names the physical key and `key` what the layout makes of it, as in a browser's keydown
  // event. Rows where the two disagree pin down which one decides: plain "KeyY" with "z" must give
  // z, while Alt on "KeyQ" with "a" must give Alt-Q.
  struct Case {
    const char* what;
    const char* code;
    const char* key;
    BrowserModifiers modifiers;
    std::optional<Key> expected;
  };
  // Modifiers decide before the key does. With Meta held nothing is taken; Ctrl with Alt lets
  // through a printable ASCII character but no arrow; Ctrl alone takes only E, S, Q, D and R; Alt
  // alone takes letters and arrows. A control byte is the capital's low five bits: 'E' is 69, and
  // 69 & 0x1f is 5. A new key needs a row for each modifier that treats it differently.
  const Case cases[] = {
      // Characters, with Shift already in `key`.
      {"lower case letter", "KeyA", "a", kNone, chr('a')},
      {"upper case letter", "KeyA", "A", kShift, chr('A')},
      {"Caps Lock letter", "KeyQ", "Q", kNone, chr('Q')},
      {"layout's letter, not the code's", "KeyY", "z", kNone, chr('z')},
      {"space, the first printable", "Space", " ", kNone, chr(' ')},
      {"tilde, the last printable", "Backquote", "~", kShift, chr('~')},
      {"the help key", "Slash", "?", kShift, chr('?')},
      {"digit", "Digit7", "7", kNone, chr('7')},
      {"keypad digit, NumLock on", "Numpad8", "8", kNone, chr('8')},
      {"accented letter", "KeyE", "\xc3\xa9", kNone, kNothing},
      {"euro sign", "KeyE", "\xe2\x82\xac", kNone, kNothing},
      {"dead key", "BracketLeft", "Dead", kNone, kNothing},
      {"unidentified", "", "Unidentified", kNone, kNothing},
      {"Shift alone", "ShiftLeft", "Shift", kShift, kNothing},
      {"Ctrl alone", "ControlLeft", "Control", kCtrl, kNothing},
      {"Alt alone", "AltLeft", "Alt", kAlt, kNothing},
      {"Meta alone", "MetaLeft", "Meta", kMeta, kNothing},
      {"Caps Lock alone", "CapsLock", "CapsLock", kNone, kNothing},

      // Named keys, by `key`.
      {"up", "ArrowUp", "ArrowUp", kNone, ext(scan::kUp)},
      {"down", "ArrowDown", "ArrowDown", kNone, ext(scan::kDown)},
      {"left", "ArrowLeft", "ArrowLeft", kNone, ext(scan::kLeft)},
      {"right", "ArrowRight", "ArrowRight", kNone, ext(scan::kRight)},
      {"shifted right", "ArrowRight", "ArrowRight", kShift, ext(scan::kRight)},
      {"keypad up, NumLock off", "Numpad8", "ArrowUp", kNone, ext(scan::kUp)},
      {"keypad point, NumLock off", "NumpadDecimal", "Delete", kNone, ext(scan::kDel)},
      {"Delete", "Delete", "Delete", kNone, ext(scan::kDel)},
      {"F1", "F1", "F1", kNone, ext(scan::kF1)},
      {"shifted F1", "F1", "F1", kShift, ext(scan::kF1)},
      {"Enter", "Enter", "Enter", kNone, chr(kEnter)},
      {"keypad Enter", "NumpadEnter", "Enter", kNone, chr(kEnter)},
      {"shifted Enter", "Enter", "Enter", kShift, chr(kEnter)},
      {"Escape", "Escape", "Escape", kNone, chr(kEsc)},
      {"Tab", "Tab", "Tab", kNone, chr(kTab)},
      {"Shift-Tab", "Tab", "Tab", kShift, ext(scan::kShiftTab)},
      {"Backspace", "Backspace", "Backspace", kNone, chr(kBackspace)},
      {"F2", "F2", "F2", kNone, kNothing},
      {"F5, reload", "F5", "F5", kNone, kNothing},
      {"F11, full screen", "F11", "F11", kNone, kNothing},
      {"F12, developer tools", "F12", "F12", kNone, kNothing},
      {"Home", "Home", "Home", kNone, kNothing},
      {"End", "End", "End", kNone, kNothing},
      {"Page Up", "PageUp", "PageUp", kNone, kNothing},
      {"Page Down", "PageDown", "PageDown", kNone, kNothing},
      {"Insert", "Insert", "Insert", kNone, kNothing},

      // Alt with a letter, by `code`: every layout and macOS's Option agree on it.
      {"Alt-A", "KeyA", "a", kAlt, ext(30)},
      {"Alt-Z", "KeyZ", "z", kAlt, ext(44)},
      {"Alt-E", "KeyE", "e", kAlt, ext(scan::kAltE)},
      {"Alt-Shift-E", "KeyE", "E", kAltShift, ext(scan::kAltE)},
      {"macOS Option-E, a dead key", "KeyE", "Dead", kAlt, ext(scan::kAltE)},
      {"macOS Option-S", "KeyS", "\xc3\x9f", kAlt, ext(scan::kAltS)},
      {"Alt at the Q of an AZERTY keyboard", "KeyQ", "a", kAlt, ext(scan::kAltQ)},
      {"Alt-1", "Digit1", "1", kAlt, kNothing},
      {"Alt-minus", "Minus", "-", kAlt, kNothing},
      {"Alt-left, the browser's back", "ArrowLeft", "ArrowLeft", kAlt, ext(scan::kLeft)},
      {"Alt-right, the browser's forward", "ArrowRight", "ArrowRight", kAlt, ext(scan::kRight)},
      {"Alt-up", "ArrowUp", "ArrowUp", kAlt, ext(scan::kUp)},
      {"Alt-Shift-down", "ArrowDown", "ArrowDown", kAltShift, ext(scan::kDown)},
      {"Alt-Enter", "Enter", "Enter", kAlt, kNothing},
      {"Alt-F1", "F1", "F1", kAlt, kNothing},
      {"Alt-Tab", "Tab", "Tab", kAlt, kNothing},

      // Ctrl: only the twins of the Alt keys, as their control bytes.
      {"Ctrl-E", "KeyE", "e", kCtrl, chr('E' & 0x1f)},
      {"Ctrl-S", "KeyS", "s", kCtrl, chr('S' & 0x1f)},
      {"Ctrl-Q", "KeyQ", "q", kCtrl, chr('Q' & 0x1f)},
      {"Ctrl-D", "KeyD", "d", kCtrl, chr('D' & 0x1f)},
      {"Ctrl-R", "KeyR", "r", kCtrl, chr('R' & 0x1f)},
      {"Ctrl-Shift-R", "KeyR", "R", kCtrlShift, chr('R' & 0x1f)},
      {"Ctrl at the D of a Dvorak keyboard", "KeyD", "e", kCtrl, chr('D' & 0x1f)},
      {"Ctrl-F, the browser's find", "KeyF", "f", kCtrl, kNothing},
      {"Ctrl-P, the browser's print", "KeyP", "p", kCtrl, kNothing},
      {"Ctrl-C", "KeyC", "c", kCtrl, kNothing},
      {"Ctrl-W", "KeyW", "w", kCtrl, kNothing},
      {"Ctrl-up", "ArrowUp", "ArrowUp", kCtrl, kNothing},
      {"Ctrl-Enter", "Enter", "Enter", kCtrl, kNothing},
      {"Ctrl-Tab", "Tab", "Tab", kCtrl, kNothing},
      {"Ctrl-5", "Digit5", "5", kCtrl, kNothing},

      // Ctrl and Alt together: AltGr's character.
      {"AltGr-Q on a German keyboard", "KeyQ", "@", kAltGr, chr('@')},
      {"AltGr-7 on a German keyboard", "Digit7", "{", kAltGr, chr('{')},
      {"AltGr-E, the euro sign", "KeyE", "\xe2\x82\xac", kAltGr, kNothing},
      {"AltGr dead key", "Equal", "Dead", kAltGr, kNothing},
      {"Ctrl-Alt-up", "ArrowUp", "ArrowUp", kAltGr, kNothing},

      // Cmd and the Windows key: never the program's.
      {"Cmd-S", "KeyS", "s", kMeta, kNothing},
      {"Cmd-Option-E", "KeyE", "Dead", kMetaAlt, kNothing},
      {"Cmd-up", "ArrowUp", "ArrowUp", kMeta, kNothing},
  };
  // The loop uses EXPECT rather than ASSERT, so one wrong row doesn't hide the rest, and `what`
  // names the row that failed.
  for (const Case& c : cases) {
    EXPECT_EQ(describe(browser_key(c.code, c.key, c.modifiers)), describe(c.expected)) << c.what;
  }
}

// One int carries all three outcomes: an ordinary key is its byte, 0 to 255; an extended key is
// 256 plus its scan code, 256 to 511; no key is -1. The up arrow, scan code 72, travels as 328.
TEST(BrowserKeyNumbers, OrdinaryAndExtendedKeysAndNoKeySurviveTheRoundTrip) {
  struct Case {
    std::optional<Key> key;
    int number;
  };
  // The rows sit on the edges of the ranges, where an error would make two keys share a number:
  // character 0 must stay 0 while extended code 0 is 256, and character 255 must stay just below
  // it.
  const Case cases[] = {
      {chr('\0'), 0},
      {chr('E' & 0x1f), 5},
      {chr(kEnter), 13},
      {chr('a'), 97},
      {chr('\x80'), 128},  // bytes past 127 are not negative
      {chr('\xff'), 255},
      {ext(0), 256},
      {ext(scan::kShiftTab), 256 + 15},
      {ext(scan::kUp), 256 + 72},
      {ext(255), 511},
      {kNothing, -1},
  };
  // Both directions are checked against the written number, not just against each other, since two
  // functions with the same mistake would still undo one another.
  for (const Case& c : cases) {
    EXPECT_EQ(key_number(c.key), c.number) << describe(c.key);
    EXPECT_EQ(describe(key_from_number(c.number)), describe(c.key)) << c.number;
  }
}

TEST(BrowserKeyNumbers, NumbersOutsideTheKeysAndStringsThatAreNoKeyAreNothing) {
  // -2 and 512 lie just outside the valid -1 to 511; INT_MIN and INT_MAX check that the range test
  // holds at the extremes of int.
  for (int number : {-2, 512, 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(describe(key_from_number(number)), "nothing") << number;
  }
  // The explicit lengths matter for the last key, whose first byte is NUL: built from the bare
  // literal it would end there and be empty. Its second byte, 0x48, is 72, the up arrow's scan
  // code, so it and the key before it are near misses of a real one.
  for (const Key& not_a_key : {Key(), Key("ab"), Key("\x01\x48", 2), Key("\0\x48\x01", 3)}) {
    EXPECT_EQ(key_number(not_a_key), -1) << describe(not_a_key);
  }
}

TEST(BrowserKeyNumbers, ThePageGivesTheModifiersAsBitsAndTakesTheKeyAsANumber) {
  struct Bits {
    int bits;
    BrowserModifiers modifiers;
  };
  // Naming Bits in the first element gives the list its type; the other braces can't be deduced by
  // themselves. The bits add up: 6 is 2 + 4, Ctrl with Alt, and 15 is all four. In the last row,
  // 16 | 4 is 20, and the unknown bit 16 must be ignored, leaving Alt.
  for (const auto& [bits, modifiers] : {Bits{0, kNone}, {1, kShift}, {2, kCtrl}, {4, kAlt}, {8, kMeta},
                                        {6, kAltGr}, {15, {true, true, true, true}}, {16 | 4, kAlt}}) {
    BrowserModifiers made = modifiers_from_bits(bits);
    // Comparing member by member shows which modifier went wrong, and needs no equality operator
    // on the struct.
    EXPECT_EQ(made.shift, modifiers.shift) << bits;
    EXPECT_EQ(made.ctrl, modifiers.ctrl) << bits;
    EXPECT_EQ(made.alt, modifiers.alt) << bits;
    EXPECT_EQ(made.meta, modifiers.meta) << bits;
  }
  struct Case {
    const char* code;
    const char* key;
    int bits;
    int number;
  };
  // These rows run from the raw event to the number in one call, so the expected values combine
  // the rules tested separately above: Shift-Tab is 256 + 15, or 271, Ctrl-E is 5, and events left
  // to the browser, such as Ctrl-F, are -1. The named modifier bits are used here, where the loop
  // above writes the plain values, so the two loops together tie the names to their numbers.
  for (const Case& c : {Case{"KeyA", "A", modifier_bit::kShift, 'A'},
                        {"KeyE", "Dead", modifier_bit::kAlt, 256 + scan::kAltE},
                        {"KeyE", "e", modifier_bit::kCtrl, 'E' & 0x1f},
                        {"Tab", "Tab", modifier_bit::kShift, 256 + scan::kShiftTab},
                        {"KeyF", "f", modifier_bit::kCtrl, -1},
                        {"KeyS", "s", modifier_bit::kMeta, -1}}) {
    EXPECT_EQ(browser_key_number(c.code, c.key, c.bits), c.number) << c.code << " " << c.bits;
  }
}

}  // namespace
}  // namespace tp
