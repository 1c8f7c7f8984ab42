#pragma once
// Keys as the program holds them: an ordinary key is one character; an
// extended key is the character 0 followed by its scan code.
#include <array>
#include <string>

namespace tp {

using Key = std::string;

inline Key ordinary_key(char c) { return Key(1, c); }
inline Key extended_key(int scan_code) {
  Key key(2, '\0');
  key[1] = static_cast<char>(scan_code);
  return key;
}
inline bool is_extended(const Key& key) { return key.size() == 2 && key[0] == '\0'; }
inline int scan_code(const Key& key) { return is_extended(key) ? static_cast<unsigned char>(key[1]) : -1; }

// Scan codes of the extended keys the screens know.
namespace scan {
constexpr int kShiftTab = 15;
constexpr int kAltQ = 16;
constexpr int kAltE = 18;
constexpr int kAltR = 19;
constexpr int kAltS = 31;
constexpr int kAltD = 32;
constexpr int kF1 = 59;
constexpr int kUp = 72;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kDown = 80;
constexpr int kDel = 83;
}  // namespace scan

// The PC's Alt scan code of a letter (either case), or -1 for anything else.
inline int alt_scan_code(char letter) {
  // The PC's scan codes follow the keyboard rows: QWERTYUIOP, ASDFGHJKL, ZXCVBNM.
  static constexpr int kCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return kCodes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kCodes[letter - 'A'];
  return -1;
}

// Ordinary key codes.
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kEnter = 13;
constexpr char kEsc = 27;

// Ctrl-E, Ctrl-S, Ctrl-Q, Ctrl-D and Ctrl-R as the Alt key of the same letter; any
// other key as it is. Some terminals keep Alt-E or Alt-S for a menu or a scrollback
// search, none of them these Ctrl keys. The screens know only the Alt keys; Backend passes
// every device's keys through here.
inline Key ctrl_twin_as_alt(Key key) {
  struct Twin {
    char control;
    int alt_scan_code;
  };
  static constexpr std::array<Twin, 5> kTwins = {{
      {'E' & 0x1f, scan::kAltE},
      {'S' & 0x1f, scan::kAltS},
      {'Q' & 0x1f, scan::kAltQ},
      {'D' & 0x1f, scan::kAltD},
      {'R' & 0x1f, scan::kAltR},
  }};
  if (key.size() != 1) return key;
  for (const Twin& twin : kTwins) {
    if (key[0] == twin.control) return extended_key(twin.alt_scan_code);
  }
  return key;
}

}  // namespace tp
