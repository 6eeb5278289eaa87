"""A scenario's context: its folder, its processes, its checks and what a failure shows."""
import os
import re
import shutil

import wine_prefix
import x_display

LOG_TAIL_LINES = 40


class Failure(Exception):
    def __init__(self, expected, seen):
        super().__init__(expected)
        self.expected, self.seen = expected, seen


SCENARIOS = {}


def scenario(name):
    def register(function):
        SCENARIOS[name] = function
        return function
    return register


class Context:
    def __init__(self, name, config, prefixes):
        self.name = name
        self.config = config
        self.prefixes = prefixes  # "standin": the stand-in registered; "wine": Wine's own control
        self.folder = os.path.join(config["artifacts"], name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.standin_log = os.path.join(self.folder, "standin.log")
        for prefix in prefixes.values():
            prefix.standin_log = self.standin_log
        self.processes = []   # (prefix, process) started here, ended at the end if still running
        self.outputs = {}     # label -> program output, shown on failure

    def note(self, text):
        """What the scenario observed, printed on success too."""
        print("  " + text, flush=True)

    # --- the stand-in's log -----------------------------------------------------------

    def clear_log(self):
        """Empties the log, so that the next run's lines are the only ones in it."""
        open(self.standin_log, "w").close()

    def log_lines(self):
        if not os.path.exists(self.standin_log):
            return []
        with open(self.standin_log, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\n") for line in f]

    def log_events(self):
        """(milliseconds, text) per log line."""
        events = []
        for line in self.log_lines():
            match = re.match(r"\s*(\d+) (.*)", line)
            if match:
                events.append((int(match.group(1)), match.group(2)))
        return events

    # --- a program's end -------------------------------------------------------------

    def await_exit(self, prefix, process, label, timeout, window=None):
        """The exit code if the process ends within timeout seconds, else None (it is ended
        then); its output is kept under label for a failure's report."""
        ended = wine_prefix.wait_until(lambda: process.poll() is not None, timeout)
        if not ended:
            info = x_display.window_info(window) if window else None
            self.note(f"{label} still running after {timeout} s; its window: {info!r}")
        code, out = prefix.finish(process, 5 if ended else 1)
        self.outputs[label] = out
        return code if ended else None

    # --- checks -----------------------------------------------------------------------

    @staticmethod
    def expect(condition, expected, seen):
        if not condition:
            raise Failure(expected, seen)

    def expect_lines(self, lines, patterns, where):
        """Each pattern matches some line, in the order given; returns the matches."""
        found = []
        at = 0
        for pattern in patterns:
            regex = re.compile(pattern)
            for index in range(at, len(lines)):
                match = regex.search(lines[index])
                if match:
                    found.append(match)
                    at = index + 1
                    break
            else:
                raise Failure(f"{where}: a line matching {pattern!r} (after the lines matched before it)",
                              f"no such line; {len(lines)} lines")
        return found

    def expect_no_line(self, lines, pattern, where):
        regex = re.compile(pattern)
        hits = [line for line in lines if regex.search(line)]
        self.expect(not hits, f"{where}: no line matching {pattern!r}", f"{hits[:3]}")

    def count(self, lines, pattern):
        regex = re.compile(pattern)
        return sum(1 for line in lines if regex.search(line))

    # --- failure ----------------------------------------------------------------------

    def report_failure(self, failure):
        print(f"FAIL {self.name}")
        print(f"  expected: {failure.expected}")
        print(f"  saw:      {failure.seen}")
        for label, text in self.outputs.items():
            tail = text.splitlines()[-LOG_TAIL_LINES:]
            print(f"  --- {label} (last {len(tail)} lines) ---")
            for line in tail:
                print("  | " + line)
        tail = self.log_lines()[-LOG_TAIL_LINES:]
        print(f"  --- stand-in log {self.standin_log} (last {len(tail)} lines) ---")
        for line in tail:
            print("  | " + line)
        shot = os.path.join(self.folder, "failure.png")
        if x_display.screenshot(shot):
            print(f"  screenshot: {shot}")
