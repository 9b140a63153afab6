#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plinthar/converter_state.h"

namespace plinthar::form {

// A value longer than this many characters is announced by its length: a
// pasted million digits read out one by one would hold the screen reader for
// hours.
inline constexpr std::size_t kLongestSpokenValue = 40;

// What a screen reader says once an operation has changed what the window
// shows, built from what the boxes show now, in the window's language and
// with the boxes named as the form names them:
//
//   二进制 111111，十六进制 0x3F，十制制数 63
//
// Cleared boxes and pins are said to be cleared, and a new caption of
// Command3 is said after the values, since the button is named by it. The
// window decides nothing of this; it only delivers the text.
std::string ResultAnnouncement(const ConverterState& state, std::string_view captionBefore);

}  // namespace plinthar::form
