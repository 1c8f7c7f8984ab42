#pragma once
// The web page's keyboard: a browser keydown event as the program's key. The page
// takes the keys the program has a use for and keeps the browser from acting on
// them; every other key stays the browser's (Ctrl-F, Ctrl-P, F5, F11, F12 work as
// in any page).
#include <optional>
#include <string_view>

#include "console/keys.h"

namespace tp {

struct BrowserModifiers {
  bool shift = false, ctrl = false, alt = false, meta = false;
};

// The program's key for a browser keydown event (KeyboardEvent.code, KeyboardEvent.key
// and its modifiers), or nothing when the key is the browser's to keep.
std::optional<Key> browser_key(std::string_view code, std::string_view key, BrowserModifiers modifiers);

// Keys cross the boundary between the page's script and the program as numbers: an
// ordinary key is its byte (0-255), an extended key 256 + its scan code, no key -1.
int key_number(const std::optional<Key>& key);
// Nothing for -1 and for any number that is no key's.
std::optional<Key> key_from_number(int number);

// The modifiers as the page passes them, one bit each in an int.
namespace modifier_bit {
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kMeta = 8;
}  // namespace modifier_bit

BrowserModifiers modifiers_from_bits(int bits);

// browser_key() for the page's glue: the event in, the key's number out.
int browser_key_number(std::string_view code, std::string_view key, int modifier_bits);

}  // namespace tp
