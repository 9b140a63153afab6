#include "dpi_functions.h"

namespace plinthar::win32 {

namespace {

// GetProcAddress hands every function out as FARPROC; the cast to the
// function's own type is the documented way to call it.
template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  if (module == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

DpiFunctions LookUpInSystem() {
  DpiFunctions functions;
  // user32 is loaded in every program with a window.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  functions.getDpiForSystem =
      Lookup<DpiFunctions::GetDpiForSystemFunction>(user32, "GetDpiForSystem");
  functions.getDpiForWindow =
      Lookup<DpiFunctions::GetDpiForWindowFunction>(user32, "GetDpiForWindow");
  functions.adjustWindowRectExForDpi =
      Lookup<DpiFunctions::AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
  // shcore is needed only where GetDpiForWindow is missing (Windows 8.1 and
  // the first Windows 10 releases), and is loaded only then; it stays loaded
  // for the program's life. From the system folder only, never the program's.
  if (functions.getDpiForWindow == nullptr) {
    functions.getDpiForMonitor = Lookup<DpiFunctions::GetDpiForMonitorFunction>(
        LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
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
