#pragma once

#include <windows.h>

namespace plinthar::win32 {

// Has a control of a system class (edit box, button, static text), just
// created with its identifier from the form's table, answer WM_GETOBJECT
// with AnswerGetObject (accessible_control.h) for the rest of its life. The
// form's own window classes answer in their window procedures.
void AnswerAsInTable(HWND control);

}  // namespace plinthar::win32
