#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "converter_recording.h"
#include "plinthar/conversion_commands.h"
#include "plinthar/form/converter_form.h"
#include "plinthar/form/form_table.h"
#include "plinthar/port_pins.h"

// Random sequences of what a user does to the window (typing into the three
// boxes, the three buttons, the eight pins), handed to the form as a window
// hands them, against a display that keeps what it was told. A core beside
// the form, given the same events, says which texts each event wrote. After
// every event: the display shows the state; no field was shown twice; and
// nothing was shown that the event did not change, a text that it did not
// write or a pin that ended where it began; and a screen reader was told
// once exactly when a click changed what the display shows. The form is watched only
// through its display, as a window watches it: what the display shows after
// every event is what the core beside it holds.
//
// PLINTHAR_PROPERTY_SEED replays one sequence; a failure prints its seed.

namespace plinthar::testing {
namespace {

constexpr std::size_t kTextFields = 4;
constexpr int kSequences = 200;
constexpr int kEventsPerSequence = 60;

struct Shown {
  std::array<std::string, kTextFields> texts;
  PinRow pins{};
  bool operator==(const Shown&) const = default;
};

// Keeps what each control shows and what was shown during the current event.
class ShownDisplay : public form::FieldDisplay {
 public:
  void ShowText(TextField field, const std::string& value) override {
    shown.texts.at(static_cast<std::size_t>(field)) = value;
    textsShown.push_back(field);
  }
  void ShowPin(int pin, bool set) override {
    shown.pins.at(static_cast<std::size_t>(pin)) = set;
    pinsShown.push_back(pin);
  }
  void Announce(const std::string& /*message*/) override { ++announced; }
  void StartEvent() {
    textsShown.clear();
    pinsShown.clear();
    announced = 0;
  }

  Shown shown;
  std::vector<TextField> textsShown;
  std::vector<int> pinsShown;
  int announced = 0;
};

// Notes which texts the core beside the form wrote during an event.
class WrittenTexts : public FieldListener {
 public:
  void TextWritten(TextField field, const std::string& /*value*/) override {
    written.at(static_cast<std::size_t>(field)) = true;
  }
  void PinWritten(int /*pin*/, bool /*set*/) override {}
  void StartEvent() { written = {}; }

  std::array<bool, kTextFields> written{};
};

// A sensible mixture: hexadecimal and decimal digits, the letters and signs
// people type by mistake, and now and then nothing or a long run.
std::string RandomText(std::mt19937& random) {
  static constexpr std::string_view kCharacters = "0123456789ABCDEFabcdefx -.G";
  const int length = std::uniform_int_distribution<int>(0, 6)(random) == 0
                         ? std::uniform_int_distribution<int>(0, 40)(random)
                         : std::uniform_int_distribution<int>(0, 4)(random);
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::string text;
  for (int i = 0; i < length; ++i) {
    text.push_back(kCharacters[pick(random)]);
  }
  return text;
}

struct Sequence {
  RecordingPlatform platform;
  form::ConverterForm form{platform};
  ShownDisplay display;
  RecordingPlatform besidePlatform;
  ConverterState beside{besidePlatform};
  WrittenTexts writes;
  Sequence() {
    form.Show(display);
    beside.SetListener(&writes);
  }
};

struct Event {
  std::string done;  // for reports
  bool typing;
};

// One user event, as a window hands it to the form, and the same operation
// on the core beside it.
Event RunEvent(Sequence& s, std::mt19937& random) {
  const int event = std::uniform_int_distribution<int>(0, 13)(random);
  if (event < 3) {
    // Typing: a new text, or one more character after what the box holds.
    static constexpr std::array kBoxes = {&form::Text3, &form::Text2, &form::Text1};
    static constexpr std::array kFields = {TextField::DecimalText, TextField::HexText,
                                           TextField::BinaryText};
    const auto index = static_cast<std::size_t>(event);
    std::string text = RandomText(random);
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
      text = s.beside.Text(kFields.at(index)) + text.substr(0, 1);
    }
    s.form.TextTyped(*kBoxes.at(index), text);
    s.beside.SetText(kFields.at(index), text);
    return {"type \"" + text + "\" into " + std::string(kBoxes.at(index)->name), true};
  }
  switch (event) {
    case 3:
      s.form.Click(form::Command1);
      ConvertHex(s.beside);
      return {"Command1", false};
    case 4:
      s.form.Click(form::Command2);
      ConvertDecimal(s.beside);
      return {"Command2", false};
    case 5:
      s.form.Click(form::Command3);
      ToggleAllPins(s.beside);
      return {"Command3", false};
    default: {
      const int pin = event - 6;
      s.form.Click(*form::kPinBoxes.at(static_cast<std::size_t>(pin)));
      s.beside.ClickPin(pin);
      return {form::kPinBoxes.at(static_cast<std::size_t>(pin))->name, false};
    }
  }
}

// The reasons the event broke the rule, empty when it kept it.
std::string Breaches(const Sequence& s, const PinRow& pinsBefore, const Shown& shownBefore,
                     bool typing) {
  std::string breaches;
  // An operation that changed what the window shows is announced once;
  // typing, and an operation that changed nothing, not at all.
  const int announcements = !typing && s.display.shown != shownBefore ? 1 : 0;
  if (s.display.announced != announcements) {
    breaches += "announced " + std::to_string(s.display.announced) + " times, not " +
                std::to_string(announcements) + "; ";
  }
  std::array<int, kTextFields> textTimes{};
  for (const TextField field : s.display.textsShown) {
    const auto index = static_cast<std::size_t>(field);
    if (++textTimes.at(index) == 2) {
      breaches += std::string(TextFieldName(field)) + " shown twice; ";
    }
    if (!s.writes.written.at(index)) {
      breaches += std::string(TextFieldName(field)) + " shown though not written; ";
    }
  }
  std::array<int, kPinCount> pinTimes{};
  for (const int pin : s.display.pinsShown) {
    const auto index = static_cast<std::size_t>(pin);
    if (++pinTimes.at(index) == 2) {
      breaches += "P" + std::to_string(pin) + " shown twice; ";
    }
    if (s.beside.Pin(pin) == pinsBefore.at(index)) {
      breaches += "P" + std::to_string(pin) + " shown though unchanged; ";
    }
  }
  // The form ran the event's one operation, as the core beside it did, and
  // shows every field as that core holds it.
  for (std::size_t field = 0; field < kTextFields; ++field) {
    const auto textField = static_cast<TextField>(field);
    if (s.display.shown.texts.at(field) != s.beside.Text(textField)) {
      breaches += std::string(TextFieldName(textField)) + " shows \"" +
                  s.display.shown.texts.at(field) + "\", the core beside holds \"" +
                  s.beside.Text(textField) + "\"; ";
    }
  }
  if (s.display.shown.pins != Pins(s.beside)) {
    breaches += "pins show " + PinPattern(s.display.shown.pins) + ", the core beside holds " +
                PinPattern(s.beside) + "; ";
  }
  return breaches;
}

// Empty when the sequence kept the rule, else the events up to the breach.
std::string RunSequence(std::uint32_t seed) {
  std::mt19937 random(seed);
  Sequence s;
  std::string events;
  for (int i = 0; i < kEventsPerSequence; ++i) {
    const PinRow pinsBefore = Pins(s.beside);
    const Shown shownBefore = s.display.shown;
    s.display.StartEvent();
    s.writes.StartEvent();
    const Event event = RunEvent(s, random);
    events += event.done;
    events += '\n';
    const std::string breaches = Breaches(s, pinsBefore, shownBefore, event.typing);
    if (!breaches.empty()) {
      events += "  -> ";
      return events + breaches;
    }
  }
  return {};
}

TEST(FieldRefreshProperty, EveryEventShowsItsChangesOnce) {
  std::vector<std::uint32_t> seeds;
  if (const char* fixed = std::getenv("PLINTHAR_PROPERTY_SEED")) {
    seeds.push_back(static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10)));
  } else {
    std::random_device device;
    for (int i = 0; i < kSequences; ++i) {
      seeds.push_back(device());
    }
  }
  for (const std::uint32_t seed : seeds) {
    const std::string failure = RunSequence(seed);
    if (!failure.empty()) {
      FAIL() << "seed " << seed << " (replay with PLINTHAR_PROPERTY_SEED=" << seed << "):\n"
             << failure;
    }
  }
}

}  // namespace
}  // namespace plinthar::testing
