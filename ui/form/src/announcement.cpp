/*
 * Builds the sentence announced after an operation: the fixed cleared message when no pin is set
 * and all three number boxes are empty, otherwise each box's accessible name and value in reading
 * order, followed in both cases by the toggle button's old and new caption if that caption differs
 * from captionBefore.
 */
#include "plinthar/form/announcement.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "plinthar/converter_state.h"
#include "plinthar/form/form_table.h"

namespace plinthar::form {

namespace {

constexpr std::string_view kSeparator = "，";

// Characters, not bytes: every byte but a UTF-8 continuation byte starts one.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; }));
}

// The separator goes only before the second and later parts, and a value longer than
// kLongestSpokenValue characters is spoken as its count.
void AppendValue(std::string& message, const ControlSpec& box, std::string_view value) {
  if (!message.empty()) {
    message += kSeparator;
  }
  message += box.accessibleName;
  message += ' ';
  if (value.empty()) {
    message += "空";
  } else if (const std::size_t length = CharacterCount(value); length > kLongestSpokenValue) {
    message += "共 " + std::to_string(length) + " 个字符";
  } else {
    message += value;
  }
}

bool AllCleared(const ConverterState& state) {
  for (int pin = 0; pin < kPinCount; ++pin) {
    if (state.Pin(pin)) {
      return false;
    }
  }
  return state.BinaryText().empty() && state.HexText().empty() && state.DecimalText().empty();
}

}  // namespace

std::string ResultAnnouncement(const ConverterState& state, std::string_view captionBefore) {
  std::string message;
  if (AllCleared(state)) {
    message = "引脚和数字框已清空";
  } else {
    // In the order of the example a user reads off the port: the digits,
    // then hexadecimal, then decimal.
    AppendValue(message, ControlShowing(TextField::BinaryText), state.BinaryText());
    AppendValue(message, ControlShowing(TextField::HexText), state.HexText());
    AppendValue(message, ControlShowing(TextField::DecimalText), state.DecimalText());
  }
  if (state.ToggleCaption() != captionBefore) {
    message += kSeparator;
    message += "按钮 ";
    message += captionBefore;
    message += " 改为 ";
    message += state.ToggleCaption();
  }
  return message;
}

}  // namespace plinthar::form
