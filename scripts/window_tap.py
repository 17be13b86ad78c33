#!/usr/bin/env python3
"""Taps the game's window on the X display in $DISPLAY, as a mouse would.

    window_tap.py DEVICE_WIDTH X Y

X and Y are device pixels; the window may show the device scaled. The taps go
through the X test extension (libXtst), so the game sees real pointer events.
"""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
Display = ctypes.c_void_p
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = Display
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [Display]
x11.XQueryTree.argtypes = [Display, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [Display, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XGetGeometry.argtypes = [Display, Window, ctypes.POINTER(Window)] + [ctypes.POINTER(ctypes.c_int)] * 2 + \
    [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XTranslateCoordinates.argtypes = [Display, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window)]
x11.XFlush.argtypes = [Display]
x11.XFree.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [Display, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [Display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def find_window(dpy, parent, title):
    root, up, kids, count = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(dpy, parent, ctypes.byref(root), ctypes.byref(up), ctypes.byref(kids), ctypes.byref(count)):
        return None
    try:
        for i in range(count.value):
            name = ctypes.c_char_p()
            if x11.XFetchName(dpy, kids[i], ctypes.byref(name)) and name.value == title:
                return kids[i]
            found = find_window(dpy, kids[i], title)
            if found:
                return found
    finally:
        if kids:
            x11.XFree(kids)
    return None


def main():
    device_width, x, y = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("window_tap: no X display")
    root = x11.XDefaultRootWindow(dpy)
    window = find_window(dpy, root, b"Lirabelle")
    if not window:
        sys.exit("window_tap: no Lirabelle window")
    r, gx, gy = Window(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(dpy, window, ctypes.byref(r), ctypes.byref(gx), ctypes.byref(gy), ctypes.byref(w), ctypes.byref(h),
                     ctypes.byref(border), ctypes.byref(depth))
    ax, ay, child = ctypes.c_int(), ctypes.c_int(), Window()
    x11.XTranslateCoordinates(dpy, window, root, 0, 0, ctypes.byref(ax), ctypes.byref(ay), ctypes.byref(child))
    scale = w.value / device_width
    xtst.XTestFakeMotionEvent(dpy, -1, ax.value + round(x * scale), ay.value + round(y * scale), 0)
    x11.XFlush(dpy)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
    x11.XFlush(dpy)
    time.sleep(0.08)
    xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
    x11.XFlush(dpy)


main()
