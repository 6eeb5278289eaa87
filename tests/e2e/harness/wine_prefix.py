"""One throwaway 32-bit Wine prefix: running programs in it and reading its registry."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

BROWSER_CLSID = "{8856F961-340A-11D0-A96B-00C04FD705A2}"
BROWSER_SERVER_KEY = r"HKLM\Software\Classes\CLSID" + "\\" + BROWSER_CLSID + r"\InprocServer32"
USER_BROWSER_SERVER_KEY = r"HKCU\Software\Classes\CLSID" + "\\" + BROWSER_CLSID + r"\InprocServer32"
EMULATION_KEY = r"HKCU\SOFTWARE\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_BROWSER_EMULATION"
IDLE_WAIT_SECONDS = 30
REG_TIMEOUT_SECONDS = 30


def windows_path(unix_path):
    """The Z: drive path Wine gives a file of the build machine."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class Prefix:
    def __init__(self, path):
        self.path = path
        self.standin_log = None  # set by the scenario's context: STANDIN_LOG for what runs here

    @property
    def drive_c(self):
        return os.path.join(self.path, "drive_c")

    def ready(self):
        return os.path.isfile(os.path.join(self.path, "system.reg"))

    def env(self):
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": self.path,
            "WINEARCH": "win32",
            "WINEDEBUG": "-all",
            # No Mono or Gecko installer prompts; Wine has no HTML engine here anyway.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=",
        })
        env.pop("STANDIN_LOG", None)
        if self.standin_log:
            env["STANDIN_LOG"] = windows_path(self.standin_log)
        return env

    # --- processes -----------------------------------------------------------------

    def start(self, args):
        """Starts `wine ARGS`; the caller ends it through finish() or kill().

        Output goes to a file, not a pipe: the wineserver and Wine's services that the
        first program of a prefix starts inherit it and outlive the program."""
        output = tempfile.TemporaryFile()
        process = subprocess.Popen(["wine"] + list(args), env=self.env(), stdout=output, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        process.output_file = output
        return process

    def run(self, args, timeout):
        """Runs `wine ARGS` to its end; returns (exit code or None on time-out, output)."""
        return self.finish(self.start(args), timeout)

    def finish(self, process, timeout):
        try:
            process.wait(timeout=timeout)
            code = process.returncode
        except subprocess.TimeoutExpired:
            self.kill(process)
            process.wait()
            code = None
        process.output_file.seek(0)
        out = process.output_file.read().decode("utf-8", "replace")
        process.output_file.close()
        return code, out

    def kill(self, process):
        """Ends a process this harness started, by its pid, then this prefix's wineserver."""
        if process.poll() is None:
            try:
                os.kill(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.wineserver("-k")

    def wineserver(self, flag, timeout=IDLE_WAIT_SECONDS):
        try:
            subprocess.run(["wineserver", flag], env=self.env(), timeout=timeout,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return True
        except subprocess.TimeoutExpired:
            return False

    def wait_idle(self):
        """Waits until nothing runs in the prefix; ends it if that takes too long."""
        if not self.wineserver("-w"):
            self.wineserver("-k")

    # --- registry -------------------------------------------------------------------

    def reg(self, *args):
        code, out = self.run(["reg"] + list(args), REG_TIMEOUT_SECONDS)
        return code, out

    def key_exists(self, key):
        code, _ = self.reg("query", key)
        return code == 0

    def query_value(self, key, name):
        """(type, data text) of a value, or None when there is none."""
        code, out = self.reg("query", key, "/v", name)
        if code != 0:
            return None
        for line in out.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[0].lower() == name.lower() and parts[1].startswith("REG_"):
                return parts[1], parts[2] if len(parts) > 2 else ""
        return None

    def query_dword(self, key, name):
        value = self.query_value(key, name)
        if value is None or value[0] != "REG_DWORD":
            return value
        return int(value[1], 16)

    def add_dword(self, key, name, data):
        return self.reg("add", key, "/v", name, "/t", "REG_DWORD", "/d", str(data), "/f")[0] == 0

    def add_string(self, key, name, data):
        args = ["add", key] + (["/ve"] if name is None else ["/v", name]) + ["/d", data, "/f"]
        return self.reg(*args)[0] == 0

    def delete_value(self, key, name):
        return self.reg("delete", key, "/v", name, "/f")[0] == 0

    def delete_key(self, key):
        return self.reg("delete", key, "/f")[0] == 0


def make_prefix(path):
    """A fresh 32-bit prefix (about 15 s), idle when this returns."""
    if os.path.exists(path):
        remove_prefix(path)
    os.makedirs(path)
    prefix = Prefix(path)
    subprocess.run(["wineboot", "-u"], env=prefix.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120)
    prefix.wait_idle()
    return prefix


def copy_prefix(source, path):
    if os.path.exists(path):
        remove_prefix(path)
    subprocess.run(["cp", "-a", source, path], check=True)
    return Prefix(path)


def remove_prefix(path):
    Prefix(path).wineserver("-k")
    shutil.rmtree(path, ignore_errors=True)


def wait_until(predicate, timeout, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)
