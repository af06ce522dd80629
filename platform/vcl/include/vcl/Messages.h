// Message records and the message numbers the controls handle: the platform's WM_ numbers,
// the class library's own CM_ numbers, virtual keys and dialog codes.
#pragma once
#include <cstdint>

#include "vcl/Types.h"

namespace vcl {

// One message as controls receive it: Msg holds a WM_, CM_ or CN_ number, WParam and LParam carry
// its arguments, and Result carries the handler's answer back to the sender, such as a DLGC_
// combination for WM_GETDLGCODE.
struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

enum : uint32_t {
  WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_ERASEBKGND = 0x0014, WM_SYSCOLORCHANGE = 0x0015,
  WM_SHOWWINDOW = 0x0018, WM_CANCELMODE = 0x001F, WM_SETCURSOR = 0x0020, WM_HELP = 0x0053,
  WM_CONTEXTMENU = 0x007B, WM_NCCREATE = 0x0081, WM_NCCALCSIZE = 0x0083, WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106, WM_COMMAND = 0x0111, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115, WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A, WM_CAPTURECHANGED = 0x0215, WM_PRINT = 0x0317,
  WM_PRINTCLIENT = 0x0318, WM_USER = 0x0400,
};

// The CM_ numbers start at 0xB000, far above WM_USER (0x0400), so none of them collides with the
// platform's WM_ numbers listed above; the gaps in the offsets are numbers left unused here.
enum : uint32_t {
  CM_BASE = 0xB000, CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_GOTFOCUS = CM_BASE + 2,
  CM_LOSTFOCUS = CM_BASE + 3, CM_CANCELMODE = CM_BASE + 4, CM_DIALOGKEY = CM_BASE + 5,
  CM_DIALOGCHAR = CM_BASE + 6, CM_FOCUSCHANGED = CM_BASE + 7, CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9, CM_HITTEST = CM_BASE + 10, CM_VISIBLECHANGED = CM_BASE + 11,
  CM_ENABLEDCHANGED = CM_BASE + 12, CM_COLORCHANGED = CM_BASE + 13, CM_FONTCHANGED = CM_BASE + 14,
  CM_CURSORCHANGED = CM_BASE + 15, CM_CTL3DCHANGED = CM_BASE + 16, CM_PARENTCTL3DCHANGED = CM_BASE + 17,
  CM_TEXTCHANGED = CM_BASE + 18, CM_MOUSEENTER = CM_BASE + 19, CM_MOUSELEAVE = CM_BASE + 20,
  CM_SHOWINGCHANGED = CM_BASE + 25, CM_ENTER = CM_BASE + 26, CM_EXIT = CM_BASE + 27,
  CM_WANTSPECIALKEY = CM_BASE + 30, CM_INVOKEHELP = CM_BASE + 31, CM_RELEASE = CM_BASE + 33,
  CM_SHOWHINTCHANGED = CM_BASE + 34, CM_PARENTSHOWHINTCHANGED = CM_BASE + 35, CM_SYSCOLORCHANGE = CM_BASE + 36,
  CM_TABSTOPCHANGED = CM_BASE + 40, CM_CONTROLLISTCHANGE = CM_BASE + 44, CM_CHILDKEY = CM_BASE + 46,
  CM_HINTSHOW = CM_BASE + 48, CM_RECREATEWND = CM_BASE + 51, CM_INVALIDATE = CM_BASE + 52,
  CM_CONTROLCHANGE = CM_BASE + 54, CM_CHANGED = CM_BASE + 55,
  // Each CN_ number is CN_BASE plus the WM_ number it carries: CN_COMMAND = 0xBC00 + 0x0111 =
  // 0xBD11 and CN_KEYDOWN = 0xBC00 + 0x0100 = 0xBD00, both above the highest CM_ number here
  // (CM_CHANGED = 0xB037).
  CN_BASE = 0xBC00, CN_COMMAND = CN_BASE + WM_COMMAND, CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
};

// Dialog codes (WM_GETDLGCODE answers).
enum : intptr_t {
  // The codes are bits that combine with |; DLGC_WANTALLKEYS and DLGC_WANTMESSAGE share the value
  // 4, so testing one also tests the other.
  DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004, DLGC_WANTMESSAGE = 0x0004,
  DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010, DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080, DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000,
};

// Virtual keys.
enum : uint16_t {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
  VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  // The keys without an initializer count on by one: VK_F2 = 0x71 through VK_F12 = 0x7B.
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

// Scroll-bar codes of WM_HSCROLL and WM_VSCROLL (low word of WParam; the position in the high word).
enum : int { SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
             // The vertical and horizontal names share values (SB_PAGEUP and SB_PAGELEFT are both
             // 2), so one switch on the code serves WM_VSCROLL and WM_HSCROLL alike.
             SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
             SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8 };

// Shift state of key and mouse messages.
enum : uint32_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = uint32_t;
// Key-state bits of mouse messages' WParam.
enum : intptr_t { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };
// The key data of key messages carries the Alt state in this bit, as the platform does.
inline constexpr intptr_t KF_ALTDOWN = 0x20000000;

// X goes to the low 16 bits and Y to the high 16 bits, each cut to 16 bits through uint16_t, so a
// negative coordinate keeps its two's-complement low word: {-1, 2} packs to 0x0002FFFF. Bits of a
// coordinate above its low 16 are lost.
inline intptr_t PointToLParam(TPoint P) {
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(P.X)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(P.Y)) << 16));
}
// Reads each half back as a signed 16-bit value, undoing PointToLParam for coordinates from -32768
// to 32767: 0x0002FFFF gives {-1, 2}, but an X of 40000 (0x9C40) comes back as -25536.
inline TPoint LParamToPoint(intptr_t L) {
  return {static_cast<int16_t>(L & 0xFFFF), static_cast<int16_t>((L >> 16) & 0xFFFF)};
}

}  // namespace vcl
