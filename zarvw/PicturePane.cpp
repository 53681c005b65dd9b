#include "PicturePane.h"

namespace picture_pane {

namespace {

void Paint(HWND pane) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(pane, &paint);
  RECT client;
  GetClientRect(pane, &client);
  FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  const auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(pane, GWLP_USERDATA));
  BITMAP size;
  if (bitmap && GetObjectW(bitmap, sizeof size, &size) && size.bmWidth > 0 && size.bmHeight > 0) {
    const long width = client.right, height = client.bottom;
    // The largest size with the picture's proportions that fits the pane.
    long w = width,
         h = static_cast<long>(static_cast<long long>(size.bmHeight) * width / size.bmWidth);
    if (h > height) {
      h = height;
      w = static_cast<long>(static_cast<long long>(size.bmWidth) * height / size.bmHeight);
    }
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, (width - w) / 2, (height - h) / 2, w, h, source, 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(pane, &paint);
}

LRESULT CALLBACK Procedure(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(pane);
      return 0;
    case WM_SIZE:
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcW(pane, message, wParam, lParam);
}

}  // namespace

bool Register(HINSTANCE instance) {
  WNDCLASSEXW type = {};
  type.cbSize = sizeof type;
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = CLASS_NAME;
  return RegisterClassExW(&type) != 0;
}

void Show(HWND pane, HBITMAP bitmap) {
  SetWindowLongPtrW(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
  InvalidateRect(pane, nullptr, FALSE);
}

}  // namespace picture_pane
