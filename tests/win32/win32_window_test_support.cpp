/*
 * Drives the main window inside the test process so that input behaves as it does in the program.
 * A Form opens the window, sometimes in a temporary folder of its own. It subclasses the three
 * boxes to count the WM_SETTEXT each one receives. Each action posts keyboard or mouse messages to
 * the window and then pumps them through the program's own dispatch. The results are read back
 * from control texts, check states and focus identifiers. A MessageBoxCatcher hooks window
 * activation on this thread, records each dialog box as it activates and answers it with OK.
 */
#include "win32_window_test_support.h"

#include <commctrl.h>

#include <atomic>
#include <cstring>
#include <string_view>

#include "control_ids.h"
#include "form_controls_by_name.h"
#include "message_loop.h"

namespace plinthar::testing {

namespace {

constexpr std::array<const char*, 3> kBoxes{"Text1", "Text2", "Text3"};

std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 256> name{};
  const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return {name.data(), static_cast<std::size_t>(length)};
}

// The key's scan code in bits 16 … 23 and a repeat count of 1, as the
// keyboard driver reports a key.
LPARAM KeyDownBits(WPARAM key) {
  // The repeat count of 1 goes in the low word and the scan code goes in bits 16 and up, so the
  // dialog manager sees a normal key stroke.
  return static_cast<LPARAM>(1U | (MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16U));
}

LPARAM KeyUpBits(WPARAM key) {
  // 0xC0000000 sets bit 30 (the key was down) and bit 31 (the key is being released), which
  // WM_KEYUP carries.
  return static_cast<LPARAM>(static_cast<unsigned long long>(KeyDownBits(key)) | 0xC0000000U);
}

// Changes only this thread's keyboard state, so that GetKeyState reports Shift held (high bit
// 0x80) while the posted Tab is dispatched.
void SetShift(bool down) {
  std::array<BYTE, 256> keys{};
  GetKeyboardState(keys.data());
  keys.at(VK_SHIFT) = down ? 0x80 : 0;
  SetKeyboardState(keys.data());
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  // The process id keeps parallel test processes apart, and the atomic serial keeps folders within
  // one process apart.
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          ("plinthar-win32-test-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(serial++));
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void Pump(HWND window) {
  MSG message{};
  // Never blocks: it stops once the queue is empty, and messages posted during dispatch are
  // handled in the same loop.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    win32::DispatchFormMessage(window, message);
  }
}

std::wstring TextOf(HWND control) {
  // One extra unit makes room for the terminating null that GetWindowTextW writes. The resize then
  // keeps only the characters actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

RECT RectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The rectangle's two corners are converted as two points, from screen coordinates to the
  // parent's client coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The folder is emplaced during member initialisation, so its path exists before Open creates the
// window there.
Form::Form() : ownFolder_(std::in_place) {
  Open(ownFolder_->Path());
}

Form::Form(const std::filesystem::path& folder) {
  Open(folder);
}

Form::Form(const std::filesystem::path& folder, const win32::DpiFunctions& dpiFunctions) {
  Open(folder, dpiFunctions);
}

Form::Form(const win32::AnnouncementFunctions& announcementFunctions) : ownFolder_(std::in_place) {
  Open(ownFolder_->Path(), win32::DpiFunctions::OfSystem(), &announcementFunctions);
}

void Form::Open(const std::filesystem::path& folder, const win32::DpiFunctions& dpiFunctions,
                const win32::AnnouncementFunctions* announcementFunctions) {
  window_.emplace(GetModuleHandleW(nullptr), folder / "LCD.BMP", win32::MainWindow::MonitorWorkArea,
                  dpiFunctions, announcementFunctions);
  for (std::size_t box = 0; box < kBoxes.size(); ++box) {
    // Subclass id 1 carries a pointer into shown_, whose index matches kBoxes, so CountShown can
    // increment that box's count.
    SetWindowSubclass(Control(kBoxes.at(box)), CountShown, 1,
                      reinterpret_cast<DWORD_PTR>(&shown_.at(box)));
  }
  // Showing, activating and pumping settle creation and initial focus before the first step of a
  // test.
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  Pump(Handle());
}

Form::~Form() {
  for (const char* box : kBoxes) {
    RemoveWindowSubclass(Control(box), CountShown, 1);
  }
  // The subclasses are removed before the window is destroyed. The drain afterwards swallows the
  // WM_QUIT that closing posts.
  window_.reset();
  // The closed window asked the program to end; a test goes on.
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
  }
}

LRESULT CALLBACK Form::CountShown(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR /*id*/, DWORD_PTR count) {
  // Only WM_SETTEXT counts. Typing edits the text inside the control without this message, so the
  // count reflects writes by the window alone.
  if (message == WM_SETTEXT) {
    ++*reinterpret_cast<int*>(count);
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

namespace {

struct ControlSearch {
  int id;
  HWND found;
};

// A named callback rather than a lambda: a 32-bit WNDENUMPROC is stdcall,
// which a lambda's conversion cannot give.
BOOL CALLBACK MatchControlId(HWND child, LPARAM data) {
  auto* wanted = reinterpret_cast<ControlSearch*>(data);
  if (GetDlgCtrlID(child) != wanted->id) {
    return TRUE;
  }
  wanted->found = child;
  // FALSE stops the enumeration at the first match. When no child matches, found stays nullptr.
  return FALSE;
}

// The window's control with that identifier, found as a user's tools find
// it: among all the windows within the window, the frame's children too.
HWND ControlWithId(HWND window, int id) {
  ControlSearch search{id, nullptr};
  // EnumChildWindows descends into grandchildren as well, so controls inside a frame are found
  // too.
  EnumChildWindows(window, MatchControlId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

HWND Form::Control(const char* name) const {
  const form::ControlSpec* spec = ControlNamed(name);
  // A name that is not in the form's specification yields nullptr without any search.
  return spec == nullptr ? nullptr : ControlWithId(Handle(), win32::ControlId(*spec));
}

HWND Form::Pin(int pin) const {
  return ControlWithId(Handle(),
                       win32::ControlId(*form::kPinBoxes.at(static_cast<std::size_t>(pin))));
}

std::string Form::FocusName() const {
  const form::ControlSpec* spec = win32::ControlWithId(GetDlgCtrlID(GetFocus()));
  // An identifier that matches no specification gives "", as does no focus at all.
  return spec == nullptr ? "" : spec->name;
}

int Form::ShownPins() const {
  int pins = 0;
  for (int pin = 0; pin < 8; ++pin) {
    if (SendMessageW(Pin(pin), BM_GETCHECK, 0, 0) == BST_CHECKED) {
      // For example, pins 0 and 5 ticked give 0x21, which is 33.
      pins |= 1 << pin;
    }
  }
  return pins;
}

std::array<std::wstring, 3> Form::Texts() const {
  return {TextOf(Control("Text1")), TextOf(Control("Text2")), TextOf(Control("Text3"))};
}

void Form::Press(WPARAM key, bool shift) const {
  if (shift) {
    SetShift(true);
  }
  HWND focus = GetFocus();
  // The messages are posted rather than sent, so they reach the window through Pump and the
  // program's dispatch as real input does. Shift is released only after the pump.
  PostMessageW(focus, WM_KEYDOWN, key, KeyDownBits(key));
  PostMessageW(focus, WM_KEYUP, key, KeyUpBits(key));
  Pump(Handle());
  if (shift) {
    SetShift(false);
  }
}

void Form::Type(const char* box, const std::wstring& text) const {
  SetFocus(Control(box));
  // End puts the cursor after the existing text, so the new text is appended.
  Press(VK_END);
  TypeHere(text);
}

void Form::TypeHere(const std::wstring& text) const {
  HWND focus = GetFocus();
  for (const wchar_t character : text) {
    // One WM_CHAR is posted per UTF-16 unit, so a character beyond U+FFFF arrives as two messages.
    // An lParam of 1 is a repeat count of 1.
    PostMessageW(focus, WM_CHAR, character, 1);
  }
  Pump(Handle());
}

void Form::Paste(const char* box, const std::wstring& text) const {
  // The size includes the terminating null: 40,001 characters take 80,004 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(data), text.c_str(), bytes);
  GlobalUnlock(data);
  OpenClipboard(Handle());
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, data);  // the clipboard owns the data now
  CloseClipboard();
  HWND edit = Control(box);
  SetFocus(edit);
  SendMessageW(edit, WM_PASTE, 0, 0);
  Pump(Handle());
}

void Form::Erase(const char* box) const {
  HWND edit = Control(box);
  SetFocus(edit);
  // A selection from 0 to -1 selects everything, so the Backspace that follows deletes the whole
  // text.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  PostMessageW(edit, WM_CHAR, VK_BACK, 1);
  Pump(Handle());
}

void Form::ClickAt(HWND control, POINT point) const {
  // x goes in the low word and y in the high word, in the control's client coordinates.
  const LPARAM where = MAKELPARAM(point.x, point.y);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(control, WM_LBUTTONUP, 0, where);
  Pump(Handle());
}

void Form::Click(HWND control) const {
  RECT client{};
  GetClientRect(control, &client);
  // Clicks the middle of the client area; for example, a 17 × 25 box is clicked at (8, 12).
  ClickAt(control, {client.right / 2, client.bottom / 2});
}

bool Form::EachChangedBoxShownOnce(const std::array<std::wstring, 3>& before) const {
  const std::array<std::wstring, 3> after = Texts();
  for (std::size_t box = 0; box < kBoxes.size(); ++box) {
    // A changed box must show exactly 1 write and an unchanged box 0, so a box written twice
    // fails.
    if (shown_.at(box) != (before.at(box) == after.at(box) ? 0 : 1)) {
      return false;
    }
  }
  return true;
}

int Form::ShownCount(const char* box) const {
  for (std::size_t index = 0; index < kBoxes.size(); ++index) {
    if (std::string_view(kBoxes.at(index)) == box) {
      return shown_.at(index);
    }
  }
  // -1 marks an unknown name and cannot be confused with a count.
  return -1;
}

void Form::ResetShownCounts() {
  shown_ = {};
}

namespace {

// Holds one catcher at a time: a second catcher replaces the first, and whichever is destroyed
// clears it.
MessageBoxCatcher* activeCatcher = nullptr;

}  // namespace

MessageBoxCatcher::MessageBoxCatcher(HWND form)
    : form_(form), hook_(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
  activeCatcher = this;
}

MessageBoxCatcher::~MessageBoxCatcher() {
  UnhookWindowsHookEx(hook_);
  activeCatcher = nullptr;
}

LRESULT CALLBACK MessageBoxCatcher::Hook(int code, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<HWND>(wParam);
  // #32770 is the dialog class that message boxes use, and HCBT_ACTIVATE arrives before the box is
  // drawn.
  if (code == HCBT_ACTIVATE && activeCatcher != nullptr && ClassOf(box) == L"#32770") {
    // Ownership and the disabled state are read at activation, while the modal box holds its owner
    // disabled.
    SeenMessageBox seen{TextOf(box),
                        {},
                        false,
                        {},
                        GetWindow(box, GW_OWNER) == activeCatcher->form_,
                        IsWindowEnabled(activeCatcher->form_) == FALSE};
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      const std::wstring kind = ClassOf(child);
      // The box is not shown yet when it is activated: its buttons' own
      // visibility is what counts.
      if (kind == L"Button" && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0) {
        seen.buttons.push_back(GetDlgCtrlID(child));
      } else if (kind == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        // Compared with the shared stock warning icon that LoadIconW returns.
        seen.warningIcon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
                           LoadIconW(nullptr, IDI_WARNING);
      } else if (kind == L"Static" && GetWindowTextLengthW(child) > 0) {
        seen.text = TextOf(child);
      }
    }
    activeCatcher->seen.push_back(seen);
    // Posted rather than sent, so the box's modal loop handles OK once it runs and closes the box.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  // Passes every event on, including the ones this hook did not handle.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace plinthar::testing
