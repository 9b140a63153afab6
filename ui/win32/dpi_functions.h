#pragma once

#include <windows.h>

namespace plinthar::win32 {

// WM_GETDPISCALEDSIZE, which the Windows 7 headers do not define: Windows 10
// (version 1703 on) asks the window for its size at a new resolution with it.
constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;

// The functions for screen resolutions that Windows 7 lacks, looked up in the
// running system by name, each empty where the system has none. The program
// reaches them only through this record, whose members fall back to what
// every Windows since 7 has, so that the program starts on each of them:
//
//   function                    from                 fallback
//   GetDpiForSystem             Windows 10 1607      GetDeviceCaps(LOGPIXELSX)
//   GetDpiForWindow             Windows 10 1607      GetDpiForMonitor, else the system's
//   GetDpiForMonitor (shcore)   Windows 8.1          the system's resolution
//   AdjustWindowRectExForDpi    Windows 10 1607      AdjustWindowRectEx
//
// Without the per-monitor functions the window lays out at the system's
// resolution, which is then every monitor's.
struct DpiFunctions {
  using GetDpiForSystemFunction = UINT(WINAPI*)();
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  // The second parameter is MONITOR_DPI_TYPE, whose value 0 is the effective
  // resolution, the one that the user's scaling sets.
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

  GetDpiForSystemFunction getDpiForSystem = nullptr;
  GetDpiForWindowFunction getDpiForWindow = nullptr;
  GetDpiForMonitorFunction getDpiForMonitor = nullptr;
  AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi = nullptr;

  // Those of the running system, looked up once, on the first call.
  static const DpiFunctions& OfSystem();

  // The resolution of the main monitor, the one that a window opens at
  // before it knows its own.
  [[nodiscard]] int SystemDpi() const;
  // The resolution of the monitor that the window stands on.
  [[nodiscard]] int WindowDpi(HWND window) const;
  // The outer rectangle of a window without a menu whose client area is rect,
  // with the frame drawn at the resolution.
  void AdjustWindowRect(RECT& rect, DWORD style, DWORD extendedStyle, int dotsPerInch) const;
};

}  // namespace plinthar::win32
