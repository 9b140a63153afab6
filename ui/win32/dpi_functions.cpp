#include "dpi_functions.h"

#include "system_library.h"

namespace plinthar::win32 {

namespace {

DpiFunctions LookUpInSystem() {
  DpiFunctions functions;
  // user32 is loaded in every program with a window.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  functions.getDpiForSystem =
      LibraryEntry<DpiFunctions::GetDpiForSystemFunction>(user32, "GetDpiForSystem");
  functions.getDpiForWindow =
      LibraryEntry<DpiFunctions::GetDpiForWindowFunction>(user32, "GetDpiForWindow");
  functions.adjustWindowRectExForDpi = LibraryEntry<DpiFunctions::AdjustWindowRectExForDpiFunction>(
      user32, "AdjustWindowRectExForDpi");
  // shcore is needed only where GetDpiForWindow is missing (Windows 8.1 and
  // the first Windows 10 releases), and is loaded only then; it stays loaded
  // for the program's life.
  if (functions.getDpiForWindow == nullptr) {
    functions.getDpiForMonitor = LibraryEntry<DpiFunctions::GetDpiForMonitorFunction>(
        LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
  }
  return functions;
}

}  // namespace

const DpiFunctions& DpiFunctions::OfSystem() {
  static const DpiFunctions functions = LookUpInSystem();
  return functions;
}

int DpiFunctions::SystemDpi() const {
  if (getDpiForSystem != nullptr) {
    return static_cast<int>(getDpiForSystem());
  }
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dotsPerInch;
}

int DpiFunctions::WindowDpi(HWND window) const {
  if (getDpiForWindow != nullptr) {
    return static_cast<int>(getDpiForWindow(window));
  }
  if (getDpiForMonitor != nullptr) {
    constexpr int kEffectiveDpi = 0;
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                   kEffectiveDpi, &x, &y))) {
      return static_cast<int>(x);
    }
  }
  return SystemDpi();
}

void DpiFunctions::AdjustWindowRect(RECT& rect, DWORD style, DWORD extendedStyle,
                                    int dotsPerInch) const {
  if (adjustWindowRectExForDpi != nullptr) {
    adjustWindowRectExForDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dotsPerInch));
    return;
  }
  // Before Windows 10 the system draws every window's frame at its own
  // resolution, whatever the monitor's.
  AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
}

}  // namespace plinthar::win32
