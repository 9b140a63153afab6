#include "control_procedure.h"

#include <optional>

#include "accessible_control.h"
#include "control_ids.h"
#include "plinthar/form/form_table.h"

namespace plinthar::win32 {

namespace {

// Every other message goes on to the class's own procedure, which is the
// control's own: the control is given this one as soon as it is made.
LRESULT CALLBACK AnswerForControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETOBJECT) {
    if (const form::ControlSpec* spec = ControlWithId(GetDlgCtrlID(control))) {
      if (const std::optional<LRESULT> answer = AnswerGetObject(control, *spec, wParam, lParam)) {
        return *answer;
      }
    }
  }
  return CallWindowProcW(reinterpret_cast<WNDPROC>(GetClassLongPtrW(control, GCLP_WNDPROC)),
                         control, message, wParam, lParam);
}

}  // namespace

void AnswerAsInTable(HWND control) {
  // The procedure is replaced rather than chained with SetWindowSubclass: the
  // chain's dispatcher looks itself up in a window property twice for every
  // message the control receives, and under Wine each lookup is a round trip
  // to the server.
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerForControl));
}

}  // namespace plinthar::win32
