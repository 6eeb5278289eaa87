"""What the X display shows of Wine's windows, and closing them as a window manager does."""
import re
import subprocess

TOOL_TIMEOUT_SECONDS = 10


def _run(args):
    try:
        result = subprocess.run(args, capture_output=True, text=True, timeout=TOOL_TIMEOUT_SECONDS)
        return result.returncode, result.stdout
    except subprocess.TimeoutExpired:
        return None, ""


def windows_of_pid(pid):
    code, out = _run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)])
    return [int(line) for line in out.split() if line.isdigit()] if code == 0 else []


def windows_named(name):
    code, out = _run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(name) + "$"])
    return [int(line) for line in out.split() if line.isdigit()] if code == 0 else []


class WindowInfo:
    def __init__(self, window, x, y, width, height, viewable, name):
        self.window, self.x, self.y, self.width, self.height = window, x, y, width, height
        self.viewable, self.name = viewable, name

    def __repr__(self):
        return (f"window 0x{self.window:x} at {self.x},{self.y} size {self.width}x{self.height} "
                f"{'viewable' if self.viewable else 'not viewable'} name={self.name!r}")


def window_info(window):
    code, out = _run(["xwininfo", "-id", str(window)])
    if code != 0:
        return None
    def number(label):
        match = re.search(label + r":\s+(-?\d+)", out)
        return int(match.group(1)) if match else None
    viewable = "Map State: IsViewable" in out
    return WindowInfo(window, number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                      number("Height"), viewable, window_name(window))


def window_name(window):
    """_NET_WM_NAME (UTF-8) if set, else WM_NAME; None when the window has neither."""
    for atom in ("_NET_WM_NAME", "WM_NAME"):
        code, out = _run(["xprop", "-id", str(window), atom])
        match = re.search(r'= "(.*)"\s*$', out or "", re.S)
        if code == 0 and match:
            return match.group(1).encode("latin-1", "replace").decode("utf-8", "replace") \
                if atom == "WM_NAME" else match.group(1)
    return None


def screen_size():
    code, out = _run(["xwininfo", "-root"])
    width = re.search(r"Width:\s+(\d+)", out)
    height = re.search(r"Height:\s+(\d+)", out)
    return (int(width.group(1)), int(height.group(1))) if width and height else (None, None)


def send_delete(tool, window):
    """WM_DELETE_WINDOW, which Wine delivers as WM_CLOSE."""
    code, _ = _run([tool, str(window)])
    return code == 0


def activate_and_type(window, keys):
    _run(["xdotool", "windowactivate", "--sync", str(window)])
    return _run(["xdotool", "key", "--delay", "50"] + list(keys))[0] == 0


def screenshot(path):
    return _run(["import", "-window", "root", path])[0] == 0


def click_centre(window):
    info = window_info(window)
    if not info:
        return False
    _run(["xdotool", "mousemove", "--sync", str(info.x + info.width // 2), str(info.y + info.height // 2)])
    return _run(["xdotool", "click", "1"])[0] == 0
