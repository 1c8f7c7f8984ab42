#include "console/web/browser_keys.h"

#include <array>

namespace tp {

namespace {

constexpr int kExtendedBase = 256;

// "KeyA".."KeyZ" name the key by its place on the keyboard, the same on every layout.
std::optional<char> code_letter(std::string_view code) {
  if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z') return std::nullopt;
  return code[3];
}

// One printable ASCII character; the browser has already applied Shift and AltGr.
std::optional<Key> printable(std::string_view key) {
  if (key.size() != 1 || key[0] < 32 || key[0] > 126) return std::nullopt;
  return ordinary_key(key[0]);
}

// The keys with names that the screens know. Matched by `key`, not `code`: the keypad
// with NumLock off sends code "Numpad8" and key "ArrowUp".
std::optional<Key> named_key(std::string_view key, bool shift) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static const std::array<Named, 9> kNamed = {{
      {"ArrowUp", extended_key(scan::kUp)},
      {"ArrowDown", extended_key(scan::kDown)},
      {"ArrowLeft", extended_key(scan::kLeft)},
      {"ArrowRight", extended_key(scan::kRight)},
      {"Delete", extended_key(scan::kDel)},
      {"F1", extended_key(scan::kF1)},
      {"Enter", ordinary_key(kEnter)},
      {"Escape", ordinary_key(kEsc)},
      {"Backspace", ordinary_key(kBackspace)},
  }};
  if (key == "Tab") return shift ? extended_key(scan::kShiftTab) : ordinary_key(kTab);
  for (const Named& named : kNamed) {
    if (named.name == key) return named.key;
  }
  return std::nullopt;
}

bool is_arrow(const Key& key) {
  int code = scan_code(key);
  return code == scan::kUp || code == scan::kDown || code == scan::kLeft || code == scan::kRight;
}

}  // namespace

std::optional<Key> browser_key(std::string_view code, std::string_view key, BrowserModifiers modifiers) {
  // Cmd on macOS and the Windows key belong to the system and the browser.
  if (modifiers.meta) return std::nullopt;
  // AltGr on Windows reports Ctrl and Alt both; `key` is the character it makes.
  if (modifiers.ctrl && modifiers.alt) return printable(key);
  if (modifiers.ctrl) {
    // Only the Ctrl letters that Backend makes into Alt keys; the rest are the browser's.
    std::optional<char> letter = code_letter(code);
    if (!letter) return std::nullopt;
    Key control = ordinary_key(static_cast<char>(*letter & 0x1f));
    if (!is_extended(ctrl_twin_as_alt(control))) return std::nullopt;
    return control;
  }
  std::optional<Key> named = named_key(key, modifiers.shift);
  if (modifiers.alt) {
    // By `code`: macOS Option-E gives the dead key "´" as `key`, yet code "KeyE".
    if (std::optional<char> letter = code_letter(code)) return extended_key(alt_scan_code(*letter));
    // Alt-Left and Alt-Right are the browser's back and forward; the screens want them.
    if (named && is_arrow(*named)) return named;
    return std::nullopt;
  }
  if (named) return named;
  return printable(key);
}

int key_number(const std::optional<Key>& key) {
  if (!key) return -1;
  if (is_extended(*key)) return kExtendedBase + scan_code(*key);
  if (key->size() == 1) return static_cast<unsigned char>((*key)[0]);
  return -1;  // a string that is no key
}

std::optional<Key> key_from_number(int number) {
  if (number >= 0 && number < kExtendedBase) return ordinary_key(static_cast<char>(number));
  if (number >= kExtendedBase && number < 2 * kExtendedBase) return extended_key(number - kExtendedBase);
  return std::nullopt;
}

BrowserModifiers modifiers_from_bits(int bits) {
  return {(bits & modifier_bit::kShift) != 0, (bits & modifier_bit::kCtrl) != 0, (bits & modifier_bit::kAlt) != 0,
          (bits & modifier_bit::kMeta) != 0};
}

int browser_key_number(std::string_view code, std::string_view key, int modifier_bits) {
  return key_number(browser_key(code, key, modifiers_from_bits(modifier_bits)));
}

}  // namespace tp
