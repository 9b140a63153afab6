/*
 * Keeps a FieldDisplay in step with a ConverterState as its listener. The constructor shows every
 * field and pin and then registers, and the destructor removes it. textShown_ and pinShown_ hold
 * what the display currently shows. A write while depth_ is zero is shown at once. During an
 * operation, text writes are only flagged, and ShowChanges then shows what changed and announces
 * the result once.
 */
#include "plinthar/form/field_refresh.h"

#include <cstddef>
#include <string>

#include "plinthar/converter_state.h"
#include "plinthar/form/announcement.h"

namespace plinthar::form {

FieldRefresh::FieldRefresh(ConverterState& state, FieldDisplay& display)
    : state_(state), display_(display) {
  for (std::size_t field = 0; field < kTextFieldCount; ++field) {
    const auto textField = static_cast<TextField>(field);
    textShown_.at(field) = state_.Text(textField);
    display_.ShowText(textField, textShown_.at(field));
  }
  for (int pin = 0; pin < kPinCount; ++pin) {
    pinShown_.at(static_cast<std::size_t>(pin)) = state_.Pin(pin);
    display_.ShowPin(pin, state_.Pin(pin));
  }
  state_.SetListener(this);
}

FieldRefresh::~FieldRefresh() {
  state_.SetListener(nullptr);
}

void FieldRefresh::TextWritten(TextField field, const std::string& value) {
  if (depth_ == 0) {
    textShown_.at(static_cast<std::size_t>(field)) = value;
    display_.ShowText(field, value);
    return;
  }
  textChanged_.at(static_cast<std::size_t>(field)) = true;
}

void FieldRefresh::PinWritten(int pin, bool /*set*/) {
  if (depth_ == 0) {
    ShowPinIfChanged(pin);
  }
  // During an operation the pins are compared with their boxes at its end.
}

void FieldRefresh::ShowChanges() {
  const std::string captionBefore =
      textShown_.at(static_cast<std::size_t>(TextField::ToggleCaption));
  bool changed = false;
  for (std::size_t field = 0; field < kTextFieldCount; ++field) {
    if (textChanged_.at(field)) {
      textChanged_.at(field) = false;
      const auto textField = static_cast<TextField>(field);
      const std::string& text = state_.Text(textField);
      if (text != textShown_.at(field)) {
        changed = true;
        textShown_.at(field) = text;
      }
      display_.ShowText(textField, text);
    }
  }
  for (int pin = 0; pin < kPinCount; ++pin) {
    // The call comes first so that every pin is compared and shown; with changed first, the pins
    // after the first change would be skipped.
    changed = ShowPinIfChanged(pin) || changed;
  }
  if (changed) {
    display_.Announce(ResultAnnouncement(state_, captionBefore));
  }
}

bool FieldRefresh::ShowPinIfChanged(int pin) {
  bool& shown = pinShown_.at(static_cast<std::size_t>(pin));
  if (state_.Pin(pin) == shown) {
    return false;
  }
  shown = state_.Pin(pin);
  display_.ShowPin(pin, shown);
  return true;
}

}  // namespace plinthar::form
